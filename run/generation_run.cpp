// One run: the square is built before the file is touched, so the grid holds it
// whatever becomes of the document.
#include "run/generation_run.h"

#include "core/construction_method.h"
#include "core/square_grid.h"
#include "document/square_document.h"

void RunGeneration(const TGenerationRequest& request)
{
    const std::uint16_t n = request.Order;
    const std::uint32_t sum = MagicSum(n);
    ClearSquare(SquareGrid, n);
    MethodRow(request.Method).Build(SquareGrid, n);
    WriteSquareDocument(request.OutputPath, request.Method, n, sum, SquareGrid, request.CellStyle);
}

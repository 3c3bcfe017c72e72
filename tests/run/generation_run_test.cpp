// Whole runs against a scratch folder: what the process grid holds afterwards and what
// reaches the file, on success and when the file cannot be created.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/bordered_method.h"
#include "core/indian_method.h"
#include "core/square_grid.h"
#include "document/square_document.h"
#include "platform/file_output.h"
#include "platform/windows_error_codes.h"
#include "run/generation_run.h"
#include "tests/support/initial_cell_style.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class GenerationRun : public testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return Scratch.File(name); }

    TScratchFolder Scratch;
};

// Both runs write to the one process-wide SquareGrid, so their order matters: order 11 fills rows
// and columns 1 to 11, then order 9 overwrites 1 to 9. Cell (9, 9) must then match the bordered
// square, while (9, 10) must still match the Indian one.
TEST_F(GenerationRun, SmallerOrderLeavesTheRestOfTheGridAsItWas)
{
    auto indian11 = std::make_unique<TSquareGrid>();
    auto borders9 = std::make_unique<TSquareGrid>();
    BuildIndianSquare(*indian11, 11);
    BuildBorderedSquare(*borders9, 9);

    RunGeneration({cmIndian, 11, PathOf("first.htm"), InitialCellStyle()});
    RunGeneration({cmBorders, 9, PathOf("second.htm"), InitialCellStyle()});

    for (std::uint16_t row = 1; row <= 11; ++row)
        for (std::uint16_t column = 1; column <= 11; ++column) {
            const bool inBlock = row <= 9 && column <= 9;
            ASSERT_EQ(SquareGrid(row, column), inBlock ? (*borders9)(row, column) : (*indian11)(row, column))
                << "cell (" << row << ", " << column << ")";
        }
    // The third argument is the magic sum n(n² + 1) / 2: 9 · 82 / 2 = 369, and 11 · 122 / 2 = 671
    // below.
    EXPECT_EQ(ReadBytes(PathOf("second.htm")), FormatSquareDocument(cmBorders, 9, 369, *borders9, InitialCellStyle()));
    // Reading the first file only after both runs also shows that the second run left it alone.
    EXPECT_EQ(ReadBytes(PathOf("first.htm")), FormatSquareDocument(cmIndian, 11, 671, *indian11, InitialCellStyle()));
}

TEST_F(GenerationRun, FileThatCannotBeCreatedStillLeavesTheNewSquare)
{
    // Fills the same 5 by 5 block with a different square first, so the cells compared below can
    // match only if the failing run replaced them.
    RunGeneration({cmIndian, 5, PathOf("before.htm"), InitialCellStyle()});
    auto expected = std::make_unique<TSquareGrid>();
    BuildBorderedSquare(*expected, 5);

    const std::string missing = PathOf("no-such-folder/square.htm");
    try {
        RunGeneration({cmBorders, 5, missing, InitialCellStyle()});
        // FAIL returns from the test at once, so the grid is not compared after a run that did not
        // throw.
        FAIL() << "the run reported success";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.ErrorCode(), WindowsError::PathNotFound);
    }
    for (std::uint16_t row = 1; row <= 5; ++row)
        for (std::uint16_t column = 1; column <= 5; ++column)
            EXPECT_EQ(SquareGrid(row, column), (*expected)(row, column)) << "cell (" << row << ", " << column << ")";
    EXPECT_FALSE(fs::exists(Scratch.Path() / "no-such-folder"));
}

}  // namespace

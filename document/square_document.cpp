// The HTML page of a built square. At the largest order the page has 89,401 cell lines,
// so each row is written through a pointer into room asked for up front, numbers
// converted by hand.
#include "document/square_document.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "document/maker_addresses.h"
#include "platform/file_output.h"

namespace {

using namespace std::string_view_literals;

constexpr std::string_view LineEnd = "\r\n"sv;
constexpr std::string_view CellStart = "<td>"sv;
constexpr std::string_view CellEnd = "</td>\r\n"sv;
constexpr std::string_view RowStart = "<tr>\r\n"sv;
constexpr std::string_view RowEnd = "</tr>\r\n"sv;

// The heading's last line, naming the method and closing the heading.
struct TMethodPageLine {
    TConstructionMethod Method;
    std::string_view Line;
};
constexpr std::array<TMethodPageLine, cmCount> MethodPageLines{{
    {cmIndian, "Индийский алгоритм.</h1><p>"sv},
    {cmBorders, "Алгоритм последовательных окаймлений Штифеля.</h1><p>"sv},
}};
static_assert(OneRowPerMethod(MethodPageLines),
              "every TConstructionMethod needs its line in MethodPageLines, in the enumeration's order");

constexpr std::size_t DecimalWidth = 10;  // the digits of the largest 32-bit value
// Room for the fixed texts of the page and the cell rule with the numbers outside the
// table, about 710 bytes, and the site's address twice.
constexpr std::size_t FixedLinesBound = 1024 + 2 * sizeof(SiteAddress);

// "00" to "99", so that a number is converted two digits at a time.
constexpr auto DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t value = 0; value < 100; ++value) {
        pairs[2 * value] = static_cast<char>('0' + value / 10);
        pairs[2 * value + 1] = static_cast<char>('0' + value % 10);
    }
    return pairs;
}();

// "0000" to "9999", so that the last four digits of a number are put at once.
constexpr auto DigitQuads = [] {
    std::array<char, 40'000> quads{};
    for (std::size_t value = 0; value < 10'000; ++value)
        for (std::size_t place = 0, rest = value; place < 4; ++place, rest /= 10)
            quads[4 * value + 3 - place] = static_cast<char>('0' + rest % 10);
    return quads;
}();

char* PutText(char* out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

char* PutPair(char* out, std::uint32_t twoDigits)
{
    std::memcpy(out, &DigitPairs[2 * twoDigits], 2);
    return out + 2;
}

// One or two digits, without a leading zero.
char* PutUpToTwoDigits(char* out, std::uint32_t value)
{
    if (value < 10) {
        *out = static_cast<char>('0' + value);
        return out + 1;
    }
    return PutPair(out, value);
}

// Up to four digits, without leading zeros.
char* PutUpToFourDigits(char* out, std::uint32_t value)
{
    if (value < 100)
        return PutUpToTwoDigits(out, value);
    return PutPair(PutUpToTwoDigits(out, value / 100), value % 100);
}

char* PutFourDigits(char* out, std::uint32_t value)
{
    std::memcpy(out, &DigitQuads[4 * value], 4);
    return out + 4;
}

// Writes value in decimal at out, at most DecimalWidth characters; gives the end. The
// parts are split off independently rather than one digit after another, which is what
// makes the conversion cheap for the five-digit values of large squares.
char* PutDecimal(char* out, std::uint32_t value)
{
    if (value < 10'000)
        return PutUpToFourDigits(out, value);
    if (value < 100'000'000)
        return PutFourDigits(PutUpToFourDigits(out, value / 10'000), value % 10'000);
    return PutFourDigits(PutFourDigits(PutUpToTwoDigits(out, value / 100'000'000), value / 10'000 % 10'000),
                         value % 10'000);
}

// The room a row of n cells may take.
constexpr std::size_t RowSizeBound(std::size_t n)
{
    return RowStart.size() + n * (CellStart.size() + DecimalWidth + CellEnd.size()) + RowEnd.size();
}
static_assert(RowSizeBound(MaxOrder) <= TOutputBuffer::LargestRoom);

void PutDecimalText(TOutputBuffer& output, std::uint32_t value)
{
    output.Advance(PutDecimal(output.Room(DecimalWidth), value));
}

// The line of a cell with a five-digit number, as nearly nine in ten of the largest square's
// are: sixteen bytes of which only the digits change, put without choosing a width.
constexpr std::string_view FiveDigitCell = "<td>00000</td>\r\n"sv;

char* PutFiveDigitCell(char* out, std::uint32_t value)
{
    PutText(out, FiveDigitCell);
    out[CellStart.size()] = static_cast<char>('0' + value / 10'000);
    PutFourDigits(out + CellStart.size() + 1, value % 10'000);
    return out + FiveDigitCell.size();
}

// One table row, as this is nearly all the work of a large page.
void PutRow(TOutputBuffer& output, const TSquareGrid& grid, std::uint16_t row, std::uint16_t n)
{
    char* out = PutText(output.Room(RowSizeBound(n)), RowStart);
    // A row's cells lie side by side in the grid.
    const std::int32_t* const cells = &grid(row, 1);
    for (const std::int32_t* cell = cells; cell != cells + n; ++cell) {
        const auto value = static_cast<std::uint32_t>(*cell);
        if (value - 10'000 < 90'000) {  // 10,000 to 99,999: a smaller value wraps round above
            out = PutFiveDigitCell(out, value);
            continue;
        }
        out = PutText(out, CellStart);
        out = PutDecimal(out, value);
        out = PutText(out, CellEnd);
    }
    output.Advance(PutText(out, RowEnd));
}

void PutLine(TOutputBuffer& output, std::string_view line)
{
    output.Put(line);
    output.Put(LineEnd);
}

// "td {text-align: center; color: black; font-size: 8pt; ...}", from CellRule.
void PutCellRule(TOutputBuffer& output, const TCellStyle& style)
{
    std::string_view separator = "td {"sv;
    for (const TCellRuleRow& row : CellRule) {
        output.Put(separator);
        output.Put(row.Property);
        output.Put(": "sv);
        output.Put(style.*row.Value);
        output.Put(row.Unit);
        separator = "; "sv;
    }
    PutLine(output, "}"sv);
}

// The whole page with cells of up to five digits, the widest a square holds (299 x 299
// = 89,401), and room for the last row to be written through a pointer.
std::size_t DocumentSizeBound(std::uint16_t n, const TCellStyle& style)
{
    constexpr std::size_t CellDigits = 5;
    static_assert(std::size_t{MaxOrder} * MaxOrder < 100'000, "a cell of the largest square has five digits");
    const std::size_t cells = std::size_t{n} * n;
    const std::size_t cellLine = CellStart.size() + CellDigits + CellEnd.size();
    std::size_t styleTexts = 0;
    for (const TCellRuleRow& row : CellRule)
        styleTexts += (style.*row.Value).size();
    const std::size_t lastRowRoom = std::size_t{n} * (DecimalWidth - CellDigits);
    return FixedLinesBound + styleTexts + n * (RowStart.size() + RowEnd.size()) + cells * cellLine + lastRowRoom;
}

// The page gathered in a string, sized up front for the whole of it.
class TStringOutput final : public TOutputBuffer {
public:
    explicit TStringOutput(std::size_t expectedSize)
    {
        Text.resize(expectedSize);
        Next = Text.data();
        End = Next + Text.size();
    }

    std::string Take() &&
    {
        Text.resize(Used());
        return std::move(Text);
    }

private:
    std::size_t Used() const noexcept { return static_cast<std::size_t>(Next - Text.data()); }

    void MakeRoom(std::size_t size) override
    {
        const std::size_t used = Used();
        Text.resize(std::max(2 * Text.size(), used + size));
        Next = Text.data() + used;
        End = Text.data() + Text.size();
    }

    void PutLarge(std::string_view text) override
    {
        MakeRoom(text.size());
        Put(text);
    }

    std::string Text;
};

void PutSquareDocument(TOutputBuffer& output, TConstructionMethod method, std::uint16_t n, std::uint32_t sum,
                       const TSquareGrid& grid, const TCellStyle& style)
{
    PutLine(output, "<html>"sv);
    PutLine(output, "<head>"sv);
    output.Put("<title>Магический квадрат "sv);
    PutDecimalText(output, n);
    PutLine(output, "-го порядка</title>"sv);
    PutLine(output, "</head>"sv);
    PutLine(output, "<style type=\"text/css\">"sv);
    PutCellRule(output, style);
    PutLine(output, "h1 {text-align: left; color: black; font-size: 7.5pt; font-style: normal; "
                    "font-weight: normal; text-decoration: none; font-family: Verdana, Arial}"sv);
    PutLine(output, "</style>"sv);
    PutLine(output, "<body link=\"blue\" vlink=\"blue\">"sv);
    output.Put("<h1><b>Магический квадрат "sv);
    PutDecimalText(output, n);
    PutLine(output, "-го порядка.</b><br>"sv);
    output.Put("Сумма элементов одной строки (столбца, большой диагонали) (магическая сумма) равна "sv);
    PutDecimalText(output, sum);
    PutLine(output, ".<br>"sv);
    PutLine(output, MethodPageLines[method].Line);
    PutLine(output, "<table border=\"1\">"sv);

    for (std::uint16_t row = 1; row <= n; ++row)
        PutRow(output, grid, row, n);

    PutLine(output, "</table><p>"sv);
    output.Put("<h1><a href=\"http://"sv);
    output.Put(SiteAddress);
    output.Put("\">"sv);
    output.Put(SiteAddress);
    PutLine(output, "</a></h1>"sv);
    // Part of the page's format: a closing font tag with no opening one, which browsers ignore.
    PutLine(output, "</font>"sv);
    PutLine(output, "</body>"sv);
    PutLine(output, "</html>"sv);
}

}  // namespace

std::string FormatSquareDocument(TConstructionMethod method, std::uint16_t n, std::uint32_t sum,
                                 const TSquareGrid& grid, const TCellStyle& style)
{
    TStringOutput output(DocumentSizeBound(n, style));
    PutSquareDocument(output, method, n, sum, grid, style);
    return std::move(output).Take();
}

void WriteSquareDocument(const std::string& path, TConstructionMethod method, std::uint16_t n, std::uint32_t sum,
                         const TSquareGrid& grid, const TCellStyle& style)
{
    ReplaceFileContents(path, [&](TOutputBuffer& output) { PutSquareDocument(output, method, n, sum, grid, style); });
}

// The HTML page of a built square. At the largest order the page has 89,401 cell lines,
// so it is formatted into one buffer sized up front, numbers converted by hand.
#include "document/square_document.h"

#include <array>
#include <cstring>
#include <string_view>

#include "document/maker_addresses.h"
#include "platform/file_output.h"

namespace {

using namespace std::string_view_literals;

constexpr std::string_view LineEnd = "\r\n"sv;
constexpr std::string_view CellStart = "<td>"sv;
constexpr std::string_view CellEnd = "</td>\r\n"sv;
constexpr std::string_view RowStart = "<tr>\r\n"sv;
constexpr std::string_view RowEnd = "</tr>\r\n"sv;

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
    return PutPair(PutPair(out, value / 100), value % 100);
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

void AppendDecimal(std::string& text, std::uint32_t value)
{
    char digits[DecimalWidth];
    text.append(digits, PutDecimal(digits, value));
}

// One table row: its room is made first and then written through a pointer, as this is
// nearly all the work of a large page.
void AppendRow(std::string& text, const TSquareGrid& grid, std::uint16_t row, std::uint16_t n)
{
    const std::size_t start = text.size();
    text.resize(start + RowStart.size() + n * (CellStart.size() + DecimalWidth + CellEnd.size()) + RowEnd.size());
    char* out = PutText(text.data() + start, RowStart);
    for (std::uint16_t column = 1; column <= n; ++column) {
        out = PutText(out, CellStart);
        out = PutDecimal(out, static_cast<std::uint32_t>(grid(row, column)));
        out = PutText(out, CellEnd);
    }
    out = PutText(out, RowEnd);
    text.resize(static_cast<std::size_t>(out - text.data()));
}

void AppendLine(std::string& text, std::string_view line)
{
    text += line;
    text += LineEnd;
}

void AppendCellRule(std::string& text, const TCellStyle& style)
{
    text += "td {text-align: "sv;
    text += style.TextAlign;
    text += "; color: "sv;
    text += style.Color;
    text += "; font-size: "sv;
    text += style.FontSize;
    text += "pt; font-style: "sv;
    text += style.FontStyle;
    text += "; font-weight: "sv;
    text += style.FontWeight;
    text += "; text-decoration: "sv;
    text += style.TextDecoration;
    text += "; font-family: "sv;
    text += style.FontFamily;
    text += "}"sv;
    text += LineEnd;
}

// The whole page with cells of up to six digits, the widest a square holds, and room
// for the last row to be written through a pointer.
std::size_t DocumentSizeBound(std::uint16_t n, const TCellStyle& style)
{
    constexpr std::size_t CellDigits = 6;
    const std::size_t cells = std::size_t{n} * n;
    const std::size_t cellLine = CellStart.size() + CellDigits + CellEnd.size();
    const std::size_t styleTexts = style.TextAlign.size() + style.Color.size() + style.FontSize.size() +
                                   style.FontStyle.size() + style.FontWeight.size() + style.TextDecoration.size() +
                                   style.FontFamily.size();
    const std::size_t lastRowRoom = std::size_t{n} * (DecimalWidth - CellDigits);
    return FixedLinesBound + styleTexts + n * (RowStart.size() + RowEnd.size()) + cells * cellLine + lastRowRoom;
}

std::string_view MethodLine(TConstructionMethod method)
{
    return method == cmBorders ? "Алгоритм последовательных окаймлений Штифеля.</h1><p>"sv
                               : "Индийский алгоритм.</h1><p>"sv;
}

}  // namespace

std::string FormatSquareDocument(TConstructionMethod method, std::uint16_t n, std::uint32_t sum,
                                 const TSquareGrid& grid, const TCellStyle& style)
{
    std::string text;
    text.reserve(DocumentSizeBound(n, style));

    AppendLine(text, "<html>"sv);
    AppendLine(text, "<head>"sv);
    text += "<title>Магический квадрат "sv;
    AppendDecimal(text, n);
    AppendLine(text, "-го порядка</title>"sv);
    AppendLine(text, "</head>"sv);
    AppendLine(text, "<style type=\"text/css\">"sv);
    AppendCellRule(text, style);
    AppendLine(text, "h1 {text-align: left; color: black; font-size: 7.5pt; font-style: normal; "
                     "font-weight: normal; text-decoration: none; font-family: Verdana, Arial}"sv);
    AppendLine(text, "</style>"sv);
    AppendLine(text, "<body link=\"blue\" vlink=\"blue\">"sv);
    text += "<h1><b>Магический квадрат "sv;
    AppendDecimal(text, n);
    AppendLine(text, "-го порядка.</b><br>"sv);
    text += "Сумма элементов одной строки (столбца, большой диагонали) (магическая сумма) равна "sv;
    AppendDecimal(text, sum);
    AppendLine(text, ".<br>"sv);
    AppendLine(text, MethodLine(method));
    AppendLine(text, "<table border=\"1\">"sv);

    for (std::uint16_t row = 1; row <= n; ++row)
        AppendRow(text, grid, row, n);

    AppendLine(text, "</table><p>"sv);
    text += "<h1><a href=\"http://"sv;
    text += SiteAddress;
    text += "\">"sv;
    text += SiteAddress;
    AppendLine(text, "</a></h1>"sv);
    // Part of the page's format: a closing font tag with no opening one, which browsers ignore.
    AppendLine(text, "</font>"sv);
    AppendLine(text, "</body>"sv);
    AppendLine(text, "</html>"sv);
    return text;
}

void WriteSquareDocument(const std::string& path, TConstructionMethod method, std::uint16_t n, std::uint32_t sum,
                         const TSquareGrid& grid, const TCellStyle& style)
{
    ReplaceFileContents(path, FormatSquareDocument(method, n, sum, grid, style));
}

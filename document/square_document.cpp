// The HTML page of a built square. At the largest order the page has 89,401 cell lines,
// so it is formatted into one buffer sized up front, numbers converted by hand.
#include "document/square_document.h"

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
// Room for every line but the cell rule and the cells; the fixed lines take about 800 bytes.
constexpr std::size_t FixedLinesBound = 1024 + 2 * sizeof(SiteAddress);

void AppendDecimal(std::string& text, std::uint32_t value)
{
    char digits[DecimalWidth];
    char* const end = digits + DecimalWidth;
    char* first = end;
    do {
        *--first = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    text.append(first, end);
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

std::size_t DocumentSizeBound(std::uint16_t n, const TCellStyle& style)
{
    const std::size_t cells = std::size_t{n} * n;
    const std::size_t cellLine = CellStart.size() + 6 + CellEnd.size();
    const std::size_t styleTexts = style.TextAlign.size() + style.Color.size() + style.FontSize.size() +
                                   style.FontStyle.size() + style.FontWeight.size() + style.TextDecoration.size() +
                                   style.FontFamily.size();
    return FixedLinesBound + styleTexts + n * (RowStart.size() + RowEnd.size()) + cells * cellLine;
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

    for (std::uint16_t row = 1; row <= n; ++row) {
        text += RowStart;
        for (std::uint16_t column = 1; column <= n; ++column) {
            text += CellStart;
            AppendDecimal(text, static_cast<std::uint32_t>(grid(row, column)));
            text += CellEnd;
        }
        text += RowEnd;
    }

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

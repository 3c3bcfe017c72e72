// The HTML page of a square: its exact bytes for a small square, its shape for every
// size up to the largest, and the file it replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/construction_method.h"
#include "document/maker_addresses.h"
#include "document/square_document.h"
#include "tests/support/initial_cell_style.h"
#include "tests/support/order_three_square.h"
#include "tests/support/scratch_folder.h"

namespace {

// Compares the page as FormatSquareDocument returns it with literal text, and the file
// WriteSquareDocument leaves with that same text or string. For order 3 the whole page is spelled
// out through Lines, which ends each line with CR LF. For larger orders CountingSquare fills a
// grid with predictable numbers and SplitLines cuts the page up, so that lines are found by their
// index. That index rests on a fixed layout: 13 lines before the first row, n + 2 lines for each
// row and 5 after the table.
std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Only methodLine differs between the methods; it brings its own closing tags, which end the
// heading opened two lines above it. The td rule is the one that InitialCellStyle has to produce.
std::string ExpectedOrderThreePage(const std::string& methodLine)
{
    return Lines({
        "<html>",
        "<head>",
        "<title>Магический квадрат 3-го порядка</title>",
        "</head>",
        "<style type=\"text/css\">",
        "td {text-align: center; color: black; font-size: 8pt; font-style: Normal; font-weight: Normal; "
        "text-decoration: none; font-family: Verdana}",
        "h1 {text-align: left; color: black; font-size: 7.5pt; font-style: normal; font-weight: normal; "
        "text-decoration: none; font-family: Verdana, Arial}",
        "</style>",
        "<body link=\"blue\" vlink=\"blue\">",
        "<h1><b>Магический квадрат 3-го порядка.</b><br>",
        "Сумма элементов одной строки (столбца, большой диагонали) (магическая сумма) равна 15.<br>",
        methodLine,
        "<table border=\"1\">",
        "<tr>", "<td>8</td>", "<td>1</td>", "<td>6</td>", "</tr>",
        "<tr>", "<td>3</td>", "<td>5</td>", "<td>7</td>", "</tr>",
        "<tr>", "<td>4</td>", "<td>9</td>", "<td>2</td>", "</tr>",
        "</table><p>",
        std::string("<h1><a href=\"http://") + SiteAddress + "\">" + SiteAddress + "</a></h1>",
        "</font>",
        "</body>",
        "</html>",
    });
}

TEST(SquareDocument, OrderThreeIsExactlyThePageOfEachMethod)
{
    const auto grid = OrderThreeSquare();
    struct TMethodLine {
        TConstructionMethod Method;
        const char* Line;
    };
    // The array is sized by cmCount, so a row left out would still compile, as a zeroed entry with
    // a null Line; the assertion below is there to turn that into a compile error.
    constexpr std::array<TMethodLine, cmCount> methods{{
        {cmIndian, "Индийский алгоритм.</h1><p>"},
        {cmBorders, "Алгоритм последовательных окаймлений Штифеля.</h1><p>"},
    }};
    static_assert(OneRowPerMethod(methods), "every method needs its expected line here, in the enumeration's order");
    TScratchFolder scratch;
    for (const auto& method : methods) {
        const std::string expected = ExpectedOrderThreePage(method.Line);
        EXPECT_EQ(FormatSquareDocument(method.Method, 3, 15, *grid, InitialCellStyle()), expected);

        // Both methods write to the same name, so the second page also has to replace the first.
        const std::string path = scratch.File("page.htm");
        WriteSquareDocument(path, method.Method, 3, 15, *grid, InitialCellStyle());
        EXPECT_EQ(ReadBytes(path), expected);
    }
}

TEST(SquareDocument, RussianTextsAreWindows1251WithoutAByteOrderMark)
{
    // The Russian literals of the other tests get their bytes from the compiler's execution
    // character set. The bytes here are spelled in hexadecimal, so this test holds the encoding
    // itself, whatever that setting is.
    const auto grid = OrderThreeSquare();
    const std::string page = FormatSquareDocument(cmIndian, 3, 15, *grid, InitialCellStyle());
    // "<title>Магический квадрат " in Windows-1251.
    const std::string title = "<html>\r\n<head>\r\n<title>\xCC\xE0\xE3\xE8\xF7\xE5\xF1\xEA\xE8\xE9 "
                              "\xEA\xE2\xE0\xE4\xF0\xE0\xF2 3";
    // The comparison starts at the page's first byte, so a byte order mark would shift everything
    // and fail it.
    EXPECT_EQ(page.substr(0, title.size()), title);
}

// Every line of a page of order n, with cell (r, c) holding (r - 1) n + c: each number
// from 1 to n squared appears once, in order.
std::unique_ptr<TSquareGrid> CountingSquare(std::uint16_t n)
{
    auto grid = std::make_unique<TSquareGrid>();
    // Indices start at 1. The 16-bit operands are promoted to int before the multiplication, so
    // the last cell of order 299 gets 89401 without wrapping at 65536.
    for (std::uint16_t row = 1; row <= n; ++row)
        for (std::uint16_t column = 1; column <= n; ++column)
            (*grid)(row, column) = (row - 1) * n + column;
    return grid;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each turn finds the next CR LF and resumes two characters after it. For "a\r\nb\r\n" it
    // yields "a" and "b" and leaves start at 6, the size of the text.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // Text after the last CR LF is not returned as a line; it shows up here, because start then
    // stays short of the size.
    EXPECT_EQ(start, text.size()) << "the last line has no CR LF";
    return lines;
}

TEST(SquareDocument, HasARowOfCellLinesPerRowForEveryOrder)
{
    for (const std::uint16_t n : {1, 3, 9, 11, 101, 299}) {
        SCOPED_TRACE("order " + std::to_string(n));
        // The counting grid is not magic: for n = 3 its first row adds up to 6, while the sum
        // passed is 3 * 10 / 2 = 15. The page is expected to state the sum it is given.
        const std::uint32_t sum = n * (n * n + 1U) / 2;
        const auto grid = CountingSquare(n);
        const std::string page = FormatSquareDocument(cmBorders, n, sum, *grid, InitialCellStyle());

        const std::vector<std::string> lines = SplitLines(page);
        // For order 3 this is 18 + 3 * 5 = 33 lines. It has to be an ASSERT, since the indexing
        // below relies on the count.
        ASSERT_EQ(lines.size(), 18U + n * (n + 2U));
        // With both counts equal to the number of CR LF pairs, no CR or LF stands alone anywhere
        // in the page.
        EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), std::ssize(lines));
        EXPECT_EQ(std::count(page.begin(), page.end(), '\r'), std::ssize(lines));
        EXPECT_EQ(lines[2], "<title>Магический квадрат " + std::to_string(n) + "-го порядка</title>");
        EXPECT_EQ(lines[10], "Сумма элементов одной строки (столбца, большой диагонали) (магическая сумма) равна " +
                                 std::to_string(sum) + ".<br>");
        // Index 13 is the first "<tr>", right after the table tag. The ASSERTs in the loop stop at
        // the first wrong cell, where order 299 could otherwise report tens of thousands.
        std::size_t line = 13;
        for (std::uint16_t row = 1; row <= n; ++row) {
            ASSERT_EQ(lines[line++], "<tr>");
            for (std::uint16_t column = 1; column <= n; ++column)
                ASSERT_EQ(lines[line++], "<td>" + std::to_string((row - 1) * n + column) + "</td>");
            ASSERT_EQ(lines[line++], "</tr>");
        }
        EXPECT_EQ(lines[line], "</table><p>");
        EXPECT_EQ(lines.back(), "</html>");
    }
}

TEST(SquareDocument, WritesNumbersOfEveryWidthInDecimal)
{
    // Each width from one digit to ten, with the values around every change of width.
    const std::int32_t values[25] = {
        0,        1,         9,          10,         99,
        100,      999,       1000,       9999,       10000,
        99999,    100000,    999999,     1000000,    9999999,
        10000000, 99999999,  100000000,  999999999,  1000000000,
        2147483647, 12345,   10203,      1000001,    70000,
    };
    auto grid = std::make_unique<TSquareGrid>();
    // The values fill the 5 by 5 grid row by row: cell 7, the value 1000, goes to row 2, column 3.
    for (std::uint16_t cell = 0; cell < 25; ++cell)
        (*grid)(cell / 5 + 1, cell % 5 + 1) = values[cell];
    // The sum is the largest 32-bit unsigned number and has nothing to do with the grid; treated
    // as signed it would come out as -1.
    const std::vector<std::string> lines =
        SplitLines(FormatSquareDocument(cmIndian, 5, 4'294'967'295U, *grid, InitialCellStyle()));
    ASSERT_EQ(lines.size(), 18U + 5 * 7);
    // The ten digits and ".<br>" make the 15 characters compared.
    EXPECT_EQ(lines[10].substr(lines[10].size() - 15), "4294967295.<br>");
    // A row takes 7 lines here, its two tags included, so cell 7 is found at 13 + 7 + 1 + 2 = 23.
    for (std::uint16_t cell = 0; cell < 25; ++cell)
        EXPECT_EQ(lines[13 + (cell / 5) * 7 + 1 + cell % 5], "<td>" + std::to_string(values[cell]) + "</td>");
}

TEST(SquareDocument, LargestOrderHasAnEightDigitSum)
{
    // 299 * (299 * 299 + 1) / 2 is 13365599, and the last cell holds 299 * 299 = 89401. The second
    // search also pins that cell to the end of the table.
    const auto grid = CountingSquare(MaxOrder);
    const std::string page = FormatSquareDocument(cmIndian, MaxOrder, 13'365'599, *grid, InitialCellStyle());
    EXPECT_NE(page.find(" равна 13365599.<br>\r\n"), std::string::npos);
    EXPECT_NE(page.find("\r\n<td>89401</td>\r\n</tr>\r\n</table><p>\r\n"), std::string::npos);
}

TEST(SquareDocument, ReplacesALongerFileWhateverItsExtension)
{
    TScratchFolder scratch;
    const auto grid = OrderThreeSquare();
    for (const char* name : {"square", "square.txt", "square.htm"}) {
        const std::string path = scratch.File(name);
        // The old content is far longer than an order 3 page, so a file overwritten without being
        // shortened would keep a tail of x's.
        WriteBytes(path, std::string(100'000, 'x'));
        WriteSquareDocument(path, cmIndian, 3, 15, *grid, InitialCellStyle());
        EXPECT_EQ(ReadBytes(path), FormatSquareDocument(cmIndian, 3, 15, *grid, InitialCellStyle())) << name;
    }
    // The whole folder is compared: no extension may be added to a name, and no helper file may
    // stay behind.
    EXPECT_EQ(FolderEntries(scratch.Path()), (std::vector<std::string>{"square", "square.htm", "square.txt"}));
}

// The largest page goes to its file through the file's buffer, row by row; the string
// is formatted in one piece.
TEST(SquareDocument, WritesTheLargestPageByteForByte)
{
    TScratchFolder scratch;
    const std::string path = scratch.File("largest.htm");
    const auto grid = CountingSquare(MaxOrder);
    WriteSquareDocument(path, cmBorders, MaxOrder, 13'365'599, *grid, InitialCellStyle());
    const std::string page = FormatSquareDocument(cmBorders, MaxOrder, 13'365'599, *grid, InitialCellStyle());
    // Makes sure the page is really large, so that the comparison covers a long run of writes.
    ASSERT_GT(page.size(), 1'000'000U);
    // A plain == inside EXPECT_TRUE keeps a failure from printing two strings of over a million
    // characters, as EXPECT_EQ would.
    EXPECT_TRUE(ReadBytes(path) == page) << "the file differs from the formatted page";
}

TEST(SquareDocument, WritesTheCellRuleInOrderWithALongFaceNameWhole)
{
    const std::string face(300, 'F');
    // Every value differs from the initial style's, so a field the page ignored would show.
    // Designated initializers must follow the order in which the fields are declared. The size is
    // a bare number; the page adds "pt".
    const TCellStyle style{.TextAlign = "right",
                           .Color = "#999900",
                           .FontSize = "14",
                           .FontStyle = "Italic",
                           .FontWeight = "Bold",
                           .TextDecoration = "underline line-through",
                           .FontFamily = face};
    const auto grid = OrderThreeSquare();
    const std::vector<std::string> lines = SplitLines(FormatSquareDocument(cmIndian, 3, 15, *grid, style));
    ASSERT_GT(lines.size(), 5U);
    EXPECT_EQ(lines[5], "td {text-align: right; color: #999900; font-size: 14pt; font-style: Italic; "
                        "font-weight: Bold; text-decoration: underline line-through; font-family: " +
                            face + "}");
}

}  // namespace

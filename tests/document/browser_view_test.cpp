// The written page as a browser reads it: headless Chromium must take the Windows-1251
// bytes, which the page does not declare, for the Russian heading and show the table,
// read the face name of the cells' rule, escapes and all, as the font's name, and find
// both rules of the style sheet whatever the name holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "document/cell_style.h"
#include "document/maker_addresses.h"
#include "document/square_document.h"
#include "tests/support/awkward_face_names.h"
#include "tests/support/initial_cell_style.h"
#include "tests/support/order_three_square.h"
#include "tests/support/scratch_folder.h"

namespace {

std::string Utf8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

// The document as Chromium parsed it, serialised as UTF-8, after its scripts ran on
// its loading.
std::string BrowserDom(const TScratchFolder& scratch, const std::string& page, const std::string& options = "")
{
    // A browser that stops answering is ended, rather than outliving the test that started it.
    std::string command = "timeout --kill-after=10 120 chromium --headless --disable-gpu --no-first-run "
                          "--disable-background-networking --disable-component-update --disable-sync";
    if (::geteuid() == 0)
        command += " --no-sandbox";  // Chromium refuses to start as root with its sandbox
    command += options + " '--user-data-dir=" + scratch.File("profile") + "' --dump-dom 'file://" + page + "' 2>/dev/null";

    FILE* browser = ::popen(command.c_str(), "r");
    if (browser == nullptr) {
        ADD_FAILURE() << "cannot start " << command;
        return {};
    }
    std::string dom;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, browser)) > 0;)
        dom.append(buffer, read);
    const int status = ::pclose(browser);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        ADD_FAILURE() << "chromium is not installed (scripts/install-deps.sh installs it)";
    else if (WIFEXITED(status) && WEXITSTATUS(status) == 124)
        ADD_FAILURE() << "chromium did not finish within two minutes";
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        ADD_FAILURE() << "chromium ended with status " << status;
    return dom;
}

std::vector<std::string> CellTexts(const std::string& dom)
{
    std::vector<std::string> cells;
    const std::regex cell("<td>([^<]*)</td>");
    for (auto match = std::sregex_iterator(dom.begin(), dom.end(), cell); match != std::sregex_iterator(); ++match)
        cells.push_back((*match)[1]);
    return cells;
}

TEST(BrowserView, ShowsTheRussianHeadingAndTheTable)
{
    TScratchFolder scratch;
    const auto grid = OrderThreeSquare();
    const TCellStyle style{.TextAlign = "right",
                           .Color = "#000099",
                           .FontSize = "12",
                           .FontStyle = "Italic",
                           .FontWeight = "Bold",
                           .TextDecoration = "Underline",
                           .FontFamily = "Verdana"};
    const std::string page = scratch.File("square.htm");
    WriteSquareDocument(page, cmBorders, 3, 15, *grid, style);

    const std::string dom = BrowserDom(scratch, page);

    EXPECT_NE(dom.find(Utf8(u8"<title>Магический квадрат 3-го порядка</title>")), std::string::npos) << dom;
    EXPECT_NE(dom.find(Utf8(u8"<h1><b>Магический квадрат 3-го порядка.</b><br>\n"
                            u8"Сумма элементов одной строки (столбца, большой диагонали) (магическая сумма) "
                            u8"равна 15.<br>\n"
                            u8"Алгоритм последовательных окаймлений Штифеля.</h1>")),
              std::string::npos)
        << dom;
    EXPECT_NE(dom.find("td {text-align: right; color: #000099; font-size: 12pt; font-style: Italic; "
                       "font-weight: Bold; text-decoration: Underline; font-family: Verdana}"),
              std::string::npos)
        << dom;
    EXPECT_EQ(CellTexts(dom), (std::vector<std::string>{"8", "1", "6", "3", "5", "7", "4", "9", "2"})) << dom;
    const std::regex rows("<tr>\\s*(<td>[^<]*</td>\\s*){3}</tr>");
    EXPECT_EQ(std::distance(std::sregex_iterator(dom.begin(), dom.end(), rows), std::sregex_iterator()), 3) << dom;
    EXPECT_NE(dom.find(std::string("<a href=\"http://") + SiteAddress + "\">" + SiteAddress + "</a>"),
              std::string::npos)
        << dom;
}

// The sixth line of the page, the cells' rule, as the writer writes it for this face name.
std::string CellRuleFor(const std::string& family)
{
    auto grid = std::make_unique<TSquareGrid>();
    (*grid)(1, 1) = 1;
    TCellStyle style = InitialCellStyle();
    style.FontFamily = family;
    const std::string page = FormatSquareDocument(cmIndian, 1, 1, *grid, style);
    std::size_t start = 0;
    for (int line = 1; line < 6; ++line)
        start = page.find("\r\n", start) + 2;
    return page.substr(start, page.find("\r\n", start) - start);
}

// The family names of the written rules as the browser works them out, each rule given
// to a cell of its own: a page of the test's, in Windows-1251 as the rules are.
TEST(BrowserView, TakesTheFaceNameWithItsEscapesForTheFontsName)
{
    const struct {
        std::string Family;
        const char8_t* Name;
    } faces[] = {
        {"Verdana", u8"Verdana"},
        {"Шрифт Проба", u8"Шрифт Проба"},
        {"\\6570 \\5B66  \\395 \\3BB \\3BB \\3B7 \\3BD \\3B9 \\3BA \\3AC ", u8"数学 Ελληνικά"},
        {"Schrift \\DC bung", u8"Schrift Übung"},
        {"\\1F600  Face", u8"\U0001F600 Face"},  // the escape's own space, then the name's
    };
    std::string probe = "<html><head><meta charset=\"windows-1251\"><style>\n";
    std::string cells;
    for (std::size_t index = 0; index < std::size(faces); ++index) {
        const std::string rule = CellRuleFor(faces[index].Family);
        EXPECT_EQ(rule.rfind("td {", 0), 0u) << rule;
        probe += "#cell" + std::to_string(index) + rule.substr(2) + "\n";
        cells += "<td id=\"cell" + std::to_string(index) + "\">?</td>";
    }
    probe += "</style></head><body><table><tr>" + cells + "</tr></table><script>\n"
             "for (const cell of document.querySelectorAll('td'))\n"
             "  cell.textContent = '[' + getComputedStyle(cell).fontFamily.replace(/^\"|\"$/g, '') + ']';\n"
             "</script></body></html>\n";
    TScratchFolder scratch;
    const std::string page = scratch.File("probe.htm");
    WriteBytes(page, probe);

    const std::string dom = BrowserDom(scratch, page);

    for (std::size_t index = 0; index < std::size(faces); ++index) {
        const std::string cell = "<td id=\"cell" + std::to_string(index) + "\">[" + Utf8(faces[index].Name) + "]</td>";
        EXPECT_NE(dom.find(cell), std::string::npos) << "no " << cell << " in " << dom;
    }
}

// A JavaScript string literal of the name, every UTF-16 unit as an escape.
std::string ScriptString(std::u16string_view text)
{
    std::string literal = "'";
    for (const char16_t unit : text) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04X", unsigned{unit});
        literal += escape;
    }
    return literal + "'";
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    for (std::size_t start = 0;; ) {
        const std::size_t end = line.find('\t', start);
        fields.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return fields;
        start = end + 1;
    }
}

// Each written page in a frame of one probe page, which reads what Chromium made of the
// page's style sheet: its rules, the heading's size and the cell's family, beside the
// family of an element given the name as a string of nothing but escapes.
TEST(BrowserView, FindsBothRulesAndTheNameItselfWhateverTheFaceNameHolds)
{
    TScratchFolder scratch;
    auto grid = std::make_unique<TSquareGrid>();
    (*grid)(1, 1) = 1;
    std::string frames;
    std::string names;
    for (std::size_t index = 0; index < std::size(AwkwardFaces); ++index) {
        const std::string page = "face" + std::to_string(index) + ".htm";
        WriteSquareDocument(scratch.File(page), cmIndian, 1, 1, *grid,
                            CellStyleFromFont({std::u16string(AwkwardFaces[index].Name), 8, 0, 0}, caCenter));
        frames += "<iframe src=\"" + page + "\"></iframe>\n";
        names += ScriptString(AwkwardFaces[index].Name) + ",\n";
    }
    const std::string probe =
        "<html><body>\n" + frames + "<pre id=\"results\">not run</pre><script>\n"
        "const names = [\n" + names + "];\n"
        "addEventListener('load', () => {\n"
        "  const lines = [];\n"
        "  document.querySelectorAll('iframe').forEach((frame, index) => {\n"
        "    try {\n"
        "      const page = frame.contentDocument, view = frame.contentWindow;\n"
        "      const rules = Array.from(page.styleSheets[0].cssRules);\n"
        "      const named = page.createElement('span');\n"
        "      named.style.fontFamily = '\"' + Array.from(names[index], c => '\\\\' + "
        "c.codePointAt(0).toString(16) + ' ').join('') + '\"';\n"
        "      page.body.appendChild(named);\n"
        "      lines.push([rules.length, rules.map(rule => rule.selectorText).join(','),\n"
        "                  view.getComputedStyle(page.querySelector('h1')).fontSize,\n"
        "                  view.getComputedStyle(page.querySelector('td')).fontFamily,\n"
        "                  view.getComputedStyle(named).fontFamily].join('\\t'));\n"
        "    } catch (error) { lines.push('error ' + error); }\n"
        "  });\n"
        "  document.getElementById('results').textContent = lines.join('\\n');\n"
        "});\n"
        "</script></body></html>\n";
    const std::string page = scratch.File("faces.htm");
    WriteBytes(page, probe);

    // Without the option every file is a place of its own, and the probe may not look
    // into its frames.
    const std::string dom = BrowserDom(scratch, page, " --allow-file-access-from-files");

    const std::size_t start = dom.find("<pre id=\"results\">");
    const std::size_t end = dom.find("</pre>", start);
    ASSERT_NE(end, std::string::npos) << dom;
    const std::vector<std::string> lines = Lines(dom.substr(start + 18, end - start - 18));
    ASSERT_EQ(lines.size(), std::size(AwkwardFaces)) << dom;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        SCOPED_TRACE("face " + ShownFaceName(AwkwardFaces[index].Name) + ": " + lines[index]);
        const std::vector<std::string> fields = Fields(lines[index]);
        ASSERT_EQ(fields.size(), 5u);
        EXPECT_EQ(fields[0], "2") << "rules in the style sheet";
        EXPECT_EQ(fields[1], "td,h1") << "the rules' selectors";
        EXPECT_EQ(fields[2], "10px") << "the heading's size (7.5 points)";
        EXPECT_EQ(fields[3], fields[4]) << "the cell's family is not the face name";
    }
}

}  // namespace

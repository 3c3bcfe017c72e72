// The open and font dialogs: what the main window asks of them, read where the request
// reaches the system; and, used as a user would, what they change in the main window:
// the path shown and the cells' style rule of the next page.
#include "tests/ui/program_windows.h"

#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/code_page.h"
#include "tests/support/awkward_face_names.h"
#include "tests/support/dialog_script.h"
#include "tests/support/seam.h"
#include "tests/ui/named_font.h"
#include "winlib/dialogs/font_dialog.h"
#include "winlib/dialogs/open_dialog.h"

namespace {

// Runs the dialog behind a button to the end of the script.
void UseDialog(TButton& button, std::initializer_list<TDialogScript::TStep> steps)
{
    // The script has to be in place before the click. The common dialogs are modal, so the code
    // that opens one gets control back only after it has been closed, and the steps must act while
    // it is up.
    TDialogScript script(steps);
    button.Click();
    Pump();
    // An EXPECT rather than an ASSERT: a script that went wrong is noted and the calling test
    // still runs its own checks, which show what the dialog was asked or what it changed.
    EXPECT_TRUE(script.Finished()) << "a dialog did not go as scripted";
}

// Typed as LRESULT because they are compared with combo box item data; the values are 400 and 700.
constexpr LRESULT NormalWeight = FW_NORMAL;
constexpr LRESULT BoldWeight = FW_BOLD;

// The font dialog's style list carries weight and italic as each entry's data.
bool SelectStyle(HWND dialog, LRESULT weight, bool italic)
{
    // The weight is in the low word and the italic mark in the high word, where any non-zero value
    // counts as italic. Bold italic is thus the entry with 700 below and something other than 0
    // above. Matching on data keeps the test free of the style names, which vary with the system's
    // language.
    return SelectComboData(dialog, cmb2, [=](LRESULT data) {
        return LOWORD(data) == weight && (HIWORD(data) != 0) == italic;
    });
}

using TFlagNames = std::vector<std::pair<DWORD, const char*>>;

// The names serve the failure messages only. A bit that has no row here is still compared, through
// the mask of named bits in FlagDifference.
const TFlagNames OpenFlagNames = {
    {OFN_READONLY, "OFN_READONLY"},
    {OFN_OVERWRITEPROMPT, "OFN_OVERWRITEPROMPT"},
    {OFN_HIDEREADONLY, "OFN_HIDEREADONLY"},
    {OFN_NOCHANGEDIR, "OFN_NOCHANGEDIR"},
    {OFN_SHOWHELP, "OFN_SHOWHELP"},
    {OFN_ENABLEHOOK, "OFN_ENABLEHOOK"},
    {OFN_ENABLETEMPLATE, "OFN_ENABLETEMPLATE"},
    {OFN_ENABLETEMPLATEHANDLE, "OFN_ENABLETEMPLATEHANDLE"},
    {OFN_NOVALIDATE, "OFN_NOVALIDATE"},
    {OFN_ALLOWMULTISELECT, "OFN_ALLOWMULTISELECT"},
    {OFN_EXTENSIONDIFFERENT, "OFN_EXTENSIONDIFFERENT"},
    {OFN_PATHMUSTEXIST, "OFN_PATHMUSTEXIST"},
    {OFN_FILEMUSTEXIST, "OFN_FILEMUSTEXIST"},
    {OFN_CREATEPROMPT, "OFN_CREATEPROMPT"},
    {OFN_SHAREAWARE, "OFN_SHAREAWARE"},
    {OFN_NOREADONLYRETURN, "OFN_NOREADONLYRETURN"},
    {OFN_NOTESTFILECREATE, "OFN_NOTESTFILECREATE"},
    {OFN_NONETWORKBUTTON, "OFN_NONETWORKBUTTON"},
    {OFN_EXPLORER, "OFN_EXPLORER"},
    {OFN_NODEREFERENCELINKS, "OFN_NODEREFERENCELINKS"},
    {OFN_LONGNAMES, "OFN_LONGNAMES"},
    {OFN_ENABLEINCLUDENOTIFY, "OFN_ENABLEINCLUDENOTIFY"},
    {OFN_ENABLESIZING, "OFN_ENABLESIZING"},
    {OFN_DONTADDTORECENT, "OFN_DONTADDTORECENT"},
    {OFN_FORCESHOWHIDDEN, "OFN_FORCESHOWHIDDEN"},
};

// Each row is a single bit, since FlagDifference tests a row with a plain &: a combination such as
// CF_BOTH would count as set when just one of its bits is.
const TFlagNames FontFlagNames = {
    {CF_SCREENFONTS, "CF_SCREENFONTS"},
    {CF_PRINTERFONTS, "CF_PRINTERFONTS"},
    {CF_SHOWHELP, "CF_SHOWHELP"},
    {CF_ENABLEHOOK, "CF_ENABLEHOOK"},
    {CF_ENABLETEMPLATE, "CF_ENABLETEMPLATE"},
    {CF_ENABLETEMPLATEHANDLE, "CF_ENABLETEMPLATEHANDLE"},
    {CF_INITTOLOGFONTSTRUCT, "CF_INITTOLOGFONTSTRUCT"},
    {CF_USESTYLE, "CF_USESTYLE"},
    {CF_EFFECTS, "CF_EFFECTS"},
    {CF_APPLY, "CF_APPLY"},
    {CF_ANSIONLY, "CF_ANSIONLY"},
    {CF_NOVECTORFONTS, "CF_NOVECTORFONTS"},
    {CF_NOSIMULATIONS, "CF_NOSIMULATIONS"},
    {CF_LIMITSIZE, "CF_LIMITSIZE"},
    {CF_FIXEDPITCHONLY, "CF_FIXEDPITCHONLY"},
    {CF_WYSIWYG, "CF_WYSIWYG"},
    {CF_FORCEFONTEXIST, "CF_FORCEFONTEXIST"},
    {CF_SCALABLEONLY, "CF_SCALABLEONLY"},
    {CF_TTONLY, "CF_TTONLY"},
    {CF_NOFACESEL, "CF_NOFACESEL"},
    {CF_NOSTYLESEL, "CF_NOSTYLESEL"},
    {CF_NOSIZESEL, "CF_NOSIZESEL"},
    {CF_SELECTSCRIPT, "CF_SELECTSCRIPT"},
    {CF_NOSCRIPTSEL, "CF_NOSCRIPTSEL"},
    {CF_NOVERTFONTS, "CF_NOVERTFONTS"},
};

// "" when the flags are as expected, else which are missing and which are extra, by name.
std::string FlagDifference(DWORD seen, DWORD expected, const TFlagNames& names)
{
    std::string missing, extra;
    // Collects the bits that have a row, so that what is left over can be compared after the loop.
    DWORD named = 0;
    for (const auto& [flag, name] : names) {
        named |= flag;
        if ((expected & flag) && !(seen & flag))
            (missing += ' ') += name;
        if ((seen & flag) && !(expected & flag))
            (extra += ' ') += name;
    }
    // Bits outside the table must agree too, or a new and unlisted flag would go unnoticed. The
    // message gives the seen ones as a decimal number.
    if ((seen & ~named) != (expected & ~named))
        extra += " (unnamed bits " + std::to_string(seen & ~named) + ")";
    // Each collected name brings its own leading space. With HIDEREADONLY and EXPLORER expected
    // but READONLY and EXPLORER seen, the result is "missing OFN_HIDEREADONLY; extra
    // OFN_READONLY".
    std::string difference;
    if (!missing.empty())
        difference += "missing" + missing + ";";
    if (!extra.empty())
        difference += " extra" + extra;
    return difference;
}

// A list "a\0b\0\0" as "a|b".
std::string ListText(const char* list)
{
    std::string text;
    // Adding one to the length steps over the entry's terminator onto the next entry; an empty
    // entry there is the end of the list. A null list gives "", the same as an empty one, so a
    // request without a filter can be recorded as well.
    for (const char* entry = list; entry && *entry; entry += std::strlen(entry) + 1) {
        if (!text.empty())
            text += '|';
        text += entry;
    }
    return text;
}

// What reached the system in each call of the open dialog.
struct TOpenRequest {
    // Strings are kept as copies, because the pointers in the system's structure belong to the
    // caller and need not be valid once the click is over.
    DWORD StructSize;
    HWND Owner;
    std::string Filter;
    DWORD FilterIndex;
    std::string FileName;  // what the name box starts with
    DWORD MaxFile;
    // Only whether a folder was given is kept; the test wants none.
    bool InitialDir;
    std::string Title;
    std::string DefExt;
    DWORD Flags;
    bool Hook;
};
// A global because the recorder is called through a plain function pointer and has nowhere else to
// keep its results. Entries stay from one test to the next within a process, so a test clears the
// list before it counts.
std::vector<TOpenRequest> OpenRequests;

BOOL WINAPI RecordOpenRequest(LPOPENFILENAMEA request)
{
    // Recorded before the real call, since the system writes its answer, the chosen name and the
    // flags among it, into this same structure. The pointers that may be null become "" here, as a
    // std::string cannot be built from null.
    OpenRequests.push_back({request->lStructSize, request->hwndOwner, ListText(request->lpstrFilter),
                            request->nFilterIndex, request->lpstrFile ? request->lpstrFile : "", request->nMaxFile,
                            request->lpstrInitialDir != nullptr, request->lpstrTitle ? request->lpstrTitle : "",
                            request->lpstrDefExt ? request->lpstrDefExt : "", request->Flags,
                            request->lpfnHook != nullptr});
    // The real dialog still opens, so a script can work it, and its answer goes back to the
    // program unchanged.
    return GetOpenFileNameA(request);
}

// What reached the system in each call of the font dialog.
struct TFontRequest {
    DWORD StructSize;
    HWND Owner;
    DWORD Flags;
    // The whole structure by value: the program's own LOGFONTW is overwritten when the user
    // confirms.
    LOGFONTW Font;
    COLORREF Color;
    // The system heeds the two limits only together with CF_LIMITSIZE.
    INT SizeMin;
    INT SizeMax;
    bool Hook;
};
std::vector<TFontRequest> FontRequests;

BOOL WINAPI RecordFontRequest(LPCHOOSEFONTW request)
{
    // Taken before the call for the same reason as with the open dialog: ChooseFontW puts the
    // chosen font and colour where the request was. Without a LOGFONTW a zeroed one is recorded,
    // which fails the face check instead of crashing.
    FontRequests.push_back({request->lStructSize, request->hwndOwner, request->Flags,
                            request->lpLogFont ? *request->lpLogFont : LOGFONTW{}, request->rgbColors,
                            request->nSizeMin, request->nSizeMax, request->lpfnHook != nullptr});
    return ChooseFontW(request);
}

// The font dialog answering with a face of this name, all else as the program asked.
std::u16string_view AnsweredFaceName;

BOOL WINAPI AnswerWithFaceName(LPCHOOSEFONTW request)
{
    // Clearing the whole array first ends the name properly whatever its length: at most 31 of the
    // 32 units are then filled, so a zero remains after the last one. A longer name is cut to 31
    // units.
    std::fill(std::begin(request->lpLogFont->lfFaceName), std::end(request->lpLogFont->lfFaceName), L'\0');
    std::copy_n(AnsweredFaceName.begin(), std::min<std::size_t>(AnsweredFaceName.size(), LF_FACESIZE - 1),
                request->lpLogFont->lfFaceName);
    // TRUE is what the system returns for OK. No dialog appears, so a test using this function
    // clicks the button directly and needs no script.
    return TRUE;
}

// Whether the font object, which holds the face name in the ANSI code page, keeps it.
bool AnsiCodePageHolds(std::u16string_view name)
{
    // UTF-8 can hold any name, and the question below cannot be put for it: WideCharToMultiByte
    // fails for CP_UTF8 when it is asked to report replaced characters.
    if (GetACP() == CP_UTF8)
        return true;
    const std::wstring wide(name.begin(), name.end());
    BOOL missing = FALSE;
    // No output buffer is given, as only the report in "missing" matters. Without
    // WC_NO_BEST_FIT_CHARS a letter could be swapped for a similar one, and the name would pass as
    // held although it had changed.
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                        nullptr, &missing);
    return !missing;
}

// What the open dialog on screen shows.
struct TOpenDialogShown {
    std::wstring Name;
    bool ReadOnlyBox = false;
    // Starts as false, which is the failing value: if the step never ran, the check for a sizable
    // dialog fails rather than passing on an untouched structure.
    bool Sizable = false;
};

TDialogScript::TStep ReadOpenDialog(TOpenDialogShown& shown, int closeWith)
{
    // The step runs after this function has returned and holds "shown" by reference, so the
    // caller's structure must outlive the script. The closing button is captured by value for the
    // same reason.
    return [&shown, closeWith](HWND dialog) {
        shown.Name = ItemText(dialog, cmb13);
        HWND readOnly = GetDlgItem(dialog, chx1);
        // A check box that is absent and one that exists but is hidden both count as not shown.
        shown.ReadOnlyBox = readOnly && IsWindowVisible(readOnly);
        shown.Sizable = (GetWindowLongW(dialog, GWL_STYLE) & WS_THICKFRAME) != 0;
        // Last, because the button closes the dialog and its controls can no longer be read
        // afterwards.
        PressButton(dialog, closeWith);
        return true;
    };
}

}  // namespace

TEST_F(ProgramWindows, TheOpenDialogGetsTheProgramsSettingsAndTheLastConfirmedName)
{
    // The list may still hold requests from another test, and the count of three below would then
    // be wrong.
    OpenRequests.clear();
    const TSeam seam(GetOpenFileNameFunction, &RecordOpenRequest);
    const std::string first = PathInFolder("first.htm");
    const std::string other = PathInFolder("other.htm");

    // Three openings: cancelled, confirmed with the first name, cancelled again. The first two
    // show that a cancel leaves no name behind, the third that a confirmed name is kept.
    TOpenDialogShown firstShown;
    UseDialog(Form1->Button1, {ReadOpenDialog(firstShown, IDCANCEL)});
    EXPECT_EQ(Form1->Edit2.Text(), "C:\\magic_square.htm") << "a cancel changed the path";
    UseDialog(Form1->Button1, {ConfirmFileName(WideFromProgramText(first))});
    ASSERT_EQ(Form1->Edit2.Text(), first);
    ShowOutputPath(other);  // Edit2 no longer shows the confirmed name
    // Edit2 now shows the other path, so this opening tells whether the name comes from the last
    // confirmation or from the edit box.
    TOpenDialogShown lastShown;
    UseDialog(Form1->Button1, {ReadOpenDialog(lastShown, IDCANCEL)});
    EXPECT_EQ(Form1->Edit2.Text(), other) << "a cancel changed the path";

    // An ASSERT, since the entries 0 to 2 are indexed below.
    ASSERT_EQ(OpenRequests.size(), 3u) << "the open dialog was not called once a click";
    for (std::size_t index = 0; index < OpenRequests.size(); ++index) {
        const TOpenRequest& request = OpenRequests[index];
        SCOPED_TRACE("opening " + std::to_string(index + 1));
        EXPECT_EQ(request.StructSize, sizeof(OPENFILENAMEA)) << "structure size";
        EXPECT_EQ(request.Owner, Form1->Handle()) << "owner";
        EXPECT_EQ(FlagDifference(request.Flags, OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER | OFN_ENABLEHOOK,
                                 OpenFlagNames),
                  "")
            << "flags";
        EXPECT_TRUE(request.Hook) << "no hook for the flag OFN_ENABLEHOOK";
        EXPECT_EQ(request.Filter, "Файлы html|*.htm; *.html") << "filter";
        EXPECT_EQ(request.FilterIndex, 1u) << "filter index";
        EXPECT_EQ(request.Title, "Выбор файла для сохранения магического квадрата") << "title";
        EXPECT_EQ(request.DefExt, "htm") << "default extension";
        EXPECT_FALSE(request.InitialDir) << "an initial folder instead of the system's default one";
        // A lower bound only: a larger buffer is fine, a smaller one could not take an ordinary
        // full path.
        EXPECT_GE(request.MaxFile, static_cast<DWORD>(MAX_PATH)) << "room for the name";
    }
    EXPECT_EQ(OpenRequests[0].FileName, "") << "the first opening's name";
    EXPECT_EQ(OpenRequests[1].FileName, "") << "a cancelled opening gave the next one a name";
    EXPECT_EQ(OpenRequests[2].FileName, first) << "the name after a confirmed one, with Edit2 showing another";

    // The request carries the full path, while the name box is expected to show the file name
    // alone: the third opening asks with the whole path of first.htm and displays just
    // "first.htm".
    const struct {
        const char* What;
        const TOpenDialogShown& Shown;
        const wchar_t* Name;
    } screens[] = {{"first", firstShown, L""}, {"last", lastShown, L"first.htm"}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::string("the dialog on screen, ") + screen.What + " opening");
        EXPECT_EQ(screen.Shown.Name, screen.Name) << "the name box";
        EXPECT_FALSE(screen.Shown.ReadOnlyBox) << "the read-only check box is shown";
        EXPECT_TRUE(screen.Shown.Sizable) << "the dialog cannot be resized";
    }
}

TEST_F(ProgramWindows, TheFontDialogGetsTheProgramsFontAndNoSizeLimit)
{
    FontRequests.clear();
    const TSeam seam(ChooseFontFunction, &RecordFontRequest);
    bool effectsShown = false;
    std::wstring sizeShown;
    UseDialog(Form1->Button2, {[&](HWND dialog) {
                  // In the font dialog chx1 is strike-out, chx2 underline and cmb4 the colour
                  // list. These and the size are read before the step selects anything, so they
                  // show the state the program asked for.
                  effectsShown = IsWindowVisible(GetDlgItem(dialog, chx1)) && IsWindowVisible(GetDlgItem(dialog, chx2)) &&
                                 IsWindowVisible(GetDlgItem(dialog, cmb4));
                  sizeShown = ItemText(dialog, cmb3);
                  // The && chain presses OK only if both selections succeeded; the comma
                  // expression then makes the step's result true. The dialog is confirmed with
                  // bold and 14 points.
                  return SelectStyle(dialog, BoldWeight, false) && SelectComboText(dialog, cmb3, L"14") &&
                         (PressButton(dialog, IDOK), true);
              }});
    // Cancelled at once: this opening is here only for its request, which must carry what the
    // first one confirmed.
    UseDialog(Form1->Button2, {[](HWND dialog) {
                  PressButton(dialog, IDCANCEL);
                  return true;
              }});

    ASSERT_EQ(FontRequests.size(), 2u) << "the font dialog was not called once a click";
    // The loop checks what both openings have in common. Height and weight differ between them and
    // are checked one by one after it.
    for (std::size_t index = 0; index < FontRequests.size(); ++index) {
        const TFontRequest& request = FontRequests[index];
        SCOPED_TRACE("opening " + std::to_string(index + 1));
        EXPECT_EQ(request.StructSize, sizeof(CHOOSEFONTW)) << "structure size";
        EXPECT_EQ(request.Owner, Form1->Handle()) << "owner";
        EXPECT_EQ(FlagDifference(request.Flags, CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS | CF_ENABLEHOOK,
                                 FontFlagNames),
                  "")
            << "flags (no CF_LIMITSIZE: no size limit)";
        EXPECT_TRUE(request.Hook) << "no hook for the flag CF_ENABLEHOOK";
        EXPECT_EQ(request.SizeMin, 0) << "minimum size";
        EXPECT_EQ(request.SizeMax, 0) << "maximum size";
        EXPECT_EQ(request.Color, GetSysColor(COLOR_WINDOWTEXT)) << "colour";
        EXPECT_EQ(std::wstring(request.Font.lfFaceName), L"Verdana") << "face";
        EXPECT_EQ(request.Font.lfCharSet, RUSSIAN_CHARSET) << "character set";
        EXPECT_FALSE(request.Font.lfItalic) << "italic";
        EXPECT_FALSE(request.Font.lfUnderline) << "underline";
        EXPECT_FALSE(request.Font.lfStrikeOut) << "strike-out";
    }
    const LOGFONTW& initial = FontRequests[0].Font;
    // A negative lfHeight is the height of the characters without internal leading. At 96 pixels
    // per inch 8 points are 8 * 96 / 72 = 10.67, rounded to 11.
    EXPECT_EQ(initial.lfHeight, -11) << "the initial font's character height in pixels";
    EXPECT_EQ(initial.lfWeight, FW_NORMAL) << "the initial font's weight";
    const LOGFONTW& confirmed = FontRequests[1].Font;
    // MulDiv rounds to the nearest whole number: at 96 pixels per inch 14 * 96 / 72 = 18.67 gives
    // 19, so the expected height is -19.
    EXPECT_EQ(confirmed.lfHeight, -MulDiv(14, Form1->FontDialog1.Font.PixelsPerInch, 72))
        << "the next opening's height: 14 points confirmed";
    // Any weight above normal passes; the exact value for bold is not demanded.
    EXPECT_GT(confirmed.lfWeight, FW_NORMAL) << "the next opening's weight: bold confirmed";

    EXPECT_TRUE(effectsShown) << "the dialog offers no effects (strike-out, underline, colour)";
    // The way back from pixels to points: 11 * 72 / 96 = 8.25, shown as "8" at 96 pixels per inch.
    EXPECT_EQ(sizeShown, std::to_wstring(MulDiv(11, 72, Form1->FontDialog1.Font.PixelsPerInch)))
        << "the size the dialog shows at first";
}

TEST_F(ProgramWindows, BrowseShowsTheConfirmedPathAndReopensWithIt)
{
    // Given without an extension on purpose, so that the dialog has to add the default one.
    const std::string chosen = PathInFolder("chosen");
    UseDialog(Form1->Button1, {ConfirmFileName(WideFromProgramText(chosen))});
    EXPECT_EQ(Form1->Edit2.Text(), chosen + ".htm") << "the default extension is added";

    Form1->Button3.Click();
    Pump();
    EXPECT_TRUE(FileExists(chosen + ".htm"));

    std::wstring offered;
    UseDialog(Form1->Button1, {Act([&](HWND dialog) {
                  offered = ItemText(dialog, cmb13);
                  Cancel(dialog);
              })});
    // A search instead of a comparison, so the check holds whether the box shows the bare file
    // name or the whole path.
    EXPECT_NE(offered.find(L"chosen.htm"), std::wstring::npos) << "offered: " << ProgramTextFromWide(offered);
    EXPECT_EQ(Form1->Edit2.Text(), chosen + ".htm") << "cancel keeps the path";

    // This name brings an extension of its own, so Edit2 must show it unaltered, with no ".htm"
    // put after it.
    const std::string second = PathInFolder("second.html");
    UseDialog(Form1->Button1, {ConfirmFileName(WideFromProgramText(second))});
    EXPECT_EQ(Form1->Edit2.Text(), second);
}

// A folder chosen in the real open dialog: Edit2 shows its name as itself, and Start
// writes the page into that very folder. The program asks for UTF-8, where any letters
// may be in a path; a system that does not grant it (Windows before 10 1903, and the
// test build without the request) gives the letters of its own code page only.
TEST_F(ProgramWindows, TheChosenPathIsShownAsItselfAndWrittenInto)
{
    // A row applies only where its code page is the process's ANSI one. In the row of 80 equal
    // characters each takes three bytes in UTF-8, so the folder's name alone is 240 bytes, before
    // the path leading to it.
    const struct {
        UINT CodePage;
        std::wstring Name;
    } folders[] = {
        {CP_UTF8, L"Упражнение"},
        {CP_UTF8, L"数学 ελληνικά"},
        {CP_UTF8, L"Übung \U0001F600"},  // a character of two UTF-16 units
        // More bytes in UTF-8 than MAX_PATH, fewer characters.
        {CP_UTF8, std::wstring(80, L'\u6570')},
        {1252, L"Übung"},
        {1251, L"Упражнение"},
    };
    bool someTried = false;
    for (const auto& [codePage, name] : folders) {
        if (codePage != GetACP())
            continue;
        someTried = true;
        SCOPED_TRACE(Utf8(name));
        const std::wstring folder = (Scratch.Path() / name).wstring();
        // Made through the wide function, so the folder's name on disk does not depend on the code
        // page under test. Without the folder the rest of the pass has no meaning, hence the
        // ASSERT.
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr))
            << "error " << GetLastError() << ": no such name on this disk (is the locale there?)";

        UseDialog(Form1->Button1, {ConfirmFileName(folder + L"\\square")});
        const std::wstring chosen = folder + L"\\square.htm";
        // Two views of one path: the window's text read as UTF-16, then the bytes the program
        // itself holds, which must be the same path in its ANSI code page.
        EXPECT_EQ(WindowText(Form1->Edit2.Handle()), chosen) << "the path is not shown as itself";
        EXPECT_EQ(Form1->Edit2.Text(), TextFromWide(chosen, AnsiCodePage)) << "the path's bytes changed";

        Form1->Button3.Click();
        Pump();
        // The page must be the folder's only entry; a path that was garbled on the way would leave
        // the folder empty.
        EXPECT_EQ(FolderEntries(std::filesystem::path(folder)), std::vector<std::string>{"square.htm"})
            << "the page is not in the chosen folder";
        EXPECT_EQ(ReadBytes(Form1->Edit2.Text()), ExpectedDocument(cmIndian, {{1}}, InitialCellStyle()));
    }
    // Under a code page that has no row each pass is skipped, and the test would otherwise succeed
    // without having checked anything.
    EXPECT_TRUE(someTried) << "no folder name for code page " << GetACP();
}

TEST_F(ProgramWindows, TheFontDialogsChoiceReachesTheCellRule)
{
    const std::string path = PathInFolder("font.htm");
    ShowOutputPath(path);
    // Starts the program's output and reads the rule back from the page on disk, so the checks
    // cover the whole way from the dialog to the file.
    const auto cellRuleAfterStart = [&] {
        Form1->Button3.Click();
        Pump();
        return CellRuleOf(ReadBytes(path));
    };
    // Each mark is two characters long and occurs once; with a size of "8" the part "%Spt" becomes
    // "8pt". The alignment has no mark, as it is "center" in all the choices.
    const std::string rule = "td {text-align: center; color: %C; font-size: %Spt; font-style: %I; "
                             "font-weight: %B; text-decoration: %D; font-family: %F}";
    const auto expectedRule = [&](const TCellStyle& style) {
        std::string text = rule;
        const std::pair<const char*, std::string> fields[] = {{"%C", style.Color},     {"%S", style.FontSize},
                                                              {"%I", style.FontStyle}, {"%B", style.FontWeight},
                                                              {"%D", style.TextDecoration}, {"%F", style.FontFamily}};
        for (const auto& [mark, value] : fields)
            text.replace(text.find(mark), 2, value);
        return text;
    };

    // The order of the rows matters. They run on one form, and each starts from the font the
    // previous one left: the cancelled row expects the bold italic of the row before it, and the
    // later rows change only what they name.
    const struct {
        const char* What;
        TDialogScript::TStep Step;
        TCellStyle Expected;
    } choices[] = {
        {"confirmed unchanged: the colour stays the window-text colour",
         [](HWND dialog) {
             PressButton(dialog, IDOK);
             return true;
         },
         {.TextAlign = "center",
          .Color = "black",
          .FontSize = "8",
          .FontStyle = "Normal",
          .FontWeight = "Normal",
          .TextDecoration = "none",
          .FontFamily = "Verdana"}},
        {"bold italic, underlined and struck out",
         [](HWND dialog) {
             if (!SelectStyle(dialog, BoldWeight, true))
                 return false;
             // Underline first, then strike-out; the rule is expected to list them in that order,
             // as "underline line-through".
             SetCheck(dialog, chx2, true);
             SetCheck(dialog, chx1, true);
             PressButton(dialog, IDOK);
             return true;
         },
         {.TextAlign = "center",
          .Color = "black",
          .FontSize = "8",
          .FontStyle = "Italic",
          .FontWeight = "Bold",
          .TextDecoration = "underline line-through",
          .FontFamily = "Verdana"}},
        {"cancelled: nothing changes",
         [](HWND dialog) {
             // Changes the style before cancelling, so that there is something for the cancel to
             // discard.
             SelectStyle(dialog, NormalWeight, false);
             PressButton(dialog, IDCANCEL);
             return true;
         },
         {.TextAlign = "center",
          .Color = "black",
          .FontSize = "8",
          .FontStyle = "Italic",
          .FontWeight = "Bold",
          .TextDecoration = "underline line-through",
          .FontFamily = "Verdana"}},
        {"black picked from the colour list, strike-out off",
         [](HWND dialog) {
             // The colour list carries the colour value as each entry's data, and 0 is black. The
             // expected rule spells a picked black "Black", whereas the untouched window-text
             // colour gives "black", so the page tells the two cases apart.
             if (!SelectComboData(dialog, cmb4, [](LRESULT colour) { return colour == 0; }))
                 return false;
             SetCheck(dialog, chx1, false);
             PressButton(dialog, IDOK);
             return true;
         },
         {.TextAlign = "center",
          .Color = "Black",
          .FontSize = "8",
          .FontStyle = "Italic",
          .FontWeight = "Bold",
          .TextDecoration = "Underline",
          .FontFamily = "Verdana"}},
        {"another face, 14 points, navy, plain",
         [](HWND dialog) {
             if (!SelectComboText(dialog, cmb1, L"DejaVu Serif") || !SelectStyle(dialog, NormalWeight, false) ||
                 !SelectComboText(dialog, cmb3, L"14"))
                 return false;
             // Strike-out is already off since the previous row, so clearing underline is enough
             // for "none".
             SetCheck(dialog, chx2, false);
             // A COLORREF keeps blue in its highest byte, so 0x800000 is half-strength blue, the
             // list's navy. The row expects the page to write it as "#000099".
             SelectComboData(dialog, cmb4, [](LRESULT colour) { return colour == 0x800000; });
             PressButton(dialog, IDOK);
             return true;
         },
         {.TextAlign = "center",
          .Color = "#000099",
          .FontSize = "14",
          .FontStyle = "Normal",
          .FontWeight = "Normal",
          .TextDecoration = "none",
          .FontFamily = "DejaVu Serif"}},
    };
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.What);
        UseDialog(Form1->Button2, {choice.Step});
        EXPECT_EQ(cellRuleAfterStart(), expectedRule(choice.Expected));
    }
}

// A face name holding what CSS or HTML reads, chosen in the font dialog, reaches the
// cells' rule written as the page writer writes it, the rest of the page as ever.
TEST_F(ProgramWindows, TheFaceNameLeavesThePageWholeWhateverItHolds)
{
    const std::string path = PathInFolder("awkward.htm");
    ShowOutputPath(path);
    // The replaced function answers without a dialog, which allows names that no installed font
    // has and is why the clicks below go without a script.
    const TSeam seam(ChooseFontFunction, &AnswerWithFaceName);
    std::size_t tried = 0;
    for (const TAwkwardFace& face : AwkwardFaces) {
        if (!AnsiCodePageHolds(face.Name))
            continue;
        ++tried;
        SCOPED_TRACE(ShownFaceName(face.Name));
        // Set before the click that reads it. It is only a view, so the name's text must stay in
        // place until the click is done.
        AnsweredFaceName = face.Name;
        Form1->Button2.Click();
        Pump();
        Form1->Button3.Click();
        Pump();
        // The answer alters the face alone, so the expected style is the initial one with just the
        // family exchanged, in the form the page should write it.
        TCellStyle style = InitialCellStyle();
        style.FontFamily = face.Family;
        const std::string page = ReadBytes(path);
        const std::string expected = ExpectedDocument(cmIndian, {{1}}, style);
        EXPECT_EQ(CellRuleOf(page), CellRuleOf(expected));
        // The full page is compared only when the rule already agrees; otherwise one wrong family
        // would be reported a second time with two whole documents.
        if (CellRuleOf(page) == CellRuleOf(expected)) {
            EXPECT_EQ(page, expected) << "the page around the cells' rule";
        }
    }
    // Allows at most one name to be skipped, so the test cannot pass by leaving most of them out.
    EXPECT_GE(tried, std::size(AwkwardFaces) - 1) << "only names the ANSI code page " << GetACP() << " lacks are left out";
}

// A face chosen in the real font dialog arrives in the ANSI code page; the page holds its
// name in Windows-1251, as it always has, and a letter that Windows-1251 lacks as the
// style sheet's escape of it, so that the browser still finds the font. A system that
// does not grant UTF-8 lists a face whose letters its own code page lacks under another
// name (question marks): those faces are tried under UTF-8 only.
TEST_F(ProgramWindows, TheFaceNameIsWrittenInWindows1251WithEscapesForTheRest)
{
    // A letter outside Windows-1251 becomes a backslash, its code point in hexadecimal and a
    // space. Ü is U+00DC, so "Übung" turns into "\DC bung": the space ends the escape, or the "b"
    // would be read as another hex digit. Where the name has a space of its own after such a
    // letter, two follow each other. A surrogate pair gives one escape, as with 1F600.
    const struct {
        std::vector<UINT> CodePages;
        std::wstring Face;
        std::string Family;
    } faces[] = {
        {{CP_UTF8, 1251}, L"Шрифт Проба", "Шрифт Проба"},
        {{CP_UTF8}, L"数学 Ελληνικά", "\\6570 \\5B66  \\395 \\3BB \\3BB \\3B7 \\3BD \\3B9 \\3BA \\3AC "},
        {{CP_UTF8, 1252}, L"Schrift Übung", "Schrift \\DC bung"},
        {{CP_UTF8}, L"Проба \U0001F600", "Проба \\1F600 "},  // a character of two UTF-16 units
        {{CP_UTF8, 1251}, L"Знак № «€»", "Знак № «€»"},  // Windows-1251 has these signs too
        // More bytes in UTF-8 than a LOGFONTA holds.
        {{CP_UTF8, 1251}, L"Шрифт проверки имени", "Шрифт проверки имени"},
    };
    const std::string path = PathInFolder("face.htm");
    ShowOutputPath(path);
    bool someTried = false;
    for (const auto& [codePages, face, family] : faces) {
        if (std::find(codePages.begin(), codePages.end(), GetACP()) == codePages.end())
            continue;
        someTried = true;
        SCOPED_TRACE(Utf8(face));
        // Must live until the end of the pass, as the dialog below picks this face from its list.
        const TNamedFont font(Scratch.Path().string(), face);
        ASSERT_EQ(font.Failure(), "");

        // OK is pressed only if the face was found in the list; otherwise the step reports failure
        // and the dialog is not confirmed with the old face.
        UseDialog(Form1->Button2, {[&face](HWND dialog) {
                      return SelectComboText(dialog, cmb1, face) && (PressButton(dialog, IDOK), true);
                  }});
        Form1->Button3.Click();
        Pump();
        const std::string rule = CellRuleOf(ReadBytes(path));
        const std::string familyStart = "; font-family: ";
        const std::size_t at = rule.find(familyStart);
        // Without the property the position would be npos and the substring below meaningless, so
        // the test stops here and shows the rule.
        ASSERT_NE(at, std::string::npos) << rule;
        // The family is the last property of the rule, so the rest of the text must be the name
        // and the closing brace. Comparing up to the end also catches anything left over after the
        // name.
        EXPECT_EQ(rule.substr(at + familyStart.size()), family + "}") << "the family in the cells' rule";
    }
    // As with the folders, a code page that no row lists must not count as a success.
    EXPECT_TRUE(someTried) << "no face for code page " << GetACP();
}

// The font object, the open-file and font dialogs driven as a user would, and the shell call.
#include <windows.h>
#include <commdlg.h>
#include <cderr.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/code_page.h"
#include "tests/support/dialog_script.h"
#include "tests/support/process_windows.h"
#include "tests/support/seam.h"
#include "winlib/dialogs/font_dialog.h"
#include "winlib/dialogs/open_dialog.h"
#include "winlib/dialogs/shell.h"
#include "winlib/window/font.h"

namespace {

// Exercises the font object, the open-file and font dialogs and the shell call from the caller's
// side. Execute blocks while its dialog is open, so a test first builds a TDialogScript with the
// action to perform, then calls Execute and judges the return value and the FileName or Font left
// in the object. To stage a failure or record a launch, a TSeam puts a replacement behind a
// function pointer. Scripts and seams sit in short scopes, so that one ends before the next
// begins.
std::wstring ComboItemText(HWND combo, WPARAM index)
{
    // CB_GETLBTEXTLEN leaves out the terminating null that CB_GETLBTEXT writes, hence one more
    // character; the second message's return value then trims the string back to the text.
    std::wstring text(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, index, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

// ---------------------------------------------------------------- font object

TEST(FontTest, StartsAsTheWindowsFontAtTheScreenDpi)
{
    const TFont font;
    EXPECT_EQ(font.Name, "Verdana");
    EXPECT_EQ(font.Height, 11);
    EXPECT_EQ(font.Charset, RUSSIAN_CHARSET);
    EXPECT_EQ(font.Color, clWindowText);
    EXPECT_EQ(font.Style, TFontStyleSet{});
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(font.PixelsPerInch, GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
}

// GetObjectA gives back the LOGFONT the font was created from, so the test sees what
// MakeFontHandle asked for, whichever installed font the system would match to it. Italic alone is
// off, so mixing it up with another style would show.
TEST(FontTest, MakesTheGdiFontItDescribes)
{
    TFont font(96);
    font.Name = "Times New Roman";
    font.Height = 16;
    font.Charset = ANSI_CHARSET;
    font.Style = {.Bold = true, .Italic = false, .Underline = true, .StrikeOut = true};

    const TOwnedFont handle = MakeFontHandle(font);
    ASSERT_NE(handle.Get(), nullptr);
    LOGFONTA made{};
    ASSERT_EQ(GetObjectA(handle.Get(), sizeof made, &made), static_cast<int>(sizeof made));
    EXPECT_STREQ(made.lfFaceName, "Times New Roman");
    EXPECT_EQ(made.lfHeight, -16);  // character height, not cell height
    EXPECT_EQ(made.lfWeight, FW_BOLD);
    EXPECT_FALSE(made.lfItalic);
    EXPECT_TRUE(made.lfUnderline);
    EXPECT_TRUE(made.lfStrikeOut);
    EXPECT_EQ(made.lfCharSet, ANSI_CHARSET);
}

// LF_FACESIZE is 32 with the terminator, so 40 letters must come back as 31.
TEST(FontTest, FaceNameTooLongForTheSystemIsCutNotOverrun)
{
    TFont font(96);
    font.Name = std::string(40, 'F');
    EXPECT_EQ(std::string(font.ToLogFont().lfFaceName), std::string(LF_FACESIZE - 1, 'F'));
}

// ---------------------------------------------------------------- open-file dialog

TEST(OpenDialogTest, FilterBecomesTheNulSeparatedList)
{
    using namespace std::string_literals;
    // The s suffix keeps the nulls inside the literal, where a plain char pointer would end at the
    // first. Each bar turns into a null, and two nulls close the list.
    EXPECT_EQ(FilterForDialog("Файлы html|*.htm; *.html"), "Файлы html\0*.htm; *.html\0\0"s);
    EXPECT_EQ(FilterForDialog("A|*.a|B|*.b"), "A\0*.a\0B\0*.b\0\0"s);
    EXPECT_EQ(FilterForDialog(""), "");
}

// An extension must be looked for after the last separator, of either kind: the dot in the folder
// x.d does not count, so the name behind it gains .htm. An empty default adds nothing, not even
// the dot.
TEST(OpenDialogTest, DefaultExtensionOnlyWhenTheNameHasNone)
{
    struct TCase {
        const char* Path;
        const char* Expected;
    };
    for (const TCase& c : {TCase{"C:\\x\\name", "C:\\x\\name.htm"},
                           {"C:\\x\\name.htm", "C:\\x\\name.htm"},
                           {"C:\\x\\name.html", "C:\\x\\name.html"},
                           {"C:\\x.d\\name", "C:\\x.d\\name.htm"},
                           {"C:/x.d/name", "C:/x.d/name.htm"},
                           {"name", "name.htm"}}) {
        EXPECT_EQ(WithDefaultExtension(c.Path, "htm"), c.Expected) << c.Path;
    }
    EXPECT_EQ(WithDefaultExtension("C:\\x\\name", ""), "C:\\x\\name");
}

// GoogleTest makes a new fixture for each test, and with it a new Dialog, so a name chosen in one
// test does not reach the next.
class OpenDialogRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        Dialog.DefaultExt = "htm";
        Dialog.Filter = "Файлы html|*.htm; *.html";
        Dialog.Title = "Выбор файла для сохранения магического квадрата";
        std::error_code ignored;
        // Clears what an interrupted run may have left; a missing folder is no error. The
        // create_directories call below takes no error_code, so failing to make the folder throws
        // and fails the test.
        std::filesystem::remove_all(Folder, ignored);
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    // The folder as the A dialog names it.
    std::string FolderPath() const { return Folder.string(); }

    // Types the name into the file name box and confirms.
    static TDialogAction TypeAndConfirm(const std::string& name)
    {
        // The name is captured by copy because the action runs later, inside Execute, when the
        // argument may be gone.
        return [name](HWND dialog) {
            SetDlgItemTextA(dialog, cmb13, name.c_str());
            Confirm(dialog);
        };
    }

    const std::filesystem::path Folder = std::filesystem::temp_directory_path() / "varnelo-open-dialog";
    TOpenDialog Dialog;
};

TEST_F(OpenDialogRunTest, ConfirmGivesTheFullPathWithTheDefaultExtensionAddedOnce)
{
    struct TCase {
        const char* Typed;
        const char* Chosen;
    };
    for (const TCase& c : {TCase{"name", "name.htm"}, {"name.htm", "name.htm"}, {"name.html", "name.html"}}) {
        TDialogScript script{Act(TypeAndConfirm(FolderPath() + "\\" + c.Typed))};
        EXPECT_TRUE(Dialog.Execute(nullptr)) << c.Typed;
        EXPECT_TRUE(script.Finished()) << c.Typed;
        EXPECT_EQ(Dialog.FileName, FolderPath() + "\\" + c.Chosen) << c.Typed;
    }
}

// Three runs on one Dialog: a cancel with no name yet leaves FileName empty, a confirm stores
// square.htm, and a second cancel must leave that name rather than clear it.
TEST_F(OpenDialogRunTest, CancelKeepsTheLastName)
{
    {
        TDialogScript script{Act(Cancel)};
        EXPECT_FALSE(Dialog.Execute(nullptr));
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(Dialog.FileName, "");
    }
    {
        TDialogScript script{Act(TypeAndConfirm(FolderPath() + "\\square"))};
        ASSERT_TRUE(Dialog.Execute(nullptr));
    }
    TDialogScript script{Act(Cancel)};
    EXPECT_FALSE(Dialog.Execute(nullptr));
    EXPECT_EQ(Dialog.FileName, FolderPath() + "\\square.htm");
}

TEST_F(OpenDialogRunTest, ReopensWithTheLastConfirmedNameInItsFolder)
{
    {
        TDialogScript script{Act(TypeAndConfirm(FolderPath() + "\\square"))};
        ASSERT_TRUE(Dialog.Execute(nullptr));
    }
    std::wstring shownName;
    std::string shownFolder(MAX_PATH, '\0');
    // Capturing by reference works because the action runs during Execute, while these locals
    // still exist. Confirming without typing shows that the prefilled name is enough to choose the
    // same file.
    TDialogScript script{Act([&](HWND dialog) {
        shownName = WindowText(GetDlgItem(dialog, cmb13));
        const auto length = SendMessageA(dialog, CDM_GETFOLDERPATH, shownFolder.size(),
                                         reinterpret_cast<LPARAM>(shownFolder.data()));
        // CDM_GETFOLDERPATH counts the terminator in its result, so one is taken off; a failure is
        // negative and gives an empty folder, which the comparison below rejects.
        shownFolder.resize(length > 0 ? static_cast<std::size_t>(length) - 1 : 0);
        Confirm(dialog);
    })};
    ASSERT_TRUE(Dialog.Execute(nullptr));
    EXPECT_EQ(shownName, L"square.htm");
    EXPECT_EQ(std::filesystem::path(shownFolder), Folder);
    EXPECT_EQ(Dialog.FileName, FolderPath() + "\\square.htm");
}

// The texts are Windows-1251; the test runs under another ANSI code page, where the
// A dialog alone would show them garbled.
TEST_F(OpenDialogRunTest, ShowsTitleAndFilterAsWrittenWhateverTheCodePage)
{
    std::wstring title;
    std::wstring caption;
    std::wstring filter;
    TDialogScript script{Act([&](HWND dialog) {
        title = WindowText(dialog);
        wchar_t drawn[128] = {};
        // InternalGetWindowText reads the caption the system has stored, without sending the
        // window a message, so the stored caption is checked as well as the text from WindowText.
        InternalGetWindowText(dialog, drawn, 128);
        caption = drawn;
        HWND types = GetDlgItem(dialog, cmb1);
        filter = ComboItemText(types, static_cast<WPARAM>(SendMessageW(types, CB_GETCURSEL, 0, 0)));
        Cancel(dialog);
    })};
    Dialog.Execute(nullptr);
    EXPECT_EQ(title, L"Выбор файла для сохранения магического квадрата");
    EXPECT_EQ(caption, title);
    EXPECT_EQ(filter, L"Файлы html");
}

// ---------------------------------------------------------------- font dialog

bool SamePickedFont(const TFont& a, const TFont& b)
{
    // Compares field by field, so a field added to TFont has to be added here too, or the cancel
    // and failure tests would not notice a change to it.
    return a.Name == b.Name && a.Height == b.Height && a.Charset == b.Charset && a.Color == b.Color &&
           a.Style == b.Style && a.PixelsPerInch == b.PixelsPerInch;
}

TEST(FontDialogTest, StartsWithTheWindowsFontAndNoSizeLimit)
{
    const TFontDialog dialog;
    EXPECT_TRUE(SamePickedFont(dialog.Font, TFont()));
    EXPECT_EQ(dialog.MinFontSize, 0);
    EXPECT_EQ(dialog.MaxFontSize, 0);
}

// The charset is one the face does not offer, so the dialog itself reports another.
TEST(FontDialogTest, ConfirmWithoutChangesKeepsTheSystemColourAndTheCharset)
{
    TFontDialog dialog;
    dialog.Font.Charset = SHIFTJIS_CHARSET;
    TDialogScript script{Act(Confirm)};
    ASSERT_TRUE(dialog.Execute(nullptr));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(dialog.Font.Name, "Verdana");
    EXPECT_EQ(dialog.Font.Charset, SHIFTJIS_CHARSET);
    // The system colour must come back as clWindowText itself, not as the plain RGB value it has
    // at the moment.
    EXPECT_EQ(dialog.Font.Color, clWindowText);
    // An untouched size must keep its pixels, although 11 pixels at 96 dpi are 8.25 points, not a
    // whole size.
    EXPECT_EQ(dialog.Font.Height, 11);
    EXPECT_EQ(dialog.Font.Style, TFontStyleSet{});
}

// Each case opens a dialog of its own, lets Pick act on it, confirms, and has Check look at the
// resulting Font. Some checks also cover fields that were not picked, such as the colour after a
// change of style.
TEST(FontDialogTest, ConfirmTakesWhatTheUserPicked)
{
    struct TCase {
        const char* What;
        // Returns false when the dialog has no such entry, which the loop reports apart from a
        // wrong result.
        std::function<bool(HWND dialog)> Pick;
        std::function<void(const TFont&)> Check;
    };
    // The inner lambdas copy color because they are stored in the case table and outlive this
    // call. The list is searched by item data, not by its displayed text.
    const auto pickColor = [](COLORREF color) {
        return [color](HWND dialog) {
            return SelectComboData(dialog, cmb4, [color](LRESULT data) { return static_cast<COLORREF>(data) == color; });
        };
    };
    const auto pickStyle = [](bool bold, bool italic) {
        return [bold, italic](HWND dialog) {
            return SelectComboData(dialog, cmb2, [bold, italic](LRESULT data) {
                // The item data holds the weight in the low word and the italic flag in the high
                // one. A weight of 400 is not above FW_NORMAL and counts as regular; 700 counts as
                // bold.
                return (LOWORD(data) > FW_NORMAL) == bold && (HIWORD(data) != 0) == italic;
            });
        };
    };
    const TCase cases[] = {
        {"black", pickColor(RGB(0, 0, 0)), [](const TFont& f) { EXPECT_EQ(f.Color, clBlack); }},
        {"red", pickColor(RGB(255, 0, 0)), [](const TFont& f) { EXPECT_EQ(f.Color, 0x0000FFu); }},
        {"bold italic", pickStyle(true, true),
         [](const TFont& f) {
             EXPECT_EQ(f.Style, (TFontStyleSet{.Bold = true, .Italic = true}));
             EXPECT_EQ(f.Color, clWindowText);
         }},
        {"italic", pickStyle(false, true),
         [](const TFont& f) { EXPECT_EQ(f.Style, (TFontStyleSet{.Italic = true})); }},
        {"underline and strike-out",
         [](HWND dialog) {
             ClickButton(dialog, chx2);
             ClickButton(dialog, chx1);
             return true;
         },
         [](const TFont& f) { EXPECT_EQ(f.Style, (TFontStyleSet{.Underline = true, .StrikeOut = true})); }},
        {"12 points", [](HWND dialog) { return SelectComboText(dialog, cmb3, L"12"); },
         [](const TFont& f) {
             // Points become pixels at the font's own dpi: 12 * 96 / 72 is 16 at 96 dpi, and 20 at
             // 120.
             EXPECT_EQ(f.Height, MulDiv(12, f.PixelsPerInch, 72));
         }},
        {"another face", [](HWND dialog) { return SelectComboText(dialog, cmb1, L"DejaVu Serif"); },
         [](const TFont& f) {
             EXPECT_EQ(f.Name, "DejaVu Serif");
             EXPECT_NE(f.Charset, SHIFTJIS_CHARSET);
             EXPECT_EQ(f.Style, TFontStyleSet{});
         }},
        {"another script",
         [](HWND dialog) {
             return SelectComboData(dialog, cmb5, [](LRESULT data) { return data == GREEK_CHARSET; });
         },
         [](const TFont& f) {
             EXPECT_EQ(f.Name, "Verdana");
             EXPECT_EQ(f.Charset, GREEK_CHARSET);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TFontDialog dialog;
        dialog.Font.Charset = SHIFTJIS_CHARSET;  // only a change of face or script may replace it
        bool picked = false;
        TDialogScript script{Act([&](HWND window) {
            picked = c.Pick(window);
            // Confirmed even when Pick found nothing, so that Execute returns and the missing
            // choice is reported below instead of leaving the dialog open.
            Confirm(window);
        })};
        ASSERT_TRUE(dialog.Execute(nullptr));
        ASSERT_TRUE(picked) << "the dialog offered no such choice";
        c.Check(dialog.Font);
    }
}

// The first run confirms a colour that is not the default, so a cancel that fell back to the
// defaults, instead of keeping the confirmed font, would show.
TEST(FontDialogTest, CancelKeepsThePreviousFont)
{
    TFontDialog dialog;
    {
        TDialogScript script{Act([](HWND window) {
            SelectComboData(window, cmb4, [](LRESULT data) { return static_cast<COLORREF>(data) == RGB(0, 128, 0); });
            ClickButton(window, chx2);
            Confirm(window);
        })};
        ASSERT_TRUE(dialog.Execute(nullptr));
    }
    const TFont confirmed = dialog.Font;
    ASSERT_EQ(confirmed.Color, 0x008000u);

    TDialogScript script{Act([](HWND window) {
        SelectComboData(window, cmb4, [](LRESULT data) { return static_cast<COLORREF>(data) == RGB(0, 0, 255); });
        SelectComboText(window, cmb3, L"20");
        ClickButton(window, chx2);
        ClickButton(window, chx1);
        Cancel(window);
    })};
    EXPECT_FALSE(dialog.Execute(nullptr));
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(SamePickedFont(dialog.Font, confirmed));
}

// A real failure of the dialog library, as a dialog reports it: returns FALSE and leaves
// an extended error code (an open-file request of the wrong size gives CDERR_STRUCTSIZE).
BOOL FailWithWrongStructSize()
{
    // A zeroed structure has lStructSize 0, which the library rejects before a window appears. A
    // real failing call is needed because the code CommDlgExtendedError returns is set inside the
    // library.
    OPENFILENAMEA wrongSize{};
    // Called directly, not through GetOpenFileNameFunction, which points to the replacement at
    // that time and would recurse.
    return GetOpenFileNameA(&wrongSize);
}
BOOL WINAPI FailingGetOpenFileName(LPOPENFILENAMEA) { return FailWithWrongStructSize(); }
BOOL WINAPI FailingChooseFont(LPCHOOSEFONTW) { return FailWithWrongStructSize(); }

TEST(DialogFailureTest, AFailedDialogIsReportedNotTakenForACancel)
{
    // The message is Russian, in the program's Windows-1251, like every text of the windows.
    const auto expectFailure = [](const std::function<bool()>& execute, const std::wstring& message) {
        try {
            const bool confirmed = execute();
            // Reached when Execute returns at all: true or false, the caller would not learn of
            // the failure.
            ADD_FAILURE() << "no failure reported; confirmed " << confirmed;
        } catch (const ECommonDialogError& error) {
            EXPECT_EQ(error.ErrorCode(), static_cast<DWORD>(CDERR_STRUCTSIZE));
            EXPECT_EQ(WideFromProgramText(error.what()), message);
        }
    };

    TOpenDialog openDialog;
    openDialog.FileName = "C:\\x\\kept.htm";
    {
        const TSeam seam(GetOpenFileNameFunction, &FailingGetOpenFileName);
        expectFailure([&] { return openDialog.Execute(nullptr); },
                      L"Ошибка окна выбора файла: неверный размер структуры запроса (код 0x0001)");
    }
    EXPECT_EQ(openDialog.FileName, "C:\\x\\kept.htm");

    TFontDialog fontDialog;
    fontDialog.Font.Color = clBlue;
    const TFont before = fontDialog.Font;
    {
        const TSeam seam(ChooseFontFunction, &FailingChooseFont);
        expectFailure([&] { return fontDialog.Execute(nullptr); },
                      L"Ошибка окна выбора шрифта: неверный размер структуры запроса (код 0x0001)");
    }
    EXPECT_TRUE(SamePickedFont(fontDialog.Font, before));
}

// ---------------------------------------------------------------- shell

struct TShellCall {
    int Count = 0;
    HWND Owner = nullptr;
    bool NoVerb = false, NoParameters = false, NoFolder = false;
    // A copy, since the string passed in need not outlive the call.
    std::string Address;
    INT Show = 0;
};
// Global because the replacement is a plain function, which cannot carry state of its own; a test
// must reset it before use.
TShellCall LastShellCall;

HINSTANCE WINAPI RecordShellCall(HWND owner, LPCSTR verb, LPCSTR address, LPCSTR parameters, LPCSTR folder, INT show)
{
    // The old Count is read before the assignment replaces it. The values follow the order of
    // TShellCall's members, so a change there must be matched here.
    LastShellCall = {LastShellCall.Count + 1, owner, verb == nullptr, parameters == nullptr, folder == nullptr,
                     address, show};
    // ShellExecute signals success with a value above 32, so 42 passes for a launch that worked.
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42));
}

TEST(ShellTest, OpensTheAddressWithTheDefaultActionRestored)
{
    LastShellCall = {};
    // Not a real window: with the call replaced, the value is just recorded and compared.
    const HWND owner = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
    {
        const TSeam seam(ShellExecuteFunction, &RecordShellCall);
        OpenAddress(owner, "mailto:author@varnelo.example.org");
    }

    EXPECT_EQ(LastShellCall.Count, 1);
    EXPECT_EQ(LastShellCall.Owner, owner);
    EXPECT_EQ(LastShellCall.Address, "mailto:author@varnelo.example.org");
    EXPECT_TRUE(LastShellCall.NoVerb);
    EXPECT_TRUE(LastShellCall.NoParameters);
    EXPECT_TRUE(LastShellCall.NoFolder);
    EXPECT_EQ(LastShellCall.Show, SW_RESTORE);
}

}  // namespace

// A run that cannot write its file: the error box, then windows that still work.
#include "tests/ui/program_windows.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "tests/support/dialog_script.h"
#include "tests/support/seam.h"
#include "winlib/window/system_library.h"

namespace {

// A handle that keeps others from writing the file while it is open.
class HeldOpenFile {
public:
    explicit HeldOpenFile(const std::string& path)
        : File(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~HeldOpenFile()
    {
        if (File != INVALID_HANDLE_VALUE)
            CloseHandle(File);
    }
    HeldOpenFile(const HeldOpenFile&) = delete;
    HeldOpenFile& operator=(const HeldOpenFile&) = delete;
    bool IsOpen() const { return File != INVALID_HANDLE_VALUE; }

private:
    HANDLE File;
};

// The pixels of an icon's colour and mask bitmaps, as 32-bit values.
std::vector<std::uint32_t> IconPixels(HICON icon)
{
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return {};
    std::vector<std::uint32_t> pixels;
    HDC screen = GetDC(nullptr);
    for (HBITMAP bitmap : {info.hbmColor, info.hbmMask}) {
        BITMAP size{};
        if (!bitmap || !GetObjectW(bitmap, sizeof size, &size))
            continue;
        BITMAPINFO format{};
        format.bmiHeader = {sizeof format.bmiHeader, size.bmWidth, -size.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        std::vector<std::uint32_t> part(static_cast<std::size_t>(size.bmWidth) * size.bmHeight);
        GetDIBits(screen, bitmap, 0, static_cast<UINT>(size.bmHeight), part.data(), &format, DIB_RGB_COLORS);
        pixels.insert(pixels.end(), part.begin(), part.end());
        DeleteObject(bitmap);
    }
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The image of the box's icon control, if it has one.
HICON BoxIcon(HWND box)
{
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = {};
        GetClassNameW(child, className, 16);
        if (std::wstring(className) == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            return reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    }
    return nullptr;
}

// Its buttons as "id text", in the box's order.
std::vector<std::string> BoxButtons(HWND box)
{
    std::vector<std::string> buttons;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = {};
        GetClassNameW(child, className, 16);
        if (std::wstring(className) == L"Button" && IsWindowVisible(child))
            buttons.push_back(std::to_string(GetDlgCtrlID(child)) + " " + ProgramTextFromWide(WindowText(child)));
    }
    return buttons;
}

// What the user sees of the error box while it is shown.
struct TErrorBoxSeen {
    TMessageBoxTexts Texts;
    HWND Owner = nullptr;
    bool OwnerEnabled = true;
    bool ErrorIcon = false;
    std::vector<std::string> Buttons;
};

// Reads the error box (the dialog window of this thread) and closes it with a click
// on its OK button.
TDialogScript::TStep ReadErrorBox(TErrorBoxSeen& seen)
{
    return [&seen](HWND box) {
        seen.Texts = ReadMessageBox(box);
        seen.Owner = GetWindow(box, GW_OWNER);
        seen.OwnerEnabled = seen.Owner && IsWindowEnabled(seen.Owner);
        const std::vector<std::uint32_t> icon = IconPixels(BoxIcon(box));
        seen.ErrorIcon = !icon.empty() && icon == IconPixels(LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_ERROR)));
        seen.Buttons = BoxButtons(box);
        ClickButton(box, IDOK);
        return true;
    };
}

}  // namespace

TEST_F(ProgramWindows, AFailedRunShowsTheErrorAndTheNextStartWorks)
{
    const std::string held = PathInFolder("held.htm");
    const struct {
        const char* What;
        std::string Path;
        bool HoldOpen;
        std::wstring Message;
    } failures[] = {
        {"missing folder", PathInFolder("missing\\square.htm"), false, L"Invalid filename."},
        {"file held open without share-write", held, true, L"I/O error 32."},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.What);
        Scroll(Form1->ScrollBar2, SB_LEFT);
        Scroll(Form1->ScrollBar2, SB_LINERIGHT);
        ShowOutputPath(failure.Path);
        {
            std::optional<HeldOpenFile> holder;
            if (failure.HoldOpen) {
                holder.emplace(failure.Path);
                ASSERT_TRUE(holder->IsOpen());
            }
            TErrorBoxSeen seen;
            TDialogScript script({ReadErrorBox(seen)});
            Form1->Button3.Click();
            Pump();
            EXPECT_TRUE(script.Finished()) << "no error box, or its OK button did not close it";
            EXPECT_EQ(seen.Texts.Caption, L"Varnelo") << "caption";
            EXPECT_EQ(seen.Texts.Message, failure.Message) << "text";
            EXPECT_TRUE(seen.ErrorIcon) << "the box's icon is not the system's error icon";
            EXPECT_EQ(seen.Buttons, std::vector<std::string>{"1 OK"}) << "the buttons, as id and caption";
            EXPECT_EQ(seen.Owner, Form1->Handle()) << "the box is not owned by the main window";
            EXPECT_FALSE(seen.OwnerEnabled) << "the main window takes input while the box is shown";
        }
        EXPECT_TRUE(IsWindowEnabled(Form1->Handle())) << "the main window is disabled after OK";
        EXPECT_EQ(GetActiveWindow(), Form1->Handle()) << "the main window is not active after OK";
        EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
        EXPECT_EQ(Form1->Edit2.Text(), failure.Path) << "the controls stay as they were";
        EXPECT_EQ(Form1->ScrollBar2.Position(), 3);

        const std::string next = PathInFolder("next.htm");
        ShowOutputPath(next);
        Form1->Button3.Click();
        Pump();
        EXPECT_EQ(ReadBytes(next), ExpectedDocument(cmIndian, Square3, InitialCellStyle()));
        DeleteFileA(next.c_str());
    }
}

namespace {

// A real failure of the dialog library: a request of the wrong size (CDERR_STRUCTSIZE).
BOOL FailWithWrongStructSize()
{
    static const auto realGetOpenFileName =
        SystemFunction<TGetOpenFileNameFunction>(L"comdlg32.dll", "GetOpenFileNameA");
    OPENFILENAMEA wrongSize{};
    return realGetOpenFileName(&wrongSize);
}
BOOL WINAPI FailingGetOpenFileName(LPOPENFILENAMEA) { return FailWithWrongStructSize(); }
BOOL WINAPI FailingChooseFont(LPCHOOSEFONTW) { return FailWithWrongStructSize(); }

}  // namespace

// The error box of a failed dialog speaks Russian, as the windows do, under any code page.
TEST_F(ProgramWindows, AFailedDialogIsReportedInRussian)
{
    const TSeam openSeam(GetOpenFileNameFunction, &FailingGetOpenFileName);
    const TSeam fontSeam(ChooseFontFunction, &FailingChooseFont);
    const struct {
        TButton& Button;
        const wchar_t* Message;
    } failures[] = {
        {Form1->Button1, L"Ошибка окна выбора файла: неверный размер структуры запроса (код 0x0001)"},
        {Form1->Button2, L"Ошибка окна выбора шрифта: неверный размер структуры запроса (код 0x0001)"},
    };
    for (const auto& failure : failures) {
        TErrorBoxSeen seen;
        TDialogScript script({ReadErrorBox(seen)});
        failure.Button.Click();
        Pump();
        EXPECT_TRUE(script.Finished()) << "no error box";
        EXPECT_EQ(seen.Texts.Caption, L"Varnelo");
        EXPECT_EQ(seen.Texts.Message, failure.Message);
        EXPECT_EQ(Form1->Edit2.Text(), "C:\\magic_square.htm");
    }
}

// A reader that keeps the page open, sharing writing but not deletion, refuses the move
// of the safe replacement for good; a plain creation would still write the page, and so
// Start does, in place, with no error box and nothing left beside the page.
TEST_F(ProgramWindows, StartWritesInPlaceAPageThatAReaderKeepsOpenSharingWriting)
{
    const std::string path = PathInFolder("read.htm");
    WriteBytes(path, "the previous page");
    const HANDLE reader = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE) << "cannot hold " << path << " open";
    Scroll(Form1->ScrollBar2, SB_LINERIGHT);
    ShowOutputPath(path);
    TErrorBoxSeen seen;
    TDialogScript script({ReadErrorBox(seen)});

    Form1->Button3.Click();
    Pump();
    CloseHandle(reader);

    EXPECT_EQ(seen.Texts.Message, L"") << "Start showed an error box";
    EXPECT_EQ(ReadBytes(path), ExpectedDocument(cmIndian, Square3, InitialCellStyle()));
    EXPECT_EQ(FolderEntries(Scratch.Path()), std::vector<std::string>{"read.htm"}) << "a file was left beside the page";
}

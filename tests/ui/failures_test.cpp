// A run that cannot write its file: the error box, then windows that still work.
#include "tests/ui/program_windows.h"

#include <optional>

#include "tests/ui/dialog_script.h"
#include "winlib/system_library.h"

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

// Reads the error box and closes it with its OK button.
TDialogScript::TStep ReadErrorBox(TMessageBoxTexts& seen)
{
    return [&seen](HWND box) {
        seen = ReadMessageBox(box);
        PressButton(box, IDOK);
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
            TMessageBoxTexts seen;
            TDialogScript script({ReadErrorBox(seen)});
            Form1->Button3.Click();
            Pump();
            EXPECT_TRUE(script.Finished()) << "no error box";
            EXPECT_EQ(seen.Caption, L"Varnelo");
            EXPECT_EQ(seen.Message, failure.Message);
        }
        EXPECT_TRUE(Form1->Enabled());
        EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
        EXPECT_EQ(Form1->Edit2.Text(), failure.Path) << "the controls stay as they were";
        EXPECT_EQ(Form1->ScrollBar2.Position(), 3);

        const std::string next = PathInFolder("next.htm");
        ShowOutputPath(next);
        Form1->Button3.Click();
        Pump();
        EXPECT_EQ(ReadFileBytes(next), ExpectedDocument(cmIndian, Square3, InitialCellStyle()));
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
BOOL WINAPI FailingChooseFont(LPCHOOSEFONTA) { return FailWithWrongStructSize(); }

}  // namespace

// The error box of a failed dialog speaks Russian, as the windows do, under any code page.
TEST_F(ProgramWindows, AFailedDialogIsReportedInRussian)
{
    const TGetOpenFileNameFunction realGetOpenFileName = GetOpenFileNameFunction;
    const TChooseFontFunction realChooseFont = ChooseFontFunction;
    GetOpenFileNameFunction = FailingGetOpenFileName;
    ChooseFontFunction = FailingChooseFont;
    const struct {
        TButton& Button;
        const wchar_t* Message;
    } failures[] = {
        {Form1->Button1, L"Ошибка окна выбора файла: неверный размер структуры запроса (код 0x0001)"},
        {Form1->Button2, L"Ошибка окна выбора шрифта: неверный размер структуры запроса (код 0x0001)"},
    };
    for (const auto& failure : failures) {
        TMessageBoxTexts seen;
        TDialogScript script({ReadErrorBox(seen)});
        failure.Button.Click();
        Pump();
        EXPECT_TRUE(script.Finished()) << "no error box";
        EXPECT_EQ(seen.Caption, L"Varnelo");
        EXPECT_EQ(seen.Message, failure.Message);
        EXPECT_EQ(Form1->Edit2.Text(), "C:\\magic_square.htm");
    }
    GetOpenFileNameFunction = realGetOpenFileName;
    ChooseFontFunction = realChooseFont;
}

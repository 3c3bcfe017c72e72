// Acts as a user on an unpacked or installed Varnelo, for the release tests:
//
//   user_driver write-page PROGRAM PAGE   start PROGRAM, make PAGE the
//                                         output path, click Start, check the page, close
//   user_driver write-largest-page PROGRAM PAGE
//                                         the same with the Indian slider at its end (order
//                                         299), over whatever PAGE holds; print the error
//                                         box's text if Start shows one, and close both
//   user_driver shortcut LINK             print a shortcut's target, icon and comment
//   user_driver registry KEY              print the values of HKEY_CURRENT_USER\KEY
//   user_driver version PROGRAM           print the product version and the copyright of
//                                         PROGRAM's version resource
//   user_driver installer-texts SETUP     start the installer SETUP, print the texts and
//                                         choices of its language question and the texts
//                                         of its window around the first page, end it
//                                         unfinished
//   user_driver run COMMAND-LINE          run a command line as Windows gives it, unparsed
//                                         (as the package manager runs an installer and
//                                         the list of apps an uninstall string), to its end
//   user_driver install-by-pages SETUP PICTURE
//                                         install with SETUP through its pages, answering
//                                         as they offer, save the finish page's picture
//                                         as shown to PICTURE (BMP), decline the start
//                                         of the program, finish
//
// Output is UTF-8, one "name=value" a line; a failure is said on stderr, exit code 1.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/process_windows.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/screen_pixels.h"

namespace {

class TFailure : public std::runtime_error {
public:
    explicit TFailure(const std::wstring& message) : std::runtime_error(Utf8(message)) {}
};

void Print(const std::wstring& name, const std::wstring& value)
{
    const std::string line = Utf8(name + L"=" + value + L"\n");
    std::fwrite(line.data(), 1, line.size(), stdout);
}

// A message box of the process, as its texts: the program says a failure in one.
std::wstring MessageBoxTextOf(DWORD processId)
{
    for (HWND window : WindowsOf(processId)) {
        if (ClassOf(window) != L"#32770" || !IsWindowVisible(window))
            continue;
        std::wstring texts = WindowText(window);
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (ClassOf(child) == L"Static" && GetWindowTextLengthW(child) > 0)
                texts += L": " + WindowText(child);
        return texts;
    }
    return L"";
}

std::vector<std::string> LinesOf(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw TFailure(L"cannot open " + path + L": error " + std::to_wstring(GetLastError()));
    std::string bytes;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    std::vector<std::string> lines;
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos)
            throw TFailure(path + L" has a line without CR LF at its end");
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A whole page of the square of the order: 18 lines around the table, and n(n + 2) for
// the table of order n; of order 1, the Indian square's one cell.
void CheckPage(const std::wstring& path, int order)
{
    const std::vector<std::string> lines = LinesOf(path);
    if (lines.size() != static_cast<size_t>(18 + order * (order + 2)) || lines.front() != "<html>" ||
        lines.back() != "</html>" || (order == 1 && lines[14] != "<td>1</td>"))
        throw TFailure(path + L" is not the page of the square of order " + std::to_wstring(order) + L" (" +
                       std::to_wstring(lines.size()) + L" lines)");
}

// Waits up to timeoutMs for done(); false when the time is up or the program ended.
template <typename TDone>
bool WaitFor(TChildProcess& program, DWORD timeoutMs, TDone done)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (GetTickCount64() < deadline) {
        if (done())
            return true;
        if (program.WaitForExit(20))
            return done();
    }
    return false;
}

// The largest order the sliders give.
constexpr int LargestOrder = 299;

// Of the parent's children of the class, the one nearest the top.
HWND UppermostChild(HWND parent, const wchar_t* className)
{
    struct TSearch {
        const wchar_t* ClassName;
        HWND Found;
        LONG Top;
    } search{className, nullptr, 0};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM searchParam) -> BOOL {
            auto* s = reinterpret_cast<TSearch*>(searchParam);
            RECT place{};
            if (ClassOf(child) == s->ClassName && GetWindowRect(child, &place) && (!s->Found || place.top < s->Top)) {
                s->Found = child;
                s->Top = place.top;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// Starts the program, makes page the output path, sets the Indian method's order (its
// slider taken to its end by the End key, for the largest) and clicks Start; returns the
// text of the error box Start showed, after closing it, or nothing once the click is over.
// The program is closed either way.
std::wstring SaveThroughProgram(const std::wstring& program, const std::wstring& page, int order)
{
    TChildProcess process(L"\"" + program + L"\"");
    if (!process.Started())
        throw TFailure(L"cannot start " + program + L": error " + std::to_wstring(process.StartError()));
    HWND main = nullptr;
    const bool shown = WaitFor(process, 30000, [&] {
        for (HWND window : WindowsOf(process.Id()))
            if (IsWindowVisible(window) && WindowText(window) == L"Varnelo" && FindChild(window, L"Edit"))
                main = window;
        return main != nullptr;
    });
    if (!shown) {
        const std::optional<DWORD> code = process.WaitForExit(0);
        throw TFailure(program + L" showed no main window" +
                       (code ? L" and ended with code " + std::to_wstring(*code) : std::wstring()));
    }
    HWND path = FindChild(main, L"Edit");
    HWND start = FindChild(main, L"Button", L"Пуск");
    if (!start)
        throw TFailure(L"the main window has no Start button");
    if (order == LargestOrder) {
        // The upper slider is the Indian method's, the method checked at the start.
        HWND slider = UppermostChild(main, L"ScrollBar");
        SendMessageW(slider, WM_KEYDOWN, VK_END, 0);
        if (!slider || SendMessageW(slider, SBM_GETPOS, 0, 0) != LargestOrder)
            throw TFailure(L"the Indian method's slider did not go to " + std::to_wstring(LargestOrder));
    } else if (order != 1) {
        throw TFailure(L"only the orders 1 and " + std::to_wstring(LargestOrder) + L" are set here");
    }
    SendMessageW(path, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(page.c_str()));
    // Not waited for: a failed run shows its message box inside the click. The click's
    // end is told back, as a page written in place over an older one is whole only then.
    bool clicked = false;
    SendMessageCallbackW(
        start, BM_CLICK, 0, 0, [](HWND, UINT, ULONG_PTR done, LRESULT) { *reinterpret_cast<bool*>(done) = true; },
        reinterpret_cast<ULONG_PTR>(&clicked));
    std::wstring message;
    const auto answered = [&] {
        MSG reply;  // the click's end comes as a message of this thread
        while (PeekMessageW(&reply, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&reply);
        return clicked;
    };
    const bool handled = WaitFor(process, 30000, [&] {
        message = MessageBoxTextOf(process.Id());
        return answered() || !message.empty();
    });
    if (!handled)
        throw TFailure(L"Start did not end within 30 s");
    if (!message.empty()) {
        for (HWND window : WindowsOf(process.Id()))
            if (ClassOf(window) == L"#32770" && IsWindowVisible(window))
                PostMessageW(window, WM_COMMAND, IDOK, 0);
        if (!WaitFor(process, 10000, answered))
            throw TFailure(L"the error box did not close: " + message);
    }
    PostMessageW(main, WM_CLOSE, 0, 0);
    const std::optional<DWORD> code = process.WaitForExit(10000);
    if (!code)
        throw TFailure(program + L" did not end when its window was closed");
    if (*code != 0)
        throw TFailure(program + L" ended with code " + std::to_wstring(*code));
    return message;
}

int WritePage(const std::wstring& program, const std::wstring& page)
{
    DeleteFileW(page.c_str());
    const std::wstring message = SaveThroughProgram(program, page, 1);
    if (!message.empty())
        throw TFailure(L"Start showed a message: " + message);
    if (!FileExists(page))
        throw TFailure(L"Start wrote no page " + page);
    CheckPage(page, 1);
    Print(L"page", page);
    return 0;
}

int WriteLargestPage(const std::wstring& program, const std::wstring& page)
{
    const std::wstring message = SaveThroughProgram(program, page, LargestOrder);
    if (!message.empty()) {
        Print(L"message", message);
        return 0;
    }
    CheckPage(page, LargestOrder);
    Print(L"page", page);
    return 0;
}

int Shortcut(const std::wstring& link)
{
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        throw TFailure(L"cannot start COM");
    IShellLinkW* shellLink = nullptr;
    IPersistFile* file = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&shellLink))) ||
        FAILED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) ||
        FAILED(file->Load(link.c_str(), STGM_READ)))
        throw TFailure(L"cannot read the shortcut " + link);
    wchar_t text[MAX_PATH] = L"";
    shellLink->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
    Print(L"target", text);
    int iconIndex = -1;
    shellLink->GetIconLocation(text, MAX_PATH, &iconIndex);
    Print(L"icon", std::wstring(text) + L"," + std::to_wstring(iconIndex));
    shellLink->GetDescription(text, MAX_PATH);
    Print(L"comment", text);
    file->Release();
    shellLink->Release();
    CoUninitialize();
    return 0;
}

int Registry(const std::wstring& keyName)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyName.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        std::fwprintf(stderr, L"no key HKEY_CURRENT_USER\\%ls\n", keyName.c_str());
        return 1;
    }
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD nameSize = 256, type = 0;
        BYTE data[4096];
        DWORD dataSize = sizeof data - sizeof(wchar_t);
        if (RegEnumValueW(key, index, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS)
            break;
        if (type == REG_DWORD) {
            DWORD value;
            std::memcpy(&value, data, sizeof value);
            Print(name, std::to_wstring(value));
        } else if (type == REG_SZ || type == REG_EXPAND_SZ) {
            data[dataSize] = data[dataSize + 1] = 0;
            Print(name, reinterpret_cast<const wchar_t*>(data));
        } else {
            Print(name, L"(type " + std::to_wstring(type) + L")");
        }
    }
    RegCloseKey(key);
    return 0;
}

int Version(const std::wstring& program)
{
    DWORD ignored = 0;
    std::vector<BYTE> info(GetFileVersionInfoSizeW(program.c_str(), &ignored));
    struct TTranslation {
        WORD Language, CodePage;
    }* translation = nullptr;
    UINT size = 0;
    if (info.empty() || !GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(info.size()), info.data()) ||
        !VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &size) ||
        size < sizeof *translation)
        throw TFailure(program + L" has no version resource");
    const auto value = [&](const wchar_t* name, const wchar_t* printed) {
        wchar_t query[96];
        std::swprintf(query, 96, L"\\StringFileInfo\\%04x%04x\\%ls", translation->Language, translation->CodePage,
                      name);
        wchar_t* text = nullptr;
        if (!VerQueryValueW(info.data(), query, reinterpret_cast<void**>(&text), &size))
            throw TFailure(program + L" has no " + name);
        Print(printed, text);
    };
    value(L"ProductVersion", L"version");
    value(L"LegalCopyright", L"copyright");
    return 0;
}

// The lines of a text, each printed under the name.
void PrintLines(const std::wstring& name, const std::wstring& text)
{
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        const size_t length = end > start && text[end - 1] == L'\r' ? end - start - 1 : end - start;
        Print(name, text.substr(start, length));
        start = end + 1;
    }
}

// The language question, asked before the pages: its title, its text, its choices in the
// order listed and the one it offers.
void PrintLanguageQuestion(HWND question)
{
    Print(L"question-title", WindowText(question));
    for (HWND child = GetWindow(question, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (ClassOf(child) == L"Static" && GetWindowTextLengthW(child) > 0 &&
            (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON)
            PrintLines(L"question-text", WindowText(child));
    HWND choices = FindChild(question, L"ComboBox");
    const LRESULT count = SendMessageW(choices, CB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
        std::wstring choice(static_cast<size_t>(SendMessageW(choices, CB_GETLBTEXTLEN, index, 0)), L'\0');
        SendMessageW(choices, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(choice.data()));
        Print(L"question-choice", choice);
        if (index == SendMessageW(choices, CB_GETCURSEL, 0, 0))
            Print(L"question-offers", choice);
    }
}

// A 24-bit BMP of what the screen shows in the window's client area, once it has held
// still for a second: what the page shows once it is drawn, not while it is.
void SaveShownPicture(HWND window, const std::wstring& path)
{
    RECT place{};
    GetClientRect(window, &place);
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&place), 2);
    const TScreenPixels shown = SettledScreenPixelsAt(place, 100, 10, 100);
    if (shown.Rows.empty())
        throw TFailure(L"cannot read the screen where the picture is");
    BITMAPINFOHEADER header{sizeof header, shown.Width, shown.Height, 1, 24, BI_RGB,
                            static_cast<DWORD>(shown.Rows.size()), 0, 0, 0, 0};
    const BITMAPFILEHEADER fileHeader{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof header + shown.Rows.size()),
                                      0, 0, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof header)};
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    const bool saved = file != INVALID_HANDLE_VALUE && WriteFile(file, &fileHeader, sizeof fileHeader, &written, nullptr) &&
                       WriteFile(file, &header, sizeof header, &written, nullptr) &&
                       WriteFile(file, shown.Rows.data(), static_cast<DWORD>(shown.Rows.size()), &written, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    if (!saved)
        throw TFailure(L"cannot write " + path);
}

// The installer's window, once its first page shows; a language question that comes
// first is read, then answered with the language it offers.
HWND ShowInstaller(TChildProcess& process, const std::wstring& setup)
{
    if (!process.Started())
        throw TFailure(L"cannot start " + setup + L": error " + std::to_wstring(process.StartError()));
    HWND installer = nullptr;
    bool asked = false;
    const bool shown = WaitFor(process, 30000, [&] {
        for (HWND window : WindowsOf(process.Id())) {
            if (!IsWindowVisible(window) || ClassOf(window) != L"#32770")
                continue;
            if (FindChild(window, L"#32770")) {
                installer = window;
            } else if (FindChild(window, L"ComboBox") && !asked) {
                PrintLanguageQuestion(window);
                asked = true;
                PostMessageW(window, WM_COMMAND, IDOK, 0);
            }
        }
        return installer != nullptr;
    });
    if (!shown)
        throw TFailure(setup + L" showed no page");
    return installer;
}

bool IsPicture(HWND control)
{
    return ClassOf(control) == L"Static" && IsWindowVisible(control) &&
           (GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP;
}

// The installer's own window holds its pages as child dialogs, and around them the
// header's texts and the foot.
int InstallerTexts(const std::wstring& setup)
{
    TChildProcess process(L"\"" + setup + L"\"");
    HWND installer = ShowInstaller(process, setup);
    for (HWND child = GetWindow(installer, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (ClassOf(child) == L"Static" && IsWindowVisible(child) && GetWindowTextLengthW(child) > 0 &&
            (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON && !IsPicture(child))
            Print(L"text", WindowText(child));
    process.Terminate();
    return 0;
}

// Waits for the process to end with code 0; says otherwise, naming it by what.
void EndsWell(TChildProcess& process, const std::wstring& what, DWORD milliseconds, const std::wstring& when)
{
    const std::optional<DWORD> code = process.WaitForExit(milliseconds);
    if (!code)
        throw TFailure(what + L" did not end " + when);
    if (*code != 0)
        throw TFailure(what + L" ended with code " + std::to_wstring(*code));
}

// An install through the pages as a user clicks it: Install on the first page, then, on
// the finish page, its picture saved as the screen shows it, the start of the program
// declined, and Finish.
int InstallByPages(const std::wstring& setup, const std::wstring& picture)
{
    TChildProcess process(L"\"" + setup + L"\"");
    HWND installer = ShowInstaller(process, setup);
    SendMessageW(GetDlgItem(installer, IDOK), BM_CLICK, 0, 0);
    HWND shown = nullptr;
    const bool finished = WaitFor(process, 30000, [&] {
        for (HWND page = FindWindowExW(installer, nullptr, L"#32770", nullptr); page;
             page = FindWindowExW(installer, page, L"#32770", nullptr))
            for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                if (IsPicture(child))
                    shown = child;
        return shown != nullptr;
    });
    if (!finished)
        throw TFailure(setup + L" showed no page with a picture after Install");
    RedrawWindow(GetParent(shown), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SaveShownPicture(shown, picture);
    for (HWND child = GetWindow(GetParent(shown), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (ClassOf(child) == L"Button" && (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX) {
            Print(L"declined", WindowText(child));
            SendMessageW(child, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    PostMessageW(GetDlgItem(installer, IDOK), BM_CLICK, 0, 0);
    EndsWell(process, setup, 10000, L"after Finish");
    return 0;
}

int Run(const std::wstring& commandLine)
{
    TChildProcess process(commandLine);
    if (!process.Started())
        throw TFailure(L"cannot start " + commandLine + L": error " + std::to_wstring(process.StartError()));
    EndsWell(process, commandLine, 60000, L"within 60 s");
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring command = argc > 1 ? argv[1] : L"";
    // The lines end in LF alone, as the shell that reads them expects.
    _setmode(_fileno(stdout), _O_BINARY);
    try {
        if (command == L"write-page" && argc == 4)
            return WritePage(argv[2], argv[3]);
        if (command == L"write-largest-page" && argc == 4)
            return WriteLargestPage(argv[2], argv[3]);
        if (command == L"shortcut" && argc == 3)
            return Shortcut(argv[2]);
        if (command == L"registry" && argc == 3)
            return Registry(argv[2]);
        if (command == L"version" && argc == 3)
            return Version(argv[2]);
        if (command == L"installer-texts" && argc == 3)
            return InstallerTexts(argv[2]);
        if (command == L"run" && argc == 3)
            return Run(argv[2]);
        if (command == L"install-by-pages" && argc == 4)
            return InstallByPages(argv[2], argv[3]);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "user_driver: %s\n", failure.what());
        return 1;
    }
    std::fprintf(stderr, "usage: user_driver write-page PROGRAM PAGE | write-largest-page PROGRAM PAGE | shortcut LINK | registry KEY | version PROGRAM | "
                 "installer-texts SETUP | run COMMAND-LINE | install-by-pages SETUP PICTURE\n");
    return 2;
}

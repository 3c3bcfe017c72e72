// Finding windows by owner, class and text: those of another process, and this thread's dialog.
#include "tests/support/process_windows.h"

namespace {

// The class must match exactly, case included. A null text accepts any window, whereas an empty
// one accepts only a window without text.
bool HasClassAndText(HWND window, const wchar_t* className, const wchar_t* text)
{
    return ClassOf(window) == className && (!text || WindowText(window) == text);
}

}  // namespace

std::wstring WindowText(HWND window)
{
    // The extra character is room for the terminator, which the returned count leaves out: "OK"
    // needs a buffer of 3 and is cut back to 2. A window without text gives an empty string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassOf(HWND window)
{
    // A class name longer than 63 characters is cut off. If the call fails, the zeroed array gives
    // an empty name.
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::string Utf8(std::wstring_view text)
{
    // Passing the length instead of relying on a terminator keeps a null out of the result and
    // lets the view be part of a longer string. The first call only measures, as one UTF-16 unit
    // can need up to three bytes. Empty text gives size 0 and an empty string.
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::vector<HWND> WindowsOf(DWORD processId)
{
    // The system's callback is a plain function pointer, so the lambda can capture nothing and
    // reaches its input and result through this struct, passed as the LPARAM. It need only live
    // until EnumWindows returns.
    struct TSearch {
        DWORD ProcessId;
        std::vector<HWND> Found;
    } search{processId, {}};
    EnumWindows(
        [](HWND window, LPARAM searchParam) -> BOOL {
            auto* s = reinterpret_cast<TSearch*>(searchParam);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s->ProcessId)
                s->Found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

HWND FindChild(HWND parent, const wchar_t* className, const wchar_t* text)
{
    struct TSearch {
        const wchar_t* ClassName;
        const wchar_t* Text;
        HWND Found;
    } search{className, text, nullptr};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM searchParam) -> BOOL {
            auto* s = reinterpret_cast<TSearch*>(searchParam);
            if (HasClassAndText(child, s->ClassName, s->Text)) {
                s->Found = child;
                // Stops the enumeration, so a later match cannot replace the first. Without any
                // match Found stays null.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

HWND FindThreadDialog()
{
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            // A dialog exists before it is shown, so the visibility test keeps a script from
            // acting on one that is still being set up.
            if (ClassOf(window) == L"#32770" && IsWindowVisible(window)) {
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

TMessageBoxTexts ReadMessageBox(HWND box)
{
    TMessageBoxTexts texts{WindowText(box), L""};
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // The icon of a message box is a Static control too, but has no text, so the length test
        // passes over it. If several have text, the last one is kept.
        if (ClassOf(child) == L"Static" && GetWindowTextLengthW(child) > 0)
            texts.Message = WindowText(child);
    }
    return texts;
}

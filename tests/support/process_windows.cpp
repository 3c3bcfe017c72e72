// Finding the windows of another process by owner, class and text.
#include "tests/support/process_windows.h"

#include <string>

namespace {

bool HasClassAndText(HWND window, const wchar_t* className, const wchar_t* text)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wstring(name) != className)
        return false;
    if (!text)
        return true;
    std::wstring own(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    own.resize(static_cast<std::size_t>(GetWindowTextW(window, own.data(), static_cast<int>(own.size()))));
    return own == text;
}

}  // namespace

std::vector<HWND> WindowsOf(DWORD processId)
{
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
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// Key presses and clicks, posted or typed as the system delivers a user's.
#include "tests/support/user_input.h"

#include <vector>

#include "winlib/window/application.h"

namespace {

// Bits 16 to 23 of a key message: the key's scan code, which a control may read instead
// of the virtual key.
LPARAM ScanCodeBits(WORD key)
{
    // Enter, for example, has scan code 0x1C and gives 0x1C0000.
    return static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
}

}  // namespace

void PostKeyPress(HWND window, WORD key)
{
    constexpr LPARAM once = 1;
    // A key-up message says that the key was down before (bit 30) and is now being released (bit
    // 31). LPARAM{1} makes the shift as wide as the parameter.
    constexpr LPARAM wasDown = LPARAM{1} << 30, released = LPARAM{1} << 31;
    PostMessageW(window, WM_KEYDOWN, key, once | ScanCodeBits(key));
    PostMessageW(window, WM_KEYUP, key, once | ScanCodeBits(key) | wasDown | released);
}

void PostClickAt(HWND window, int x, int y)
{
    const LPARAM point = MAKELPARAM(x, y);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    // The button is no longer held when it comes up, so no MK_LBUTTON here.
    PostMessageW(window, WM_LBUTTONUP, 0, point);
}

void PostClick(HWND window)
{
    RECT area{};
    GetClientRect(window, &area);
    // A client area starts at (0, 0), so half of right and bottom is its middle: 75 by 23 gives
    // (37, 11).
    PostClickAt(window, area.right / 2, area.bottom / 2);
}

void PressKey(WORD key)
{
    // GetFocus knows only the calling thread's focus, so this cannot reach a window of another
    // program.
    PostKeyPress(GetFocus(), key);
    Application.ProcessMessages();
}

void ClickAt(HWND window, int x, int y)
{
    PostClickAt(window, x, y);
    Application.ProcessMessages();
}

void Click(HWND window)
{
    PostClick(window);
    Application.ProcessMessages();
}

// Shift has to enclose the key: with it the order is Shift down, key down, key up, Shift up. A
// missing release would leave the key held for whatever is typed next.
void TypeKey(WORD key, bool shift)
{
    std::vector<INPUT> inputs;
    auto add = [&](WORD virtualKey, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    if (shift)
        add(VK_SHIFT, 0);
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    if (shift)
        add(VK_SHIFT, KEYEVENTF_KEYUP);
    // One call inserts the whole sequence, so no other input can fall between Shift and the key.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void MoveMouse(POINT screenPoint)
{
    // Absolute input is given in 65536ths of the primary screen, whose last pixel is 65535.
    const auto scale = [](LONG value, int size) { return MulDiv(value, 65535, size > 1 ? size - 1 : 1); };
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = scale(screenPoint.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = scale(screenPoint.y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

// Key presses and mouse clicks as a user makes them. Posted to a window, they carry the
// parameters the system gives its own (the scan code, the repeat count, the transition
// bits, the point in the client area), and the message loop of the window's thread
// handles them; typed, they go through the system's input to the foreground window.
#pragma once

#include <windows.h>

// Posted only: another process's loop, or the caller's own, handles them later.
void PostKeyPress(HWND window, WORD key);
void PostClickAt(HWND window, int x, int y);
// In the middle of the window's client area.
void PostClick(HWND window);

// On this thread's windows: posted, then the window library's message loop (with its
// dialog manager, which Tab, Enter and Escape go through) runs what is waiting.
void PressKey(WORD key);  // on the window with the keyboard focus
void ClickAt(HWND window, int x, int y);
void Click(HWND window);

// Typed on the keyboard, with Shift held if asked.
void TypeKey(WORD key, bool shift = false);
// The mouse moved to this point of the screen, through the system's input as a user's
// hand moves it: the windows under it hear of it as they hear the real mouse.
void MoveMouse(POINT screenPoint);

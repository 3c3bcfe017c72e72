// What a screen reader is told of the library's windows through the system's
// accessibility interface: the system's own object for a window, with the role,
// state, name, description, value and default action that the control itself knows.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <optional>
#include <string>

// The roles a control of the library plays, as the system numbers them.
enum TAccessibleRole : LONG {
    arClient = ROLE_SYSTEM_CLIENT,  // a window's client area: the forms
    arPushButton = ROLE_SYSTEM_PUSHBUTTON,
    arRadioButton = ROLE_SYSTEM_RADIOBUTTON,
    arGrouping = ROLE_SYSTEM_GROUPING,  // a group box
    arStaticText = ROLE_SYSTEM_STATICTEXT,
    arText = ROLE_SYSTEM_TEXT,  // an edit box
    arScrollBar = ROLE_SYSTEM_SCROLLBAR,
    arLink = ROLE_SYSTEM_LINK,
};

// What a control says of itself, on top of what the system finds (visible, enabled,
// focused, place, parent and children).
struct TAccessibleFacts {
    TAccessibleRole Role = arClient;
    bool Focusable = true;  // can take the keyboard focus while it is enabled
    bool Checked = false;
    bool ReadOnly = false;
    bool Linked = false;
    // The value read out for the control; none: the system's own.
    std::optional<std::wstring> Value = std::nullopt;
    // The default action's name (Windows-1251); null: the control has none of its own.
    const char* DefaultAction = nullptr;
};

// The names of the default actions, as a Russian screen reader reads them (Windows-1251).
inline constexpr const char* PressActionName = "Нажать";
inline constexpr const char* FollowActionName = "Перейти";
inline constexpr const char* CheckActionName = "Отметить";

// Posted by the accessible object to a form, with the control's window in
// lParam, to carry out the control's default action: a screen reader's request is
// answered at once, and the action runs from the form's message loop as a click does.
inline constexpr UINT DefaultActionMessage = WM_APP;

// The reply to WM_GETOBJECT for a window of the library: the object for OBJID_CLIENT
// (the system's accessibility libraries are loaded on the first request), or 0 for any
// other object, or when those libraries cannot be had, and the system then answers.
LRESULT AccessibleObjectReply(HWND window, WPARAM wParam, LPARAM lParam);

// The program as a screen reader meets it: the real program started as a process,
// asked from this one through the system's accessibility interface (each window's
// object from AccessibleObjectFromWindow, its children from AccessibleChildren), its
// default actions carried out through that interface, its changes heard by a WinEvent
// hook, and the About window's links reached and opened from the keyboard.
#include <windows.h>

#include <dlgs.h>
#include <ole2.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/code_page.h"
#include "tests/support/child_process.h"
#include "tests/support/com_pointer.h"
#include "tests/support/process_windows.h"
#include "tests/support/recorded_shell.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/user_input.h"
#include "tests/ui/control_names.h"
#include "tests/ui/program_process.h"

namespace {

// ---- what the system's accessibility interface gives ----

TComPointer<IAccessible> ClientObject(HWND window)
{
    // Empty when the window gives no object. Callers test the pointer before using it, so a window
    // that has gone away shows up as a reported difference and not as a crash.
    TComPointer<IAccessible> object;
    // OBJID_CLIENT asks for the object of the control itself and not of the frame around it. The
    // cast is there because the constant is a negative LONG while the parameter is a DWORD.
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible), object.Out())))
        return {};
    return object;
}

// The child id that goes with each question below: CHILDID_SELF asks about the object itself and
// not about one of its elements. It holds a plain number, so nobody has to clear it.
VARIANT Self()
{
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// A text the object answers, or none when it answers none (a failure, S_FALSE or no string).
template <class TQuestion>
std::optional<std::wstring> TextAnswer(TQuestion&& ask)
{
    // The object allocates the string and this side owns it, so it is freed on every path;
    // SysFreeString accepts null.
    BSTR text = nullptr;
    const HRESULT outcome = ask(&text);
    std::optional<std::wstring> answer;
    // S_OK is tested by name because SUCCEEDED would let S_FALSE through, which means "no such
    // property". A string that is empty but not null still counts as an answer, so "" and none
    // stay apart in the comparisons. SysStringLen keeps the full length even with a null character
    // inside.
    if (outcome == S_OK && text)
        answer = std::wstring(text, SysStringLen(text));
    SysFreeString(text);
    return answer;
}

// What a screen reader is told of one control.
struct TSpoken {
    // The defaults are what a control without an object reports: no texts, role 0 and state 0.
    // Compared with a table row, these come out as ordinary differences.
    HWND Window = nullptr;
    std::optional<std::wstring> Name;
    LONG Role = 0;
    LONG State = 0;
    std::optional<std::wstring> Value;
    std::optional<std::wstring> Shortcut;
    std::optional<std::wstring> DefaultAction;
    std::optional<std::wstring> Description;
};

// Asks each property on its own, so one that fails leaves only its own field at its default and
// the others are still read.
TSpoken Spoken(HWND window)
{
    TSpoken spoken;
    spoken.Window = window;
    const TComPointer<IAccessible> object = ClientObject(window);
    if (!object)
        return spoken;
    const VARIANT self = Self();
    spoken.Name = TextAnswer([&](BSTR* text) { return object->get_accName(self, text); });
    spoken.Value = TextAnswer([&](BSTR* text) { return object->get_accValue(self, text); });
    spoken.Shortcut = TextAnswer([&](BSTR* text) { return object->get_accKeyboardShortcut(self, text); });
    spoken.DefaultAction = TextAnswer([&](BSTR* text) { return object->get_accDefaultAction(self, text); });
    spoken.Description = TextAnswer([&](BSTR* text) { return object->get_accDescription(self, text); });
    VARIANT answer;
    VariantInit(&answer);
    // A role may also come back as a string (VT_BSTR), which would make lVal meaningless, so only
    // VT_I4 is read. The same VARIANT takes the state next and is cleared in between to release
    // whatever it held.
    if (SUCCEEDED(object->get_accRole(self, &answer)) && answer.vt == VT_I4)
        spoken.Role = answer.lVal;
    VariantClear(&answer);
    if (SUCCEEDED(object->get_accState(self, &answer)) && answer.vt == VT_I4)
        spoken.State = answer.lVal;
    VariantClear(&answer);
    return spoken;
}

// The windows a screen reader walks through from this one, depth first: each child the
// window's object lists, and that child's own children after it.
void WalkChildren(HWND window, std::vector<HWND>& walk)
{
    // Appends to walk and never empties it, which lets the recursion build one list. A window
    // without an object, or with no children, adds nothing and ends its branch.
    const TComPointer<IAccessible> object = ClientObject(window);
    long count = 0;
    if (!object || FAILED(object->get_accChildCount(&count)) || count <= 0)
        return;
    // The vector zero-fills its elements, and a zeroed VARIANT is VT_EMPTY, so entries that
    // AccessibleChildren does not fill are still valid ones.
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    long got = 0;
    // Fewer children than were asked for is a success, with got holding the real number; the loop
    // therefore runs to got and not to count.
    if (FAILED(AccessibleChildren(object.Get(), 0, count, children.data(), &got)))
        return;
    for (long index = 0; index < got; ++index) {
        VARIANT& child = children[static_cast<std::size_t>(index)];
        HWND childWindow = nullptr;
        // A child given as a number is an element inside its parent with no window of its own, so
        // it is passed over. Only a child given as an object can lead to an HWND.
        if (child.vt == VT_DISPATCH && child.pdispVal) {
            TComPointer<IAccessible> childObject;
            if (SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible), childObject.Out())))
                WindowFromAccessibleObject(childObject.Get(), &childWindow);
        }
        // Releases the reference AccessibleChildren handed over. It has to come after the window
        // was asked for, since the object is reached through this VARIANT.
        VariantClear(&child);
        // Takes direct children only. Without the test against window itself the recursion could
        // go on forever, and without the parent test a deeper window could be listed here and
        // again when its own parent is walked.
        if (childWindow && childWindow != window && GetParent(childWindow) == window) {
            // Added before its children are walked, so a container precedes its contents: A
            // holding B and C, followed by D, gives A, B, C, D. The tables are matched by position
            // and rely on this.
            walk.push_back(childWindow);
            WalkChildren(childWindow, walk);
        }
    }
}

// A control's text as the control itself gives it (an edit's text is not its window
// title, which is all GetWindowText reads from another process).
std::wstring ControlText(HWND control)
{
    // The system carries WM_GETTEXT and its buffer across the process boundary, so a pointer in
    // this process may be passed. The size given counts the terminating null: for "OK" the length
    // is 2, the buffer 3, and 2 characters are copied.
    const auto length = static_cast<int>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied = static_cast<int>(SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    // Cuts off the terminating null and anything the control did not fill; the text may have
    // become shorter since its length was asked. A failed copy gives an empty string.
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

// ---- the tables ----

template <class TKey>
struct TSpokenRow {
    // Names the row in messages and serves as the key in TFoundControls, so the type has to be
    // ordered.
    TKey Control;
    const wchar_t* Class;   // its window class
    const wchar_t* Name;
    LONG Role;
    // The whole state, compared bit for bit: a flag the control reports beyond these is as much a
    // difference as one it lacks.
    LONG State;
    // The value: none, the control's own window text, or this text.
    bool ValueIsText = false;
    // Looked at only when ValueIsText is false. In this field and the ones after it, null means
    // that the control must give no answer at all, which is stricter than an empty text.
    const wchar_t* Value = nullptr;
    const wchar_t* Shortcut = nullptr;
    const wchar_t* DefaultAction = nullptr;
    // What it does, as its tooltip says it.
    const wchar_t* Description = nullptr;
};

// The window's name is only the prefix of the messages, as in "Form1.Button1". The order of the
// rows matters, because row N is compared with the Nth control of the walk.
template <class TKey>
struct TSpokenTable {
    const char* Window;
    std::vector<TSpokenRow<TKey>> Controls;  // in the order a screen reader walks them
};

// The real windows of a window's controls, found by its walk.
template <class TKey>
using TFoundControls = std::map<TKey, HWND>;

// Short names for the states the rows combine with |.
constexpr LONG Focusable = STATE_SYSTEM_FOCUSABLE;
constexpr LONG Focused = STATE_SYSTEM_FOCUSED;
constexpr LONG Checked = STATE_SYSTEM_CHECKED;
constexpr LONG ReadOnly = STATE_SYSTEM_READONLY;
constexpr LONG Linked = STATE_SYSTEM_LINKED;

// The names of the default actions, compared letter for letter with the objects' answers; they
// match only where those answers come in Russian.
constexpr const wchar_t* Press = L"Нажать";
constexpr const wchar_t* Follow = L"Перейти";
constexpr const wchar_t* Check = L"Отметить";
// The caption of two labels, Label1 and Label5, one for each slider. The names of both sliders
// begin with the same words.
constexpr const wchar_t* OrderCaption = L"Порядок магического квадрата (нечетное число от 1 до 299)";

// Describes the window just after the start: both sliders at 1, the focus on ScrollBar1,
// RadioButton2 and RadioButton5 checked. A comparison made after a test has moved a slider, the
// focus or a check would report those changes. Edit2 is more lenient, since its value is compared
// with its own current text.
const TSpokenTable<TMainControl> MainWindowSpoken{
    .Window = "Form1",
    .Controls = {
        {.Control = TMainControl::Label1, .Class = L"Static", .Name = OrderCaption, .Role = ROLE_SYSTEM_STATICTEXT,
         .State = ReadOnly},
        // The first tab stop has the focus as the program starts.
        {.Control = TMainControl::ScrollBar1, .Class = L"ScrollBar",
         .Name = L"Порядок магического квадрата (нечетное число от 1 до 299), "
                 L"Метод последовательных окаймлений Штифеля",
         .Role = ROLE_SYSTEM_SCROLLBAR, .State = Focusable | Focused, .Value = L"1"},
        {.Control = TMainControl::GroupBox1, .Class = L"Button", .Name = L"Параметры html-документа",
         .Role = ROLE_SYSTEM_GROUPING, .State = 0},
        {.Control = TMainControl::Button1, .Class = L"Button", .Name = L"Обзор...", .Role = ROLE_SYSTEM_PUSHBUTTON,
         .State = Focusable, .DefaultAction = Press},
        {.Control = TMainControl::Label2, .Class = L"Static", .Name = L"Сохранить как...",
         .Role = ROLE_SYSTEM_STATICTEXT, .State = ReadOnly},
        {.Control = TMainControl::Edit2, .Class = L"Edit", .Name = L"Сохранить как...", .Role = ROLE_SYSTEM_TEXT,
         .State = Focusable | ReadOnly, .ValueIsText = true},
        {.Control = TMainControl::Button2, .Class = L"Button", .Name = L"Шрифт...", .Role = ROLE_SYSTEM_PUSHBUTTON,
         .State = Focusable, .DefaultAction = Press},
        {.Control = TMainControl::RadioButton1, .Class = L"Button", .Name = L"по левому краю",
         .Role = ROLE_SYSTEM_RADIOBUTTON, .State = Focusable,
         .DefaultAction = Check},
        {.Control = TMainControl::RadioButton2, .Class = L"Button", .Name = L"по центру",
         .Role = ROLE_SYSTEM_RADIOBUTTON, .State = Focusable | Checked,
         .DefaultAction = Check},
        {.Control = TMainControl::RadioButton3, .Class = L"Button", .Name = L"по правому краю",
         .Role = ROLE_SYSTEM_RADIOBUTTON, .State = Focusable,
         .DefaultAction = Check},
        {.Control = TMainControl::Label4, .Class = L"Static", .Name = L"Выравнивание текста в ячейках...",
         .Role = ROLE_SYSTEM_STATICTEXT, .State = ReadOnly},
        {.Control = TMainControl::Button3, .Class = L"Button", .Name = L"Пуск", .Role = ROLE_SYSTEM_PUSHBUTTON,
         .State = Focusable, .DefaultAction = Press},
        {.Control = TMainControl::RadioButton4, .Class = L"Button",
         .Name = L"Метод последовательных окаймлений Штифеля", .Role = ROLE_SYSTEM_RADIOBUTTON, .State = Focusable,
         .DefaultAction = Check},
        {.Control = TMainControl::Label5, .Class = L"Static", .Name = OrderCaption, .Role = ROLE_SYSTEM_STATICTEXT,
         .State = ReadOnly},
        {.Control = TMainControl::ScrollBar2, .Class = L"ScrollBar",
         .Name = L"Порядок магического квадрата (нечетное число от 1 до 299), Индийский метод",
         .Role = ROLE_SYSTEM_SCROLLBAR, .State = Focusable, .Value = L"1"},
        {.Control = TMainControl::RadioButton5, .Class = L"Button", .Name = L"Индийский метод",
         .Role = ROLE_SYSTEM_RADIOBUTTON, .State = Focusable | Checked,
         .DefaultAction = Check},
        {.Control = TMainControl::Label6, .Class = L"Static", .Name = L"1", .Role = ROLE_SYSTEM_STATICTEXT,
         .State = ReadOnly},
        {.Control = TMainControl::Label3, .Class = L"Static", .Name = L"1", .Role = ROLE_SYSTEM_STATICTEXT,
         .State = ReadOnly},
        // Never focused: F1 is its key.
        {.Control = TMainControl::SpeedButton1, .Class = L"VarneloSpeedButton", .Name = L"О программе",
         .Role = ROLE_SYSTEM_PUSHBUTTON, .State = 0, .Shortcut = L"F1", .DefaultAction = Press,
         .Description = L"О программе (F1)"},
    }};

// Holds while the focus is still on Memo1. The empty L"" before an address macro makes the joined
// literal a wide one. The links differ from the plain label Label6 in role, state, value and
// default action, though all three are of class Static.
const TSpokenTable<TAboutControl> AboutWindowSpoken{
    .Window = "Form2",
    .Controls = {
        // The first tab stop has the focus as the window opens.
        {.Control = TAboutControl::Memo1, .Class = L"Edit", .Name = L"О программе", .Role = ROLE_SYSTEM_TEXT,
         .State = Focusable | Focused | ReadOnly, .ValueIsText = true},
        {.Control = TAboutControl::Button1, .Class = L"Button", .Name = L"OK", .Role = ROLE_SYSTEM_PUSHBUTTON,
         .State = Focusable, .DefaultAction = Press},
        {.Control = TAboutControl::Label6, .Class = L"Static", .Name = L"Команда Varnelo, 2026",
         .Role = ROLE_SYSTEM_STATICTEXT, .State = ReadOnly},
        {.Control = TAboutControl::Label3, .Class = L"Static", .Name = L"" VARNELO_MAIL_ADDRESS,
         .Role = ROLE_SYSTEM_LINK,
         .State = Focusable | Linked, .Value = L"mailto:" VARNELO_MAIL_ADDRESS, .DefaultAction = Follow},
        {.Control = TAboutControl::Label5, .Class = L"Static", .Name = L"" VARNELO_SITE_ADDRESS,
         .Role = ROLE_SYSTEM_LINK,
         .State = Focusable | Linked, .Value = L"http://" VARNELO_SITE_ADDRESS, .DefaultAction = Follow},
    }};

// The quotes keep two cases apart in a message: none is no answer, "" is an answer with no
// characters.
std::string Shown(const std::optional<std::wstring>& text)
{
    if (!text)
        return "none";
    std::string shown = "\"";
    shown += Utf8(*text);
    shown += '"';
    return shown;
}

// A text of the table as the answer it expects: none where the table has none.
std::optional<std::wstring> Expected(const wchar_t* text)
{
    return text ? std::optional<std::wstring>(text) : std::nullopt;
}

// The number is always added, so a role outside the list can still be looked up: ROLE_SYSTEM_LINK
// reads "link (30)", an unlisted one reads "role" with its number.
std::string RoleText(LONG role)
{
    static const std::map<LONG, const char*> names = {
        {ROLE_SYSTEM_CLIENT, "client"},         {ROLE_SYSTEM_PUSHBUTTON, "push button"},
        {ROLE_SYSTEM_RADIOBUTTON, "radio button"}, {ROLE_SYSTEM_GROUPING, "grouping"},
        {ROLE_SYSTEM_STATICTEXT, "static text"}, {ROLE_SYSTEM_TEXT, "text"},
        {ROLE_SYSTEM_SCROLLBAR, "scroll bar"},   {ROLE_SYSTEM_LINK, "link"},
        {ROLE_SYSTEM_WINDOW, "window"},
    };
    const auto found = names.find(role);
    return (found != names.end() ? std::string(found->second) : "role") + " (" + std::to_string(role) + ")";
}

// Names follow the order of the list and not of the bits' values: Focusable | Focused reads
// "focused | focusable". State 0 reads "none".
std::string StateText(LONG state)
{
    static const std::vector<std::pair<LONG, const char*>> names = {
        {STATE_SYSTEM_UNAVAILABLE, "unavailable"}, {STATE_SYSTEM_FOCUSED, "focused"},
        {STATE_SYSTEM_CHECKED, "checked"},         {STATE_SYSTEM_READONLY, "read-only"},
        {STATE_SYSTEM_INVISIBLE, "invisible"},     {STATE_SYSTEM_OFFSCREEN, "off-screen"},
        {STATE_SYSTEM_FOCUSABLE, "focusable"},     {STATE_SYSTEM_LINKED, "linked"},
    };
    std::string text;
    LONG rest = state;
    for (const auto& [bit, name] : names) {
        if (state & bit) {
            text += (text.empty() ? "" : " | ") + std::string(name);
            // Each named bit is taken out, so whatever stays in rest has no name here.
            rest &= ~bit;
        }
    }
    // Unnamed bits are shown together in hexadecimal, so no bit that makes two states differ is
    // lost from the message. STATE_SYSTEM_PRESSED, for example, would read 0x8.
    if (rest) {
        std::ostringstream hex;
        hex << std::hex << "0x" << rest;
        text += (text.empty() ? "" : " | ") + hex.str();
    }
    return text.empty() ? "none" : text;
}

// Every way in which what the screen reader is told of a window's controls differs
// from the table, one line each naming the control.
template <class TKey>
std::vector<std::string> DifferencesFromSpokenTable(const TSpokenTable<TKey>& table, HWND window,
                                                    TFoundControls<TKey>* found = nullptr)
{
    // Rows and walked controls are paired by index. With 19 rows and a walk of 17, rows 17 and 18
    // are reported as not reached; with a walk of 20, the control at index 19 is reported as one
    // too many.
    std::vector<std::string> differences;
    std::vector<HWND> walk;
    WalkChildren(window, walk);
    for (std::size_t index = 0; index < table.Controls.size(); ++index) {
        const TSpokenRow<TKey>& row = table.Controls[index];
        const std::string control = std::string(table.Window) + "." + NameOf(row.Control);
        // Goes on with the next row, so each control beyond the end of the walk gets its own line.
        if (index >= walk.size()) {
            differences.push_back(control + ": not reached (the walk ends after " + std::to_string(walk.size()) +
                                  " controls)");
            continue;
        }
        const HWND child = walk[index];
        // Once the classes disagree, the pairs after this one are probably shifted too, and
        // comparing them would bury the cause under false differences. Hence the early return,
        // after which found holds only the controls before this one. Two controls of the same
        // class that changed places pass this test and show up as differences in name.
        if (ClassOf(child) != row.Class) {
            differences.push_back(control + ": the walk's control " + std::to_string(index) + " is a " +
                                  Utf8(ClassOf(child)) + " \"" + Utf8(ControlText(child)) + "\" where " +
                                  NameOf(row.Control) + " (" + Utf8(row.Class) + ") is expected: the order differs");
            return differences;
        }
        // Recorded before the properties are compared, so a control with a wrong name or state can
        // still be used by the test.
        if (found)
            (*found)[row.Control] = child;
        const TSpoken spoken = Spoken(child);
        auto differ = [&](const std::string& what) { differences.push_back(control + ": " + what); };
        auto compareText = [&](const char* what, const std::optional<std::wstring>& answer,
                               const std::optional<std::wstring>& expected) {
            // Comparing optionals tells none from an empty text: a control answering "" where the
            // table has null is reported.
            if (answer != expected)
                differ(std::string(what) + " " + Shown(answer) + ", expected " + Shown(expected));
        };
        compareText("name", spoken.Name, Expected(row.Name));
        if (spoken.Role != row.Role)
            differ("role " + RoleText(spoken.Role) + ", expected " + RoleText(row.Role));
        if (spoken.State != row.State)
            differ("state " + StateText(spoken.State) + ", expected " + StateText(row.State));
        // With ValueIsText the expected value is read from the control at this moment, so the row
        // keeps matching after a test has put another text into the edit.
        compareText("value", spoken.Value, row.ValueIsText ? ControlText(child) : Expected(row.Value));
        compareText("keyboard shortcut", spoken.Shortcut, Expected(row.Shortcut));
        compareText("default action", spoken.DefaultAction, Expected(row.DefaultAction));
        compareText("description", spoken.Description, Expected(row.Description));
    }
    // Does nothing when the walk is no longer than the table, as the index then starts at or past
    // its end.
    for (std::size_t index = table.Controls.size(); index < walk.size(); ++index)
        differences.push_back(std::string(table.Window) + ": a control the table does not have, " +
                              Utf8(ClassOf(walk[index])) + " \"" + Utf8(ControlText(walk[index])) + "\"");
    return differences;
}

// ---- the screen and the shell ----

// The pixels of a window's place on the screen, as the display shows them.
TScreenPixels ScreenPixels(HWND window)
{
    // The rectangle is in screen coordinates and the pixels are read from the screen, so a window
    // lying over this one would be seen in its place.
    RECT place{};
    GetWindowRect(window, &place);
    return ScreenPixelsAt(place);
}

// The pixels once two looks a moment apart agree: the window is painted.
TScreenPixels SettledPixels(HWND window)
{
    RECT place{};
    GetWindowRect(window, &place);
    return SettledScreenPixelsAt(place, 20, 1, 100);
}

// ---- the events ----

struct TEvent {
    // The fields stand in the order HearEvent fills them by position.
    DWORD Event;
    HWND Window;
    LONG Object;
    LONG Child;
};
// Global because the hook's callback gets no pointer of the test's own. It needs no lock: an
// out-of-context hook calls back on the thread that set it, while that thread takes its messages.
// It also outlives a test, so a test clears it before it listens.
std::vector<TEvent> HeardEvents;

void CALLBACK HearEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    HeardEvents.push_back({event, window, object, child});
}

// Tells whether such an event came at any time since the list was last cleared; it says nothing
// about order or number. Only events for the control as a whole count, not those of its parts or
// of its window frame.
bool Heard(DWORD event, HWND window)
{
    for (const TEvent& heard : HeardEvents) {
        if (heard.Event == event && heard.Window == window && heard.Object == OBJID_CLIENT &&
            heard.Child == CHILDID_SELF)
            return true;
    }
    return false;
}

// ---- the fixture ----

class ScreenReader : public StartedProgram {
protected:
    void SetUp() override
    {
        // Comes before the program is started and asked anything, since the accessibility objects
        // are COM objects. TearDown gives it back.
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        // Having a visible window is not enough: the table expects the focus on the first tab
        // stop, so the start counts as done only once the program's thread has a focused control.
        StartProgram("no visible main window with a focused control; the program's windows:",
                     [&] { return FocusOf(Program->ThreadId()) != nullptr; });
    }

    // Also runs after a start that failed, so Program and Main are each tested before use.
    void TearDown() override
    {
        // The About window first, as Alt+F4 closes it; then the main window.
        if (HWND about = Program ? About() : nullptr; about && IsWindowVisible(about))
            PostMessageW(about, WM_CLOSE, 0, 0);
        // Posted and not sent, so a program that no longer answers cannot block the test here.
        // SC_CLOSE is the command that Alt+F4 and the close box give.
        if (Main)
            PostMessageW(Main, WM_SYSCOMMAND, SC_CLOSE, 0);
        // A program that does not leave in time is ended by force, so it cannot stay on the screen
        // and take the focus or the keys of the next test.
        if (Program && !Program->WaitForExit(AnswerMilliseconds))
            Program->Terminate();
        // Comes last. The objects a test held were local to its body and are released by now, as
        // they must be before COM is closed on this thread.
        CoUninitialize();
    }

    // Each method's radio button, found by its caption, in the order of the walk, which
    // is the order of their group.
    std::vector<HWND> MethodRadios() const
    {
        // Walks the window anew and relies on roles and names instead of the table, so it also
        // works after a test has changed values and focus.
        std::vector<HWND> walk;
        WalkChildren(Main, walk);
        std::vector<HWND> radios;
        for (HWND control : walk) {
            const TSpoken spoken = Spoken(control);
            if (spoken.Role != ROLE_SYSTEM_RADIOBUTTON)
                continue;
            // The role alone would let the alignment buttons in as well; matching the captions of
            // the methods keeps them out. The captions are in the program's own encoding and are
            // converted before the comparison.
            for (const TMethodControls& method : MethodControls)
                if (spoken.Name == WideFromProgramText(method.Caption))
                    radios.push_back(control);
        }
        return radios;
    }

    // The main window's controls by name, read from its walk.
    TFoundControls<TMainControl> MainControls()
    {
        // Every difference is also a failure of the test, though not one that stops it. Call this
        // only while the window still reads as at the start.
        TFoundControls<TMainControl> found;
        for (const std::string& difference : DifferencesFromSpokenTable(MainWindowSpoken, Main, &found))
            ADD_FAILURE() << difference;
        return found;
    }

    // Opens the About window through the "?" button's default action, and finds its
    // controls by name.
    HWND OpenAbout()
    {
        // Checks the main window against its table again, so a test that moves the focus or a
        // slider before opening the About window would fail here. Changing the text of Edit2 does
        // no harm.
        const HWND help = MainControls()[TMainControl::SpeedButton1];
        const TComPointer<IAccessible> button = ClientObject(help);
        if (!button) {
            ADD_FAILURE() << "Form1.SpeedButton1: no accessible object";
            return nullptr;
        }
        // S_OK says that the request was accepted, not that the window is already there, which is
        // why the wait follows.
        const HRESULT outcome = button->accDoDefaultAction(Self());
        EXPECT_EQ(outcome, S_OK) << "Form1.SpeedButton1: the default action failed";
        HWND about = nullptr;
        // A visible window is not yet ready: the main window has to be disabled, which shows that
        // About holds it, and the focus has to be on a control inside About, as its table and the
        // Tab tests expect.
        const bool opened = WaitUntil([&] {
            about = About();
            return about && IsWindowVisible(about) && IsWindowEnabled(about) && !IsWindowEnabled(Main) &&
                   IsChild(about, FocusOf(Program->ThreadId()));
        });
        if (!opened) {
            ADD_FAILURE() << "Form1.SpeedButton1: its default action did not open the About window";
            return nullptr;
        }
        // Only the controls are wanted here, so the differences are dropped; the test of the About
        // window's reading makes the comparison again and reports them.
        AboutControls.clear();
        DifferencesFromSpokenTable(AboutWindowSpoken, about, &AboutControls);
        return about;
    }

    // Empty until OpenAbout has succeeded, and filled anew by each call. Looking up a control that
    // was not found gives a null HWND.
    TFoundControls<TAboutControl> AboutControls;
};

}  // namespace

// Compares before any key or action, while the window is in the state its table describes.
TEST_F(ScreenReader, TheMainWindowReadsAsItsTable)
{
    for (const std::string& difference : DifferencesFromSpokenTable(MainWindowSpoken, Main))
        ADD_FAILURE() << difference;
}

TEST_F(ScreenReader, TheHelpButtonsDefaultActionOpensTheAboutWindowWhichReadsAsItsTable)
{
    // OpenAbout returns only with the focus inside the window, so the table's focused Memo1 can be
    // compared without another wait.
    const HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);
    for (const std::string& difference : DifferencesFromSpokenTable(AboutWindowSpoken, about))
        ADD_FAILURE() << difference;
}

TEST_F(ScreenReader, ALinksDefaultActionHandsItsAddressToTheShell)
{
    // Set up before any link is used, so the addresses reach the recorder and not the user's mail
    // program or browser.
    TRecordedShell shell(WindowsPathOf(VARNELO_ADDRESS_RECORDER_PATH));
    ASSERT_TRUE(shell.Ready()) << "the address handlers could not be set for the test";
    const HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);

    const struct {
        TAboutControl Control;
        const char* Address;
    } cases[] = {
        {TAboutControl::Label3, "mailto:" VARNELO_MAIL_ADDRESS},
        {TAboutControl::Label5, "http://" VARNELO_SITE_ADDRESS},
    };
    // Grows by one address for each link, and each wait asks for at least that many: one after
    // Label3, two after Label5. The links are thus opened one at a time and the order of the
    // record is certain.
    std::vector<std::string> expected;
    for (const auto& link : cases) {
        const TComPointer<IAccessible> object = ClientObject(AboutControls[link.Control]);
        const char* const name = NameOf(link.Control);
        ASSERT_TRUE(object) << "Form2." << name << ": no accessible object";
        EXPECT_EQ(object->accDoDefaultAction(Self()), S_OK) << "Form2." << name << ": the default action failed";
        expected.push_back(link.Address);
        EXPECT_TRUE(WaitUntil([&] { return shell.Addresses().size() >= expected.size(); }))
            << "Form2." << NameOf(link.Control) << ": its default action handed no address to the shell";
    }
    // Compares the full texts in order. An address handed over twice would satisfy the waits above
    // but is caught here.
    EXPECT_EQ(shell.Addresses(), expected);
    EXPECT_TRUE(IsWindowVisible(about)) << "the About window closed";
}

TEST_F(ScreenReader, AHookInAnotherProcessHearsTheChangesMadeFromTheKeyboard)
{
    TFoundControls<TMainControl> controls = MainControls();
    // Events left by an earlier test in this process would otherwise count as heard.
    HeardEvents.clear();
    // The range runs by event number from state change to value change and takes in the name
    // change between them. It also lets through location and description changes, which Heard
    // passes over. The hook is limited to the program's process, with 0 for all its threads.
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, HearEvent,
                                               Program->Id(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);

    // The borders slider has the focus: one arrow step to order 3, which its label shows.
    ASSERT_EQ(FocusOf(Program->ThreadId()), controls[TMainControl::ScrollBar1])
        << "Form1.ScrollBar1 does not have the focus";
    TypeKey(VK_RIGHT);
    EXPECT_TRUE(WaitUntil([&] { return Heard(EVENT_OBJECT_VALUECHANGE, controls[TMainControl::ScrollBar1]); }))
        << "Form1.ScrollBar1: no value change heard";
    // The event says only that the value changed; the new value has to be asked for, as a screen
    // reader would. Shown adds quotes, hence the quoted 3.
    EXPECT_EQ(Shown(Spoken(controls[TMainControl::ScrollBar1]).Value), "\"3\"") << "Form1.ScrollBar1";
    EXPECT_TRUE(WaitUntil([&] { return Heard(EVENT_OBJECT_NAMECHANGE, controls[TMainControl::Label3]); }))
        << "Form1.Label3: no name change heard";
    EXPECT_EQ(Shown(Spoken(controls[TMainControl::Label3]).Name), "\"3\"") << "Form1.Label3";

    // Back to the checked method's radio button, then Up once for every other method: the
    // check goes round the group, and every radio button it passes is heard.
    const std::vector<HWND> radios = MethodRadios();
    // The steps below are counted in radio buttons, so one left out or found twice would make the
    // expected end position wrong.
    ASSERT_EQ(radios.size(), MethodControls.size()) << "not every method's radio button was found by its name";
    const auto checked = std::find_if(radios.begin(), radios.end(), [](HWND radio) {
        return (Spoken(radio).State & STATE_SYSTEM_CHECKED) != 0;
    });
    ASSERT_NE(checked, radios.end()) << "no method's radio button is checked";
    // At most as many Tabs as the main window has controls, so a focus that never arrives ends in
    // the failed check below and not in an endless loop. If the button already has the focus, no
    // key is typed.
    for (std::size_t stop = 0; stop < MainWindowSpoken.Controls.size() && FocusOf(Program->ThreadId()) != *checked;
         ++stop) {
        // Waits for each Shift+Tab to take effect before typing the next. Otherwise the loop could
        // test the old focus and go one stop too far.
        const HWND before = FocusOf(Program->ThreadId());
        TypeKey(VK_TAB, true);
        WaitUntil([&] { return FocusOf(Program->ThreadId()) != before; });
    }
    ASSERT_EQ(FocusOf(Program->ThreadId()), *checked) << "Shift+Tab did not reach the checked method's radio button";
    // One step fewer than there are buttons, so each button is either left or entered, but the
    // check does not come back to where it began.
    for (std::size_t step = 1; step < radios.size(); ++step)
        TypeKey(VK_UP);
    const std::size_t start = static_cast<std::size_t>(checked - radios.begin());
    // Going up n - 1 times round a group of n is the same as going down once. With two buttons and
    // the second checked, start is 1 and one Up reaches (1 + 1) % 2 = 0. With three and start 0,
    // the check goes to 2 and then 1, and (0 + 1) % 3 = 1.
    const std::size_t reached = (start + 1) % radios.size();  // Up from the first goes round to the last
    for (std::size_t index = 0; index < radios.size(); ++index) {
        const std::string name = "Form1's radio button \"" + Utf8(ControlText(radios[index])) + "\"";
        // Waiting for the event of each button also gives the program time to handle the keys
        // before the states are read.
        EXPECT_TRUE(WaitUntil([&] { return Heard(EVENT_OBJECT_STATECHANGE, radios[index]); }))
            << name << ": no state change heard";
        EXPECT_EQ((Spoken(radios[index]).State & STATE_SYSTEM_CHECKED) != 0, index == reached)
            << name << (index == reached ? ": not checked" : ": checked");
    }
    UnhookWinEvent(hook);
}

TEST_F(ScreenReader, TabInTheAboutWindowReachesBothLinksWhichOpenWithEnterOrSpace)
{
    // Has to be in place before Enter and Space open the links further down.
    TRecordedShell shell(WindowsPathOf(VARNELO_ADDRESS_RECORDER_PATH));
    ASSERT_TRUE(shell.Ready()) << "the address handlers could not be set for the test";
    const HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);
    TFoundControls<TAboutControl>& controls = AboutControls;
    // From Memo1, Tab goes to OK, the mail link, the web link and round to Memo1. A
    // link looks as it did before it had the focus once the focus has left it.
    std::map<TAboutControl, TScreenPixels> unfocused;
    // Each row is one press of Tab. The order matters: both links are pictured at the first stop,
    // and those pictures are what the later stops compare with.
    const struct {
        TAboutControl Stop;
        std::optional<TAboutControl> LinkLeft;  // the link the focus leaves, if any
    } walk[] = {{TAboutControl::Button1, std::nullopt},
                {TAboutControl::Label3, std::nullopt},
                {TAboutControl::Label5, TAboutControl::Label3},
                {TAboutControl::Memo1, TAboutControl::Label5}};
    for (const auto& step : walk) {
        TypeKey(VK_TAB);
        EXPECT_TRUE(WaitUntil([&] { return FocusOf(Program->ThreadId()) == controls[step.Stop]; }))
            << "Tab did not reach Form2." << NameOf(step.Stop);
        // With the focus on OK neither link has it, so this is the moment to keep their plain
        // look. SettledPixels waits for painting to finish, as a half-painted picture would spoil
        // the later comparisons.
        if (step.Stop == TAboutControl::Button1) {
            for (const TAboutControl link : {TAboutControl::Label3, TAboutControl::Label5})
                unfocused[link] = SettledPixels(controls[link]);
        } else if (unfocused.count(step.Stop)) {
            // Memo1 has no picture and skips this check. The screen is read again until it
            // differs, because the focus moves before the link is repainted.
            EXPECT_TRUE(WaitUntil([&] { return ScreenPixels(controls[step.Stop]) != unfocused[step.Stop]; }))
                << "Form2." << NameOf(step.Stop) << ": shows no focus rectangle while focused";
        }
        // At Label5 the link left is Label3, at Memo1 it is Label5. Its pixels must equal the kept
        // picture exactly, so a leftover of the focus rectangle is noticed.
        if (step.LinkLeft) {
            const TAboutControl left = *step.LinkLeft;
            EXPECT_TRUE(WaitUntil([&] { return ScreenPixels(controls[left]) == unfocused[left]; }))
                << "Form2." << NameOf(left) << ": still shows the focus rectangle after the focus left it";
        }
    }

    // Shift+Tab back to the web link and Enter; once more to the mail link and Space.
    std::vector<std::string> expected;
    // The loop above ended on Memo1, so the first Shift+Tab goes to Label5 and the second to
    // Label3, the reverse of the order before.
    const struct {
        TAboutControl Control;
        WORD Key;
        const char* Address;
    } opened[] = {
        {TAboutControl::Label5, VK_RETURN, "http://" VARNELO_SITE_ADDRESS},
        {TAboutControl::Label3, VK_SPACE, "mailto:" VARNELO_MAIL_ADDRESS},
    };
    for (const auto& link : opened) {
        TypeKey(VK_TAB, true);
        // Stops the test on failure: Enter or Space typed with the focus elsewhere would act on
        // another control, such as OK.
        ASSERT_TRUE(WaitUntil([&] { return FocusOf(Program->ThreadId()) == controls[link.Control]; }))
            << "Shift+Tab did not reach Form2." << NameOf(link.Control);
        TypeKey(link.Key);
        expected.push_back(link.Address);
        EXPECT_TRUE(WaitUntil([&] { return shell.Addresses().size() >= expected.size(); }))
            << "Form2." << NameOf(link.Control) << ": " << (link.Key == VK_RETURN ? "Enter" : "Space")
            << " handed no address to the shell";
    }
    EXPECT_EQ(shell.Addresses(), expected);
    EXPECT_TRUE(IsWindowVisible(about)) << "the About window closed";
}

namespace {

// The visible dialogs of the process, named for a message; empty if none.
std::string DialogsOf(DWORD processId)
{
    // Counts windows of class #32770, the system's class for dialog boxes. The About window is not
    // among them, since the test below expects an empty result while it is open.
    std::string dialogs;
    for (HWND window : WindowsOf(processId)) {
        if (ClassOf(window) == L"#32770" && IsWindowVisible(window))
            dialogs += " \"" + Utf8(WindowText(window)) + "\"";
    }
    return dialogs;
}

}  // namespace

// While the About window has disabled the main window, a screen reader's default actions
// on the main window's buttons do nothing, and they are not kept to be done later either:
// no page is written and no dialog opens, before the About window closes or after.
TEST_F(ScreenReader, TheMainWindowsDefaultActionsDoNothingWhileTheAboutWindowIsOpen)
{
    TFoundControls<TMainControl> controls = MainControls();
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    // The process id keeps two test runs at the same time from sharing one page.
    const std::wstring page =
        std::wstring(folder) + L"varnelo-disabled-" + std::to_wstring(GetCurrentProcessId()) + L".htm";
    // Removes a page left by an earlier run, so that finding the file later can only mean that
    // this run wrote it.
    DeleteFileW(page.c_str());
    // Done before the About window opens and disables the main one. The message sets the text
    // although the edit is read-only to the user, and OpenAbout's comparison still matches because
    // that row takes the control's own text.
    SendMessageW(controls[TMainControl::Edit2], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(page.c_str()));
    const HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);

    // The actions are posted to the program's thread: once a step of the Indian slider
    // posted after them has moved the order beside it, they have been handled too.
    const auto handled = [&] {
        // Read anew on each call, so the second use below waits for a further step and is not
        // satisfied by the first. Disabling a window stops mouse and keyboard input but not posted
        // messages, so the slider's step gets through while About is open.
        const std::wstring before = ControlText(controls[TMainControl::Label6]);
        PostMessageW(Main, WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(controls[TMainControl::ScrollBar2]));
        return WaitUntil([&] { return ControlText(controls[TMainControl::Label6]) != before; });
    };
    // Start, Browse, Font and the help button: their effects would be a written page, two dialogs
    // and another About window, which the checks below look for.
    const TMainControl buttons[] = {TMainControl::Button3, TMainControl::Button1, TMainControl::Button2,
                                    TMainControl::SpeedButton1};
    for (const TMainControl button : buttons) {
        const TComPointer<IAccessible> object = ClientObject(controls[button]);
        ASSERT_TRUE(object) << "Form1." << NameOf(button) << ": no accessible object";
        EXPECT_EQ(object->accDoDefaultAction(Self()), S_OK)
            << "Form1." << NameOf(button) << ": the default action failed";
    }
    // Comes before the checks that nothing happened. Without it they could pass merely because the
    // program had not got to the actions yet.
    ASSERT_TRUE(handled()) << "the program's thread did not handle a message posted after the actions";
    EXPECT_FALSE(FileExists(page)) << "Start's default action wrote the page while the main window was disabled";
    EXPECT_EQ(DialogsOf(Program->Id()), "") << "a default action opened a dialog while the main window was disabled";
    EXPECT_TRUE(IsWindowVisible(about) && !IsWindowEnabled(Main)) << "the About window no longer holds the main window";

    const TComPointer<IAccessible> ok = ClientObject(AboutControls[TAboutControl::Button1]);
    ASSERT_TRUE(ok) << "Form2.Button1: no accessible object";
    EXPECT_EQ(ok->accDoDefaultAction(Self()), S_OK) << "Form2.Button1: the default action failed";
    // Both conditions are needed: the next check asks what the earlier actions do in an enabled
    // main window.
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(about) && IsWindowEnabled(Main); }))
        << "OK's default action did not close the About window";
    // A second message through the same queue gives actions that had been kept back their chance
    // to run before the checks are repeated.
    ASSERT_TRUE(handled()) << "the program's thread did not handle a message posted after OK";
    EXPECT_FALSE(FileExists(page)) << "Start's default action, asked while disabled, wrote the page once enabled";
    EXPECT_EQ(DialogsOf(Program->Id()), "") << "a default action asked while disabled opened a dialog once enabled";
    EXPECT_FALSE(IsWindowVisible(about)) << "the help button's default action, asked while disabled, opened the "
                                            "About window again once enabled";
    DeleteFileW(page.c_str());
}

namespace {

// The visible dialog of the process, if one is open.
HWND OpenDialogOf(DWORD processId)
{
    // Returns the first one found; the test below closes each dialog before it opens the next, so
    // it expects one at a time.
    for (HWND window : WindowsOf(processId)) {
        if (ClassOf(window) == L"#32770" && IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

}  // namespace

// The controls inside the group box, asked through their objects: Browse and Font open
// their dialogs owned by the main window, and each alignment checks itself and
// unchecks the one checked before, as the system reports it.
TEST_F(ScreenReader, TheDefaultActionsInsideTheGroupBoxReachTheirControls)
{
    TFoundControls<TMainControl> controls = MainControls();
    // Each dialog known by a control only it has: the file name's box, the face's list.
    const struct {
        TMainControl Button;
        int DialogControl;
        const char* Dialog;
    } buttons[] = {{TMainControl::Button1, cmb13, "the file dialog"}, {TMainControl::Button2, cmb1, "the font dialog"}};
    for (const auto& [button, dialogControl, dialogName] : buttons) {
        const TComPointer<IAccessible> object = ClientObject(controls[button]);
        ASSERT_TRUE(object) << "Form1." << NameOf(button) << ": no accessible object";
        EXPECT_EQ(object->accDoDefaultAction(Self()), S_OK)
            << "Form1." << NameOf(button) << ": the default action failed";
        HWND dialog = nullptr;
        // The condition stores the dialog as it looks, so after the wait the variable holds the
        // window that was found, or null if none came.
        EXPECT_TRUE(WaitUntil([&] { return (dialog = OpenDialogOf(Program->Id())) != nullptr; }))
            << "Form1." << NameOf(button) << ": its default action opened no dialog";
        // Without a dialog there is nothing to examine or close, and the other button can still be
        // tried.
        if (!dialog)
            continue;
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), Main) << "Form1." << NameOf(button) << ": its dialog \""
                                                     << Utf8(WindowText(dialog)) << "\" is not the main window's";
        // An ordinary dialog of the same class, such as a message box, would satisfy the wait, so
        // the dialog is recognised by a control inside it.
        EXPECT_NE(GetDlgItem(dialog, dialogControl), nullptr)
            << "Form1." << NameOf(button) << ": opened \"" << Utf8(WindowText(dialog)) << "\", not " << dialogName;
        // The same message as a press of Cancel, so nothing is chosen and the program's settings
        // stay as they were.
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        // The dialog has to be gone before the next round, or OpenDialogOf would find it again and
        // take it for the next button's. The main window has to be enabled as well, since a
        // default action does nothing while it is disabled.
        ASSERT_TRUE(WaitUntil([&] { return OpenDialogOf(Program->Id()) == nullptr && IsWindowEnabled(Main); }))
            << "Form1." << NameOf(button) << ": its dialog did not close";
    }

    const TMainControl alignments[] = {TMainControl::RadioButton1, TMainControl::RadioButton2,
                                       TMainControl::RadioButton3};
    // RadioButton2 is checked at the start, so the order 1, 3, 2 makes every action a real change,
    // and the last one brings back the first state. Beginning with RadioButton2 would prove
    // nothing about its action.
    for (const TMainControl chosen : {TMainControl::RadioButton1, TMainControl::RadioButton3, TMainControl::RadioButton2}) {
        const TComPointer<IAccessible> object = ClientObject(controls[chosen]);
        ASSERT_TRUE(object) << "Form1." << NameOf(chosen) << ": no accessible object";
        EXPECT_EQ(object->accDoDefaultAction(Self()), S_OK)
            << "Form1." << NameOf(chosen) << ": the default action failed";
        EXPECT_TRUE(WaitUntil([&] { return SendMessageW(controls[chosen], BM_GETCHECK, 0, 0) == BST_CHECKED; }))
            << "Form1." << NameOf(chosen) << ": its default action did not check it";
        // Both other buttons are looked at, not just the one checked before, so two checked at the
        // same time would be noticed.
        for (const TMainControl other : alignments) {
            if (other != chosen) {
                EXPECT_EQ(SendMessageW(controls[other], BM_GETCHECK, 0, 0), BST_UNCHECKED)
                    << "Form1." << NameOf(other) << ": still checked after Form1." << NameOf(chosen)
                    << "'s default action";
            }
        }
    }
    // Checked since the start and never touched here. It would lose its check if the alignments
    // and the methods formed one group of radio buttons.
    EXPECT_EQ(SendMessageW(controls[TMainControl::RadioButton5], BM_GETCHECK, 0, 0), BST_CHECKED)
        << "Form1.RadioButton5: the method's choice changed with the alignment";
}

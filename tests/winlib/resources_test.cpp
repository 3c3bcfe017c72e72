// Forms and controls give back every window and GDI object they make, and the layout
// and fonts follow the system's dpi.
#include "test_windows.h"

#include "tests/support/child_process.h"
#include "tests/support/process_windows.h"
#include "tests/support/resource_counts.h"
#include "winlib/window/dpi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

BOOL CALLBACK CollectFont(HWND window, LPARAM fonts)
{
    if (auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)))
        reinterpret_cast<std::vector<HGDIOBJ>*>(fonts)->push_back(font);
    return TRUE;
}

// Every font the form's windows use: the form's own and those of bold or underlined labels.
std::vector<HGDIOBJ> FontsOf(const TForm& form)
{
    std::vector<HGDIOBJ> fonts{form.FontHandle()};
    EnumChildWindows(form.Handle(), CollectFont, reinterpret_cast<LPARAM>(&fonts));
    return fonts;
}

// The brush an edit box of a colour of its own is painted with, as its parent answers
// for it.
HGDIOBJ EditBrush(const TEdit& edit)
{
    HDC dc = GetDC(edit.Handle());
    const auto brush = reinterpret_cast<HGDIOBJ>(SendMessageW(GetParent(edit.Handle()), WM_CTLCOLORSTATIC,
                                                              reinterpret_cast<WPARAM>(dc),
                                                              reinterpret_cast<LPARAM>(edit.Handle())));
    ReleaseDC(edit.Handle(), dc);
    return brush;
}

void ExerciseForms(bool show)
{
    TControlsForm controls;
    TDialogForm note;
    if (show) {
        controls.Show();
        note.Show();
    }
    controls.Counter.SetBold(false);
    controls.Counter.SetBold(true);
    controls.Counter.SetCaption("1234");
    controls.Edit.SetColor(0x00C0FFEE);  // a colour of its own: a brush of its own
    Application.ProcessMessages();
}

// Wine counts no GDI objects, so each one is followed by its handle.
TEST(Resources, DestroyedFormsLeaveNoFontsOrBrushesBehind)
{
    std::vector<HGDIOBJ> fonts;
    HGDIOBJ brush = nullptr;
    {
        TControlsForm controls;
        TDialogForm note;
        controls.Counter.SetBold(false);  // replaces the label's own font
        controls.Counter.SetBold(true);
        fonts = FontsOf(controls);
        const std::vector<HGDIOBJ> noteFonts = FontsOf(note);
        fonts.insert(fonts.end(), noteFonts.begin(), noteFonts.end());
        for (HGDIOBJ font : fonts)
            ASSERT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));

        controls.Edit.SetColor(0x00C0FFEE);
        const HGDIOBJ replaced = EditBrush(controls.Edit);
        ASSERT_EQ(GetObjectType(replaced), static_cast<DWORD>(OBJ_BRUSH));
        controls.Edit.SetColor(0x00EEFFC0);
        EXPECT_EQ(GetObjectType(replaced), 0u) << "the brush of the colour before";
        brush = EditBrush(controls.Edit);
        ASSERT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    }
    for (HGDIOBJ font : fonts)
        EXPECT_EQ(GetObjectType(font), 0u) << font;
    EXPECT_EQ(GetObjectType(brush), 0u) << brush;
}

TEST(Resources, AHundredFormsLaterNoWindowOrObjectCountHasGrown)
{
    ExerciseForms(true);  // the classes and the system's caches are set up once
    const TResourceCounts before = CountResources();
    // A leak of one object a run shows a hundred times over; showing a top-level
    // window costs Wine a tenth of a second, so most runs stay hidden.
    for (int run = 0; run < 100; ++run)
        ExerciseForms(run % 10 == 0);
    const TResourceCounts after = CountResources();
    EXPECT_EQ(after.ThreadWindows, before.ThreadWindows) << "windows";
    ASSERT_TRUE(before.GdiObjects && after.GdiObjects) << "the GDI objects could not be counted";
    EXPECT_LE(*after.GdiObjects, *before.GdiObjects) << "GDI objects";
    if (before.UserObjects && after.UserObjects)
        EXPECT_LE(*after.UserObjects, *before.UserObjects) << "USER objects";
    else
        std::printf("USER objects other than windows are counted only on Windows: this system keeps no count\n");
}

// ---- a change of dpi ----

// One control's change of font, seen just before the control gets it.
struct TFontHandOver {
    HWND Window;
    HGDIOBJ Held;    // the font the control held until then; none for a scroll bar
    bool HeldLive;   // whether that font was still a GDI font at that moment
    HGDIOBJ Given;
};

std::vector<TFontHandOver>* FontHandOvers = nullptr;

LRESULT CALLBACK WatchFontChanges(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && FontHandOvers && sent->message == WM_SETFONT) {
        const auto held = reinterpret_cast<HGDIOBJ>(SendMessageW(sent->hwnd, WM_GETFONT, 0, 0));
        FontHandOvers->push_back(
            {sent->hwnd, held, !held || GetObjectType(held) == OBJ_FONT, reinterpret_cast<HGDIOBJ>(sent->wParam)});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM windows)
{
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

std::string Describe(HWND window)
{
    return Utf8(ClassOf(window)) + " \"" + Utf8(WindowText(window)) + "\"";
}

TEST(Resources, AChangeOfDpiFreesTheOldFontsOnlyOnceNoControlHoldsThem)
{
    TControlsForm controls;  // with a bold label, which has a font of its own
    controls.Show();
    const std::vector<HGDIOBJ> before = FontsOf(controls);
    std::vector<HWND> children;
    EnumChildWindows(controls.Handle(), CollectWindow, reinterpret_cast<LPARAM>(&children));

    std::vector<TFontHandOver> handOvers;
    FontHandOvers = &handOvers;
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, WatchFontChanges, nullptr, GetCurrentThreadId());
    RECT suggested{};
    GetWindowRect(controls.Handle(), &suggested);
    const int dpi = SystemDpi() * 3 / 2;
    SendMessageW(controls.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    UnhookWindowsHookEx(hook);
    FontHandOvers = nullptr;

    for (HWND child : children) {
        SCOPED_TRACE(Describe(child));
        const auto handOver = std::find_if(handOvers.begin(), handOvers.end(),
                                           [child](const TFontHandOver& seen) { return seen.Window == child; });
        ASSERT_NE(handOver, handOvers.end()) << "given no font of the new dpi";
        EXPECT_TRUE(handOver->HeldLive) << "its font was freed before it was given the new one";
        EXPECT_NE(handOver->Given, handOver->Held) << "given the font it had";
    }
    const std::vector<HGDIOBJ> after = FontsOf(controls);
    for (HGDIOBJ font : before) {
        if (std::find(after.begin(), after.end(), font) == after.end()) {
            EXPECT_EQ(GetObjectType(font), 0u) << "a font of the old dpi was kept: " << font;
        }
    }
}

// ---- 144 dpi ----

// Wine takes the dpi from the registry when a process starts. Changing it would
// disturb other tests starting meanwhile, so this runs as a test of its own, alone
// (VARNELO_DPI_TEST=serial), and checks the layout in a child process started at 144 dpi.
constexpr const wchar_t* DesktopKey = L"Control Panel\\Desktop";

class TLogPixelsOverride {
public:
    explicit TLogPixelsOverride(DWORD dpi)
    {
        RegCreateKeyExW(HKEY_CURRENT_USER, DesktopKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                        &Key, nullptr);
        DWORD size = sizeof Previous;
        HadValue = RegQueryValueExW(Key, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&Previous),
                                    &size) == ERROR_SUCCESS;
        Set = RegSetValueExW(Key, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi) ==
              ERROR_SUCCESS;
    }
    ~TLogPixelsOverride()
    {
        if (HadValue)
            RegSetValueExW(Key, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&Previous), sizeof Previous);
        else
            RegDeleteValueW(Key, L"LogPixels");
        RegCloseKey(Key);
    }
    TLogPixelsOverride(const TLogPixelsOverride&) = delete;
    TLogPixelsOverride& operator=(const TLogPixelsOverride&) = delete;

    bool Set = false;

private:
    HKEY Key = nullptr;
    DWORD Previous = 0;
    bool HadValue = false;
};

// The test program run again with these arguments; a run that hangs is ended.
DWORD RunSelf(const std::wstring& arguments)
{
    return RunChild(L"\"" + ThisProgramPath() + L"\" " + arguments, 120000).value_or(0xFFFFFFFFu);
}

void CheckLayoutAt144()
{
    ASSERT_EQ(SystemDpi(), 144);
    TControlsForm form;
    RECT client{};
    GetClientRect(form.Handle(), &client);
    EXPECT_EQ(client.right, 480);   // 320 * 1.5
    EXPECT_EQ(client.bottom, 330);  // 220 * 1.5

    RECT place{};
    GetWindowRect(form.Slider.Handle(), &place);
    MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, 15);
    EXPECT_EQ(place.top, 54);
    EXPECT_EQ(place.right - place.left, 300);
    EXPECT_EQ(place.bottom - place.top, 24);
    // Inside the group box, relative to it.
    GetWindowRect(form.BoxButton2.Handle(), &place);
    MapWindowPoints(nullptr, form.Box.Handle(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, 300);
    EXPECT_EQ(place.top, 75);

    GetWindowRect(form.Counter.Handle(), &place);
    MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.right, 387);  // 258 * 1.5

    for (HGDIOBJ font : {static_cast<HGDIOBJ>(form.FontHandle()),
                         reinterpret_cast<HGDIOBJ>(SendMessageW(form.Counter.Handle(), WM_GETFONT, 0, 0))}) {
        LOGFONTW description{};
        ASSERT_EQ(GetObjectW(font, sizeof description, &description), static_cast<int>(sizeof description));
        EXPECT_EQ(description.lfHeight, -17);  // 11 pixels at 96 dpi
        EXPECT_EQ(description.lfCharSet, RUSSIAN_CHARSET);
    }
}

TEST(Dpi, LayoutAndFontsScaleWithTheSystemDpi)
{
    if (SystemDpi() == 144) {
        CheckLayoutAt144();
        return;
    }
    const char* mode = std::getenv("VARNELO_DPI_TEST");
    if (!mode || std::string(mode) != "serial")
        GTEST_SKIP() << "changes the dpi of the whole Wine prefix: runs alone as winlib_test_dpi144";
    DWORD childResult;
    {
        TLogPixelsOverride dpi(144);
        ASSERT_TRUE(dpi.Set);
        childResult = RunSelf(L"--gtest_filter=Dpi.LayoutAndFontsScaleWithTheSystemDpi");
    }
    EXPECT_EQ(childResult, 0u) << "the layout at 144 dpi is wrong (see the child's output above)";
}

}  // namespace

// The windows in the system's colour schemes, under the high-contrast setting and
// without it: every colour the program fixes itself gives way to the scheme's where the
// setting asks it or it would stand out too little, every text stands out from its
// background, and a change of the setting or of the colours shows at once on screen.
// Under Wine the setting cannot be switched, so the test answers the window library's
// question for it (tests/support/high_contrast_setting.h); the colours are the
// session's own, set with SetSysColors and put back afterwards
// (tests/support/color_scheme.h).
#include "tests/support/color_scheme.h"
#include "tests/support/high_contrast_setting.h"
#include "tests/support/screen_pixels.h"
#include "tests/ui/program_windows.h"
#include "tests/ui/window_check.h"
#include "tests/ui/window_tables.h"

#include <string>
#include <utility>
#include <vector>

#include "winlib/window/high_contrast.h"

#include <uxtheme.h>

namespace {

struct TScheme {
    const char* Name;
    TSchemeColors Colors;
    int LinkColor;  // the system colour the links must take where they give way
    bool BlueStandsOut;  // the links keep their blue while the setting is off
};

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);  // clBlue, the links' colour

// After Windows' High Contrast Black and High Contrast White, and a dark one whose link
// colour is too dim for its background.
const TScheme DarkScheme{"dark",
                         {{COLOR_BTNFACE, Black}, {COLOR_BTNTEXT, White}, {COLOR_WINDOW, Black},
                          {COLOR_WINDOWTEXT, White}, {COLOR_MENU, Black}, {COLOR_MENUTEXT, White},
                          {COLOR_HOTLIGHT, RGB(255, 255, 0)}, {COLOR_GRAYTEXT, RGB(63, 242, 63)}},
                         COLOR_HOTLIGHT, false};
const TScheme LightScheme{"light",
                          {{COLOR_BTNFACE, White}, {COLOR_BTNTEXT, Black}, {COLOR_WINDOW, White},
                           {COLOR_WINDOWTEXT, Black}, {COLOR_MENU, White}, {COLOR_MENUTEXT, Black},
                           {COLOR_HOTLIGHT, RGB(0, 0, 159)}, {COLOR_GRAYTEXT, RGB(96, 0, 0)}},
                          COLOR_HOTLIGHT, true};
const TScheme UsersDarkScheme{"dark, the link colour left as it was", DarkSchemeWithoutHighContrast, COLOR_WINDOWTEXT,
                               false};
const TScheme DimLinkScheme{"dark with a dim link colour",
                            {{COLOR_BTNFACE, Black}, {COLOR_BTNTEXT, White}, {COLOR_WINDOW, Black},
                             {COLOR_WINDOWTEXT, RGB(255, 255, 0)}, {COLOR_MENU, Black}, {COLOR_MENUTEXT, White},
                             {COLOR_HOTLIGHT, RGB(0, 0, 192)}, {COLOR_GRAYTEXT, RGB(63, 242, 63)}},
                            COLOR_WINDOWTEXT, false};

struct TShownControl {
    const char* Name;
    HWND Window;
    int Margin;  // the sides left out of the count: the speed button's edge
};

std::vector<TShownControl> ColoredControls()
{
    return {{"Form1.SpeedButton1", Form1->SpeedButton1.Handle(), 2},
            {"Form2.Label3", Form2->Label3.Handle(), 0},
            {"Form2.Label5", Form2->Label5.Handle(), 0}};
}

// What the screen shows of the "?" and the links: the colour each must be drawn in now,
// and the one it must no longer show.
void ExpectShown(const std::string& after, COLORREF helpText, COLORREF linkText, COLORREF gone, bool styledBox)
{
    // The group box's caption, drawn by the system: out of the visual style where the
    // style's colour would not show, in it again where it does.
    const HWND box = Form1->GroupBox1.Handle();
    const TShownText caption = ShownButtonText(box, Form1->PixelsPerInch());
    EXPECT_GE(caption.Ratio, LeastTextContrast) << "Form1.GroupBox1's caption on screen, " << after << ": "
                                                << RgbText(caption.Text) << " on " << RgbText(caption.Background);
    EXPECT_EQ(GetWindowTheme(box) != nullptr, styledBox)
        << "Form1.GroupBox1, " << after << (styledBox ? ": not given its visual style back" : ": still in its visual style");

    for (const TShownControl& control : ColoredControls()) {
        const COLORREF wanted = control.Window == Form1->SpeedButton1.Handle() ? helpText : linkText;
        const TWindowPixels shown = ShownPixels(control.Window);
        EXPECT_GT(shown.CountOf(wanted, control.Margin), 0)
            << control.Name << " on screen, " << after << ": no pixel of its text colour " << RgbText(wanted)
            << " (not repainted)";
        if (gone != wanted) {
            EXPECT_EQ(shown.CountOf(gone, control.Margin), 0)
                << control.Name << " on screen, " << after << ": still shows " << RgbText(gone) << " (not repainted)";
        }
    }
}

}  // namespace

// For each scheme, with the setting on and off: every text the program colours at least
// 4.5 : 1 against its background, the white "?" with the setting off aside; the "?" in
// the button text colour while the setting is on; the links in the link colour or,
// where that is too dim, the window text colour, wherever their blue stands out too
// little or the setting is on. The page keeps the font dialog's colour.
TEST_F(ProgramWindows, InEverySchemeEveryTextStandsOutAndGivesWayToTheSchemesColours)
{
    OpenAbout();
    TSessionColors colors;
    THighContrastSetting setting;
    for (const bool highContrast : {true, false}) {
        setting.Set(highContrast);
        Pump();
        for (const TScheme* scheme : {&DarkScheme, &LightScheme, &UsersDarkScheme, &DimLinkScheme}) {
            SCOPED_TRACE(std::string("the ") + scheme->Name + " scheme, the setting " + (highContrast ? "on" : "off"));
            ASSERT_TRUE(colors.Set(scheme->Colors));
            Pump();
            const struct {
                const TWindowTable& Table;
                TWindowsByName Controls;
            } windows[] = {{MainWindowTable, ControlsOf(*Form1)}, {AboutWindowTable, ControlsOf(*Form2)}};
            for (const auto& window : windows) {
                for (const TControlRow& row : window.Table.Controls) {
                    const std::string name = std::string(window.Table.Name) + "." + row.Name;
                    const std::optional<TTextColors> seen = TextColorsOf(window.Controls.at(row.Name), row.Kind);
                    if (!seen)
                        continue;  // drawn by the system in its own colours, or no text
                    const double ratio = ContrastRatio(seen->Text, seen->Background);
                    const bool whiteHelp = row.TextColor == clWhite;
                    if (highContrast || !whiteHelp) {
                        EXPECT_GE(ratio, LeastTextContrast) << name << ": text " << RgbText(seen->Text) << " on "
                                                            << RgbText(seen->Background) << " is " << ratio << " : 1";
                    }
                    if (whiteHelp) {
                        EXPECT_EQ(RgbText(seen->Text), RgbText(highContrast ? GetSysColor(COLOR_BTNTEXT) : White))
                            << name << (highContrast ? ": the fixed white kept instead of the button text colour"
                                                     : ": the white not kept with the setting off");
                    }
                    if (row.TextColor == clBlue) {
                        const bool givesWay = highContrast || !scheme->BlueStandsOut;
                        EXPECT_EQ(RgbText(seen->Text), RgbText(givesWay ? GetSysColor(scheme->LinkColor) : Blue))
                            << name << (givesWay ? ": the link colour kept, or not the scheme's " : ": the blue lost")
                            << (givesWay ? (scheme->LinkColor == COLOR_HOTLIGHT ? "COLOR_HOTLIGHT" : "COLOR_WINDOWTEXT")
                                         : "");
                    }
                }
            }
            EXPECT_EQ(Form1->MakeRequest().CellStyle.Color, InitialCellStyle().Color) << "the page's colour changed";
        }
    }
}

// The setting switched on and off and the scheme changed while both windows are open:
// the screen shows each change at once. In the dark scheme the links' blue stands out
// too little (2.44 : 1) and gives way to the scheme's link colour with the setting off too.
TEST_F(ProgramWindows, TheWindowsRepaintWhenTheSettingOrTheColoursChange)
{
    OpenAbout();
    TSessionColors colors;
    THighContrastSetting setting;
    const COLORREF lightLink = RGB(0, 0, 159);
    const COLORREF darkLink = RGB(255, 255, 0);
    const struct {
        const char* After;
        const TScheme* Scheme;  // set before this step, if any
        bool HighContrast;
        COLORREF Help;
        COLORREF Link;
        COLORREF Gone;
        bool StyledBox;
    } steps[] = {
        {"the light scheme, the setting off", &LightScheme, false, White, Blue, lightLink, true},
        {"the setting switched on", nullptr, true, Black, lightLink, Blue, true},
        {"the dark scheme set with the setting on", &DarkScheme, true, White, darkLink, lightLink, false},
        {"the setting switched off", nullptr, false, White, darkLink, Blue, false},
        {"the light scheme set with the setting off", &LightScheme, false, White, Blue, darkLink, true},
    };
    for (const auto& step : steps) {
        if (step.Scheme) {
            ASSERT_TRUE(colors.Set(step.Scheme->Colors));
            Pump();
        }
        setting.Set(step.HighContrast);
        Pump();
        ExpectShown(step.After, step.Help, step.Link, step.Gone, step.StyledBox);
    }
}

// The windows under the system's high-contrast setting: every colour the program fixes
// itself gives way to the scheme's, every text stands out from its background, and a
// change of the setting or of the colours shows at once on screen. Under Wine the
// setting cannot be switched, so the test answers the window library's question for it
// (tests/support/high_contrast_setting.h); the colours are the session's own, set with
// SetSysColors and put back afterwards.
#include "tests/support/high_contrast_setting.h"
#include "tests/ui/program_windows.h"
#include "tests/ui/window_check.h"
#include "tests/ui/window_tables.h"

#include <string>
#include <utility>
#include <vector>

#include "winlib/window/high_contrast.h"

namespace {

struct TScheme {
    const char* Name;
    std::vector<std::pair<int, COLORREF>> Colors;
    int LinkColor;  // the system colour the links must take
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
                         COLOR_HOTLIGHT};
const TScheme LightScheme{"light",
                          {{COLOR_BTNFACE, White}, {COLOR_BTNTEXT, Black}, {COLOR_WINDOW, White},
                           {COLOR_WINDOWTEXT, Black}, {COLOR_MENU, White}, {COLOR_MENUTEXT, Black},
                           {COLOR_HOTLIGHT, RGB(0, 0, 159)}, {COLOR_GRAYTEXT, RGB(96, 0, 0)}},
                          COLOR_HOTLIGHT};
const TScheme DimLinkScheme{"dark with a dim link colour",
                            {{COLOR_BTNFACE, Black}, {COLOR_BTNTEXT, White}, {COLOR_WINDOW, Black},
                             {COLOR_WINDOWTEXT, RGB(255, 255, 0)}, {COLOR_MENU, Black}, {COLOR_MENUTEXT, White},
                             {COLOR_HOTLIGHT, RGB(0, 0, 192)}, {COLOR_GRAYTEXT, RGB(63, 242, 63)}},
                            COLOR_WINDOWTEXT};

// The session's colours set to a scheme, and put back as they were at the end.
class TColorScheme {
public:
    TColorScheme()
    {
        for (const auto& [index, color] : DarkScheme.Colors) {
            Indexes.push_back(index);
            Saved.push_back(GetSysColor(index));
        }
    }
    ~TColorScheme()
    {
        SetSysColors(static_cast<int>(Indexes.size()), Indexes.data(), Saved.data());
        Pump();
    }
    TColorScheme(const TColorScheme&) = delete;
    TColorScheme& operator=(const TColorScheme&) = delete;

    void Set(const TScheme& scheme)
    {
        std::vector<int> indexes;
        std::vector<COLORREF> colors;
        for (const auto& [index, color] : scheme.Colors) {
            indexes.push_back(index);
            colors.push_back(color);
        }
        ASSERT_TRUE(SetSysColors(static_cast<int>(indexes.size()), indexes.data(), colors.data()));
        Pump();
    }

private:
    std::vector<int> Indexes;
    std::vector<COLORREF> Saved;
};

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
void ExpectShown(const std::string& after, COLORREF helpText, COLORREF linkText, COLORREF gone)
{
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

// For each scheme: the "?" in the button text colour, the links in the link colour or,
// where that is too dim, the window text colour, and every text the program colours
// at least 4.5 : 1 against its background. The page keeps the font dialog's colour.
TEST_F(ProgramWindows, UnderHighContrastEveryTextTakesTheSchemesColoursAndStandsOut)
{
    OpenAbout();
    TColorScheme colors;
    THighContrastSetting setting;
    setting.Set(true);
    Pump();
    for (const TScheme* scheme : {&DarkScheme, &LightScheme, &DimLinkScheme}) {
        SCOPED_TRACE(std::string("the ") + scheme->Name + " scheme");
        colors.Set(*scheme);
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
                EXPECT_GE(ratio, LeastTextContrast) << name << ": text " << RgbText(seen->Text) << " on "
                                                    << RgbText(seen->Background) << " is " << ratio << " : 1";
                if (row.TextColor == clWhite) {
                    EXPECT_EQ(RgbText(seen->Text), RgbText(GetSysColor(COLOR_BTNTEXT)))
                        << name << ": the fixed white kept instead of the button text colour";
                }
                if (row.TextColor == clBlue) {
                    EXPECT_EQ(RgbText(seen->Text), RgbText(GetSysColor(scheme->LinkColor)))
                        << name << ": the link colour kept, or not the scheme's "
                        << (scheme->LinkColor == COLOR_HOTLIGHT ? "COLOR_HOTLIGHT" : "COLOR_WINDOWTEXT");
                }
            }
        }
        EXPECT_EQ(Form1->MakeRequest().CellStyle.Color, InitialCellStyle().Color) << "the page's colour changed";
    }
}

// The setting switched on and off and the scheme changed while both windows are open:
// the screen shows each change at once.
TEST_F(ProgramWindows, TheWindowsRepaintWhenTheSettingOrTheColoursChange)
{
    OpenAbout();
    TColorScheme colors;
    colors.Set(LightScheme);
    THighContrastSetting setting;
    ExpectShown("the light scheme, the setting off", White, Blue, GetSysColor(COLOR_HOTLIGHT));

    setting.Set(true);
    Pump();
    ExpectShown("the setting switched on", Black, GetSysColor(COLOR_HOTLIGHT), Blue);
    const COLORREF lightLink = GetSysColor(COLOR_HOTLIGHT);

    colors.Set(DarkScheme);
    ExpectShown("the dark scheme set with the setting on", White, GetSysColor(COLOR_HOTLIGHT), lightLink);

    const COLORREF darkLink = GetSysColor(COLOR_HOTLIGHT);
    setting.Set(false);
    Pump();
    ExpectShown("the setting switched off", White, Blue, darkLink);
}

// The setting and the scheme's colours are asked of the system each time a colour is
// drawn, so a change shows at the next paint; the forms repaint when the system says
// something changed.
#include "winlib/window/high_contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

TSystemParametersInfoFunction SystemParametersInfoFunction = &SystemParametersInfoW;

namespace {

struct TSystemColors {
    TTextKind Kind;
    TColor Text;
    // Taken instead of Text where Text stands out less than LeastTextContrast from the
    // background, as a scheme's link colour may; clNone: none.
    TColor WeakTextFallback;
    TColor Background;
    // Whether a fixed colour too weak on its background gives way while high contrast
    // is off as well. The white "?" on the button face is drawn as given then: it is
    // the one fixed colour the program keeps whatever it stands on.
    bool WeakGivenYields;
};

constexpr TColor clNone = 0xFFFFFFFFu;

// One row per kind, in the order of TTextKind.
constexpr std::array<TSystemColors, tkCount> SystemColorsOf{{
    {tkButton, clBtnText, clNone, clBtnFace, false},
    {tkLink, clHotLight, clWindowText, clBtnFace, true},
    {tkLabel, clWindowText, clNone, clBtnFace, true},
    {tkEdit, clWindowText, clNone, clWindow, true},
}};

// A kind added without its row leaves a row whose Kind is not its place.
constexpr bool OneRowPerKind()
{
    for (std::size_t index = 0; index < SystemColorsOf.size(); ++index)
        if (SystemColorsOf[index].Kind != index)
            return false;
    return true;
}
static_assert(OneRowPerKind(), "every TTextKind needs its row in SystemColorsOf, in the enumeration's order");

double Luminance(COLORREF color)
{
    auto linear = [](BYTE channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(color)) + 0.7152 * linear(GetGValue(color)) + 0.0722 * linear(GetBValue(color));
}

bool IsFixed(TColor color)
{
    return !(color & clSystemColor);
}

bool StandsOut(TColor text, TColor background)
{
    return ContrastRatio(ColorToRGB(text), ColorToRGB(background)) >= LeastTextContrast;
}

}  // namespace

bool HighContrastOn()
{
    HIGHCONTRASTW setting{};
    setting.cbSize = sizeof setting;
    return SystemParametersInfoFunction(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) &&
           (setting.dwFlags & HCF_HIGHCONTRASTON);
}

TColor ShownTextColor(TTextKind kind, TColor given, TColor background)
{
    if (!IsFixed(given))
        return given;
    const TSystemColors& system = SystemColorsOf[kind];
    if (!HighContrastOn() && (!system.WeakGivenYields || StandsOut(given, background)))
        return given;
    if (system.WeakTextFallback != clNone && !StandsOut(system.Text, background))
        return system.WeakTextFallback;
    return system.Text;
}

TColor ShownBackground(TTextKind kind, TColor given)
{
    if (!IsFixed(given))
        return given;
    const TSystemColors& system = SystemColorsOf[kind];
    if (!HighContrastOn() && (!system.WeakGivenYields || StandsOut(system.Text, given)))
        return given;
    return system.Background;
}

double ContrastRatio(COLORREF first, COLORREF second)
{
    const double lighter = std::max(Luminance(first), Luminance(second));
    const double darker = std::min(Luminance(first), Luminance(second));
    return (lighter + 0.05) / (darker + 0.05);
}

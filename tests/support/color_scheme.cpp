/*
 * Two classes switch system colours and undo the switch in their destructors, one through
 * SetSysColors and the other through registry values of the current user. Set records what a
 * colour held the first time the object meets it, then writes the new value; later calls add to
 * the record but do not replace an entry. The destructor plays the record back, so an object must
 * live as long as its colours are wanted. Where objects overlap on a colour, the last one set must
 * be destroyed first, or the earlier scheme comes back.
 */
#include "tests/support/color_scheme.h"

#include "winlib/window/application.h"

const TSchemeColors StandardScheme = {
    {COLOR_BTNFACE, RGB(240, 240, 240)}, {COLOR_BTNTEXT, RGB(0, 0, 0)},          {COLOR_WINDOW, RGB(255, 255, 255)},
    {COLOR_WINDOWTEXT, RGB(0, 0, 0)},    {COLOR_MENU, RGB(240, 240, 240)},       {COLOR_MENUTEXT, RGB(0, 0, 0)},
    {COLOR_HOTLIGHT, RGB(0, 102, 204)},  {COLOR_GRAYTEXT, RGB(109, 109, 109)},   {COLOR_3DSHADOW, RGB(160, 160, 160)},
    {COLOR_3DHILIGHT, RGB(255, 255, 255)}, {COLOR_3DLIGHT, RGB(227, 227, 227)}, {COLOR_3DDKSHADOW, RGB(105, 105, 105)},
};
const TSchemeColors DarkSchemeWithoutHighContrast = {
    {COLOR_BTNFACE, RGB(0, 0, 0)},       {COLOR_BTNTEXT, RGB(255, 255, 255)},  {COLOR_WINDOW, RGB(0, 0, 0)},
    {COLOR_WINDOWTEXT, RGB(255, 255, 255)}, {COLOR_MENU, RGB(0, 0, 0)},        {COLOR_MENUTEXT, RGB(255, 255, 255)},
    {COLOR_HOTLIGHT, RGB(0, 102, 204)},  {COLOR_GRAYTEXT, RGB(128, 128, 128)}, {COLOR_3DSHADOW, RGB(128, 128, 128)},
    {COLOR_3DHILIGHT, RGB(192, 192, 192)}, {COLOR_3DLIGHT, RGB(64, 64, 64)},   {COLOR_3DDKSHADOW, RGB(32, 32, 32)},
};

namespace {

// The names the stored scheme gives the colours.
const wchar_t* StoredName(int index)
{
    // The array is rebuilt on each call, but the names are string literals with static storage, so
    // a returned pointer can be kept in Saved.
    const std::pair<int, const wchar_t*> names[] = {
        {COLOR_BTNFACE, L"ButtonFace"},      {COLOR_BTNTEXT, L"ButtonText"},        {COLOR_WINDOW, L"Window"},
        {COLOR_WINDOWTEXT, L"WindowText"},   {COLOR_MENU, L"Menu"},                 {COLOR_MENUTEXT, L"MenuText"},
        {COLOR_HOTLIGHT, L"HotTrackingColor"}, {COLOR_GRAYTEXT, L"GrayText"},       {COLOR_3DSHADOW, L"ButtonShadow"},
        {COLOR_3DHILIGHT, L"ButtonHilight"}, {COLOR_3DLIGHT, L"ButtonLight"},       {COLOR_3DDKSHADOW, L"ButtonDkShadow"},
    };
    for (const auto& [known, name] : names) {
        if (known == index)
            return name;
    }
    return nullptr;
}

constexpr const wchar_t* ColorsKey = L"Control Panel\\Colors";

}  // namespace

TSessionColors::~TSessionColors()
{
    // Indexes and Saved run in parallel: entry i of one belongs to entry i of the other.
    SetSysColors(static_cast<int>(Indexes.size()), Indexes.data(), Saved.data());
    Application.ProcessMessages();
}

bool TSessionColors::Set(const TSchemeColors& scheme)
{
    std::vector<int> indexes;
    std::vector<COLORREF> colors;
    for (const auto& [index, color] : scheme) {
        bool known = false;
        for (int saved : Indexes)
            known = known || saved == index;
        // After a dark and then a standard scheme, Saved still holds the colour from before the
        // dark one. It has to be read here, ahead of SetSysColors.
        if (!known) {
            Indexes.push_back(index);
            Saved.push_back(GetSysColor(index));
        }
        indexes.push_back(index);
        colors.push_back(color);
    }
    const bool set = SetSysColors(static_cast<int>(indexes.size()), indexes.data(), colors.data()) != FALSE;
    Application.ProcessMessages();
    return set;
}

TStoredColors::~TStoredColors()
{
    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, ColorsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    for (const auto& [name, before] : Saved) {
        if (before.first) {
            RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(before.second.c_str()),
                           static_cast<DWORD>((before.second.size() + 1) * sizeof(wchar_t)));
        } else {
            // A value that did not exist before is removed rather than left behind empty.
            RegDeleteValueW(key, name);
        }
    }
    RegCloseKey(key);
}

bool TStoredColors::Set(const TSchemeColors& scheme)
{
    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, ColorsKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    bool stored = true;
    for (const auto& [index, color] : scheme) {
        const wchar_t* name = StoredName(index);
        // A colour without a stored name makes the result false, yet the rest of the scheme is
        // still written.
        if (!name) {
            stored = false;
            continue;
        }
        bool known = false;
        for (const auto& saved : Saved)
            known = known || saved.first == name;
        if (!known) {
            wchar_t before[64] = {};
            // Offers one wide character less than the zeroed buffer holds, so the text stays
            // terminated even if the stored data lacks its own terminator.
            DWORD size = sizeof before - sizeof(wchar_t);
            const bool had = RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(before), &size) ==
                             ERROR_SUCCESS;
            Saved.push_back({name, {had, had ? std::wstring(before) : std::wstring()}});
        }
        // Decimal parts split by spaces: RGB(0, 102, 204) becomes "0 102 204".
        const std::wstring value = std::to_wstring(GetRValue(color)) + L" " + std::to_wstring(GetGValue(color)) + L" " +
                                   std::to_wstring(GetBValue(color));
        // The write stands left of && so that an earlier failure does not skip it.
        stored = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS &&
                 stored;
    }
    RegCloseKey(key);
    return stored;
}

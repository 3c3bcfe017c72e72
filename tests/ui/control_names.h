// Every control of the program's two windows by name, each name written once here:
// the window tables, the lookup of the real windows and the screen reader's tables all
// name a control by its key, so a control the forms do not have does not compile.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>

#include "ui/Unit1.h"
#include "ui/Unit2.h"

enum class TMainControl {
    Label5,
    ScrollBar2,
    Label6,
    RadioButton5,
    Label1,
    ScrollBar1,
    Label3,
    RadioButton4,
    GroupBox1,
    Label2,
    Edit2,
    Button1,
    Button2,
    Label4,
    RadioButton2,
    RadioButton1,
    RadioButton3,
    SpeedButton1,
    Button3,
    Count  // not a control: how many there are
};

enum class TAboutControl {
    Memo1,
    Label6,
    Label3,
    Label5,
    Button1,
    Count  // not a control: how many there are
};

template <class TKey, class TFormClass>
struct TNamedControl {
    TKey Control;
    const char* Name;  // the member's name in its form
    HWND (*Handle)(const TFormClass& form);
};

// The window of a form's member, for the rows below.
template <auto Member, class TFormClass>
HWND HandleOf(const TFormClass& form)
{
    return (form.*Member).Handle();
}

template <class TKey, class TFormClass>
using TControlNames = std::array<TNamedControl<TKey, TFormClass>, static_cast<std::size_t>(TKey::Count)>;

// One row per key, in the order of the keys.
inline constexpr TControlNames<TMainControl, TForm1> MainControlNames{{
    {TMainControl::Label5, "Label5", HandleOf<&TForm1::Label5>},
    {TMainControl::ScrollBar2, "ScrollBar2", HandleOf<&TForm1::ScrollBar2>},
    {TMainControl::Label6, "Label6", HandleOf<&TForm1::Label6>},
    {TMainControl::RadioButton5, "RadioButton5", HandleOf<&TForm1::RadioButton5>},
    {TMainControl::Label1, "Label1", HandleOf<&TForm1::Label1>},
    {TMainControl::ScrollBar1, "ScrollBar1", HandleOf<&TForm1::ScrollBar1>},
    {TMainControl::Label3, "Label3", HandleOf<&TForm1::Label3>},
    {TMainControl::RadioButton4, "RadioButton4", HandleOf<&TForm1::RadioButton4>},
    {TMainControl::GroupBox1, "GroupBox1", HandleOf<&TForm1::GroupBox1>},
    {TMainControl::Label2, "Label2", HandleOf<&TForm1::Label2>},
    {TMainControl::Edit2, "Edit2", HandleOf<&TForm1::Edit2>},
    {TMainControl::Button1, "Button1", HandleOf<&TForm1::Button1>},
    {TMainControl::Button2, "Button2", HandleOf<&TForm1::Button2>},
    {TMainControl::Label4, "Label4", HandleOf<&TForm1::Label4>},
    {TMainControl::RadioButton2, "RadioButton2", HandleOf<&TForm1::RadioButton2>},
    {TMainControl::RadioButton1, "RadioButton1", HandleOf<&TForm1::RadioButton1>},
    {TMainControl::RadioButton3, "RadioButton3", HandleOf<&TForm1::RadioButton3>},
    {TMainControl::SpeedButton1, "SpeedButton1", HandleOf<&TForm1::SpeedButton1>},
    {TMainControl::Button3, "Button3", HandleOf<&TForm1::Button3>},
}};

inline constexpr TControlNames<TAboutControl, TForm2> AboutControlNames{{
    {TAboutControl::Memo1, "Memo1", HandleOf<&TForm2::Memo1>},
    {TAboutControl::Label6, "Label6", HandleOf<&TForm2::Label6>},
    {TAboutControl::Label3, "Label3", HandleOf<&TForm2::Label3>},
    {TAboutControl::Label5, "Label5", HandleOf<&TForm2::Label5>},
    {TAboutControl::Button1, "Button1", HandleOf<&TForm2::Button1>},
}};

template <class TKey, class TFormClass>
constexpr bool OneRowPerControl(const TControlNames<TKey, TFormClass>& rows)
{
    for (std::size_t index = 0; index < rows.size(); ++index)
        if (rows[index].Control != static_cast<TKey>(index))
            return false;
    return true;
}
static_assert(OneRowPerControl(MainControlNames), "every TMainControl needs its row, in the keys' order");
static_assert(OneRowPerControl(AboutControlNames), "every TAboutControl needs its row, in the keys' order");

constexpr const char* NameOf(TMainControl control)
{
    return MainControlNames[static_cast<std::size_t>(control)].Name;
}

constexpr const char* NameOf(TAboutControl control)
{
    return AboutControlNames[static_cast<std::size_t>(control)].Name;
}

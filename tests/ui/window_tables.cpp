// What the main window and the About window hold, control by control, at 96 dpi.
#include "tests/ui/window_tables.h"

#include <gtest/gtest.h>

#include "core/square_grid.h"

namespace {

// Two constant tables state what the main and About windows must hold, and
// ExpectWindowsMatchTheirTables turns each mismatch with the real windows into a test failure. The
// ControlsOf overloads pair a row's name with the live HWND, and DifferencesFromTable does the
// comparing. A row and its window meet through the name alone, so both sides take it from
// control_names.h. Lengths stay unscaled here; the dpi travels as an argument. The forms and their
// controls must exist before the check is called.
constexpr TScrollSettings OrderSlider{.Min = 1, .Max = MaxOrder, .Position = 1, .SmallChange = 2,
                                      .LargeChange = 10, .PageSize = 0};
// Shared by Label5 and Label1. The range is spelled out in the text while OrderSlider takes its
// end from MaxOrder, so a new MaxOrder needs new wording here as well.
constexpr const wchar_t* OrderCaption = L"Порядок магического квадрата (нечетное число от 1 до 299)";
// Set in the main window's row; the About row leaves IconId at 0, which skips the icon check
// there.
constexpr int ProgramIconId = 1;
constexpr TWindowFont FormFont{.Face = L"Verdana", .Height = 11, .Charset = RUSSIAN_CHARSET, .Color = clWindowText};

using Main = TMainControl;
using About = TAboutControl;

// One template serves both forms, because the entries of a name table carry a Name and a Handle
// function taking their form. Handles are read at the moment of the call, so the map goes stale if
// a window is recreated.
template <class TKey, class TFormClass>
TWindowsByName ControlsByName(const TControlNames<TKey, TFormClass>& names, const TFormClass& form)
{
    TWindowsByName controls;
    // A name listed twice would keep the later handle alone, so names must be unique within a
    // form.
    for (const auto& control : names)
        controls[control.Name] = control.Handle(form);
    return controls;
}

}  // namespace

// TabOrder counts separately in each parent: the window's own run goes from 0 at ScrollBar1 to 5
// at RadioButton5, and inside GroupBox1 it starts again at 0 with Button1. Radio buttons are
// exclusive per parent too, hence two checked rows, RadioButton5 and RadioButton2. The scroll bars
// start at 1 and step by 2 or 10, so a first step leads to 3 or 11, odd again. For the
// TextFromRight labels left plus width is what counts: 365 + 8 puts the right edge at 373.
const TWindowTable MainWindowTable{
    .Name = "Form1",
    .Window = {.Caption = L"Varnelo",
               .StyleSet = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
               .StyleClear = WS_MAXIMIZEBOX | WS_THICKFRAME | WS_CHILD,
               .ExStyleSet = 0,
               .ExStyleClear = WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
               .ClientWidth = 439,
               .ClientHeight = 286,
               .Font = FormFont,
               .Background = clBtnFace,
               .IconId = ProgramIconId},
    .Controls = {
        {.Name = NameOf(Main::Label5), .Kind = TKind::Label, .Place = {8, 8, 363, 13}, .Text = OrderCaption,
         .Sizing = TSizing::TextFromLeft},
        {.Name = NameOf(Main::ScrollBar2), .Kind = TKind::ScrollBar, .Place = {8, 24, 321, 16}, .TabOrder = 4,
         .TabStop = true, .Scroll = OrderSlider},
        {.Name = NameOf(Main::Label6), .Kind = TKind::Label, .Place = {365, 26, 8, 13}, .Text = L"1",
         .Sizing = TSizing::TextFromRight, .Bold = true},
        {.Name = NameOf(Main::RadioButton5), .Kind = TKind::RadioButton, .Place = {56, 44, 129, 17},
         .Text = L"Индийский метод", .TabOrder = 5, .TabStop = true, .Checked = true},
        {.Name = NameOf(Main::Label1), .Kind = TKind::Label, .Place = {8, 72, 363, 13}, .Text = OrderCaption,
         .Sizing = TSizing::TextFromLeft},
        {.Name = NameOf(Main::ScrollBar1), .Kind = TKind::ScrollBar, .Place = {8, 88, 321, 16}, .TabOrder = 0,
         .TabStop = true, .Scroll = OrderSlider},
        {.Name = NameOf(Main::Label3), .Kind = TKind::Label, .Place = {365, 89, 8, 13}, .Text = L"1",
         .Sizing = TSizing::TextFromRight, .Bold = true},
        // Only the checked radio button of a group is a tab stop.
        {.Name = NameOf(Main::RadioButton4), .Kind = TKind::RadioButton, .Place = {56, 108, 305, 17},
         .Text = L"Метод последовательных окаймлений Штифеля", .TabOrder = 3},
        {.Name = NameOf(Main::GroupBox1), .Kind = TKind::GroupBox, .Place = {8, 136, 425, 113},
         .Text = L"Параметры html-документа", .TabOrder = 1},
        {.Name = NameOf(Main::Label2), .Kind = TKind::Label, .Place = {16, 16, 100, 13}, .Text = L"Сохранить как...",
         .Parent = NameOf(Main::GroupBox1), .Sizing = TSizing::TextFromLeft},
        {.Name = NameOf(Main::Edit2), .Kind = TKind::Edit, .Place = {16, 30, 313, 21}, .Text = L"C:\\magic_square.htm",
         .Parent = NameOf(Main::GroupBox1), .Background = clMenu, .TabOrder = 1, .TabStop = false, .ReadOnly = true},
        {.Name = NameOf(Main::Button1), .Kind = TKind::Button, .Place = {336, 28, 75, 25}, .Text = L"Обзор...",
         .Parent = NameOf(Main::GroupBox1), .TabOrder = 0, .TabStop = true},
        {.Name = NameOf(Main::Button2), .Kind = TKind::Button, .Place = {336, 56, 75, 25}, .Text = L"Шрифт...",
         .Parent = NameOf(Main::GroupBox1), .TabOrder = 2, .TabStop = true},
        {.Name = NameOf(Main::Label4), .Kind = TKind::Label, .Place = {16, 75, 204, 13},
         .Text = L"Выравнивание текста в ячейках...", .Parent = NameOf(Main::GroupBox1),
         .Sizing = TSizing::TextFromLeft},
        {.Name = NameOf(Main::RadioButton2), .Kind = TKind::RadioButton, .Place = {16, 88, 81, 17},
         .Text = L"по центру", .Parent = NameOf(Main::GroupBox1), .TabOrder = 4, .TabStop = true, .Checked = true},
        {.Name = NameOf(Main::RadioButton1), .Kind = TKind::RadioButton, .Place = {100, 88, 113, 17},
         .Text = L"по левому краю", .Parent = NameOf(Main::GroupBox1), .TabOrder = 3},
        {.Name = NameOf(Main::RadioButton3), .Kind = TKind::RadioButton, .Place = {220, 88, 121, 17},
         .Text = L"по правому краю", .Parent = NameOf(Main::GroupBox1), .TabOrder = 5},
        {.Name = NameOf(Main::SpeedButton1), .Kind = TKind::SpeedButton, .Place = {8, 264, 17, 17}, .Text = L"?",
         .TextColor = clWhite},
        {.Name = NameOf(Main::Button3), .Kind = TKind::Button, .Place = {344, 256, 75, 25}, .Text = L"Пуск",
         .TabOrder = 2, .TabStop = true},
    }};

// The three TextFromRight labels share one right edge: 100 + 144, 152 + 92 and 156 + 88 each give
// 244. The address macros must expand to string literals, since they are joined at compile time to
// the L-prefixed literal before them, which makes the whole text wide.
const TWindowTable AboutWindowTable{
    .Name = "Form2",
    .Window = {.Caption = L"О программе",
               .StyleSet = WS_CAPTION,
               .StyleClear = WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME | WS_CHILD,
               .ExStyleSet = WS_EX_DLGMODALFRAME,
               .ExStyleClear = WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
               .ClientWidth = 249,
               .ClientHeight = 223,
               .Font = FormFont,
               .Background = clBtnFace},
    .Controls = {
        // Each line keeps the blank it was wrapped at.
        {.Name = NameOf(About::Memo1), .Kind = TKind::Memo, .Place = {8, 8, 233, 129},
         .Text = L"Varnelo.\r\n"
                 L"Магический квадрат - квадратная \r\n"
                 L"таблица n на n со вписанными в ее \r\n"
                 L"клетки первыми n^2 натуральными \r\n"
                 L"числами, которые дают в сумме по \r\n"
                 L"каждой строке, по каждому \r\n"
                 L"столбцу и двум большим \r\n"
                 L"диагоналям одно и то же число. \r\n"
                 L"Программа генерирует магические \r\n"
                 L"квадраты нечетного порядка от 1 \r\n"
                 L"до 299, используя индийский \r\n"
                 L"алгоритм и алгоритм \r\n"
                 L"последовательных окаймлений \r\n"
                 L"Штифеля.",
         .TabOrder = 0, .TabStop = true, .ReadOnly = true},
        {.Name = NameOf(About::Label6), .Kind = TKind::Label, .Place = {100, 144, 144, 13},
         .Text = L"Команда Varnelo, 2026", .Sizing = TSizing::TextFromRight},
        // The links are tab stops after OK.
        {.Name = NameOf(About::Label3), .Kind = TKind::Label, .Place = {152, 158, 92, 13},
         .Text = L"" VARNELO_MAIL_ADDRESS,
         .Sizing = TSizing::TextFromRight, .Underline = true, .TextColor = clBlue, .TabOrder = 2, .TabStop = true,
         .HandCursor = true, .Clickable = true},
        {.Name = NameOf(About::Label5), .Kind = TKind::Label, .Place = {156, 174, 88, 13},
         .Text = L"" VARNELO_SITE_ADDRESS,
         .Sizing = TSizing::TextFromRight, .Underline = true, .TextColor = clBlue, .TabOrder = 3, .TabStop = true,
         .HandCursor = true, .Clickable = true},
        {.Name = NameOf(About::Button1), .Kind = TKind::Button, .Place = {168, 192, 75, 25}, .Text = L"OK",
         .TabOrder = 1, .TabStop = true},
    }};

// The form's type picks the name table, so a form cannot be matched with the other one's names.
TWindowsByName ControlsOf(const TForm1& form)
{
    return ControlsByName(MainControlNames, form);
}

TWindowsByName ControlsOf(const TForm2& form)
{
    return ControlsByName(AboutControlNames, form);
}

// ADD_FAILURE does not stop the test, so one run lists the differences of both windows. Form1 and
// Form2 must be set, since both are dereferenced here.
void ExpectWindowsMatchTheirTables(int dpi)
{
    // Table is a reference, so the tables are not copied, while the handle maps are built afresh
    // on each call, both before the first comparison.
    const struct {
        const TWindowTable& Table;
        HWND Window;
        TWindowsByName Controls;
    } windows[] = {
        {MainWindowTable, Form1->Handle(), ControlsOf(*Form1)},
        {AboutWindowTable, Form2->Handle(), ControlsOf(*Form2)},
    };
    for (const auto& window : windows) {
        for (const std::string& difference : DifferencesFromTable(window.Table, window.Window, window.Controls, dpi))
            ADD_FAILURE() << difference;
    }
}

// The main window's layout, initial settings and event handlers.
#include "ui/Unit1.h"

#include <array>
#include <string>

#include "core/construction_method.h"
#include "core/square_grid.h"
#include "document/cell_style.h"
#include "platform/code_page.h"
#include "ui/Unit2.h"

std::unique_ptr<TForm1> Form1;

namespace {

// The window's icon in the executable's resources.
constexpr int ProgramIconId = 1;

constexpr const char* OrderCaption = "Порядок магического квадрата (нечетное число от 1 до 299)";
constexpr const char* SaveAsCaption = "Сохранить как...";
// The key that opens the About window, as the "?" button's tip and a screen reader name it.
constexpr const char* HelpKeyName = "F1";

// The two order labels read alike: a screen reader names each slider by its label
// and the method it is for.
std::string SliderName(const char* methodCaption)
{
    return std::string(OrderCaption) + ", " + methodCaption;
}

// One row per alignment a user can choose, its button beside it, in the enumeration's
// order from caLeft (caNone is chosen by no button).
struct TAlignmentChoice {
    TCellAlignment Alignment;
    TRadioButton TForm1::*Choice;
};
constexpr std::array<TAlignmentChoice, caCount - caLeft> AlignmentChoices{{
    {caLeft, &TForm1::RadioButton1},
    {caCenter, &TForm1::RadioButton2},
    {caRight, &TForm1::RadioButton3},
}};
// An alignment added without its row leaves a row whose Alignment is not its place.
constexpr bool OneRowPerAlignment()
{
    for (std::size_t index = 0; index < AlignmentChoices.size(); ++index)
        if (AlignmentChoices[index].Alignment != caLeft + index)
            return false;
    return true;
}
static_assert(OneRowPerAlignment(), "every TCellAlignment from caLeft on needs its row in AlignmentChoices, in order");

void SetUpOrderSlider(TScrollBar& slider)
{
    slider.SetMin(1);
    slider.SetMax(MaxOrder);
    slider.SetPosition(1);
    slider.SetSmallChange(2);
    slider.SetLargeChange(10);
    slider.SetPageSize(0);
}

void SetUpOrderLabel(TLabel& label)
{
    label.SetAlignment(taRightJustify);
    label.SetBold(true);
}

TFontDescription DescribeFont(const TFont& font)
{
    TFontDescription description;
    // The font object holds the face name in the ANSI code page, which may be UTF-8; the
    // cell style takes it as UTF-16 and writes it for the page.
    const std::wstring faceName = WideFromText(font.Name, AnsiCodePage);
    description.Name.assign(faceName.begin(), faceName.end());
    description.Size = FontSizeFromHeight(font.Height, font.PixelsPerInch);
    description.Color = font.Color;
    description.Style = static_cast<TFontStyles>((font.Style.Bold ? fsBold : 0) | (font.Style.Italic ? fsItalic : 0) |
                                                 (font.Style.Underline ? fsUnderline : 0) |
                                                 (font.Style.StrikeOut ? fsStrikeOut : 0));
    return description;
}

}  // namespace

TForm1::TForm1() : TForm(bsSingle, 439, 286)
{
    SetCaption("Varnelo");
    SetIcon(ProgramIconId);
    CreateControls();
    SetUpControls();
    BindEvents();
}

// Every place at 96 dpi and every caption; the library scales the places to the screen
// once. Within each parent the creation order is the tab order, and the label that
// names a slider or the path is made just before it, so that the system finds the name.
void TForm1::CreateControls()
{
    Label1.Create(*this, {8, 72, 363, 13}, OrderCaption);
    ScrollBar1.Create(*this, {8, 88, 321, 16});
    GroupBox1.Create(*this, {8, 136, 425, 113}, "Параметры html-документа");
    Button3.Create(*this, {344, 256, 75, 25}, "Пуск");
    RadioButton4.Create(*this, {56, 108, 305, 17}, MethodControls[cmBorders].Caption);
    Label5.Create(*this, {8, 8, 363, 13}, OrderCaption);
    ScrollBar2.Create(*this, {8, 24, 321, 16});
    RadioButton5.Create(*this, {56, 44, 129, 17}, MethodControls[cmIndian].Caption);
    Label6.Create(*this, {365, 26, 8, 13}, "1");
    Label3.Create(*this, {365, 89, 8, 13}, "1");
    SpeedButton1.Create(*this, {8, 264, 17, 17}, "?");

    Button1.Create(GroupBox1, {336, 28, 75, 25}, "Обзор...");
    Label2.Create(GroupBox1, {16, 16, 100, 13}, SaveAsCaption);
    Edit2.Create(GroupBox1, {16, 30, 313, 21});
    Button2.Create(GroupBox1, {336, 56, 75, 25}, "Шрифт...");
    RadioButton1.Create(GroupBox1, {100, 88, 113, 17}, "по левому краю");
    RadioButton2.Create(GroupBox1, {16, 88, 81, 17}, "по центру");
    RadioButton3.Create(GroupBox1, {220, 88, 121, 17}, "по правому краю");
    Label4.Create(GroupBox1, {16, 75, 204, 13}, "Выравнивание текста в ячейках...");
}

void TForm1::SetUpControls()
{
    for (const TMethodControls& method : MethodControls) {
        SetUpOrderSlider(this->*method.Order);
        SetUpOrderLabel(this->*method.OrderLabel);
        (this->*method.Order).SetAccessibleName(SliderName(method.Caption));
    }
    (this->*MethodControls[cmIndian].Choice).SetChecked(true);

    // The path is the open dialog's, in the ANSI code page (UTF-8 where the system grants
    // the manifest's request), and goes to the file functions unchanged: it is shown as
    // that code page means it.
    Edit2.SetTextCodePage(AnsiCodePage);
    Edit2.SetText("C:\\magic_square.htm");
    Edit2.SetReadOnly(true);
    Edit2.SetTabStop(false);
    Edit2.SetColor(clMenu);
    Edit2.SetAccessibleName(SaveAsCaption);
    RadioButton2.SetChecked(true);

    SpeedButton1.SetFontColor(clWhite);
    // "?" says little when read out: it is named after the window it opens.
    SpeedButton1.SetAccessibleName(AboutCaption);
    SpeedButton1.SetAccessibleShortcut(HelpKeyName);
    SpeedButton1Tip.Create(*this);
    SpeedButton1Tip.AddTool(SpeedButton1, std::string(AboutCaption) + " (" + HelpKeyName + ")");

    OpenDialog1.DefaultExt = "htm";
    OpenDialog1.Filter = "Файлы html|*.htm; *.html";
    OpenDialog1.Title = "Выбор файла для сохранения магического квадрата";
    FontDialog1.MinFontSize = 0;
    FontDialog1.MaxFontSize = 0;
}

void TForm1::BindEvents()
{
    for (const TMethodControls& method : MethodControls)
        (this->*method.Order).OnChange = [this, change = method.OrderChange] { (this->*change)(); };
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    Button3.OnClick = [this] { Button3Click(); };
    SpeedButton1.OnClick = [this] { SpeedButton1Click(); };
    // The "?" button never takes the focus: F1 is its way from the keyboard.
    OnHelp = [this] { SpeedButton1.Click(); };
}

void TForm1::ScrollBar2Change()
{
    KeepOrderOdd(cmIndian);
}

void TForm1::ScrollBar1Change()
{
    KeepOrderOdd(cmBorders);
}

// Evens are not orders: a slider that lands on one steps down to the odd order below,
// which raises the change event once more, then shows the order in its label.
void TForm1::KeepOrderOdd(TConstructionMethod method)
{
    TScrollBar& slider = this->*MethodControls[method].Order;
    if (slider.Position() % 2 == 0) {
        slider.SetPosition(slider.Position() - 1);
        return;
    }
    (this->*MethodControls[method].OrderLabel).SetCaption(std::to_string(slider.Position()));
}

void TForm1::Button1Click()
{
    if (OpenDialog1.Execute(Handle()))
        Edit2.SetText(OpenDialog1.FileName);
}

void TForm1::Button2Click()
{
    FontDialog1.Execute(Handle());
}

TGenerationRequest TForm1::MakeRequest() const
{
    TGenerationRequest request;
    const TMethodControls* chosen = &MethodControls[0];  // the first method unless another one is checked
    for (const TMethodControls& method : MethodControls)
        if ((this->*method.Choice).Checked())
            chosen = &method;
    request.Method = chosen->Method;
    request.Order = static_cast<std::uint16_t>((this->*chosen->Order).Position());
    request.OutputPath = Edit2.Text();
    TCellAlignment alignment = caNone;
    for (const TAlignmentChoice& choice : AlignmentChoices)
        if ((this->*choice.Choice).Checked())
            alignment = choice.Alignment;
    request.CellStyle = CellStyleFromFont(DescribeFont(FontDialog1.Font), alignment);
    return request;
}

void TForm1::Button3Click()
{
    RunGeneration(MakeRequest());
}

void TForm1::SpeedButton1Click()
{
    SetEnabled(false);
    Form2->Show();
    Form2->SetEnabled(true);
}

// The About window's layout, texts and event handlers.
#include "ui/Unit2.h"

#include <string>
#include <vector>

#include "document/maker_addresses.h"
#include "winlib/dialogs/shell.h"
#include "winlib/window/application.h"

std::unique_ptr<TForm2> Form2;

namespace {

// Each line keeps the blank the text was wrapped at.
const std::vector<std::string> DescriptionLines = {
    "Varnelo.",
    "Магический квадрат - квадратная ",
    "таблица n на n со вписанными в ее ",
    "клетки первыми n^2 натуральными ",
    "числами, которые дают в сумме по ",
    "каждой строке, по каждому ",
    "столбцу и двум большим ",
    "диагоналям одно и то же число. ",
    "Программа генерирует магические ",
    "квадраты нечетного порядка от 1 ",
    "до 299, используя индийский ",
    "алгоритм и алгоритм ",
    "последовательных окаймлений ",
    "Штифеля.",
};

constexpr const char* Credit = "Команда Varnelo, 2026";

// Makes the label a link that shows the address and opens it with the scheme before it.
void SetUpLink(TLabel& label, const char* scheme, const char* address)
{
    label.SetAlignment(taRightJustify);
    label.SetCursor(crHandPoint);
    label.SetFontColor(clBlue);
    label.SetUnderline(true);
    label.SetCaption(address);
    label.SetLink(std::string(scheme) + address);
}

}  // namespace

TForm2::TForm2() : TForm(bsDialog, TMadeWhenShown{})
{
    Button1.OnClick = [this] { Button1Click(); };
    Label3.OnClick = [this] { Label3Click(); };
    Label5.OnClick = [this] { Label5Click(); };
    // Alt+F4 and the like close the window the way OK does, so the main window
    // never stays disabled behind a hidden About window.
    OnCloseRequest = [this] { Button1Click(); };

    SetEnabled(false);
}

void TForm2::CreateContents()
{
    SetCaption(AboutCaption);
    SetClientSize(249, 223);

    // Places at 96 dpi; the library scales them to the screen once.
    Memo1.Create(*this, {8, 8, 233, 129});
    Button1.Create(*this, {168, 192, 75, 25});
    Label6.Create(*this, {100, 144, 144, 13});
    Label3.Create(*this, {152, 158, 92, 13});
    Label5.Create(*this, {156, 174, 88, 13});

    Memo1.SetReadOnly(true);
    Memo1.SetLines(DescriptionLines);
    // The text has no label: a screen reader names it after the window.
    Memo1.SetAccessibleName(AboutCaption);
    Label6.SetAlignment(taRightJustify);
    Label6.SetCaption(Credit);
    SetUpLink(Label3, "mailto:", MailAddress);
    SetUpLink(Label5, "http://", SiteAddress);
    Button1.SetCaption("OK");
}

void TForm2::Button1Click()
{
    // The main window is enabled before this one hides, so that the system hands
    // the activation back to it rather than to some other program.
    if (TForm* main = Application.MainForm())
        main->SetEnabled(true);
    Hide();
    SetEnabled(false);
}

void TForm2::Label3Click()
{
    OpenAddress(Handle(), Label3.Link());
}

void TForm2::Label5Click()
{
    OpenAddress(Handle(), Label5.Link());
}

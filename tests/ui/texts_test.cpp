// The windows' Russian texts reach the screen as the right UTF-16 whatever the
// system's ANSI code page (this test is run under 1251 and under 1252).
#include "tests/ui/program_windows.h"

#include <cstdlib>
#include <string_view>

#include "tests/ui/dialog_script.h"

// The code page the test's environment asks Wine for, so that a run meant for 1251
// cannot pass under 1252 unnoticed.
TEST(AnsiCodePage, IsTheOneTheLocaleAsksFor)
{
    const char* locale = std::getenv("VARNELO_WINE_LOCALE");
    if (!locale)
        GTEST_SKIP() << "no locale set for this run";
    const UINT expected = std::string_view(locale).starts_with("ru_RU") ? 1251 : 1252;
    EXPECT_EQ(GetACP(), expected) << "locale " << locale;
}

TEST_F(ProgramWindows, TheWindowsShowTheirTextsInUnicode)
{
    OpenAbout();
    TForm1& main = *Form1;
    TForm2& about = *Form2;
    const struct {
        const TControl& Control;
        const wchar_t* Text;
    } texts[] = {
        {main, L"Varnelo"},
        {main.Label5, L"Порядок магического квадрата (нечетное число от 1 до 299)"},
        {main.Label1, L"Порядок магического квадрата (нечетное число от 1 до 299)"},
        {main.Label6, L"1"},
        {main.Label3, L"1"},
        {main.RadioButton5, L"Индийский метод"},
        {main.RadioButton4, L"Метод последовательных окаймлений Штифеля"},
        {main.GroupBox1, L"Параметры html-документа"},
        {main.Label2, L"Сохранить как..."},
        {main.Edit2, L"C:\\magic_square.htm"},
        {main.Button1, L"Обзор..."},
        {main.Button2, L"Шрифт..."},
        {main.Label4, L"Выравнивание текста в ячейках..."},
        {main.RadioButton2, L"по центру"},
        {main.RadioButton1, L"по левому краю"},
        {main.RadioButton3, L"по правому краю"},
        {main.SpeedButton1, L"?"},
        {main.Button3, L"Пуск"},
        {about, L"О программе"},
        {about.Button1, L"OK"},
        {about.Memo1, L"Varnelo.\r\n"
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
                      L"Штифеля."},
    };
    for (const auto& text : texts)
        EXPECT_EQ(WindowText(text.Control.Handle()), text.Text);
    EXPECT_FALSE(WindowText(about.Label6.Handle()).empty());
    EXPECT_EQ(about.Memo1.Lines().size(), 14u);
}

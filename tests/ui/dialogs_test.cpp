// The open and font dialogs, used as a user would, and what they change in the
// main window: the path shown and the cells' style rule of the next page.
#include "tests/ui/program_windows.h"

#include <dlgs.h>

#include "platform/code_page.h"
#include "tests/ui/dialog_script.h"

namespace {

TDialogScript::TStep ConfirmFileName(const std::wstring& name)
{
    return [name](HWND dialog) {
        SetItemText(dialog, cmb13, name);
        PressButton(dialog, IDOK);
        return true;
    };
}

TDialogScript::TStep Cancel(std::wstring* seenFileName = nullptr)
{
    return [seenFileName](HWND dialog) {
        if (seenFileName)
            *seenFileName = ItemText(dialog, cmb13);
        PressButton(dialog, IDCANCEL);
        return true;
    };
}

// Runs the dialog behind a button to the end of the script.
void UseDialog(TButton& button, std::initializer_list<TDialogScript::TStep> steps)
{
    TDialogScript script(steps);
    button.Click();
    Pump();
    EXPECT_TRUE(script.Finished()) << "a dialog did not go as scripted";
}

constexpr LRESULT NormalWeight = FW_NORMAL;
constexpr LRESULT BoldWeight = FW_BOLD;

// The font dialog's style list carries weight and italic as each entry's data.
bool SelectStyle(HWND dialog, LRESULT weight, bool italic)
{
    return SelectComboData(dialog, cmb2, [=](LRESULT data) {
        return LOWORD(data) == weight && (HIWORD(data) != 0) == italic;
    });
}

}  // namespace

TEST_F(ProgramWindows, BrowseShowsTheConfirmedPathAndReopensWithIt)
{
    const std::string chosen = PathInFolder("chosen");
    UseDialog(Form1->Button1, {ConfirmFileName(WideFromProgramText(chosen))});
    EXPECT_EQ(Form1->Edit2.Text(), chosen + ".htm") << "the default extension is added";

    Form1->Button3.Click();
    Pump();
    EXPECT_TRUE(FileExists(chosen + ".htm"));

    std::wstring offered;
    UseDialog(Form1->Button1, {Cancel(&offered)});
    EXPECT_NE(offered.find(L"chosen.htm"), std::wstring::npos) << "offered: " << ProgramTextFromWide(offered);
    EXPECT_EQ(Form1->Edit2.Text(), chosen + ".htm") << "cancel keeps the path";

    const std::string second = PathInFolder("second.html");
    UseDialog(Form1->Button1, {ConfirmFileName(WideFromProgramText(second))});
    EXPECT_EQ(Form1->Edit2.Text(), second);
}

TEST_F(ProgramWindows, TheFontDialogsChoiceReachesTheCellRule)
{
    const std::string path = PathInFolder("font.htm");
    ShowOutputPath(path);
    const auto cellRuleAfterStart = [&] {
        Form1->Button3.Click();
        Pump();
        return CellRuleOf(ReadFileBytes(path));
    };
    const std::string rule = "td {text-align: center; color: %C; font-size: %Spt; font-style: %I; "
                             "font-weight: %B; text-decoration: %D; font-family: %F}";
    const auto expectedRule = [&](const TCellStyle& style) {
        std::string text = rule;
        const std::pair<const char*, std::string> fields[] = {{"%C", style.Color},     {"%S", style.FontSize},
                                                              {"%I", style.FontStyle}, {"%B", style.FontWeight},
                                                              {"%D", style.TextDecoration}, {"%F", style.FontFamily}};
        for (const auto& [mark, value] : fields)
            text.replace(text.find(mark), 2, value);
        return text;
    };

    const struct {
        const char* What;
        TDialogScript::TStep Step;
        TCellStyle Expected;
    } choices[] = {
        {"confirmed unchanged: the colour stays the window-text colour",
         [](HWND dialog) {
             PressButton(dialog, IDOK);
             return true;
         },
         {"center", "black", "8", "Normal", "Normal", "none", "Verdana"}},
        {"bold italic, underlined and struck out",
         [](HWND dialog) {
             if (!SelectStyle(dialog, BoldWeight, true))
                 return false;
             SetCheck(dialog, chx2, true);
             SetCheck(dialog, chx1, true);
             PressButton(dialog, IDOK);
             return true;
         },
         {"center", "black", "8", "Italic", "Bold", "underline line-through", "Verdana"}},
        {"cancelled: nothing changes",
         [](HWND dialog) {
             SelectStyle(dialog, NormalWeight, false);
             PressButton(dialog, IDCANCEL);
             return true;
         },
         {"center", "black", "8", "Italic", "Bold", "underline line-through", "Verdana"}},
        {"black picked from the colour list, strike-out off",
         [](HWND dialog) {
             if (!SelectComboData(dialog, cmb4, [](LRESULT colour) { return colour == 0; }))
                 return false;
             SetCheck(dialog, chx1, false);
             PressButton(dialog, IDOK);
             return true;
         },
         {"center", "Black", "8", "Italic", "Bold", "Underline", "Verdana"}},
        {"another face, 14 points, navy, plain",
         [](HWND dialog) {
             if (!SelectComboText(dialog, cmb1, L"DejaVu Serif") || !SelectStyle(dialog, NormalWeight, false) ||
                 !SelectComboText(dialog, cmb3, L"14"))
                 return false;
             SetCheck(dialog, chx2, false);
             SelectComboData(dialog, cmb4, [](LRESULT colour) { return colour == 0x800000; });
             PressButton(dialog, IDOK);
             return true;
         },
         {"center", "#000099", "14", "Normal", "Normal", "none", "DejaVu Serif"}},
    };
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.What);
        UseDialog(Form1->Button2, {choice.Step});
        EXPECT_EQ(cellRuleAfterStart(), expectedRule(choice.Expected));
    }
}

/*
 * Two forms are built whose handlers log into public members, and helpers activate a form and
 * press keys in it through the real message queue. A test activates a form first, since PressKey
 * goes to whichever window has the focus, and then reads the logs. Both helpers handle the waiting
 * messages before they return.
 */
#include "window_fixture.h"

TSliderForm::TSliderForm() : TForm(bsSingle)
{
    SetCaption("Slider");
    SetClientSize(439, 286);

    ScrollBar1.Create(*this, {8, 88, 321, 16});
    GroupBox1.Create(*this, {8, 136, 425, 113});
    GroupBox1.SetCaption("Параметры");
    Button1.Create(GroupBox1, {336, 28, 75, 25});
    Button1.SetCaption("Обзор...");
    Edit2.Create(GroupBox1, {16, 30, 313, 21});
    Edit2.SetReadOnly(true);
    Edit2.SetTabStop(false);
    Edit2.SetColor(clMenu);
    Edit2.SetText("C:\\magic_square.htm");
    Button2.Create(GroupBox1, {336, 56, 75, 25});
    Button2.SetCaption("Шрифт...");
    RadioButton1.Create(GroupBox1, {100, 88, 113, 17});
    RadioButton2.Create(GroupBox1, {16, 88, 81, 17});
    RadioButton3.Create(GroupBox1, {220, 88, 121, 17});
    RadioButton2.SetChecked(true);
    Button3.Create(*this, {344, 256, 75, 25});
    Button3.SetCaption("Пуск");
    // The creation order is the tab order, not the order on screen: ScrollBar2 and RadioButton5
    // come later but stand higher up.
    RadioButton4.Create(*this, {56, 108, 305, 17});
    ScrollBar2.Create(*this, {8, 24, 321, 16});
    RadioButton5.Create(*this, {56, 44, 129, 17});
    RadioButton5.SetChecked(true);
    Label6.Create(*this, {365, 26, 8, 13});
    Label6.SetAlignment(taRightJustify);
    Label6.SetBold(true);
    Label6.SetCaption("1");
    SpeedButton1.Create(*this, {8, 264, 17, 17});
    SpeedButton1.SetCaption("?");
    SpeedButton1.SetFontColor(clWhite);

    for (TScrollBar* bar : {&ScrollBar1, &ScrollBar2}) {
        bar->SetMax(299);
        bar->SetMin(1);
        // From an odd position a step of 2 stays odd, as from 1 to 3; the page of 10 does too, as
        // from 1 to 11.
        bar->SetSmallChange(2);
        bar->SetLargeChange(10);
        bar->SetPageSize(0);
    }
    // Handlers are attached last, so nothing done during the set-up gets into the logs.
    ScrollBar2.OnChange = [this] { ScrollBar2Change(); };
    Button1.OnClick = [this] { Clicks.push_back("Button1"); };
    Button2.OnClick = [this] { Clicks.push_back("Button2"); };
    Button3.OnClick = [this] { Clicks.push_back("Button3"); };
    SpeedButton1.OnClick = [this] { Clicks.push_back("SpeedButton1"); };
}

// The program keeps the order odd by stepping back from an even position.
void TSliderForm::ScrollBar2Change()
{
    // Logged before the correction: a drag to 4 logs 4, then the bar goes back to 3 and the label
    // shows 3. The lowest even position is 2, so stepping back never goes below the minimum of 1.
    ScrollBar2Positions.push_back(ScrollBar2.Position());
    if (ScrollBar2.Position() % 2 == 0)
        ScrollBar2.SetPosition(ScrollBar2.Position() - 1);
    Label6.SetCaption(std::to_string(ScrollBar2.Position()));
}

TNoteForm::TNoteForm() : TForm(bsDialog)
{
    SetCaption("О программе");
    SetClientSize(249, 223);
    Memo1.Create(*this, {8, 8, 233, 129});
    Memo1.SetReadOnly(true);
    Memo1.SetLines({"Первая строка ", "Вторая строка"});
    Label3.Create(*this, {152, 158, 92, 13});
    Label3.SetAlignment(taRightJustify);
    Label3.SetFontColor(clBlue);
    Label3.SetUnderline(true);
    Label3.SetCursor(crHandPoint);
    Label3.SetCaption("author@example.org");
    Button1.Create(*this, {168, 192, 75, 25});
    Button1.SetCaption("OK");
    Button1.OnClick = [this] { ++OkClicks; };
    OnCloseRequest = [this] { ++CloseRequests; };
}

void Activate(TForm& form)
{
    form.Show();
    SetForegroundWindow(form.Handle());
    SetActiveWindow(form.Handle());
    Application.ProcessMessages();
}

void PressKey(WPARAM key)
{
    // Read once, so the key-up goes to the same window even when the key-down moves the focus.
    HWND focus = GetFocus();
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(focus, WM_KEYDOWN, key, 1 | scan);
    // Bit 0 is the repeat count and the scan code starts at bit 16; bits 30 and 31 mark a key that
    // was down and is now released.
    PostMessageW(focus, WM_KEYUP, key, 1 | scan | (LPARAM{1} << 30) | (LPARAM{1} << 31));
    Application.ProcessMessages();
}

/*
 * Builds the windows the tests drive and puts them in front. The form constructors place controls
 * in 96-dpi units, set their starting state and attach handlers that record or count what
 * happened, so a test sends input and then reads the result. A parent has to be created before its
 * children, and creation order is also tab order.
 */
#include "test_windows.h"

TControlsForm::TControlsForm() : TForm(bsSingle)
{
    SetCaption("Controls");
    SetClientSize(320, 220);

    FirstBar.Create(*this, {10, 10, 200, 16});
    Box.Create(*this, {10, 100, 300, 90}, "Настройки");
    BoxButton1.Create(Box, {200, 20, 80, 25}, "Первая");
    Edit.Create(Box, {10, 22, 180, 21});
    Edit.SetReadOnly(true);
    Edit.SetTabStop(false);
    Edit.SetColor(clMenu);
    Edit.SetText("C:\\Temp\\page.htm");
    BoxButton2.Create(Box, {200, 50, 80, 25}, "Вторая");
    BoxRadio1.Create(Box, {10, 60, 50, 17}, "раз");
    BoxRadio2.Create(Box, {65, 60, 50, 17}, "два");
    BoxRadio3.Create(Box, {120, 60, 50, 17}, "три");
    BoxRadio2.SetChecked(true);
    Button.Create(*this, {230, 195, 80, 22}, "Готово");
    // RadioA, Slider and RadioB stand at 76, 36 and 56 from the top, so sorting these calls by
    // position would change the tab order.
    RadioA.Create(*this, {10, 76, 100, 17}, "Первый");
    Slider.Create(*this, {10, 36, 200, 16});
    RadioB.Create(*this, {10, 56, 100, 17}, "Второй");
    RadioB.SetChecked(true);
    // The right edge, 250 + 8 = 258, stays put as the caption grows; the left edge moves instead.
    Counter.Create(*this, {250, 36, 8, 13}, "0");
    Counter.SetAlignment(taRightJustify);
    Counter.SetBold(true);
    SpeedButton.Create(*this, {10, 195, 17, 17}, "i");
    SpeedButton.SetFontColor(clWhite);

    for (TScrollBar* bar : {&FirstBar, &Slider}) {
        bar->SetMax(SliderMax);
        bar->SetSmallChange(1);
        bar->SetLargeChange(5);
        bar->SetPageSize(0);
    }
    // Attached after the range is set, so the setup above records no positions.
    Slider.OnChange = [this] {
        SliderPositions.push_back(Slider.Position());
        Counter.SetCaption(std::to_string(Slider.Position()));
    };
    BoxButton1.OnClick = [this] { Clicks.push_back("BoxButton1"); };
    BoxButton2.OnClick = [this] { Clicks.push_back("BoxButton2"); };
    Button.OnClick = [this] { Clicks.push_back("Button"); };
    SpeedButton.OnClick = [this] { Clicks.push_back("SpeedButton"); };
}

TDialogForm::TDialogForm() : TForm(bsDialog)
{
    SetCaption("Заметка");
    SetClientSize(200, 180);
    Memo.Create(*this, {8, 8, 184, 100});
    Memo.SetReadOnly(true);
    Memo.SetLines({"Первая строка ", "Вторая строка"});
    Link.Create(*this, {100, 116, 92, 13});
    Link.SetAlignment(taRightJustify);
    Link.SetFontColor(clBlue);
    Link.SetUnderline(true);
    Link.SetCursor(crHandPoint);
    Link.SetCaption("author@example.org");
    OkButton.Create(*this, {117, 148, 75, 25}, "OK");
    OkButton.OnClick = [this] { ++OkClicks; };
    // With a handler that only counts, a close request leaves the form visible.
    OnCloseRequest = [this] { ++CloseRequests; };
}

TCommonControls6::TCommonControls6()
{
    std::string path = VARNELO_COMMON_CONTROLS_MANIFEST;
    // Wine maps drive Z: to the Unix root, so /a/b becomes Z:/a/b.
    if (path.starts_with("/"))
        path = "Z:" + path;
    ACTCTXA context{};
    context.cbSize = sizeof context;
    context.lpSource = path.c_str();
    Context = CreateActCtxA(&context);
    if (Context != INVALID_HANDLE_VALUE && !ActivateActCtx(Context, &Cookie))
        Cookie = 0;
}

TCommonControls6::~TCommonControls6()
{
    // Activation is a per-thread stack: destroy guards on their own thread, in reverse order.
    if (Cookie)
        DeactivateActCtx(0, Cookie);
    if (Context != INVALID_HANDLE_VALUE)
        ReleaseActCtx(Context);
}

TGrowthForm::TGrowthForm() : TForm(bsSingle)
{
    SetCaption("Growth");
    SetClientSize(320, 160);
    EarlierNeighbour.Create(*this, {150, 8, 80, 22}, "Рядом");
    BesideEarlier.Create(*this, {10, 10, 40, 17}, "Переключатель с длинной подписью");
    Alone.Create(*this, {10, 40, 40, 17}, "Переключатель без соседа");
    // Created before its neighbour, so its final width depends on a control that does not exist
    // yet.
    BesideLater.Create(*this, {10, 70, 40, 17}, "Переключатель с длинной подписью");
    LaterNeighbour.Create(*this, {150, 68, 80, 22}, "Рядом");
    Box.Create(*this, {10, 100, 300, 50}, "Группа");
    // BoxFirst has 90 - 10 = 80 units before it meets BoxSecond.
    BoxFirst.Create(Box, {10, 20, 40, 17}, "Первый из двух");
    BoxSecond.Create(Box, {90, 20, 40, 17}, "Второй");
}

void Activate(TForm& form)
{
    form.Show();
    SetForegroundWindow(form.Handle());
    // Windows may refuse the foreground request; this still activates the form within its own
    // thread.
    SetActiveWindow(form.Handle());
    Application.ProcessMessages();
}

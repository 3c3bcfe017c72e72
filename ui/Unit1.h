// The main window: the method, an order slider for each method, the output file,
// the cells' font and alignment, and the Start button that runs the generation.
#pragma once

#include <array>
#include <memory>

#include "core/construction_method.h"
#include "run/generation_run.h"
#include "winlib/dialogs/font_dialog.h"
#include "winlib/dialogs/open_dialog.h"
#include "winlib/window/button.h"
#include "winlib/window/edit.h"
#include "winlib/window/form.h"
#include "winlib/window/group_box.h"
#include "winlib/window/label.h"
#include "winlib/window/radio_button.h"
#include "winlib/window/scroll_bar.h"
#include "winlib/window/speed_button.h"
#include "winlib/window/tooltip.h"

class TForm1 : public TForm {
public:
    TForm1();

    // On the window, in tab order; the labels and the speed button take no focus.
    TLabel Label1;
    TScrollBar ScrollBar1;
    TGroupBox GroupBox1;
    TButton Button3;
    TRadioButton RadioButton4;
    TLabel Label5;
    TScrollBar ScrollBar2;
    TRadioButton RadioButton5;
    TLabel Label6;
    TLabel Label3;
    TSpeedButton SpeedButton1;
    // What SpeedButton1 does, shown while the mouse rests on it.
    TToolTip SpeedButton1Tip;

    // In GroupBox1, in tab order.
    TButton Button1;
    TLabel Label2;
    TEdit Edit2;
    TButton Button2;
    TRadioButton RadioButton1;
    TRadioButton RadioButton2;
    TRadioButton RadioButton3;
    TLabel Label4;

    TOpenDialog OpenDialog1;
    TFontDialog FontDialog1;

    void ScrollBar2Change();
    void ScrollBar1Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void SpeedButton1Click();

    // What a click on Start hands to the generation, from the controls as they are now.
    TGenerationRequest MakeRequest() const;

private:
    void KeepOrderOdd(TConstructionMethod method);
    void CreateControls();
    void SetUpControls();
    void BindEvents();
};

// One row per construction method: its radio button and caption, its order slider
// with the handler of the slider's change, and the label that shows the order. The
// window lays out, sets up and reads the methods' controls from it, and the tests take
// every method's controls from it too.
struct TMethodControls {
    TConstructionMethod Method;
    TRadioButton TForm1::*Choice;
    const char* Caption;
    TScrollBar TForm1::*Order;
    void (TForm1::*OrderChange)();
    TLabel TForm1::*OrderLabel;
};
inline constexpr std::array<TMethodControls, cmCount> MethodControls{{
    {cmIndian, &TForm1::RadioButton5, "Индийский метод", &TForm1::ScrollBar2, &TForm1::ScrollBar2Change,
     &TForm1::Label6},
    {cmBorders, &TForm1::RadioButton4, "Метод последовательных окаймлений Штифеля", &TForm1::ScrollBar1,
     &TForm1::ScrollBar1Change, &TForm1::Label3},
}};
static_assert(OneRowPerMethod(MethodControls),
              "every TConstructionMethod needs its row in MethodControls, in the enumeration's order");

extern std::unique_ptr<TForm1> Form1;

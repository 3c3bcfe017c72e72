// The main window: the method, an order slider for each method, the output file,
// the cells' font and alignment, and the Start button that runs the generation.
#pragma once

#include <memory>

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

extern std::unique_ptr<TForm1> Form1;

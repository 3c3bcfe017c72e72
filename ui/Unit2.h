// The About window: a short description of the program and the maker's links. It
// acts as a modal dialog by disabling the main window while it is shown. Its window
// and controls are made the first time it is shown, so start-up does not wait for them.
#pragma once

#include <memory>

#include "winlib/window/button.h"
#include "winlib/window/form.h"
#include "winlib/window/label.h"
#include "winlib/window/memo.h"

// The About window's caption, which the main window's "?" button is named after.
inline constexpr const char* AboutCaption = "О программе";

class TForm2 : public TForm {
public:
    // Hidden and disabled until the main window's "?" button opens it.
    TForm2();

    // In tab order; of the labels only the two links take the focus.
    TMemo Memo1;
    TButton Button1;
    TLabel Label6;
    TLabel Label3;
    TLabel Label5;

    void Button1Click();
    void Label3Click();
    void Label5Click();

private:
    void CreateContents() override;
};

extern std::unique_ptr<TForm2> Form2;

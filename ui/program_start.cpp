/*
 * Prepares the application object before creating Form1 and then Form2, whose OK handler
 * re-enables Form1.
 */
#include "ui/program_start.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "winlib/window/application.h"

void CreateProgramWindows()
{
    Application.Initialize();
    Application.SetTitle("Varnelo");
    Application.CreateForm(Form1);
    Application.CreateForm(Form2);
}

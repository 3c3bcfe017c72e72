// The program's two windows as tables of what they must be at 96 dpi, and the check
// of the real windows against them at any screen dpi.
#pragma once

#include "tests/ui/control_names.h"
#include "tests/ui/window_check.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

extern const TWindowTable MainWindowTable;
extern const TWindowTable AboutWindowTable;

// Which real window is which row, by the names of control_names.h: the forms' members
// are asked only for their handles.
TWindowsByName ControlsOf(const TForm1& form);
TWindowsByName ControlsOf(const TForm2& form);

// Checks Form1 and Form2, as they are, against their tables at this dpi: one test
// failure per difference, naming the control and what differs.
void ExpectWindowsMatchTheirTables(int dpi);

// The program's two windows as tables of what they must be at 96 dpi, and the check
// of the real windows against them at any screen dpi.
#pragma once

#include "tests/ui/window_check.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

extern const TWindowTable MainWindowTable;
extern const TWindowTable AboutWindowTable;

// Which real window is which row: the forms' members are asked only for their handles.
TWindowsByName WindowsOf(const TForm1& form);
TWindowsByName WindowsOf(const TForm2& form);

// Checks Form1 and Form2, as they are, against their tables at this dpi: one test
// failure per difference, naming the control and what differs.
void ExpectWindowsMatchTheirTables(int dpi);

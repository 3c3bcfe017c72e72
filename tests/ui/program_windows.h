// The program's two windows made as the start-up makes them, a scratch folder for
// the documents, and the means to act on the windows as a user would.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/construction_method.h"
#include "document/cell_style.h"
#include "tests/support/initial_cell_style.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/user_input.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

class ProgramWindows : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path in this test's own folder, in the ANSI code page as the file functions take it.
    std::string PathInFolder(const std::string& name) const { return Scratch.File(name); }
    // Where Start writes: the test's folder instead of the root of drive C.
    void ShowOutputPath(const std::string& path) { Form1->Edit2.SetText(path); }

    const TScratchFolder Scratch;
};

// Runs the messages waiting now, as the message loop would.
void Pump();

// Opens the About window the way the user does, with the main window's "?" button;
// its window and controls exist only from then on.
void OpenAbout();
// The program's forms that have a window now, in this thread, the hidden ones too.
std::vector<HWND> FormWindowsOfThisThread();

// The window that has the keyboard focus.
HWND FocusedWindow();

// The slider notification the scroll bar sends its parent for this code.
void Scroll(const TScrollBar& slider, WORD code);

// Drags the slider's thumb with the mouse through each x of path (client pixels)
// and lets go at the last; gives the thumb positions the bar reported meanwhile.
std::vector<int> DragThumb(const TScrollBar& slider, const std::vector<int>& path);

// Squares row by row: order 3 (both methods agree), order 5 by each method.
extern const std::vector<std::vector<int>> Square3;
extern const std::vector<std::vector<int>> IndianSquare5;
extern const std::vector<std::vector<int>> BorderedSquare5;

// The document of the square given row by row, formatted by the document writer.
std::string ExpectedDocument(TConstructionMethod method, const std::vector<std::vector<int>>& rows,
                             const TCellStyle& style);
// The sixth line of a document, the rule of the table cells.
std::string CellRuleOf(const std::string& document);

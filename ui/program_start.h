// The program's start-up, as the program, its tests and its benchmarks all make it:
// the application object with its title, the main window and the hidden About window.
#pragma once

// The windows exist once it returns; the main window is shown by the message loop.
void CreateProgramWindows();

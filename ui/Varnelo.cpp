// The program's start-up: the application object, the main window, the hidden About
// window and the message loop that runs until the main window is closed.
#include <windows.h>

#include <exception>

#include "ui/program_start.h"
#include "winlib/window/application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    try {
        CreateProgramWindows();
        Application.Run();
    } catch (const std::exception& error) {
        // A window that cannot be made would otherwise end the program without a word.
        Application.ShowException(error);
        return 1;
    }
    return 0;
}

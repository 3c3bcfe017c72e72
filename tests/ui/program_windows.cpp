// The test fixture of the windows, and the user's actions on them.
#include "tests/ui/program_windows.h"

#include <sstream>

#include "core/square_grid.h"
#include "document/square_document.h"
#include "ui/program_start.h"
#include "winlib/window/application.h"

// Rows, columns and both diagonals add up to n(n*n+1)/2: 15 here, 65 for the two squares of order
// 5.
const std::vector<std::vector<int>> Square3 = {{8, 1, 6}, {3, 5, 7}, {4, 9, 2}};
const std::vector<std::vector<int>> IndianSquare5 = {
    {17, 24, 1, 8, 15}, {23, 5, 7, 14, 16}, {4, 6, 13, 20, 22}, {10, 12, 19, 21, 3}, {11, 18, 25, 2, 9}};
// The inner 3 by 3 square adds up to 39 each way, and opposite border cells to 26, such as 24 and
// 2.
const std::vector<std::vector<int>> BorderedSquare5 = {
    {24, 1, 3, 19, 18}, {6, 16, 9, 14, 20}, {5, 11, 13, 15, 21}, {22, 12, 17, 10, 4}, {8, 25, 23, 7, 2}};

void ProgramWindows::SetUp()
{
    CreateProgramWindows();
    Form1->Show();
    Pump();
}

void ProgramWindows::TearDown()
{
    Form2.reset();
    Form1.reset();
    Pump();
}

void Pump()
{
    Application.ProcessMessages();
}

void OpenAbout()
{
    Form1->SpeedButton1.Click();
    Pump();
}

std::vector<HWND> FormWindowsOfThisThread()
{
    std::vector<HWND> forms;
    // Only a lambda without captures converts to the plain callback, so the vector travels through
    // the LPARAM.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            if (TForm::IsForm(window))
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&forms));
    return forms;
}

HWND FocusedWindow()
{
    return GetFocus();
}

void Scroll(const TScrollBar& slider, WORD code)
{
    // A scroll bar names itself to its parent in lParam. The position in the high word stays 0, as
    // it counts only for the thumb codes.
    SendMessageW(GetParent(slider.Handle()), WM_HSCROLL, MAKEWPARAM(code, 0),
                 reinterpret_cast<LPARAM>(slider.Handle()));
    Pump();
}

namespace {

// A hook procedure gets no data of its caller's, so DragThumb leaves the address of its list here
// while it runs; null otherwise.
std::vector<int>* ReportedThumbPositions = nullptr;

LRESULT CALLBACK WatchThumbReports(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && ReportedThumbPositions && sent->message == WM_HSCROLL &&
        (LOWORD(sent->wParam) == SB_THUMBTRACK || LOWORD(sent->wParam) == SB_THUMBPOSITION))
        ReportedThumbPositions->push_back(HIWORD(sent->wParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

std::vector<int> DragThumb(const TScrollBar& slider, const std::vector<int>& path)
{
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    GetScrollBarInfo(slider.Handle(), OBJID_CLIENT, &bar);
    RECT area;
    GetClientRect(slider.Handle(), &area);
    const int y = area.bottom / 2;
    const int thumb = (bar.xyThumbTop + bar.xyThumbBottom) / 2;

    std::vector<int> reported;
    ReportedThumbPositions = &reported;
    // The bar sends its reports straight to the parent, past the message queue, so a hook on sent
    // messages is needed to see them.
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, WatchThumbReports, nullptr, GetCurrentThreadId());
    // The press starts the bar's own tracking loop, which takes the moves and the release from the
    // queue. They are posted before Pump runs; without a waiting release the loop would not end.
    PostMessageW(slider.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(thumb, y));
    for (int x : path)
        PostMessageW(slider.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(slider.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(path.empty() ? thumb : path.back(), y));
    Pump();
    // The hook goes first and the pointer next, before the list it points to leaves with this
    // function.
    UnhookWindowsHookEx(hook);
    ReportedThumbPositions = nullptr;
    return reported;
}

std::string ExpectedDocument(TConstructionMethod method, const std::vector<std::vector<int>>& rows,
                             const TCellStyle& style)
{
    // The grid outlives the call, and only its first n rows and columns are filled anew. It counts
    // from 1, the vectors from 0.
    static TSquareGrid expected;
    const auto n = static_cast<std::uint16_t>(rows.size());
    std::uint32_t sum = 0;
    for (std::uint16_t r = 1; r <= n; ++r) {
        for (std::uint16_t c = 1; c <= n; ++c)
            expected(r, c) = rows[r - 1][c - 1];
    }
    // The first row gives the sum of the whole square: 8 + 1 + 6 = 15 for order 3.
    for (int value : rows[0])
        sum += static_cast<std::uint32_t>(value);
    return FormatSquareDocument(method, n, sum, expected, style);
}

std::string CellRuleOf(const std::string& document)
{
    std::istringstream lines(document);
    std::string line;
    for (int number = 1; number <= 6 && std::getline(lines, line); ++number) {
    }
    // getline takes off the line feed but leaves the carriage return of a CR LF ending.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

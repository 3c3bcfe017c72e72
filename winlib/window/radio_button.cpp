// Radio buttons are plain (not automatic) buttons: the system would group them by the
// WS_GROUP marks in tab order, which a scroll bar between two of them breaks.
#include "winlib/window/radio_button.h"

#include "winlib/window/application.h"
#include "winlib/window/form.h"

#include <algorithm>

#include <commctrl.h>

namespace {

// Every radio button made, in creation order, which is the tab order within a parent.
// The groups are found here rather than by walking the window tree: under Wine each
// step of such a walk is a request to the window server, and start-up alone walked the
// groups a dozen times. Never destroyed, so that forms held in globals can go after it.
std::vector<TRadioButton*>& MadeRadioButtons()
{
    static auto& made = *new std::vector<TRadioButton*>;
    return made;
}

void Forget(std::vector<TRadioButton*>& made, const TRadioButton* button)
{
    made.erase(std::remove(made.begin(), made.end(), button), made.end());
}

RECT PlaceInParent(HWND window)
{
    RECT place{};
    GetWindowRect(window, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// The right edge the window may grow to: its parent's, or the left edge of the nearest
// sibling beside this place.
int RoomToTheRight(HWND window, const RECT& place)
{
    HWND parent = GetParent(window);
    RECT client{};
    GetClientRect(parent, &client);
    int room = client.right;
    for (HWND sibling = GetWindow(window, GW_HWNDFIRST); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        const RECT other = PlaceInParent(sibling);
        if (sibling != window && other.top < place.bottom && other.bottom > place.top && other.left >= place.right)
            room = std::min<int>(room, other.left);
    }
    return room;
}

}  // namespace

TRadioButton::~TRadioButton()
{
    Forget(MadeRadioButtons(), this);
}

void TRadioButton::Create(TControl& parent, const TBounds& bounds, std::string_view caption)
{
    CreateChild(parent, L"BUTTON", BS_RADIOBUTTON | WS_TABSTOP, 0, bounds, caption);
    Parent = &parent;
    std::vector<TRadioButton*>& made = MadeRadioButtons();
    Forget(made, this);  // made again after its window was lost with a half-made form
    made.push_back(this);
    UpdateGroup();
    FitToNeighbours();
}

// Text grows with the font's rounded pixel height, which may be a little more than the
// dpi's own ratio: the check circle and the text beside it can then need more than the
// scaled width. The system's button says what it needs; at 96 dpi nothing grows. The
// size is worked out from the scaled one each time, so that a neighbour placed or moved
// since is never overlapped.
void TRadioButton::FitToNeighbours()
{
    SIZE needed{};
    if (!SendMessageW(Handle(), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&needed)))
        return;
    const TForm& form = Form();
    const TBounds& bounds = Bounds();
    const int left = form.Scale(bounds.Left);
    const int top = form.Scale(bounds.Top);
    const RECT scaled{left, top, left + form.Scale(bounds.Width), top + form.Scale(bounds.Height)};
    const int scaledWidth = scaled.right - scaled.left;
    const int width =
        std::max<int>(scaledWidth, std::min<int>(needed.cx, RoomToTheRight(Handle(), scaled) - scaled.left));
    const int height = std::max<int>(scaled.bottom - scaled.top, needed.cy);
    const RECT place = PlaceInParent(Handle());
    if (place.left == left && place.top == top && place.right - place.left == width &&
        place.bottom - place.top == height)
        return;
    MoveWindow(Handle(), left, top, width, height, TRUE);
}

std::vector<TRadioButton*> TRadioButton::Group() const
{
    std::vector<TRadioButton*> group;
    for (TRadioButton* radio : MadeRadioButtons()) {
        if (radio->Parent == Parent)
            group.push_back(radio);
    }
    return group;
}

void TRadioButton::SetChecked(bool checked)
{
    const bool changed = checked != IsChecked;
    IsChecked = checked;
    SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    if (changed)
        NotifyAccessible(EVENT_OBJECT_STATECHANGE);
    if (checked) {
        for (TRadioButton* other : Group()) {
            if (other != this && other->IsChecked) {
                other->IsChecked = false;
                SendMessageW(other->Handle(), BM_SETCHECK, BST_UNCHECKED, 0);
                other->NotifyAccessible(EVENT_OBJECT_STATECHANGE);
            }
        }
    }
    UpdateGroup();
}

// Tab reaches a group at its checked button, or at its first while none is checked.
void TRadioButton::UpdateGroup()
{
    const std::vector<TRadioButton*> group = Group();
    const bool anyChecked = std::any_of(group.begin(), group.end(), [](auto* radio) { return radio->IsChecked; });
    for (TRadioButton* radio : group)
        radio->SetTabStop(radio->IsChecked || (!anyChecked && radio == group.front()));
}

void TRadioButton::CheckByUser()
{
    if (IsChecked)
        return;
    SetChecked(true);
    if (OnClick)
        Application.HandleEvent(OnClick);
}

void TRadioButton::DoDefaultAction()
{
    if (Enabled())
        CheckByUser();
}

void TRadioButton::Command(WORD code)
{
    if (code == BN_CLICKED && Enabled())
        CheckByUser();
}

HBRUSH TRadioButton::ControlColor(HDC dc)
{
    return ColorReply(dc, Form().FontColor(), Form().Color(), lbTransparent);
}

LRESULT TRadioButton::ControlMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE)
        return DefaultMessage(message, wParam, lParam) | DLGC_WANTARROWS;
    if (message == WM_KEYDOWN) {
        int step = 0;
        if (wParam == VK_LEFT || wParam == VK_UP)
            step = -1;
        else if (wParam == VK_RIGHT || wParam == VK_DOWN)
            step = 1;
        if (step != 0) {
            const std::vector<TRadioButton*> group = Group();
            const auto count = static_cast<int>(group.size());
            const auto self = static_cast<int>(std::find(group.begin(), group.end(), this) - group.begin());
            for (int distance = 1; distance < count; ++distance) {
                TRadioButton* next = group[static_cast<std::size_t>(((self + step * distance) % count + count) % count)];
                if (next->Enabled() && IsWindowVisible(next->Handle())) {
                    next->SetFocus();
                    next->CheckByUser();
                    break;
                }
            }
            return 0;
        }
    }
    return DefaultMessage(message, wParam, lParam);
}

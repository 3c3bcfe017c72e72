// The open-file dialog: the A dialog carries the path, a hook puts the program's
// Windows-1251 title and filter names on screen through the W functions, so they
// read correctly whatever the system's ANSI code page.
#include "winlib/dialogs/open_dialog.h"

#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>
#include <vector>

#include "platform/code_page.h"
#include "winlib/window/application.h"
#include "winlib/window/system_library.h"

std::string FilterForDialog(const std::string& filter)
{
    if (filter.empty())
        return {};
    std::string list = filter;
    std::replace(list.begin(), list.end(), '|', '\0');
    list.append(2, '\0');
    return list;
}

std::string WithDefaultExtension(const std::string& path, const std::string& extension)
{
    if (extension.empty())
        return path;
    const std::size_t separator = path.find_last_of("\\/");
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    if (path.find('.', nameStart) != std::string::npos)
        return path;
    return path + "." + extension;
}

namespace {

BOOL WINAPI GetOpenFileNameOnFirstUse(LPOPENFILENAMEA request)
{
    GetOpenFileNameFunction = SystemFunction<TGetOpenFileNameFunction>(L"comdlg32.dll", "GetOpenFileNameA");
    return GetOpenFileNameFunction(request);
}

// The descriptions of "description|patterns|..." in order.
std::vector<std::string> FilterDescriptions(const std::string& filter)
{
    std::vector<std::string> descriptions;
    std::size_t start = 0;
    for (bool isDescription = true; start <= filter.size(); isDescription = !isDescription) {
        std::size_t end = filter.find('|', start);
        if (end == std::string::npos)
            end = filter.size();
        if (isDescription)
            descriptions.push_back(filter.substr(start, end - start));
        start = end + 1;
    }
    return descriptions;
}

// Replaces each file type entry's text, keeping the dialog's own data and selection.
void ShowFilterDescriptions(HWND typeCombo, const std::vector<std::string>& descriptions)
{
    const auto count = static_cast<std::size_t>(SendMessageW(typeCombo, CB_GETCOUNT, 0, 0));
    if (count != descriptions.size())
        return;
    const LRESULT selected = SendMessageW(typeCombo, CB_GETCURSEL, 0, 0);
    for (std::size_t index = 0; index < count; ++index) {
        const auto position = static_cast<WPARAM>(index);
        const LRESULT data = SendMessageW(typeCombo, CB_GETITEMDATA, position, 0);
        const std::wstring text = WideFromProgramText(descriptions[index]);
        SendMessageW(typeCombo, CB_DELETESTRING, position, 0);
        SendMessageW(typeCombo, CB_INSERTSTRING, position, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessageW(typeCombo, CB_SETITEMDATA, position, data);
    }
    SendMessageW(typeCombo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

const wchar_t* const DialogProcedureProperty = L"VarneloOpenDialogProcedure";

// The dialog's caption text, kept in UTF-16: through the A procedure every read and
// write of it would pass the ANSI code page, and the caption is drawn from such a read.
LRESULT CALLBACK UnicodeCaptionProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    const auto original = reinterpret_cast<WNDPROC>(GetPropW(dialog, DialogProcedureProperty));
    switch (message) {
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return DefWindowProcW(dialog, message, wParam, lParam);
    case WM_NCDESTROY:
        SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropW(dialog, DialogProcedureProperty);
        break;
    }
    return CallWindowProcW(original, dialog, message, wParam, lParam);
}

void ShowTitle(HWND dialog, const std::string& title)
{
    const auto original = GetWindowLongPtrW(dialog, GWLP_WNDPROC);
    if (!SetPropW(dialog, DialogProcedureProperty, reinterpret_cast<HANDLE>(original)))
        return;  // the ANSI title stays; it is only a caption
    SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(UnicodeCaptionProcedure));
    SetWindowTextW(dialog, WideFromProgramText(title).c_str());
}

void ShowProgramTexts(HWND dialog, const TOpenDialog& texts)
{
    if (!texts.Title.empty())
        ShowTitle(dialog, texts.Title);
    if (HWND typeCombo = GetDlgItem(dialog, cmb1); typeCombo && !texts.Filter.empty())
        ShowFilterDescriptions(typeCombo, FilterDescriptions(texts.Filter));
}

// The hook's window is an empty child of the dialog; the dialog is its parent. The
// hook is called from inside the dialog library, which no C++ exception may cross:
// a failure to convert the texts ends in the error box and the dialog goes on.
UINT_PTR CALLBACK OpenDialogHook(HWND child, UINT message, WPARAM, LPARAM lParam) noexcept
{
    if (message == WM_INITDIALOG) {
        const auto* request = reinterpret_cast<const OPENFILENAMEA*>(lParam);
        SetWindowLongPtrW(child, GWLP_USERDATA, request->lCustData);
    } else if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE) {
        const auto* texts = reinterpret_cast<const TOpenDialog*>(GetWindowLongPtrW(child, GWLP_USERDATA));
        if (texts) {
            try {
                ShowProgramTexts(GetParent(child), *texts);
            } catch (const std::exception& error) {
                Application.ShowException(error);
            }
        }
    }
    return 0;
}

}  // namespace

TGetOpenFileNameFunction GetOpenFileNameFunction = GetOpenFileNameOnFirstUse;

bool TOpenDialog::Execute(HWND owner)
{
    const std::string filterList = FilterForDialog(Filter);
    // Room for a full path in the ANSI code page, or for the last name if a default
    // extension made it longer. A path holds up to MAX_PATH UTF-16 units, and in UTF-8
    // each takes up to three bytes (a pair of them four).
    std::vector<char> name(std::max<std::size_t>(3 * MAX_PATH, FileName.size() + 1), '\0');
    std::copy(FileName.begin(), FileName.end(), name.begin());

    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filterList.empty() ? nullptr : filterList.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = name.data();
    request.nMaxFile = static_cast<DWORD>(name.size());
    request.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
    request.lpstrDefExt = DefaultExt.empty() ? nullptr : DefaultExt.c_str();
    request.Flags = OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER | OFN_ENABLEHOOK;
    request.lpfnHook = OpenDialogHook;
    request.lCustData = reinterpret_cast<LPARAM>(this);

    if (GetOpenFileNameFunction(&request)) {
        // Some open dialogs add the default extension themselves and some never do.
        FileName = WithDefaultExtension(name.data(), DefaultExt);
        return true;
    }
    if (const DWORD code = LastCommonDialogError(); code != 0)
        throw ECommonDialogError("выбора файла", code);
    return false;
}

// Messages for failed common dialogs, in the program's language (Windows-1251).
#include "winlib/dialogs/common_dialog_error.h"

#include <commdlg.h>
#include <cderr.h>

#include <cstdio>

#include "winlib/window/system_library.h"

// Both Execute methods call this straight after their dialog function returns false: zero makes
// them return false as a cancel, any other value is thrown as ECommonDialogError.
DWORD LastCommonDialogError()
{
    static const auto extendedError = SystemFunction<DWORD(WINAPI*)()>(L"comdlg32.dll", "CommDlgExtendedError");
    return extendedError();
}

// Codes outside this list still get a text, and Message adds the number, so an unlisted failure
// can be told apart by its code.
std::string CommonDialogErrorText(DWORD code)
{
    switch (code) {
    case CDERR_STRUCTSIZE: return "неверный размер структуры запроса";
    case CDERR_INITIALIZATION: return "окно не удалось подготовить, вероятно, не хватает памяти";
    case CDERR_NOTEMPLATE: return "нет шаблона окна";
    case CDERR_NOHINSTANCE: return "не указан модуль шаблона";
    case CDERR_LOADSTRFAILURE: return "не удалось загрузить строку";
    case CDERR_FINDRESFAILURE: return "не найден ресурс";
    case CDERR_LOADRESFAILURE: return "не удалось загрузить ресурс";
    case CDERR_LOCKRESFAILURE: return "не удалось закрепить ресурс";
    case CDERR_MEMALLOCFAILURE: return "не хватает памяти";
    case CDERR_MEMLOCKFAILURE: return "не удалось закрепить память";
    case CDERR_NOHOOK: return "нет процедуры перехвата";
    case CDERR_REGISTERMSGFAIL: return "не удалось зарегистрировать сообщение окна";
    case CFERR_NOFONTS: return "не установлено ни одного шрифта";
    case CFERR_MAXLESSTHANMIN: return "наибольший размер меньше наименьшего";
    case FNERR_SUBCLASSFAILURE: return "не удалось подключиться к списку файлов";
    case FNERR_INVALIDFILENAME: return "недопустимое имя файла";
    // Reported when the chosen path does not fit the buffer the caller supplied;
    // TOpenDialog::Execute sizes that buffer through nMaxFile.
    case FNERR_BUFFERTOOSMALL: return "слишком длинное имя файла";
    default: return "неизвестная ошибка";
    }
}

namespace {

// The name follows "окна", so it must be in the genitive. With "выбора шрифта" and CFERR_NOFONTS
// the result is "Ошибка окна выбора шрифта: не установлено ни одного шрифта (код 0x2001)".
std::string Message(const std::string& dialogName, DWORD code)
{
    char number[16];
    std::snprintf(number, sizeof number, "0x%04lX", static_cast<unsigned long>(code));
    return "Ошибка окна " + dialogName + ": " + CommonDialogErrorText(code) + " (код " + number + ")";
}

}  // namespace

// Code keeps the number beside the finished text, so a handler can branch on ErrorCode() without
// parsing what().
ECommonDialogError::ECommonDialogError(const std::string& dialogName, DWORD code)
    : std::runtime_error(Message(dialogName, code)), Code(code)
{
}

// The address handlers under HKEY_LOCAL_MACHINE\Software\Classes, replaced and put back.
#include "tests/support/recorded_shell.h"

#include <iterator>
#include <sstream>

namespace {

constexpr const wchar_t* Schemes[] = {L"mailto", L"http"};

// Writes the command as the default value of the key under HKEY_LOCAL_MACHINE.
bool SetCommand(const std::wstring& key, const std::wstring& command)
{
    // The byte count takes in the terminating null, as REG_SZ data must: a command of 10
    // characters is stored as 22 bytes. Keys missing along the path are created by the call.
    return RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), nullptr, REG_SZ, command.c_str(),
                           static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

}  // namespace

TRecordedShell::TRecordedShell(const std::wstring& recorder)
{
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    Record = std::wstring(folder) + L"varnelo-addresses-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    // A record left under the same process id would otherwise have its lines returned by Addresses
    // as if they were new.
    DeleteFileW(Record.c_str());
    // Both paths and the address are quoted so that a space cannot split an argument; the shell
    // puts the address in place of %1.
    const std::wstring command = L"\"" + recorder + L"\" \"" + Record + L"\" \"%1\"";
    for (const wchar_t* scheme : Schemes) {
        THandler handler{std::wstring(L"Software\\Classes\\") + scheme + L"\\shell\\open\\command", {}};
        wchar_t old[1024] = {};
        DWORD size = sizeof old;
        if (RegGetValueW(HKEY_LOCAL_MACHINE, handler.Key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, old, &size) ==
            ERROR_SUCCESS)
            handler.Old = old;
        // Only a handler that was really written is listed, so the destructor touches nothing else
        // and Ready sees a partial replacement: one of the two schemes refused leaves a count of 1
        // and gives false.
        if (SetCommand(handler.Key, command))
            Replaced.push_back(handler);
    }
}

TRecordedShell::~TRecordedShell()
{
    for (const THandler& handler : Replaced) {
        if (handler.Old)
            SetCommand(handler.Key, *handler.Old);
        else
            RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, handler.Key.c_str(), nullptr);
    }
    DeleteFileW(Record.c_str());
}

bool TRecordedShell::Ready() const
{
    return Replaced.size() == std::size(Schemes);
}

std::vector<std::string> TRecordedShell::Addresses() const
{
    std::vector<std::string> lines;
    HANDLE file = CreateFileW(Record.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Until the recorder has written its first address there may be no file, which counts as no
    // addresses.
    if (file == INVALID_HANDLE_VALUE)
        return lines;
    std::string text(4096, '\0');
    DWORD read = 0;
    ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
    CloseHandle(file);
    // Cuts off the unused zero bytes, which would otherwise come out as a last line; a failed read
    // leaves nothing.
    text.resize(read);
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

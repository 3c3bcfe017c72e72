// The shell's handlers of mailto: and http: addresses replaced for a while by a recorder.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// For the time of a test, the handler of mailto: and http: addresses is the recorder, a
// program run as `recorder RECORD ADDRESS` that writes each address it is given to the
// record, a file of the test's own, so no browser or mail program is started. The
// system's handlers are put back afterwards.
class TRecordedShell {
public:
    explicit TRecordedShell(const std::wstring& recorder);
    ~TRecordedShell();
    TRecordedShell(const TRecordedShell&) = delete;
    TRecordedShell& operator=(const TRecordedShell&) = delete;

    bool Ready() const;
    // The addresses the shell handed on so far, in order.
    std::vector<std::string> Addresses() const;

private:
    struct THandler {
        std::wstring Key;
        std::optional<std::wstring> Old;
    };

    std::wstring Record;
    std::vector<THandler> Replaced;
};

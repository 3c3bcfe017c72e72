// Keeps Wine's desktop (explorer /desktop) alive for a whole test run, so that each
// windowed test process finds it running instead of starting and ending its own.
//
//   desktop_keeper          hold the desktop until told to stop, at most an hour
//   desktop_keeper --ready  wait until a keeper holds it (exit code 1 after 30 s)
//   desktop_keeper --stop   tell the running keeper, if any, to end

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr const wchar_t* StopEventName = L"Local\\VarneloDesktopKeeper";

// A forgotten keeper must not outlive a test run for good.
constexpr DWORD MaxLifetimeMs = 60 * 60 * 1000;
constexpr DWORD ReadyTimeoutMs = 30 * 1000;

class EventHandle {
 public:
  explicit EventHandle(HANDLE handle) : handle_(handle) {}
  EventHandle(const EventHandle&) = delete;
  EventHandle& operator=(const EventHandle&) = delete;
  ~EventHandle() {
    if (handle_ != nullptr) CloseHandle(handle_);
  }
  HANDLE get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  HANDLE handle_;
};

int Hold() {
  EventHandle stop(CreateEventW(nullptr, TRUE, FALSE, StopEventName));
  if (!stop) {
    std::fprintf(stderr, "desktop_keeper: CreateEvent failed with %lu\n", GetLastError());
    return 1;
  }
  if (GetLastError() == ERROR_ALREADY_EXISTS) return 0;  // another keeper holds it
  GetDesktopWindow();
  WaitForSingleObject(stop.get(), MaxLifetimeMs);
  return 0;
}

int WaitUntilHeld() {
  const ULONGLONG deadline = GetTickCount64() + ReadyTimeoutMs;
  while (GetTickCount64() < deadline) {
    EventHandle stop(OpenEventW(SYNCHRONIZE, FALSE, StopEventName));
    if (stop) return 0;
    Sleep(20);
  }
  std::fprintf(stderr, "desktop_keeper: no keeper came up within %lu ms\n", ReadyTimeoutMs);
  return 1;
}

int Stop() {
  EventHandle stop(OpenEventW(EVENT_MODIFY_STATE, FALSE, StopEventName));
  if (stop && !SetEvent(stop.get())) {
    std::fprintf(stderr, "desktop_keeper: SetEvent failed with %lu\n", GetLastError());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return Hold();
  if (argc == 2 && std::strcmp(argv[1], "--ready") == 0) return WaitUntilHeld();
  if (argc == 2 && std::strcmp(argv[1], "--stop") == 0) return Stop();
  std::fprintf(stderr, "usage: desktop_keeper [--ready | --stop]\n");
  return 2;
}

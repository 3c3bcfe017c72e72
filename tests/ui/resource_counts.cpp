// Counting the process's handles two ways: the system's own counters, which Wine
// leaves at zero, and the system-wide handle list, which Wine fills in.
#include "tests/ui/resource_counts.h"

#include <windows.h>
#include <winternl.h>

#include <vector>

namespace {

// Takes one snapshot of what the process holds: kernel handles, GDI and user objects, and this
// thread's windows. The last three come from direct calls, while the handles need the second way
// when the first reports zero. Two snapshots can be compared to see growth.
constexpr auto SystemHandleInformationClass = static_cast<SYSTEM_INFORMATION_CLASS>(16);
constexpr NTSTATUS StatusInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004L);

struct TSystemHandleEntry {
    ULONG OwnerProcessId;
    BYTE ObjectType;
    BYTE Flags;
    USHORT Value;
    PVOID Object;
    ACCESS_MASK Access;
};

// Entries is declared with one element but runs on for Count of them in the buffer.
struct TSystemHandleList {
    ULONG Count;
    TSystemHandleEntry Entries[1];
};

std::uint32_t HandlesOfThisProcess()
{
    DWORD reported = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &reported) && reported != 0)
        return reported;
    std::vector<char> buffer(1 << 20);
    ULONG needed = 0;
    NTSTATUS status;
    // The list covers the whole system and its size is not known beforehand, so the buffer doubles
    // from 1 MiB until it fits. Any other error gives a count of 0.
    while ((status = NtQuerySystemInformation(SystemHandleInformationClass, buffer.data(),
                                              static_cast<ULONG>(buffer.size()), &needed)) ==
           StatusInfoLengthMismatch)
        buffer.resize(buffer.size() * 2);
    if (status != 0)
        return 0;
    const auto* list = reinterpret_cast<const TSystemHandleList*>(buffer.data());
    std::uint32_t count = 0;
    for (ULONG index = 0; index < list->Count; ++index)
        if (list->Entries[index].OwnerProcessId == GetCurrentProcessId())
            ++count;
    return count;
}

BOOL CALLBACK CountChild(HWND, LPARAM count)
{
    ++*reinterpret_cast<std::uint32_t*>(count);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM count)
{
    ++*reinterpret_cast<std::uint32_t*>(count);
    // EnumChildWindows goes down through all the levels by itself, so CountChild must not
    // enumerate again or windows would count twice.
    EnumChildWindows(window, CountChild, count);
    return TRUE;
}

}  // namespace

TResourceCounts CountResources()
{
    std::uint32_t windows = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountTopLevel, reinterpret_cast<LPARAM>(&windows));
    return {HandlesOfThisProcess(), GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
            GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), windows};
}

// Counting what the process holds. Wine leaves the system's own counters at zero: there
// handles and GDI objects are counted in the tables behind them, and USER objects not at all.
#include "tests/support/resource_counts.h"

#include <windows.h>
#include <winternl.h>

#include <cstddef>
#include <vector>

namespace {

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

// One entry of the GDI handle table the process environment block points to. Wine
// keeps one such table a process (Windows one a session, with a count of its own).
struct TGdiHandleEntry {
    std::uint64_t Object;
    std::uint32_t Owner;
    std::uint16_t Unique;
    std::uint8_t Type;  // 0 for a free entry
    std::uint8_t Flags;
    std::uint64_t UserData;
};
static_assert(sizeof(TGdiHandleEntry) == 24);
constexpr std::size_t GdiHandleTableOffset = 0xF8;  // in the 64-bit process environment block
constexpr std::size_t GdiHandleTableSize = 0x10000;

bool UnderWine()
{
    static const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

std::optional<std::uint32_t> GdiObjectsOfThisProcess()
{
    if (!UnderWine())
        return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    PROCESS_BASIC_INFORMATION process{};
    if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &process, sizeof process, nullptr) != 0)
        return std::nullopt;
    const auto* environment = reinterpret_cast<const BYTE*>(process.PebBaseAddress);
    const auto* table = *reinterpret_cast<const TGdiHandleEntry* const*>(environment + GdiHandleTableOffset);
    if (!table)
        return std::nullopt;
    std::uint32_t count = 0;
    for (std::size_t index = 0; index < GdiHandleTableSize; ++index) {
        if (table[index].Type != 0)
            ++count;
    }
    return count;
}

std::optional<std::uint32_t> UserObjectsOfThisProcess()
{
    if (UnderWine())
        return std::nullopt;
    return GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
}

BOOL CALLBACK CountChild(HWND, LPARAM count)
{
    ++*reinterpret_cast<std::uint32_t*>(count);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM count)
{
    ++*reinterpret_cast<std::uint32_t*>(count);
    EnumChildWindows(window, CountChild, count);
    return TRUE;
}

}  // namespace

TResourceCounts CountResources()
{
    std::uint32_t windows = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountTopLevel, reinterpret_cast<LPARAM>(&windows));
    return {HandlesOfThisProcess(), GdiObjectsOfThisProcess(), UserObjectsOfThisProcess(), windows};
}

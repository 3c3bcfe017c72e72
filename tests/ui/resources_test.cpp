// The program's resources, linked into this test as into the program: the manifest's
// Common Controls 6, dpi awareness and code page, the icon's sizes and the version
// information.
#include "tests/ui/icon_images.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "version.h"

namespace {

std::wstring ModulePath(HMODULE module)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    return path;
}

// The string of the version block for Russian, Windows-1251.
std::wstring VersionString(const wchar_t* name)
{
    const std::wstring program = ModulePath(nullptr);
    DWORD ignored = 0;
    std::vector<BYTE> block(GetFileVersionInfoSizeW(program.c_str(), &ignored));
    if (block.empty() || !GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(block.size()), block.data()))
        return {};
    void* value = nullptr;
    UINT length = 0;
    const std::wstring key = std::wstring(L"\\StringFileInfo\\041904E3\\") + name;
    if (!VerQueryValueW(block.data(), key.c_str(), &value, &length))
        return {};
    return static_cast<const wchar_t*>(value);
}

// This program's manifest, as the system reads it at the start; empty if there is none.
std::string Manifest()
{
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(1), RT_MANIFEST);
    if (!found)
        return {};
    return {static_cast<const char*>(LockResource(LoadResource(nullptr, found))), SizeofResource(nullptr, found)};
}

}  // namespace

TEST(ProgramResources, TheManifestBringsCommonControls6)
{
    // The process's own manifest decides which comctl32 a plain load gets.
    const std::wstring comctl = ModulePath(LoadLibraryW(L"comctl32.dll"));
    EXPECT_NE(comctl.find(L"6.0"), std::wstring::npos) << "loaded from " << std::string(comctl.begin(), comctl.end());
}

// Per-monitor v2 where the system knows it, per-monitor v1 where it knows only that
// (both from the 2016 element), per-monitor on Windows 8.1 and system awareness before
// (both from "true/pm" in the 2005 element, which newer systems ignore).
TEST(ProgramResources, TheManifestDeclaresPerMonitorDpiAwarenessWithFallbacks)
{
    const std::string manifest = Manifest();
    ASSERT_FALSE(manifest.empty()) << "no manifest";
    EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm"
                            "</dpiAware>"),
              std::string::npos);
    EXPECT_NE(manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                            "PerMonitorV2, PerMonitor</dpiAwareness>"),
              std::string::npos);
    // What the system made of it.
    using TGetThreadContext = DPI_AWARENESS_CONTEXT(WINAPI*)();
    using TAwareness = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const auto threadContext = reinterpret_cast<TGetThreadContext>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
    const auto awareness = reinterpret_cast<TAwareness>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
    ASSERT_TRUE(threadContext && awareness);
    EXPECT_EQ(awareness(threadContext()), DPI_AWARENESS_PER_MONITOR_AWARE);
}

// UTF-8 for the ANSI functions, so that a path and a face name may hold any letters,
// where the system grants it (Windows 10 1903 and later, and Wine).
TEST(ProgramResources, TheManifestAsksForUtf8)
{
    const std::string manifest = Manifest();
    ASSERT_FALSE(manifest.empty()) << "no manifest";
    EXPECT_NE(manifest.find("<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">"
                            "UTF-8</activeCodePage>"),
              std::string::npos);
    EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8)) << "what the system made of it";
}

// One image for each size Windows asks for: the title bar's small icon and the
// taskbar's large one at 96, 120, 144 and 192 dpi (16 and 32 px scaled), and Explorer's
// largest view; each a grid of equal cells and whole-pixel lines, not another scaled.
TEST(ProgramResources, TheIconHasACrispImageForEverySize)
{
    const std::vector<TIconImage> images = IconGroupImages(1);
    std::vector<int> sizes;
    for (const TIconImage& image : images)
        sizes.push_back(image.Size);
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 256})) << "the sizes of the icon's images";
    for (const TIconImage& image : images) {
        for (const std::string& fault : GridFaults(image))
            ADD_FAILURE() << fault;
    }
}

TEST(ProgramResources, TheVersionIsTheProjects)
{
    EXPECT_EQ(VersionString(L"ProductName"), L"Varnelo");
    const std::string version = VARNELO_VERSION_TEXT;
    EXPECT_EQ(VersionString(L"ProductVersion"), std::wstring(version.begin(), version.end()));
    EXPECT_EQ(VersionString(L"FileDescription"), L"Varnelo: магические квадраты нечетного порядка");
    EXPECT_EQ(VersionString(L"CompanyName"), L"the Varnelo authors");
    EXPECT_EQ(VersionString(L"LegalCopyright"), L"© the Varnelo authors, MIT License");
}

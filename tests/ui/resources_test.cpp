// The program's resources, linked into this test as into the program: the manifest's
// Common Controls 6, dpi awareness and code page, the icon's sizes and the version
// information.
#include <windows.h>

#include <gtest/gtest.h>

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

TEST(ProgramResources, TheIconHasEverySize)
{
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(1), RT_GROUP_ICON);
    ASSERT_NE(found, nullptr);
    auto* directory = static_cast<BYTE*>(LockResource(LoadResource(nullptr, found)));
    for (int size : {16, 32, 48, 256}) {
        SCOPED_TRACE(size);
        const int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
        HRSRC image = FindResourceA(nullptr, MAKEINTRESOURCEA(id), RT_ICON);
        ASSERT_NE(image, nullptr);
        HICON icon = CreateIconFromResourceEx(static_cast<BYTE*>(LockResource(LoadResource(nullptr, image))),
                                              SizeofResource(nullptr, image), TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        GetIconInfo(icon, &info);
        BITMAP bitmap{};
        GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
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

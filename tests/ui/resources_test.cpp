// The program's resources, linked into this test as into the program: the manifest's
// Common Controls 6 and dpi awareness, the icon's sizes and the version information.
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

}  // namespace

TEST(ProgramResources, TheManifestBringsCommonControls6)
{
    // The process's own manifest decides which comctl32 a plain load gets.
    const std::wstring comctl = ModulePath(LoadLibraryW(L"comctl32.dll"));
    EXPECT_NE(comctl.find(L"6.0"), std::wstring::npos) << "loaded from " << std::string(comctl.begin(), comctl.end());
}

// Wine treats every program as dpi-aware, so only the manifest itself can show it.
// The windows are laid out once, at the system dpi: system awareness lets Windows
// stretch them on a monitor of another dpi, where per-monitor awareness would leave
// them at the wrong size.
TEST(ProgramResources, TheManifestDeclaresSystemDpiAwareness)
{
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(1), RT_MANIFEST);
    ASSERT_NE(found, nullptr);
    const std::string manifest(static_cast<const char*>(LockResource(LoadResource(nullptr, found))),
                               SizeofResource(nullptr, found));
    EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos);
    EXPECT_EQ(manifest.find("dpiAwareness"), std::string::npos);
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

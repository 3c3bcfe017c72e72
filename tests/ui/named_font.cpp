// A TrueType font renamed: its bytes as GDI holds them, with a new naming table put after
// its other tables and the table directory pointed at it.
#include "tests/ui/named_font.h"

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/code_page.h"

namespace {

// Makes a font with a chosen family name out of an installed one. The bytes GDI gives for the
// source face get a new naming table, go into a .ttf file in the given folder and are registered
// for this process, and the system's font list is then asked for the new name. Each step hands on
// an empty vector when it fails, and the constructor turns that or a later failure into Problem
// instead of throwing. Path is set only once there were bytes to write, and the destructor goes by
// it.
constexpr wchar_t SourceFace[] = L"DejaVu Sans";

// Asking with table 0 and offset 0 gives the whole font file instead of one table. The first call,
// without a buffer, only tells the size. GDI_ERROR or a short read both end in an empty vector.
std::vector<char> FontFileOf(const wchar_t* face)
{
    LOGFONTW description{};
    description.lfHeight = -12;
    wcscpy_s(description.lfFaceName, face);
    HFONT font = CreateFontIndirectW(&description);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    std::vector<char> bytes;
    const DWORD size = GetFontData(dc, 0, 0, nullptr, 0);
    if (size != GDI_ERROR) {
        bytes.resize(size);
        if (GetFontData(dc, 0, 0, bytes.data(), size) != size)
            bytes.clear();
    }
    // The font is taken out of the DC before it is deleted, since GDI does not free an object that
    // is still selected.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(font);
    return bytes;
}

// Font files store numbers with the highest byte first: 0x409 in 2 bytes is written as 04 09. The
// bytes must exist already; nothing is appended.
void PutBigEndian(std::vector<char>& bytes, std::size_t at, std::uint32_t value, int size)
{
    for (int index = 0; index < size; ++index)
        bytes[at + static_cast<std::size_t>(index)] = static_cast<char>(value >> (8 * (size - 1 - index)));
}

std::uint32_t BigEndian(const std::vector<char>& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    // Without the cast to unsigned char, a byte of 0x80 or more would be sign-extended and set all
    // the bits above it.
    for (int index = 0; index < size; ++index)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(index)]);
    return value;
}

// A naming table of Windows' Unicode names in US English: family, style, full name and
// PostScript name, in the order of their ids.
std::vector<char> NamingTable(const std::wstring& family)
{
    const struct {
        std::uint32_t Id;
        std::wstring Text;
    } names[] = {{1, family}, {2, L"Regular"}, {4, family}, {6, L"VarneloTestFace"}};
    // The 6-byte header and four records of 12 bytes put the strings at 54. The vector starts
    // zeroed, which leaves the format field at 0.
    const std::size_t stringsAt = 6 + 12 * std::size(names);
    std::vector<char> table(stringsAt);
    PutBigEndian(table, 2, static_cast<std::uint32_t>(std::size(names)), 2);
    PutBigEndian(table, 4, static_cast<std::uint32_t>(stringsAt), 2);
    std::size_t record = 6;
    for (const auto& name : names) {
        PutBigEndian(table, record, 3, 2);      // Windows
        PutBigEndian(table, record + 2, 1, 2);  // Unicode
        PutBigEndian(table, record + 4, 0x409, 2);
        PutBigEndian(table, record + 6, name.Id, 2);
        PutBigEndian(table, record + 8, static_cast<std::uint32_t>(2 * name.Text.size()), 2);
        // The offset counts from the start of the strings and must be taken before the text is
        // appended. With a family of 4 letters the first record gets offset 0 and length 8,
        // "Regular" gets offset 8 and length 14, and the next one offset 22.
        PutBigEndian(table, record + 10, static_cast<std::uint32_t>(table.size() - stringsAt), 2);
        for (wchar_t unit : name.Text) {
            table.push_back(static_cast<char>(unit >> 8));
            table.push_back(static_cast<char>(unit & 0xFF));
        }
        record += 12;
    }
    return table;
}

bool FaceListed(const std::wstring& family)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // LOGFONTW holds 31 characters and a null; a longer name is cut here instead of ending the
    // program.
    wcsncpy_s(wanted.lfFaceName, LF_FACESIZE, family.c_str(), _TRUNCATE);
    bool found = false;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM result) {
            *reinterpret_cast<bool*>(result) = true;
            // One match answers the question, so 0 stops the enumeration.
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

// The font with its naming table replaced; empty if it has none.
std::vector<char> Renamed(std::vector<char> font, const std::wstring& family)
{
    if (font.size() < 12)
        return {};
    const std::size_t tables = BigEndian(font, 4, 2);
    // Directory entries of 16 bytes follow the 12-byte header: tag, checksum, offset, length. The
    // second bound keeps the reading inside the data when the table count promises more than there
    // is.
    for (std::size_t entry = 12; entry + 16 <= 12 + 16 * tables && entry + 16 <= font.size(); entry += 16) {
        if (std::string(&font[entry], 4) != "name")
            continue;
        // Tables begin on multiples of four, so 1001 bytes grow to 1004 first. Adding at the end
        // leaves the other tables' offsets valid.
        font.resize((font.size() + 3) / 4 * 4);
        const std::vector<char> naming = NamingTable(family);
        PutBigEndian(font, entry + 8, static_cast<std::uint32_t>(font.size()), 4);
        PutBigEndian(font, entry + 12, static_cast<std::uint32_t>(naming.size()), 4);
        font.insert(font.end(), naming.begin(), naming.end());
        font.resize((font.size() + 3) / 4 * 4);
        return font;
    }
    return {};
}

}  // namespace

TNamedFont::TNamedFont(const std::string& folder, const std::wstring& family)
{
    const std::vector<char> font = Renamed(FontFileOf(SourceFace), family);
    if (font.empty()) {
        Problem = "no TrueType font data for the face to copy";
        return;
    }
    // Counts through the whole process, so that several fonts in one folder get files of their
    // own: face1.ttf, face2.ttf.
    static int serial = 0;
    const std::string path = folder + "\\face" + std::to_string(++serial) + ".ttf";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is registered below.
    std::ofstream(path, std::ios::binary).write(font.data(), static_cast<std::streamsize>(font.size()));
    Path = WideFromText(path, AnsiCodePage);
    if (AddFontResourceExW(Path.c_str(), FR_PRIVATE, nullptr) == 0)
        Problem = "the renamed copy " + path + " was not taken as a font";
    else if (!FaceListed(family))
        Problem = "the renamed copy " + path + " is not listed under its new name";
}

TNamedFont::~TNamedFont()
{
    // Removing a font takes the same path and flags as adding it did.
    if (!Path.empty())
        RemoveFontResourceExW(Path.c_str(), FR_PRIVATE, nullptr);
}

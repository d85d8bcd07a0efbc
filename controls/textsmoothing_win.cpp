#include "controls/textsmoothing.h"

#include <QString>

#include <windows.h>

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace controls {

namespace {

// A font's 'gasp' table: ranges of pixel sizes, each up to its largest
// size, with how the font asks to be drawn in them. A font without one is
// smoothed at every size.
struct GaspRange
{
    int largestSize;
    bool grey;
};
using GaspTable = std::vector<GaspRange>;

// The table is the font file's, the same at every size: read once through a
// font of one size.
GaspTable readGaspTable(const QFont &font)
{
    constexpr int greyShades = 0x0002; // GASP_DOGRAY
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT handle = CreateFontW(-font.pixelSize(), 0, 0, 0, font.bold() ? FW_BOLD : FW_NORMAL, FALSE,
                               FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                               reinterpret_cast<const wchar_t *>(font.family().utf16()));
    HGDIOBJ old = SelectObject(dc, handle);
    constexpr DWORD gasp = 'g' | ('a' << 8) | ('s' << 16) | ('p' << 24);
    std::array<unsigned char, 256> table{};
    const DWORD size = GetFontData(dc, gasp, 0, table.data(), DWORD(table.size()));
    SelectObject(dc, old);
    DeleteObject(handle);
    DeleteDC(dc);
    GaspTable ranges;
    if (size == GDI_ERROR || size < 4)
        return ranges;
    const auto word = [&table](DWORD at) { return (table[at] << 8) | table[at + 1]; };
    const auto count = DWORD(word(2));
    for (DWORD i = 0; i < count && 8 + 4 * i <= size; ++i) {
        const DWORD range = 4 + 4 * i;
        ranges.push_back({word(range), (word(range + 2) & greyShades) != 0});
    }
    return ranges;
}

// Whether the font itself asks to be drawn in grey shades at its size. The
// window asks for each of its labels; each face's table is read once.
bool fontAsksForGrey(const QFont &font)
{
    static std::map<std::pair<QString, bool>, GaspTable> tables;
    const std::pair key{font.family(), font.bold()};
    auto known = tables.find(key);
    if (known == tables.end())
        known = tables.emplace(key, readGaspTable(font)).first;
    for (const GaspRange &range : known->second) {
        if (font.pixelSize() <= range.largestSize)
            return range.grey;
    }
    return true;
}

} // namespace

// With smoothing off the system draws sharp edges; with ClearType it
// smooths every size, as Qt does; its standard smoothing asks the font.
QFont::StyleStrategy systemTextSmoothing(const QFont &font)
{
    BOOL smoothing = TRUE;
    SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0);
    if (!smoothing)
        return QFont::NoAntialias;
    UINT type = FE_FONTSMOOTHINGSTANDARD;
    SystemParametersInfoW(SPI_GETFONTSMOOTHINGTYPE, 0, &type, 0);
    if (type == FE_FONTSMOOTHINGCLEARTYPE || fontAsksForGrey(font))
        return QFont::PreferDefault;
    return QFont::NoAntialias;
}

} // namespace controls

#include "controls/textsmoothing.h"

#include <QString>

#include <windows.h>

#include <array>
#include <map>
#include <tuple>

namespace controls {

namespace {

// Whether the font itself asks to be drawn in grey shades at this size: the
// ranges of its 'gasp' table, which the system's standard smoothing obeys.
// A font without one is smoothed at every size.
bool readFontAsksForGrey(const QFont &font)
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
    if (size == GDI_ERROR || size < 4)
        return true;
    const auto word = [&table](DWORD at) { return (table[at] << 8) | table[at + 1]; };
    const auto ranges = DWORD(word(2));
    for (DWORD i = 0; i < ranges && 8 + 4 * i <= size; ++i) {
        const DWORD range = 4 + 4 * i;
        if (font.pixelSize() <= word(range))
            return (word(range + 2) & greyShades) != 0;
    }
    return true;
}

// The font's answer does not change, and the window asks it for each of its
// labels: the font is made and its table read once.
bool fontAsksForGrey(const QFont &font)
{
    static std::map<std::tuple<QString, int, bool>, bool> answers;
    const std::tuple key{font.family(), font.pixelSize(), font.bold()};
    const auto known = answers.find(key);
    if (known != answers.end())
        return known->second;
    return answers[key] = readFontAsksForGrey(font);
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

/*
 * Builds an icon file in memory: a header, a directory of fixed-size entries, then the PNG data in
 * the same order. The pictures are encoded first, because each entry states the length and offset
 * of data written later.
 */
#include "tools/icofile.h"

#include <QBuffer>
#include <QDataStream>

namespace tools {

namespace {

QByteArray pngData(const QImage &picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

// Widths and heights are one byte each; 0 stands for 256.
quint8 sizeByte(int pixels)
{
    return static_cast<quint8>(pixels == 256 ? 0 : pixels);
}

} // namespace

QByteArray icoFile(const std::vector<QImage> &pictures)
{
    std::vector<QByteArray> pngs;
    pngs.reserve(pictures.size());
    for (const QImage &picture : pictures)
        pngs.push_back(pngData(picture));

    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    constexpr quint32 headerSize = 6;
    constexpr quint32 entrySize = 16;
    out << quint16{0} << quint16{1} << static_cast<quint16>(pictures.size());

    // The data starts right after the directory: two pictures give 6 + 16 * 2 = 38, and if the
    // first PNG has 100 bytes, the second starts at 138.
    auto offset = static_cast<quint32>(headerSize + entrySize * pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto length = static_cast<quint32>(pngs[i].size());
        out << sizeByte(pictures[i].width()) << sizeByte(pictures[i].height())
            << quint8{0}  // no palette
            << quint8{0}  // reserved
            << quint16{1} // colour planes
            << quint16{32} << length << offset;
        offset += length;
    }
    // Written raw, since operator<< would put a length before each array and shift the data off
    // its offsets.
    for (const QByteArray &png : pngs)
        out.writeRawData(png.constData(), static_cast<int>(png.size()));
    return file;
}

} // namespace tools

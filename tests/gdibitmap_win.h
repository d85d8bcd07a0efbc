#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include <windows.h>

// A top-down 32-bit bitmap selected into a memory device context, for
// drawing with the system's own GDI and theme calls; QImage reads what
// they drew from its pixels.
class GdiBitmap
{
public:
    GdiBitmap(QSize size, const QColor &background)
        : dc(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = size.width();
        info.bmiHeader.biHeight = -size.height(); // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void *bits = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        oldBitmap = SelectObject(dc, bitmap);
        pixels =
            QImage(static_cast<uchar *>(bits), size.width(), size.height(), QImage::Format_RGB32);
        pixels.fill(background);
        GdiFlush();
    }

    ~GdiBitmap()
    {
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }

    GdiBitmap(const GdiBitmap &) = delete;
    GdiBitmap &operator=(const GdiBitmap &) = delete;

    HDC deviceContext() const { return dc; }

    // What has been drawn so far, as a copy that outlives the bitmap.
    QImage image() const
    {
        GdiFlush();
        return pixels.copy();
    }

private:
    HDC dc;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    QImage pixels;
};

#pragma once

// The same string drawn by GDI's TextOut and by a Qt label, in the same font
// and pixel size, black on white at (2, 2) of a canvas of the same size: the
// two pictures the Windows text tests compare.
#include "gdibitmap_win.h"

#include "controls/fonts.h"

#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <QTest>

#include <windows.h>

namespace textdrawing {

constexpr QSize canvas(640, 40);

inline QImage gdiDrawing(const QString &text, const QString &family, int pixelSize, bool bold)
{
    const GdiBitmap bitmap(canvas, Qt::white);
    HDC dc = bitmap.deviceContext();
    HFONT font =
        CreateFontW(-pixelSize, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH, reinterpret_cast<const wchar_t *>(family.utf16()));
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 2, 2, reinterpret_cast<const wchar_t *>(text.utf16()), int(text.size()));
    QImage drawn = bitmap.image();
    SelectObject(dc, oldFont);
    DeleteObject(font);
    return drawn;
}

inline QImage qtDrawing(const QString &text, const QString &family, int pixelSize, bool bold)
{
    QLabel label(text);
    label.setFont(controls::pixelFont(family, pixelSize, bold));
    label.setTextFormat(Qt::PlainText);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setContentsMargins(2, 2, 0, 0);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
    label.setAutoFillBackground(true);
    label.resize(canvas);
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The strings both tests draw: the height dialog's prompt in the dialog
// font, a heading, and a screen line in bold Courier New.
inline void addSampleRows()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::newRow("prompt") << QStringLiteral("Введите высоту ветки") << controls::tahoma << 11
                            << false;
    QTest::newRow("heading") << QStringLiteral("Время падения яблока") << controls::tahoma << 19
                             << false;
    QTest::newRow("screen line") << QStringLiteral("write('Введите высоту ветки: ');")
                                 << controls::courierNew << 27 << true;
}

} // namespace textdrawing

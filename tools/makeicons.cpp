// Writes the program's icon as PNG files for the desktop's icon theme:
//   makeicons OUTPUT_DIR SIZE...
// makes OUTPUT_DIR/<SIZE>x<SIZE>/apps/applefall.png for each SIZE. The sizes
// must be those of tools::applicationIconSizes, so that the build's list of
// files and the program's icon cannot drift apart.
//   makeicons --pixels OUTPUT_DIR
// writes the window's icon sizes (ui::windowIconSizes) as bare premultiplied
// ARGB32 pixels, OUTPUT_DIR/<SIZE>.argb32, for the program's resources: read
// at start-up with no image decoder.

#include "tools/appicon.h"
#include "ui/windowicon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int writePixels(const QDir &output)
{
    if (!output.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "makeicons: cannot make %s\n", qPrintable(output.path()));
        return 1;
    }
    for (const int size : ui::windowIconSizes) {
        const QImage image = tools::applicationIconImage(size);
        QFile file(output.filePath(QStringLiteral("%1.argb32").arg(size)));
        const QByteArray pixels(reinterpret_cast<const char *>(image.constBits()),
                                image.sizeInBytes());
        if (!file.open(QIODevice::WriteOnly) || file.write(pixels) != pixels.size()) {
            std::fprintf(stderr, "makeicons: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    const QStringList arguments = application.arguments();
    if (arguments.size() == 3 && arguments.at(1) == QStringLiteral("--pixels"))
        return writePixels(QDir(arguments.at(2)));
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: makeicons OUTPUT_DIR SIZE...\n");
        return 2;
    }

    std::vector<int> sizes;
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        bool ok = false;
        sizes.push_back(arguments.at(i).toInt(&ok));
        if (!ok) {
            std::fprintf(stderr, "makeicons: bad size %s\n", qPrintable(arguments.at(i)));
            return 2;
        }
    }
    if (!std::ranges::equal(sizes, tools::applicationIconSizes)) {
        std::fprintf(stderr, "makeicons: the sizes differ from tools::applicationIconSizes\n");
        return 2;
    }

    const QDir output(arguments.at(1));
    for (const int size : sizes) {
        const QString directory = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = output.filePath(directory + QStringLiteral("/applefall.png"));
        if (!output.mkpath(directory) || !tools::applicationIconImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "makeicons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}

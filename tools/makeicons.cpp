// Writes the program's icon as PNG files for the desktop's icon theme:
//   makeicons OUTPUT_DIR SIZE...
// makes OUTPUT_DIR/<SIZE>x<SIZE>/apps/applefall.png for each SIZE. The sizes
// must be those of ui::applicationIconSizes, so that the build's list of
// files and the program's icon cannot drift apart.

#include "ui/appicon.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    const QStringList arguments = application.arguments();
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
    if (!std::ranges::equal(sizes, ui::applicationIconSizes)) {
        std::fprintf(stderr, "makeicons: the sizes differ from ui::applicationIconSizes\n");
        return 2;
    }

    const QDir output(arguments.at(1));
    for (const int size : sizes) {
        const QString directory = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = output.filePath(directory + QStringLiteral("/applefall.png"));
        if (!output.mkpath(directory) || !ui::applicationIconImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "makeicons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}

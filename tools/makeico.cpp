// Writes the program's icon as a Windows icon file, for the .exe's resources:
//   makeico FILE.ico
// with a picture for each of tools::applicationIconSizes.

#include "tools/appicon.h"
#include "tools/icofile.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeico FILE.ico\n");
        return 2;
    }

    std::vector<QImage> pictures;
    pictures.reserve(tools::applicationIconSizes.size());
    for (const int size : tools::applicationIconSizes)
        pictures.push_back(tools::applicationIconImage(size));

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(tools::icoFile(pictures)) < 0) {
        std::fprintf(stderr, "makeico: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

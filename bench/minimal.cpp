// A window of the main window's size with one label: what any Qt Widgets
// program costs to start. With APPLEFALL_BENCH_EXIT_AFTER_PAINT=1 it prints,
// as the program's benchmark twin does, the time from main() to its first
// paint and the monotonic clock, and quits.

#include "firstpaintwatch.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.setFixedSize(982, 572);
    auto *label = new QLabel(QStringLiteral("Минимальное окно"), &window);
    label->setGeometry(20, 20, 400, 30);
    if (qEnvironmentVariableIntValue("APPLEFALL_BENCH_EXIT_AFTER_PAINT") == 1)
        application.installEventFilter(
            new FirstPaintWatch(sinceMain, [&window] { return &window; }));
    window.show();
    return application.exec();
}

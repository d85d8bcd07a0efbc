// The yardsticks of bench/bench.sh: a Qt Widgets window of the main
// window's size, empty, or with one line of text when given "text". Any Qt
// Widgets program pays this much to show a window; drawing text adds
// fontconfig, FreeType and HarfBuzz.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const bool withText = application.arguments().contains(QStringLiteral("text"));
    QWidget window;
    window.setWindowTitle(withText ? QStringLiteral("One line") : QStringLiteral("Empty"));
    window.setFixedSize(982, 572);
    if (withText) {
        auto *label = new QLabel(QStringLiteral("Одна строка текста"), &window);
        label->setGeometry(20, 20, 400, 30);
    }
    window.show();
    return application.exec();
}

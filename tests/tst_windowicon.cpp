#include "testmain.h"

#include "desktop/titlebaricon.h"
#include "tools/appicon.h"
#include "ui/windowicon.h"

#include <QWidget>

// The window's icon comes built into the program: the pictures drawn at build
// time must be there, each the drawing of its size.
class TestWindowIcon : public QObject
{
    Q_OBJECT

private slots:
    void sizes();
    void pictures_data();
    void pictures();
    void windowsCarryIt();
};

void TestWindowIcon::sizes()
{
    QList<QSize> expected;
    for (const int size : ui::windowIconSizes)
        expected << QSize(size, size);
    QCOMPARE(ui::windowIcon().availableSizes(), expected);
}

void TestWindowIcon::pictures_data()
{
    QTest::addColumn<int>("size");
    for (const int size : ui::windowIconSizes)
        QTest::addRow("%d px", size) << size;
}

void TestWindowIcon::pictures()
{
    QFETCH(int, size);
    const QImage built = ui::windowIcon()
                             .pixmap(QSize(size, size), 1.0)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(built, tools::applicationIconImage(size));
}

void TestWindowIcon::windowsCarryIt()
{
    // Windows shows the .exe's own icon (tst_exeresources_win): there a
    // window carrying one would only have Qt make icon handles of it.
    const QList<QSize> expected =
        desktop::windowsNeedTheProgramIcon() ? ui::windowIcon().availableSizes() : QList<QSize>();
    const QWidget window;
    QCOMPARE(window.windowIcon().availableSizes(), expected);
}

APPLEFALL_TEST_MAIN(TestWindowIcon)
#include "tst_windowicon.moc"

// The window and its dialogs read the same on a dark or a high-contrast
// desktop as on a light one: the desktop's palette is set as the application
// palette before the window is built, after it, or pushed at run time.

#include "form1probe.h"
#include "testmain.h"

#include "app/errorbox.h"
#include "controls/bitbtn.h"
#include "controls/colors.h"
#include "controls/inputquery.h"
#include "controls/memo.h"
#include "controls/pagecontrol.h"
#include "ui/inputxy.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

enum class Theme { Dark, HighContrastInverse };
enum class When { BeforeBuilding, AfterBuilding, PushedAtRunTime };

QPalette desktopPalette(Theme theme)
{
    if (theme == Theme::Dark) {
        QPalette dark(QColor(53, 53, 53), QColor(42, 42, 42));
        dark.setColor(QPalette::WindowText, QColor(238, 238, 236));
        dark.setColor(QPalette::Text, QColor(238, 238, 236));
        dark.setColor(QPalette::ButtonText, QColor(238, 238, 236));
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::ToolTipBase, QColor(20, 20, 20));
        dark.setColor(QPalette::Light, QColor(70, 70, 70));
        dark.setColor(QPalette::Dark, QColor(20, 20, 20));
        return dark;
    }
    // White on black, as the high-contrast inverse schemes have it.
    QPalette inverse(Qt::white, Qt::black);
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::ToolTipBase,
                      QPalette::AlternateBase, QPalette::Shadow})
        inverse.setColor(role, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                      QPalette::ToolTipText, QPalette::Light, QPalette::Midlight})
        inverse.setColor(role, Qt::white);
    inverse.setColor(QPalette::Highlight, Qt::cyan);
    inverse.setColor(QPalette::HighlightedText, Qt::black);
    return inverse;
}

// Sends what a desktop sends when its theme changes under a running program.
void pushPalette(const QPalette &palette)
{
    QApplication::setPalette(palette);
    for (QWidget *widget : QApplication::allWidgets()) {
        QEvent change(QEvent::PaletteChange);
        QCoreApplication::sendEvent(widget, &change);
    }
}

bool isDark(const QColor &c)
{
    return c.lightness() < 90;
}

// How many device pixels of a widget's logical rectangle, in a grab of its
// window, satisfy a test.
int countPixels(const QImage &image, const QWidget *widget, const QRect &area,
                const std::function<bool(const QColor &)> &test)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect logical(widget->mapTo(widget->window(), area.topLeft()), area.size());
    const QRect device = QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio)
                             .toAlignedRect()
                             .intersected(image.rect());
    int count = 0;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

int countColour(const QImage &image, const QWidget *widget, const QRect &area, const QColor &colour)
{
    return countPixels(image, widget, area, [&](const QColor &c) { return c == colour; });
}

QImage grabbed(QWidget &window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

Q_DECLARE_METATYPE(Theme)
Q_DECLARE_METATYPE(When)

class TestPalette : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void mainWindow_data();
    void mainWindow();
    void asTheDesktopHasIt();
    void dialogs_data();
    void dialogs();
    void errorBox();

private:
    // The code lines, the screen and the cells keep their colours; the
    // controls around them stay light with dark captions.
    static void checkReadable(TForm1 &form);

    QPalette original;
};

void TestPalette::initTestCase()
{
    original = QApplication::palette();
}

void TestPalette::cleanup()
{
    QApplication::setPalette(original);
}

void TestPalette::mainWindow_data()
{
    QTest::addColumn<Theme>("theme");
    QTest::addColumn<When>("when");
    const std::pair<const char *, Theme> themes[] = {{"dark", Theme::Dark},
                                                     {"high contrast", Theme::HighContrastInverse}};
    for (const auto &[name, theme] : themes) {
        const QByteArray prefix(name);
        QTest::newRow(prefix + ", before building") << theme << When::BeforeBuilding;
        QTest::newRow(prefix + ", after building") << theme << When::AfterBuilding;
        QTest::newRow(prefix + ", pushed at run time") << theme << When::PushedAtRunTime;
    }
}

void TestPalette::mainWindow()
{
    QFETCH(Theme, theme);
    QFETCH(When, when);
    const QPalette palette = desktopPalette(theme);

    if (when == When::BeforeBuilding)
        QApplication::setPalette(palette);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (when == When::AfterBuilding)
        QApplication::setPalette(palette);
    Form1Probe probe(form);
    probe.ExecuteStep(); // line 9 yellow, the prompt on the screen, 9.8 in G
    if (when == When::PushedAtRunTime)
        pushPalette(palette);
    QCoreApplication::processEvents();
    checkReadable(form);
}

void TestPalette::asTheDesktopHasIt()
{
    // Whatever palette and style the desktop gives (CTest also runs this
    // under GTK's dark Adwaita theme on a virtual display).
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Form1Probe(form).ExecuteStep();
    checkReadable(form);
}

void TestPalette::checkReadable(TForm1 &form)
{
    Form1Probe probe(form);
    const QImage image = grabbed(form);

    // The code lines: dark text on white, and on the yellow of line 9.
    const controls::Label *line1 = probe.codeLines()[0];
    const controls::Label *line9 = probe.codeLines()[8];
    QVERIFY(countPixels(image, line1, line1->rect(), isDark) > 100);
    QVERIFY(countColour(image, line1, line1->rect(), controls::clWhite) > 1000);
    QVERIFY(countPixels(image, line9, line9->rect(), isDark) > 100);
    QVERIFY(countColour(image, line9, line9->rect(), QColor(255, 255, 0)) > 1000);

    // The screen: dark text on cream.
    const QWidget *screen = form.mOut->viewport();
    QVERIFY(countPixels(image, screen, screen->rect(), isDark) > 100);
    QVERIFY(countColour(image, screen, screen->rect(), controls::clCream) > 1000);

    // The cells keep their maroon captions on their own colours.
    for (const controls::Panel *cell : {form.z_h, form.z_g}) {
        QVERIFY2(countColour(image, cell, cell->captionRect(), controls::clMaroon) > 20,
                 qPrintable(cell->objectName()));
        QVERIFY2(countColour(image, cell, cell->captionRect(), cell->color()) > 1000,
                 qPrintable(cell->objectName()));
    }
    QCOMPARE(form.z_h->color(), QColor(255, 255, 225));

    // The faces around them stay light, with dark captions: the memory area,
    // the tabs, a run button, the screen's scroll bar.
    QVERIFY(countColour(image, form.Panel2, {300, 150, 100, 50}, controls::clBtnFace()) == 5000);
    QTabBar *tabs = form.PageControl1->tabBar();
    const QRect firstTab = tabs->tabRect(0);
    QVERIFY(countPixels(image, tabs, firstTab, [](const QColor &c) { return c.lightness() > 200; })
            > firstTab.width() * firstTab.height() / 2);
    QVERIFY(countPixels(image, tabs, firstTab, isDark) > 20);
    QVERIFY(countPixels(image, form.bbStart, form.bbStart->rect(),
                        [](const QColor &c) { return c.lightness() > 200; })
            > form.bbStart->width() * form.bbStart->height() / 2);
    QVERIFY(countPixels(image, form.bbStart, {44, 0, 37, 40}, isDark) > 20); // "Start"
    const QScrollBar *bar = form.mOut->verticalScrollBar();
    QVERIFY(
        countPixels(image, bar, bar->rect(), [](const QColor &c) { return c.lightness() > 180; })
        > bar->width() * bar->height() / 2);
}

void TestPalette::dialogs_data()
{
    QTest::addColumn<Theme>("theme");
    QTest::newRow("dark") << Theme::Dark;
    QTest::newRow("high contrast") << Theme::HighContrastInverse;
}

void TestPalette::dialogs()
{
    QFETCH(Theme, theme);
    QApplication::setPalette(desktopPalette(theme));

    // Dark text on white edit boxes, on the light face of the dialog.
    const auto check = [](QDialog &dialog, QLabel *label, QLineEdit *edit) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        edit->setText(QStringLiteral("12"));
        edit->deselect();
        const QImage image = grabbed(dialog);
        QVERIFY(countPixels(image, label, label->rect(), isDark) > 20);
        QVERIFY(countColour(image, label, label->rect(), controls::clBtnFace()) > 100);
        const QRect inside = edit->rect().adjusted(4, 4, -4, -4);
        QVERIFY(countPixels(image, edit, inside, isDark) > 20);
        QVERIFY(countColour(image, edit, inside, controls::clWhite) > 100);
    };

    TFormInputXY xy;
    check(xy, xy.Label1, xy.Edit1);
    QVERIFY(countPixels(grabbed(xy), xy.BitBtn1, xy.BitBtn1->rect(),
                        [](const QColor &c) { return c.lightness() > 200; })
            > xy.BitBtn1->width() * xy.BitBtn1->height() / 2);

    controls::InputQueryDialog query(QStringLiteral("Ввод"), QStringLiteral("Высота: "), QString());
    check(query, query.findChild<QLabel *>(QStringLiteral("Prompt")),
          query.findChild<QLineEdit *>(QStringLiteral("Edit")));
}

void TestPalette::errorBox()
{
    // The error box, as an error from a step shows it on a dark desktop:
    // its message dark on the light face.
    QApplication::setPalette(desktopPalette(Theme::Dark));
    QImage shown;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        shown = grabbed(*box);
        box->done(QMessageBox::Ok);
    });
    poll.start(10);
    try {
        throw std::overflow_error("Floating point overflow");
    } catch (...) {
        app::reportCurrentException();
    }
    QVERIFY(!shown.isNull());
    const QRect all = shown.rect();
    int dark = 0;
    int face = 0;
    for (int y = 0; y < all.height(); ++y) {
        for (int x = 0; x < all.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            dark += isDark(c) ? 1 : 0;
            face += c == controls::clBtnFace() ? 1 : 0;
        }
    }
    QVERIFY(dark > 50);
    QVERIFY(face > all.width() * all.height() / 2);
}

APPLEFALL_TEST_MAIN(TestPalette)
#include "tst_palette.moc"

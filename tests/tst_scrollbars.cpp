// The text boxes' scroll bars look disabled while there is nothing to scroll,
// and enabled once the text outgrows the box.

#include <QLabel> // before windowtest.h, whose box driver reads labels

#include "testmain.h"
#include "windowtest.h"

#include "controls/memo.h"
#include "controls/pagecontrol.h"

#include <QScrollBar>

namespace {

// The darkest pixel of a scroll bar as drawn: its arrows and handle are dark
// when it is enabled; disabled, nothing is darker than its frame.
int darkest(QScrollBar *bar)
{
    const QImage image = bar->grab().toImage();
    int lightness = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lightness = qMin(lightness, image.pixelColor(x, y).lightness());
    return lightness;
}

bool drawnEnabled(QScrollBar *bar)
{
    return darkest(bar) < 120;
}

bool drawnDisabled(QScrollBar *bar)
{
    return darkest(bar) > 140;
}

} // namespace

class TestScrollBars : public WindowTest
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }
    void copyPage();
    void screen();
};

void TestScrollBars::copyPage()
{
    // The 13 lines fit the box and wrap at its width: neither bar scrolls.
    form->PageControl1->setCurrentIndex(1);
    for (QScrollBar *bar : {form->Memo1->verticalScrollBar(), form->Memo1->horizontalScrollBar()}) {
        APPLEFALL_TRY_VERIFY(bar->isVisible());
        QCOMPARE(bar->maximum(), bar->minimum());
        QVERIFY(!bar->isEnabled());
        QVERIFY(drawnDisabled(bar));
    }
}

void TestScrollBars::screen()
{
    QScrollBar *bar = form->mOut->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY(!bar->isEnabled());
    QVERIFY(drawnDisabled(bar));

    // A run's worth of lines and more fill the screen: now it scrolls.
    for (int i = 0; i < 12; ++i)
        form->mOut->appendLine(QStringLiteral("Время падения: 1.6с"));
    APPLEFALL_TRY_VERIFY(bar->maximum() > bar->minimum());
    QVERIFY(bar->isEnabled());
    QVERIFY(drawnEnabled(bar));

    // Cleared for a new run, it has nothing to scroll again.
    form->mOut->clear();
    APPLEFALL_TRY_COMPARE(bar->maximum(), bar->minimum());
    QVERIFY(!bar->isEnabled());
    QVERIFY(drawnDisabled(bar));
}

APPLEFALL_TEST_MAIN(TestScrollBars)
#include "tst_scrollbars.moc"

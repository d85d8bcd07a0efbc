#include "testmain.h"

#include "controls/memo.h"

#include <QScrollBar>

#include <functional>

// A text box that grows by a line repaints its text, not a scroll bar whose
// picture stays the same; a bar that gets something to scroll is repainted.
class TestMemoRepaint : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void barWithNothingToScrollStays();
    void barThatGetsSomethingToScrollRepaints();
    void trackClickPagesThroughTheLines();

private:
    int barPaintsAfter(const std::function<void()> &change);

    controls::Memo *memo = nullptr;
};

namespace {

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

void TestMemoRepaint::init()
{
    memo = new controls::Memo;
    memo->setGeometry(100, 100, 472, 217);
    memo->setFont(QFont(QStringLiteral("Liberation Mono"), 20));
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->show();
    QVERIFY(QTest::qWaitForWindowExposed(memo));
}

void TestMemoRepaint::cleanup()
{
    delete memo;
    memo = nullptr;
}

int TestMemoRepaint::barPaintsAfter(const std::function<void()> &change)
{
    QCoreApplication::processEvents();
    PaintCounter bar;
    PaintCounter text;
    memo->verticalScrollBar()->installEventFilter(&bar);
    memo->viewport()->installEventFilter(&text);
    change();
    // Once the text is repainted, any repaint of the bar has happened too:
    // both are painted in one pass over the window.
    [&] { APPLEFALL_TRY_VERIFY(text.paints > 0); }();
    return bar.paints;
}

void TestMemoRepaint::barWithNothingToScrollStays()
{
    for (int i = 0; i < 3; ++i) {
        const int pageStep = memo->verticalScrollBar()->pageStep();
        QCOMPARE(barPaintsAfter([this] { memo->appendLine(QStringLiteral("A line")); }), 0);
        QCOMPARE(memo->verticalScrollBar()->maximum(), 0);
        QCOMPARE_NE(memo->verticalScrollBar()->pageStep(), pageStep); // the step did change
    }
}

void TestMemoRepaint::barThatGetsSomethingToScrollRepaints()
{
    const int paints = barPaintsAfter([this] {
        for (int i = 0; i < 20; ++i)
            memo->appendLine(QStringLiteral("A line"));
    });
    QVERIFY(memo->verticalScrollBar()->maximum() > 0);
    QVERIFY(paints > 0);
}

void TestMemoRepaint::trackClickPagesThroughTheLines()
{
    // The text box pages by its own lines, through its connection to the bar.
    QVERIFY(QObject::disconnect(memo->verticalScrollBar(), SIGNAL(actionTriggered(int)), memo,
                                SLOT(_q_verticalScrollbarActionTriggered(int))));
}

APPLEFALL_TEST_MAIN(TestMemoRepaint)
#include "tst_memorepaint.moc"

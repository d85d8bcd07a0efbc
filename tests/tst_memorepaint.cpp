#include "testmain.h"

#include "controls/memo.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>

#include <functional>
#include <utility>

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
    void trackClickPagesThroughTheLines_data();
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

void TestMemoRepaint::trackClickPagesThroughTheLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QStringList oneRow;
    QStringList wrapped;
    for (int i = 0; i < 40; ++i) {
        oneRow << QStringLiteral("Line %1").arg(i);
        wrapped << QStringLiteral("Line %1, long enough to wrap over two rows of the box").arg(i);
    }
    QTest::newRow("one row a line") << oneRow;
    QTest::newRow("lines wrapped over rows") << wrapped;
}

void TestMemoRepaint::trackClickPagesThroughTheLines()
{
    QFETCH(QStringList, lines);
    memo->setLines(lines);
    memo->moveCursor(QTextCursor::Start);
    // A view of six whole rows and a sliver of the next: the bar's own page
    // step, the rows that fit at the end of the text below its margin, is
    // then a row short of a page.
    const qreal rowHeight = memo->document()->firstBlock().layout()->lineAt(0).height();
    memo->resize(memo->width(), 2 * memo->frameWidth() + qCeil(6 * rowHeight) + 2);
    QScrollBar *bar = memo->verticalScrollBar();
    APPLEFALL_TRY_VERIFY(bar->maximum() > 12);

    // A row of the text: its line and the row of the line.
    const auto rowAt = [this](int y) {
        const QTextCursor cursor = memo->cursorForPosition(QPoint(1, y));
        const QTextLine row =
            cursor.block().layout()->lineForTextPosition(cursor.positionInBlock());
        return std::pair(cursor.blockNumber(), row.lineNumber());
    };
    const int bottom = memo->viewport()->height() - 1;
    const QPoint belowSlider(bar->width() / 2, bar->height() - bar->width() - 3);
    const QPoint aboveSlider(bar->width() / 2, bar->width() + 3);

    // Down: the row cut at the bottom comes to the top, from the margin
    // above the first row and from a row's edge alike.
    for (int page = 0; page < 2; ++page) {
        const auto cut = rowAt(bottom);
        QTest::mouseClick(bar, Qt::LeftButton, {}, belowSlider);
        QCOMPARE(rowAt(1), cut);
    }
    // Up: the rows above fill the view, and the top row is the one cut.
    const auto top = rowAt(1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, aboveSlider);
    QCOMPARE(rowAt(bottom), top);
    QCOMPARE_NE(rowAt(1), top);
}

APPLEFALL_TEST_MAIN(TestMemoRepaint)
#include "tst_memorepaint.moc"

#include "controls/memo.h"

#include "controls/bevel.h"
#include "controls/colors.h"
#include "controls/scrollbar.h"

#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

namespace controls {

Memo::Memo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setVerticalScrollBar(new ScrollBar(Qt::Vertical));
    setHorizontalScrollBar(new ScrollBar(Qt::Horizontal));
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &Memo::pageByRows);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setUndoRedoEnabled(false);
    // One pixel of frame, which event() paints; not the style's own.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // A scroll bar with nothing to scroll is drawn disabled, as the old
    // platform draws it, and enabled again once the text outgrows the box.
    for (QScrollBar *bar : {verticalScrollBar(), horizontalScrollBar()}) {
        connect(bar, &QScrollBar::rangeChanged, bar,
                [bar](int minimum, int maximum) { bar->setEnabled(maximum > minimum); });
        bar->setEnabled(bar->maximum() > bar->minimum());
    }
}

QStringList Memo::lines() const
{
    QStringList result = toPlainText().split(QLatin1Char('\n'));
    // The line break after the last line leaves an empty remainder that is no line.
    if (!result.isEmpty() && result.back().isEmpty())
        result.removeLast();
    return result;
}

void Memo::setLines(const QStringList &lines)
{
    setPlainText(lines.join(QLatin1Char('\n')));
}

void Memo::appendLine(const QString &text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text + QLatin1Char('\n'));
    setTextCursor(cursor);
    ensureCursorVisible();
    emit textAdded(text);
}

void Memo::appendToLastLine(const QString &text)
{
    const QStringList all = lines();
    if (all.isEmpty())
        return;
    setLine(all.size() - 1, all.back() + text);
    emit textAdded(text);
}

void Memo::setLine(qsizetype index, const QString &text)
{
    const QTextBlock block = document()->findBlockByNumber(int(index));
    if (!block.isValid() || index >= lineCount())
        return;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
}

void Memo::putCaretOnLastLine()
{
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::PreviousBlock);
    cursor.movePosition(QTextCursor::StartOfBlock);
    if (cursor.position() != textCursor().position())
        setTextCursor(cursor);
}

void Memo::pageByRows(int action)
{
    // The bar's own page step is the rows that fit at the end of the text,
    // not those in view now: where the view shows part of a row, or the
    // margin above the first one, it would skip a row or show one twice.
    QScrollBar *bar = verticalScrollBar();
    if (action == QAbstractSlider::SliderPageStepAdd)
        bar->setSliderPosition(qMax(firstRowCut(), bar->value() + 1));
    else if (action == QAbstractSlider::SliderPageStepSub)
        bar->setSliderPosition(qMin(topRowOfPageAbove(), bar->value() - 1));
}

// The bar counts the rows of the text from its top; a row is one line of a
// paragraph's layout, which wraps it.
namespace {

int rowNumber(const QTextBlock &block, int row)
{
    return block.firstLineNumber() + row;
}

// Rows stand at fractional places: one that reaches less than this past an
// edge of the view ends at it.
constexpr qreal edge = 0.5;

} // namespace

int Memo::firstRowCut() const
{
    const qreal bottom = viewport()->height();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine row = layout->lineAt(i);
            if (top + row.y() + row.height() > bottom + edge)
                return rowNumber(block, i);
        }
    }
    return verticalScrollBar()->maximum(); // the end of the text is in view
}

int Memo::topRowOfPageAbove() const
{
    const int topRow = verticalScrollBar()->value();
    const qreal height = viewport()->height();
    qreal filled = 0;
    int pageTop = topRow;
    // From the row above the top one backwards, as many whole rows as fit.
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.previous()) {
        blockBoundingRect(block); // lays the paragraph out, if it is not yet
        const QTextLayout *layout = block.layout();
        for (int i = layout->lineCount() - 1; i >= 0; --i) {
            if (rowNumber(block, i) >= topRow)
                continue;
            filled += layout->lineAt(i).height();
            if (filled > height + edge)
                return pageTop;
            pageTop = rowNumber(block, i);
        }
    }
    return 0; // the start of the text fits
}

bool Memo::event(QEvent *event)
{
    if (event->type() != QEvent::Paint)
        return QPlainTextEdit::event(event);
    // A one-pixel border in the shadow colour, in whole device pixels at any
    // scale, and the face colour in the corner between the scroll bars.
    QPainter painter(this);
    drawEdge(painter, rect(), clBtnShadow(), clBtnShadow());
    const QScrollBar *vertical = verticalScrollBar();
    const QScrollBar *horizontal = horizontalScrollBar();
    if (vertical->isVisible() && horizontal->isVisible())
        painter.fillRect(
            QRect(vertical->x(), horizontal->y(), vertical->width(), horizontal->height()),
            clBtnFace());
    return true;
}

} // namespace controls

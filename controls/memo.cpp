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
    // The text box pages through its lines itself when the track is
    // clicked; it made that connection to the bar it was built with.
    connect(verticalScrollBar(), SIGNAL(actionTriggered(int)), this,
            SLOT(_q_verticalScrollbarActionTriggered(int)));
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

#include "platform/memo.h"

#include "platform/scrollbar.h"

#include <QTextBlock>

namespace platform {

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

} // namespace platform

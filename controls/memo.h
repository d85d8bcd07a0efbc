#pragma once

#include <QPlainTextEdit>

namespace controls {

// A read-only multi-line text box addressed by lines: every line it holds
// ends with a line break, as in a text written line by line.
class Memo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit Memo(QWidget *parent = nullptr);

    QStringList lines() const;
    qsizetype lineCount() const { return lines().size(); }
    void setLines(const QStringList &lines);

    // Appends text and a line break, and keeps the end of the text in view.
    void appendLine(const QString &text);
    // Adds text at the end of the last line, before its line break, as an
    // echo of what was typed after a prompt; with no line, nothing.
    void appendToLastLine(const QString &text);
    // Replaces the text of one line, keeping its line break.
    void setLine(qsizetype index, const QString &text);

    // Puts the caret at the start of the last line, not on the empty row
    // after its line break where appending leaves it: a screen reader reads
    // the line at the caret when the box is reached.
    void putCaretOnLastLine();

signals:
    // The text that appendLine() or appendToLastLine() added, without the
    // line break.
    void textAdded(const QString &text);

protected:
    // Paints the box's own border (the viewport paints the text).
    bool event(QEvent *event) override;

private:
    // A click on the vertical bar's track pages by the rows in view: down,
    // the first row not wholly in view comes to the top; up, the rows above
    // fill the view and the old top row comes just below them.
    void pageByRows(int action);
    int firstRowCut() const;
    int topRowOfPageAbove() const;
};

} // namespace controls

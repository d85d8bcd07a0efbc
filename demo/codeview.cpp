// The code view: one label per program line with its number beside it, and
// the yellow highlight of the line being executed.

#include "controls/colors.h"
#include "controls/fonts.h"
#include "controls/label.h"
#include "controls/memo.h"
#include "controls/panel.h"
#include "ui/form1.h"

#include <QFontMetrics>

namespace {

const QColor lineNumberColour = QColor::fromRgb(controls::bgr(0xE9E9E9));
const QColor highlightColour = QColor::fromRgb(controls::bgr(0x00FFFF));
const QString currentLineDescription = QStringLiteral("выполняется");

// One row of the code font: 29 px for 18-point text at 96 dpi, more if a
// stand-in font needs it.
int rowHeight(const QFont &font)
{
    return qMax(29, QFontMetrics(font).height());
}

} // namespace

void TForm1::buildCodeView()
{
    const QStringList lines = Memo1->lines();
    ACodeString.resize(lines.size());
    // 18 points at the 96 dpi the window was laid out for.
    const QFont codeFont = controls::pixelFont(controls::tahoma, 24, true);
    const int height = rowHeight(codeFont);

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int top = int(i) * height;

        auto *code = new controls::Label(lines[i], CodePanel);
        code->setObjectName(QStringLiteral("codeLine%1").arg(i + 1));
        code->setFont(codeFont);
        code->setTextColor(controls::clWindowText());
        code->setBackgroundColor(controls::clWhite);
        code->setGeometry(0, top, CodePanel->width(), height);
        ACodeString[i] = code;

        auto *number = new controls::Label(QString::number(i + 1), NPanel);
        number->setObjectName(QStringLiteral("lineNumber%1").arg(i + 1));
        number->setFont(code->font());
        number->setTextColor(lineNumberColour);
        number->setAlignment(Qt::AlignRight | Qt::AlignTop);
        number->setBackgroundColor(controls::clWhite);
        number->setGeometry(0, top, NPanel->width(), height);
        // Review reads a row as it stands, the number and then the code:
        // "строка 13 end.", the number said once and saying what it is.
        number->setAccessibleName(QStringLiteral("строка %1").arg(i + 1));
    }
}

void TForm1::HighlightLine(int n)
{
    // Before the lines change: the end of a run is told ahead of them.
    emit runningLineChanging(n);
    for (std::size_t i = 0; i < ACodeString.size(); ++i) {
        const bool highlighted = n >= 1 && i == std::size_t(n) - 1;
        controls::Label *line = ACodeString[i];
        line->setBackgroundColor(highlighted ? highlightColour : controls::clWhite);
        // Screen readers hear which line runs; only a change is announced.
        const QString description = highlighted ? currentLineDescription : QString();
        if (line->accessibleDescription() != description)
            line->setAccessibleDescription(description);
    }
}

void TForm1::setCommentColour(const QColor &colour)
{
    // Lines 2 and 3 hold the program's comment.
    for (std::size_t i : {1u, 2u}) {
        if (i < ACodeString.size())
            ACodeString[i]->setTextColor(colour);
    }
}

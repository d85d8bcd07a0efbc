// The memory cells: a caption for the value and a colour for what the current
// line does with it.

#include "controls/colors.h"
#include "controls/panel.h"
#include "ui/form1.h"

namespace {
const QColor readColour = QColor::fromRgb(controls::bgr(0x80C2FF));    // light orange
const QColor writtenColour = QColor::fromRgb(controls::bgr(0x00FFFF)); // yellow
} // namespace

void TForm1::SetCellState(controls::Panel *cell, int mode)
{
    switch (mode) {
    case -1:
        cell->setColor(readColour);
        emit cellRead(cell);
        break;
    case 0:
        cell->setColor(controls::clInfoBk());
        break;
    case 1:
        cell->setColor(writtenColour);
        break;
    default:
        break; // no such state: the colour stays
    }
}

void TForm1::MarkRead(controls::Panel *cell)
{
    SetCellState(cell, -1);
}

void TForm1::MarkIdle(controls::Panel *cell)
{
    SetCellState(cell, 0);
}

void TForm1::MarkWritten(controls::Panel *cell)
{
    SetCellState(cell, 1);
}

void TForm1::SetCellText(controls::Panel *cell, const QString &text, bool mark)
{
    cell->setCaption(text);
    if (mark)
        MarkWritten(cell);
    emit cellWritten(cell);
}

/*
 * Drops step changes while the range is empty, and passes every other slider change on to
 * QScrollBar.
 */
#include "controls/scrollbar.h"

namespace controls {

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{}

void ScrollBar::sliderChange(SliderChange change)
{
    if (change == SliderStepsChange && maximum() == minimum())
        return;
    QScrollBar::sliderChange(change);
}

} // namespace controls

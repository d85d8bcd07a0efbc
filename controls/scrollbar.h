#pragma once

#include <QScrollBar>

namespace controls {

// A scroll bar that repaints only when its picture changes. With nothing to
// scroll its slider fills the whole track whatever the page step, so a text
// box that grows by a line, and with it the page step, leaves the bar as it
// was drawn; redrawing its tall track would cost more than the line itself.
class ScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit ScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
};

} // namespace controls

#pragma once

#include <QLabel>

namespace controls {

// A label whose disabled look is engraved, whatever its font colour: the
// text in the shadow colour over a highlight copy 1 px right and down. A
// line that the font's hinting widens past the label's edge is set by the
// font's own widths instead, where it then fits.
class Label : public QLabel
{
    Q_OBJECT

public:
    explicit Label(const QString &text = QString(), QWidget *parent = nullptr);

    // An opaque label paints its background colour; otherwise the parent's
    // background shows through.
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const;
    void setTextColor(const QColor &color);
    QColor textColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool fitsOnlyByDesignWidths() const;
    void drawByDesignWidths(QPainter &painter, const QPoint &topLeft) const;
};

} // namespace controls

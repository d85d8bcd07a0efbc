#pragma once

#include <QWidget>

namespace controls {

// A panel as the window's description has them: an optional single sunken
// border, an optional raised 1-px bevel inside it, a border width inside that,
// an optional centred caption, and either its own background colour or none
// (its parent's background shows through).
class Panel : public QWidget
{
    Q_OBJECT

public:
    explicit Panel(QWidget *parent = nullptr);

    void setRaisedBevel(bool raised);
    void setSunkenBorder(bool sunken);
    void setBorderWidth(int width);

    // An own background is painted by the panel itself; without one the panel
    // paints nothing behind its children.
    void setColor(const QColor &color);
    QColor color() const { return m_color; }

    // The caption is also the panel's accessible name, after an optional
    // prefix such as "H: " that says what the caption belongs to.
    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }
    void setAccessiblePrefix(const QString &prefix);
    void setCaptionColor(const QColor &color);

    // Where the caption is centred: inside the border, bevel and border width.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_raised = false;
    bool m_sunken = false;
    int m_borderWidth = 0;
    QColor m_color;
    QString m_caption;
    QString m_accessiblePrefix;
    QColor m_captionColor;
};

} // namespace controls

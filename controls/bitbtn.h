#pragma once

#include <QImage>
#include <QPushButton>

#include <functional>

namespace controls {

// A push button with a picture left of its caption, the pair centred.
// The picture's bottom-left pixel gives its transparent colour. Disabled, the
// button shows its disabled picture if it has one; otherwise only the
// picture's pure-black pixels, etched; the caption takes the disabled colour.
class BitBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit BitBtn(QWidget *parent = nullptr);

    // Draws a picture for a device pixel ratio; the button asks it again when
    // it moves to a screen of another density, so the picture stays crisp.
    using PictureSource = std::function<QImage(qreal devicePixelRatio)>;

    void setGlyph(PictureSource source);
    void setDisabledGlyph(PictureSource source);
    void setGlyph(const QImage &picture);
    void setDisabledGlyph(const QImage &picture);
    // The picture at the button's current device pixel ratio.
    QImage glyph() const;

    // The pictures as drawn at a device pixel ratio: the transparent colour
    // made transparent.
    QImage enabledPicture(qreal devicePixelRatio) const;
    QImage disabledPicture(qreal devicePixelRatio) const;

    // Pixels between picture and caption.
    static constexpr int spacing = 4;

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static QImage draw(const PictureSource &source, qreal devicePixelRatio);
    QSize pictureSize() const;
    QImage glyph(qreal devicePixelRatio) const;
    // The pictures of one device pixel ratio, drawn when first asked for:
    // a button is painted far more often than its pictures change.
    struct Pictures
    {
        qreal devicePixelRatio = 0;
        QImage glyph;
        QImage enabled;
        QImage disabled;
    };
    Pictures &picturesAt(qreal devicePixelRatio) const;
    void forgetPictures();

    PictureSource m_glyph;
    PictureSource m_disabledGlyph;
    mutable Pictures m_pictures;
};

// The picture with every pixel of its bottom-left pixel's colour transparent.
QImage withTransparentColour(const QImage &picture);

// Only the pure-black pixels of a picture, etched: highlight 1 px right and
// down, shadow on top; everything else transparent.
QImage etchedBlackPixels(const QImage &picture, const QColor &highlight, const QColor &shadow);

} // namespace controls

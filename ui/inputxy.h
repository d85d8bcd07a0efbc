#pragma once

#include "controls/beep.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QLineEdit;

namespace controls {
class BitBtn;
}

namespace desktop {
class Announcer;
}

// The dialog for two whole numbers, X and Y. The start-up creates it hidden;
// it refuses to close while either box is empty.
class TFormInputXY : public QDialog
{
    Q_OBJECT

public:
    explicit TFormInputXY(QWidget *parent = nullptr);

    qint32 x = 0;
    qint32 y = 0;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    controls::BitBtn *BitBtn1 = nullptr;

    // Replaces the beep of rejected keys (controls::beep unless set).
    void setBeeper(controls::Beeper beeper);

    // The OK button's 18 x 18 check mark, drawn smoothly at the given pixel
    // ratio in green or, disabled, etched in grey, with an alpha channel; the
    // pixels it leaves free hold its transparent colour (magenta).
    static QImage checkMarkGlyph(qreal devicePixelRatio, bool enabled);

    // Every way of closing (OK, Enter, the close box) ends here.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    bool Edit1KeyPress(QLineEdit *box, QChar key);
    bool FormCloseQuery();

    void placeOverMainWindow();

    controls::Beeper m_beeper = controls::beep;
    desktop::Announcer *refusal = nullptr; // says why OK did not close
};

extern TFormInputXY *FormInputXY;

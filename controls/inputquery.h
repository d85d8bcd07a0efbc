#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {

// The modal input-query box: a caption, the prompt at the left and a one-line
// edit to its right on one baseline, OK (default, Enter) and Cancel (Escape,
// the close box) below at the right; sized from the prompt, centred on the
// screen. It checks nothing.
class InputQueryDialog : public QDialog
{
    Q_OBJECT

public:
    InputQueryDialog(const QString &caption, const QString &prompt, const QString &value,
                     QWidget *parent = nullptr);

    QString value() const;

    static constexpr int maxLength = 255;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_prompt;
    QLineEdit *m_edit;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

enum class InputQueryResult {
    Ok,        // the text was confirmed
    Cancelled, // Cancel, Escape or the close box: the text is unchanged
    Aborted,   // the application is quitting: the box could not wait for an answer
};

// Shows the box with value as its text, all of it selected; with OK, value
// becomes the text exactly as typed.
InputQueryResult inputQuery(const QString &caption, const QString &prompt, QString &value);

} // namespace controls

#include "controls/inputquery.h"

#include "controls/colors.h"
#include "controls/fonts.h"
#include "desktop/activationkeeper.h"
#include "desktop/placement.h"
#include "desktop/titlebaricon.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace controls {

namespace {
constexpr int margin = 8;
constexpr int gap = 8;
constexpr int editWidth = 160;
constexpr int buttonWidth = 75;
constexpr int buttonHeight = 25;
constexpr int buttonGap = 6;
} // namespace

InputQueryDialog::InputQueryDialog(const QString &caption, const QString &prompt,
                                   const QString &value, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_prompt(new QLabel(prompt, this))
    , m_edit(new QLineEdit(value, this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("InputQuery"));
    setWindowTitle(caption);
    // The default dialog font: 8 points at 96 dpi.
    setFont(pixelFont(tahoma, 11));
    setPalette(classicPalette());
    desktop::showDialogFrame(*this);
    m_prompt->setObjectName(QStringLiteral("Prompt"));
    m_edit->setObjectName(QStringLiteral("Edit"));
    m_ok->setObjectName(QStringLiteral("OK"));
    m_cancel->setObjectName(QStringLiteral("Cancel"));

    m_prompt->setTextFormat(Qt::PlainText);
    m_prompt->setBuddy(m_edit);
    m_edit->setMaxLength(maxLength);
    m_edit->setAccessibleName(prompt);

    // Prompt and edit share one row; the edit centres its text vertically, so
    // a prompt centred in the same height stands on the same baseline.
    const QFontMetrics metrics(font());
    const int promptWidth = metrics.horizontalAdvance(prompt);
    const int rowHeight = qMax(m_edit->sizeHint().height(), metrics.height());
    m_prompt->setGeometry(margin, margin, promptWidth, rowHeight);
    m_prompt->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_edit->setGeometry(margin + promptWidth + gap, margin, editWidth, rowHeight);

    const int width = margin + promptWidth + gap + editWidth + margin;
    const int buttonsTop = margin + rowHeight + 2 * gap;
    m_cancel->setGeometry(width - margin - buttonWidth, buttonsTop, buttonWidth, buttonHeight);
    m_ok->setGeometry(width - margin - 2 * buttonWidth - buttonGap, buttonsTop, buttonWidth,
                      buttonHeight);
    setFixedSize(width, buttonsTop + buttonHeight + margin);

    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    QWidget::setTabOrder(m_edit, m_ok);
    QWidget::setTabOrder(m_ok, m_cancel);

    m_edit->selectAll();
    m_edit->setFocus();
}

void InputQueryDialog::showEvent(QShowEvent *event)
{
    // Centred, frame and all, on the screen of the window that asks; placed
    // here, once the window exists.
    if (!event->spontaneous()) {
        const QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen();
        if (screen) {
            const QRect area = screen->geometry();
            desktop::placeByFrame(
                this, [area](const QSize &outer) { return desktop::centredPosition(area, outer); });
        }
    }
    QDialog::showEvent(event);
}

QString InputQueryDialog::value() const
{
    return m_edit->text();
}

InputQueryResult inputQuery(const QString &caption, const QString &prompt, QString &value)
{
    const desktop::ActivationKeeper keeper; // outlives the dialog
    InputQueryDialog dialog(caption, prompt, value, keeper.window());
    dialog.setWindowModality(Qt::ApplicationModal);

    // A loop of our own rather than exec(): while the application quits, a
    // nested loop returns at once, and the box must then say so instead of
    // passing for a Cancel that its caller would answer by asking again.
    QEventLoop loop;
    bool answered = false;
    QObject::connect(&dialog, &QDialog::finished, &loop, [&] {
        answered = true;
        loop.quit();
    });
    dialog.show();
    loop.exec(QEventLoop::DialogExec);
    if (!answered)
        return InputQueryResult::Aborted;
    if (dialog.result() != QDialog::Accepted)
        return InputQueryResult::Cancelled;
    value = dialog.value();
    return InputQueryResult::Ok;
}

} // namespace controls

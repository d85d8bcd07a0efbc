#include "desktop/browserkeyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

namespace desktop {

namespace {

// Whether a window belongs to the modal box: the box itself, or a popup or
// dialog of its own (the context menu of its text field). A popup takes the
// keyboard while it is open.
bool belongsTo(const QWindow *window, const QWindow *modal)
{
    if (window->type() == Qt::Popup)
        return true;
    for (; window; window = window->transientParent()) {
        if (window == modal || modal->isAncestorOf(window))
            return true;
    }
    return false;
}

// Chromium and Firefox keep Ctrl+Tab and Ctrl+Page Down for their own tabs;
// the page never sees them. Alt+Page Down and Alt+Page Up, which they leave
// to the page, stand in for Ctrl+Page Down and Ctrl+Page Up.
class PageKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() != Qt::AltModifier
            || (key->key() != Qt::Key_PageDown && key->key() != Qt::Key_PageUp))
            return false;
        QKeyEvent control(QEvent::KeyPress, key->key(), Qt::ControlModifier);
        QCoreApplication::sendEvent(receiver, &control);
        return true;
    }
};

} // namespace

void adaptKeyboardToBrowser(QApplication &application)
{
    // Qt's browser platform activates whatever window a click lands on, one
    // that a modal box blocks included; the keys then go to that window,
    // which drops them. The box takes the activation back.
    QObject::connect(&application, &QGuiApplication::focusWindowChanged, &application,
                     [](QWindow *window) {
                         QWindow *modal = QGuiApplication::modalWindow();
                         if (window && modal && !belongsTo(window, modal))
                             modal->requestActivate();
                     });
    application.installEventFilter(new PageKeys(&application));
}

} // namespace desktop

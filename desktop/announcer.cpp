#include "desktop/announcer.h"

#include <QAccessible>
#include <QAccessibleEvent>

namespace desktop {

Notification::Notification(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
}

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    for (Notification *&notification : m_notifications)
        notification = new Notification(this);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
}

void Announcer::announce(const QString &text)
{
    Notification *notification = m_notifications[m_next];
    m_next = (m_next + 1) % m_notifications.size();
    notification->setAccessibleName(text);
    // Qt has no announcement event; a notification that shows itself is one.
    // Without a screen reader Qt sends nothing.
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit announced(text);
}

} // namespace desktop

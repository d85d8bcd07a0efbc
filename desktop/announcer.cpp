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
    // Without a screen reader Qt sends nothing.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Screen readers speak an announcement as it is, with no role name
    // before it ("уведомление"), which would lengthen every news. Orca 48
    // drops an event that comes within a tenth of a second of one of the
    // same kind, unless it comes from a notification: two news in a row
    // (one kept for the window, the next step's) would lose the second.
    QAccessibleAnnouncementEvent announcement(notification, text);
    QAccessible::updateAccessibility(&announcement);
#else
    // Qt has no announcement event before 6.8; a notification that shows
    // itself is one.
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
    emit announced(text);
}

} // namespace desktop

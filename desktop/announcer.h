#pragma once

#include <QWidget>

#include <array>

namespace desktop {

// The part of an announcer that a screen reader speaks: its accessible role
// is a notification (see accessibility.cpp), its accessible name the text.
class Notification : public QWidget
{
    Q_OBJECT

public:
    explicit Notification(QWidget *parent = nullptr);
};

// Speaks a text through a screen reader, leaving the focus where it is: with
// Qt 6.8 and later as an announcement, before that through a notification.
// Orca speaks a notification's name whenever the notification is shown, and
// leaves out the word "notification" (Orca 43) when its parent is a status
// bar: the announcer reads as one. All are 0 x 0 and take no focus, so nobody sees
// them.
//
// A screen reader that is behind with its events drops a queued change of an
// object when a newer change of the same object arrives, so announcements
// take turns among a few notifications: one a second can be seconds behind
// and still all be heard.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::size_t notificationCount = 4;

    explicit Announcer(QWidget *parent = nullptr);

    void announce(const QString &text);

signals:
    // After each announcement, whether or not a screen reader listens.
    void announced(const QString &text);

private:
    std::array<Notification *, notificationCount> m_notifications{};
    std::size_t m_next = 0;
};

} // namespace desktop

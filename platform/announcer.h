#pragma once

#include <QWidget>

namespace platform {

// The part of an announcer that a screen reader speaks: its accessible role
// is a notification (see accessibility.cpp), its accessible name the text.
class Notification : public QWidget
{
    Q_OBJECT

public:
    explicit Notification(QWidget *parent = nullptr);
};

// Speaks a text through a screen reader, leaving the focus where it is. Orca
// speaks a notification's name whenever the notification is shown, and
// leaves out the word "notification" when its parent is a status bar: the
// announcer reads as one. Both are 0 x 0 and take no focus, so nobody sees
// them.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent = nullptr);

    void announce(const QString &text);

signals:
    // After each announcement, whether or not a screen reader listens.
    void announced(const QString &text);

private:
    Notification *m_notification;
};

} // namespace platform

#include "desktop/placement.h"

#include "desktop/frameextents.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <limits>
#include <map>
#include <optional>

namespace desktop {

namespace {

// The frame of the window of each kind (main window, dialog) shown last: a
// window manager draws the same frame around the next one of the kind, so a
// window that cannot learn its own in advance starts with this one.
std::map<Qt::WindowType, QMargins> lastFrames;

std::optional<QMargins> lastFrame(const QWidget *window)
{
    const auto known = lastFrames.find(window->windowType());
    return known == lastFrames.end() ? std::nullopt : std::optional(known->second);
}

// The frame around the window as it stands: the window system's word where
// Qt does not keep up with it.
QMargins currentFrame(const QWidget *window)
{
    if (const std::optional<QMargins> drawn = drawnFrame(window))
        return *drawn;
    const QRect client = window->geometry();
    const QRect frame = window->frameGeometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// Puts the client area where a frame of the given margins stands at its place.
void placeWithFrame(QWidget *window, const QMargins &frame, const FramePosition &position)
{
    const QSize client = window->size();
    const QPoint frameTopLeft = position(client.grownBy(frame));
    window->setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), client));
}

// Watches a window just placed until its real frame is known, and places it
// again if that frame is not the one it was placed with.
class FrameWatch : public QObject
{
public:
    FrameWatch(QWidget *window, const QMargins &assumed, FramePosition position)
        : QObject(window)
        , m_window(window)
        , m_assumed(assumed)
        , m_position(std::move(position))
    {
        setObjectName(QString::fromLatin1(watchName));
        window->installEventFilter(this);
        if (QWindow *handle = window->windowHandle())
            handle->installEventFilter(this);
        // Some window managers frame a window without any event that Qt
        // passes on; for those, look again now and then for a while.
        m_poll.setInterval(pollInterval);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            if (++m_polls > pollCount)
                finish();
            else
                check();
        });
        m_poll.start();
    }

    static constexpr const char *watchName = "applefall_framewatch";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Hide:
            if (watched == m_window)
                finish();
            break;
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
        case QEvent::UpdateRequest:
            check();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void check()
    {
        // Until the window is on the screen, the frame read from the window
        // tree may be one that the window manager is still building (even
        // smaller than the window); no frame at all means none is there yet.
        const QWindow *shown = m_window->windowHandle();
        const QMargins frame = currentFrame(m_window);
        if (!shown || !shown->isExposed() || frame.isNull() || frame.left() < 0 || frame.top() < 0
            || frame.right() < 0 || frame.bottom() < 0)
            return;
        lastFrames[m_window->windowType()] = frame;
        if (frame != m_assumed)
            placeWithFrame(m_window, frame, m_position);
        finish();
    }

    void finish()
    {
        m_window->removeEventFilter(this);
        if (QWindow *handle = m_window->windowHandle())
            handle->removeEventFilter(this);
        m_poll.stop();
        deleteLater();
    }

    static constexpr int pollInterval = 20; // ms
    static constexpr int pollCount = 100;

    QWidget *m_window;
    QMargins m_assumed;
    FramePosition m_position;
    QTimer m_poll;
    int m_polls = 0;
};

} // namespace

QPoint centredPosition(const QRect &area, const QSize &outer, const QPoint &topLeftLimit)
{
    const int left = area.left() + (area.width() - outer.width()) / 2;
    const int top = area.top() + (area.height() - outer.height()) / 2;
    return {qMax(left, topLeftLimit.x()), qMax(top, topLeftLimit.y())};
}

QPoint centredPosition(const QRect &area, const QSize &outer)
{
    constexpr int none = std::numeric_limits<int>::min();
    return centredPosition(area, outer, QPoint(none, none));
}

QRect desktopRect()
{
    QRect desktop;
    for (const QScreen *screen : QGuiApplication::screens())
        desktop = desktop.united(screen->geometry());
    return desktop;
}

QRect frameGeometryOf(const QWidget *window)
{
    return window->geometry().marginsAdded(currentFrame(window));
}

void placeByFrame(QWidget *window, const FramePosition &position)
{
    delete window->findChild<QObject *>(QString::fromLatin1(FrameWatch::watchName),
                                        Qt::FindDirectChildrenOnly);
    if (const std::optional<QMargins> announced = askFrameExtents(window)) {
        lastFrames[window->windowType()] = *announced;
        placeWithFrame(window, *announced, position);
        return;
    }
    const QMargins frame = lastFrame(window).value_or(currentFrame(window));
    placeWithFrame(window, frame, position);
    if (framedOnceShown(window))
        new FrameWatch(window, frame, position);
}

void placeOverWindow(QWidget *box, const QWidget *owner)
{
    const QScreen *screen = owner ? owner->screen() : box->screen();
    if (!screen)
        return;
    const QRect area = owner ? frameGeometryOf(owner) : screen->availableGeometry();
    const QPoint limit = screen->availableVirtualGeometry().topLeft();
    placeByFrame(box,
                 [area, limit](const QSize &outer) { return centredPosition(area, outer, limit); });
}

} // namespace desktop

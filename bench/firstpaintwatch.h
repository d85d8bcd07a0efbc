#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <functional>
#include <utility>

// Installed on the application: after the first paint of a widget of the
// watched window, prints the time since main() and the monotonic clock (as
// scripts/bench-startup.sh reads them) and quits.
class FirstPaintWatch : public QObject
{
public:
    FirstPaintWatch(const QElapsedTimer &sinceMain, std::function<const QWidget *()> window)
        : QObject(QCoreApplication::instance())
        , m_sinceMain(sinceMain)
        , m_window(std::move(window))
    {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType() || !m_window()
            || static_cast<QWidget *>(watched)->window() != m_window())
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued, so that it runs once the paint has been flushed to the window.
        QTimer::singleShot(0, this, [this] {
            const std::chrono::nanoseconds now =
                std::chrono::steady_clock::now().time_since_epoch();
            std::printf("painted %.3f ms after main, monotonic %lld ns\n",
                        static_cast<double>(m_sinceMain.nsecsElapsed()) / 1e6,
                        static_cast<long long>(now.count()));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
        return false;
    }

private:
    QElapsedTimer m_sinceMain;
    std::function<const QWidget *()> m_window;
};

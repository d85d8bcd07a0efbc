// The program's own start-up, as app/main.cpp does it, with a watch that
// quits after the main window's first paint and prints the times, for
// scripts/bench-startup.sh. The program itself reads no environment.

#include "app/application.h"
#include "app/startup.h"
#include "ui/form1.h"

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

// Quits after the first paint of a widget of the main window, printing the times.
class FirstPaintWatch : public QObject
{
public:
    explicit FirstPaintWatch(const QElapsedTimer &sinceMain)
        : QObject(qApp)
        , m_sinceMain(sinceMain)
    {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !Form1 || !watched->isWidgetType()
            || static_cast<QWidget *>(watched)->window() != Form1)
            return false;
        qApp->removeEventFilter(this);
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
};

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain; // first thing
    sinceMain.start();
    app::Application application(argc, argv);
    application.installEventFilter(new FirstPaintWatch(sinceMain));
    app::createWindows();
    const int exitCode = application.exec();
    app::destroyWindows();
    return exitCode;
}

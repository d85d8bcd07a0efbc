#include "app/startup.h"

#include "ui/form1.h"
#include "ui/inputxy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace app {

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

void exitAfterFirstPaintIfAsked(const QElapsedTimer &sinceMain)
{
    if (qEnvironmentVariableIntValue("APPLEFALL_BENCH_EXIT_AFTER_PAINT") == 1)
        qApp->installEventFilter(new FirstPaintWatch(sinceMain));
}

void createWindows()
{
    Form1 = new TForm1;             // its FormCreate runs as it is created
    FormInputXY = new TFormInputXY; // hidden; no command opens it
    Form1->show();
}

void destroyWindows()
{
    delete FormInputXY;
    FormInputXY = nullptr;
    delete Form1;
    Form1 = nullptr;
}

} // namespace app

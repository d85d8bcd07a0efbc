// A window of the main window's size with one label: what any Qt Widgets
// program costs to start. With APPLEFALL_BENCH_EXIT_AFTER_PAINT=1 it prints,
// as the program does, the time from main() to its first paint and the
// monotonic clock, and quits.

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

class Window : public QWidget
{
public:
    explicit Window(const QElapsedTimer &sinceMain)
        : m_sinceMain(sinceMain)
    {
        setWindowTitle(QStringLiteral("Minimal"));
        setFixedSize(982, 572);
        auto *label = new QLabel(QStringLiteral("Минимальное окно"), this);
        label->setGeometry(20, 20, 400, 30);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
        if (m_painted || qEnvironmentVariableIntValue("APPLEFALL_BENCH_EXIT_AFTER_PAINT") != 1)
            return;
        m_painted = true;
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
    }

private:
    QElapsedTimer m_sinceMain;
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication application(argc, argv);
    Window window(sinceMain);
    window.show();
    return application.exec();
}

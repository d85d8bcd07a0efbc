#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>

class TForm1;

namespace controls {
class Panel;
} // namespace controls

namespace desktop {
class Announcer;
} // namespace desktop

namespace demo {

// The run in words for screen readers. The highlight and the cells change
// without taking the focus, and screen readers speak neither label changes
// nor text added to a box without the focus. So the narrator hears what a
// handler changes (the code view's highlight, the cells, the screen and
// the run's mode) and speaks it once, as the handler ends, in a few words:
// the line, what it read and wrote, and what the screen got. The code line
// itself is there on request: the running line is described as such in the
// code view, where review and where-am-I find it.
//
// The window's run wiring (TForm1::runHandler) opens and closes each
// handler's news; the narrator changes nothing that is seen.
class RunNarrator : public QObject
{
    Q_OBJECT

public:
    // Hears the window's changes, and speaks through an announcer of its own
    // that it adds to the window (named "Announcer").
    explicit RunNarrator(TForm1 &form);

    // Before a handler runs.
    void beginNews();
    // After it; completed is false when an exception ended it.
    void speakNews(bool completed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lineStarts(int n);
    void cellRead(const controls::Panel *cell);
    void cellWritten(const controls::Panel *cell);
    void screenGot(const QString &text);
    void autoSwitched(bool on);

    QString cellName(const controls::Panel *cell) const;
    QStringList news() const;
    void clearNews();
    void speakPending();

    TForm1 &m_form;
    desktop::Announcer *m_announcer = nullptr;
    std::array<std::pair<const controls::Panel *, QString>, 3> m_cellNames;

    // The run as the narrator has heard it.
    int m_runningLine = 0; // the highlighted line, 0 outside a run
    bool m_timed = false;  // the timer steps the run

    // What the current handler did.
    bool m_beganActive = false;
    int m_stepLine = 0; // the line it ran
    QStringList m_reads;
    QStringList m_values;
    QStringList m_screen;
    bool m_switchedAuto = false;
    bool m_runEnded = false;

    QString m_pending; // kept until the window is active again
};

} // namespace demo

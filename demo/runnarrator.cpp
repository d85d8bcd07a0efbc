// The narrator: each handler's news, composed from what it changed, and
// spoken when a screen reader can hear it.

#include "demo/runnarrator.h"

#include "controls/memo.h"
#include "controls/panel.h"
#include "demo/programtext.h"
#include "desktop/announcer.h"
#include "ui/form1.h"

#include <QEvent>
#include <QTimer>

#include <algorithm>

namespace demo {

namespace {

// How long news waits at most for the window to become active again; on a
// busy machine the window manager can take a second or more.
constexpr int activationWait = 3000;
// And how long after it has: a screen reader behind with its events handles
// the closed box's window later still, and stops speaking then, cutting off
// what came before. It speaks the window and the focus first in any case.
constexpr int afterActivation = 1000;

// At its default punctuation Orca names a colon aloud, which makes news
// long and says nothing here.
QString withoutColons(QString text)
{
    return text.remove(QLatin1Char(':')).simplified();
}

} // namespace

RunNarrator::RunNarrator(TForm1 &form)
    : QObject(&form)
    , m_form(form)
    , m_announcer(new desktop::Announcer(&form))
    , m_cellNames{{{form.z_h, QStringLiteral("H")},
                   {form.z_g, QStringLiteral("G")},
                   {form.z_t, QStringLiteral("T")}}}
{
    m_announcer->setObjectName(QStringLiteral("Announcer"));
    connect(&form, &TForm1::runningLineChanging, this, &RunNarrator::lineStarts);
    connect(&form, &TForm1::cellRead, this, &RunNarrator::cellRead);
    connect(&form, &TForm1::cellWritten, this, &RunNarrator::cellWritten);
    connect(&form, &TForm1::autoSwitched, this, &RunNarrator::autoSwitched);
    connect(form.mOut, &controls::Memo::textAdded, this, &RunNarrator::screenGot);
    form.installEventFilter(this);
}

void RunNarrator::beginNews()
{
    m_beganActive = m_form.isActiveWindow();
    clearNews();
}

void RunNarrator::clearNews()
{
    m_stepLine = 0;
    m_reads.clear();
    m_values.clear();
    m_screen.clear();
    m_switchedAuto = false;
    m_runEnded = false;
}

// The news of a step, e.g. "строка 11 из H и G T = 1,4286"; "11" when timed. When a box the
// step opened has just closed, the news waits for the window to be active
// again: a screen reader speaks the window and the focus then, cutting off
// whatever it was saying.
void RunNarrator::speakNews(bool completed)
{
    QStringList spoken = news();
    // A step cut short by an error says which line failed, after the box.
    if (!completed && m_stepLine != 0)
        spoken = QStringList{QStringLiteral("строка %1 не выполнена, ошибка").arg(m_stepLine)};
    // A timed step gives its line's number alone: a news of a second or less
    // keeps up with the timer, where the whole news would queue up behind the
    // screen reader's speech and the end of the run be heard many seconds
    // late. What the step changed is in the cells and on the screen.
    else if (m_timed && m_stepLine != 0)
        spoken = QStringList{QString::number(m_stepLine)};
    clearNews(); // told once
    if (spoken.isEmpty())
        return;
    speakPending(); // news still waiting goes first
    m_pending = spoken.join(QLatin1Char(' '));
    if (m_beganActive && !m_form.isActiveWindow())
        QTimer::singleShot(activationWait, this, &RunNarrator::speakPending);
    else
        speakPending();
}

// The line, what it read, what it wrote and what the screen got; Pause,
// which steps nothing, says what the timer does now; the end of the run says
// so in the words the screen gets then.
QStringList RunNarrator::news() const
{
    QStringList items;
    if (m_stepLine != 0)
        items << QStringLiteral("строка %1").arg(m_stepLine);
    if (!m_reads.isEmpty())
        items << QStringLiteral("из ") + m_reads.join(QStringLiteral(" и "));
    items << m_values << m_screen;
    if (m_runEnded)
        items << endMessage();
    if (m_switchedAuto && m_runningLine != 0 && m_stepLine == 0)
        items << (m_timed ? QStringLiteral("таймер идёт, шаг в секунду")
                          : QStringLiteral("Пауза, таймер остановлен"));
    return items;
}

bool RunNarrator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_form && event->type() == QEvent::WindowActivate && !m_pending.isEmpty())
        QTimer::singleShot(afterActivation, this, &RunNarrator::speakPending);
    return QObject::eventFilter(watched, event);
}

void RunNarrator::speakPending()
{
    if (!m_pending.isEmpty())
        m_announcer->announce(std::exchange(m_pending, QString()));
}

// A line starts; the highlight leaving the code ends the run, which is said
// at once: before the focus moves to Start, not after the button's name.
void RunNarrator::lineStarts(int n)
{
    const bool ended = n == 0 && m_runningLine != 0;
    m_runningLine = n;
    if (n != 0)
        m_stepLine = n;
    if (ended) {
        m_runEnded = true;
        speakNews(true);
    }
}

// Outside a run the cells and the screen are being reset: nothing to tell.
void RunNarrator::cellRead(const controls::Panel *cell)
{
    if (m_runningLine != 0)
        m_reads << cellName(cell);
}

// The value as the cell shows it, e.g. "G = 9,8".
void RunNarrator::cellWritten(const controls::Panel *cell)
{
    if (m_runningLine != 0)
        m_values << cellName(cell) + QStringLiteral(" = ") + cell->caption();
}

void RunNarrator::screenGot(const QString &text)
{
    if (m_runningLine != 0)
        m_screen << QStringLiteral("на экране ") + withoutColons(text);
}

void RunNarrator::autoSwitched(bool on)
{
    m_timed = on;
    m_switchedAuto = true;
}

QString RunNarrator::cellName(const controls::Panel *cell) const
{
    // std::find_if: the browser build's C++ library has no std::ranges::find.
    const auto named = std::find_if(m_cellNames.begin(), m_cellNames.end(),
                                    [cell](const auto &entry) { return entry.first == cell; });
    return named == m_cellNames.end() ? QString() : named->second;
}

} // namespace demo

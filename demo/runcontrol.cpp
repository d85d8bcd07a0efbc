// The run control: Start and Next step by hand, Auto and the timer step once
// a second, Pause switches between the two; only meaningful buttons are enabled.

#include "controls/bitbtn.h"
#include "controls/timer.h"
#include "ui/form1.h"

#include <QAccessible>
#include <QTimer>

#include <array>
#include <utility>

namespace {

// Long enough for a screen reader to take the end news first, short enough
// that nobody presses a key in between.
constexpr int focusAfterEndNews = 300;

} // namespace

void TForm1::FormCreate()
{
    buildCodeView();
    NextStep = 0;
    bbStart->setEnabled(true);
    bbNext->setEnabled(false);
    bbStop->setEnabled(false);
    bbPauseAuto->setEnabled(false);
}

// Buttons are enabled before others are disabled, and a focused button that
// is disabled first hands the focus to the button that continues the run; Qt
// would pass it along the tab order, over the disabled buttons, to the tabs.
void TForm1::setButtons(bool start, bool next, bool stop, bool autoRun, bool pause)
{
    const std::array<std::pair<controls::BitBtn *, bool>, 5> states{{{bbStart, start},
                                                                     {bbNext, next},
                                                                     {bbStop, stop},
                                                                     {bbAuto, autoRun},
                                                                     {bbPauseAuto, pause}}};
    // Next goes on with a run by hand, Pause with a timed run, Start begins
    // the next run.
    controls::BitBtn *continuing = next ? bbNext : pause ? bbPauseAuto : bbStart;
    for (const auto &[button, enabled] : states)
        if (enabled)
            button->setEnabled(true);
    for (const auto &[button, enabled] : states) {
        if (!enabled && button->isEnabled()) {
            if (focusWidget() == button)
                handFocus(button, continuing);
            button->setEnabled(false);
        }
    }
}

// When a run ends, a screen reader is to say the end first and then where the
// focus went. Orca 45 and later handle a focus move before an announcement
// that came just before it, so with a screen reader the focus reaches Start a
// moment after the end news, unless the user has put it somewhere by then.
void TForm1::handFocus(QWidget *from, QWidget *to)
{
    if (to != bbStart || !QAccessible::isActive()) {
        to->setFocus(Qt::OtherFocusReason);
        return;
    }
    from->clearFocus();
    QTimer::singleShot(focusAfterEndNews, to, [this, to] {
        if (!focusWidget() && to->isEnabled())
            to->setFocus(Qt::OtherFocusReason);
    });
}

void TForm1::setNextEnabled(bool enabled)
{
    setButtons(bbStart->isEnabled(), enabled, bbStop->isEnabled(), bbAuto->isEnabled(),
               bbPauseAuto->isEnabled());
}

void TForm1::setAuto(bool on)
{
    if (Auto == on)
        return;
    Auto = on;
    emit autoSwitched(on);
}

void TForm1::bbStartClick()
{
    setButtons(false, true, true, false, true);
    HighlightLine(0);
    setAuto(false);
    NextStep = 0;
    ExecuteStep();
}

void TForm1::bbNextClick()
{
    ExecuteStep();
}

void TForm1::bbAutoClick()
{
    setButtons(false, false, true, false, true);
    setAuto(true);
    NextStep = 0;
    ExecuteStep();
    Timer1->setEnabled(true);
}

void TForm1::bbPauseAutoClick()
{
    if (Auto) {
        setAuto(false);
        Timer1->setEnabled(false);
        setNextEnabled(true);
    } else {
        setNextEnabled(false);
        setAuto(true);
        Timer1->setEnabled(true);
    }
}

// The timer is off while the step runs, and the step switches it on again at
// its end, so ticks never overlap a step and time in the dialog does not count.
void TForm1::Timer1Timer()
{
    Timer1->setEnabled(false);
    ExecuteStep();
}

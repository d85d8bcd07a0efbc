// The run control: Start and Next step by hand, Auto and the timer step once
// a second, Pause switches between the two; only meaningful buttons are enabled.

#include "platform/bitbtn.h"
#include "platform/timer.h"
#include "ui/form1.h"

void TForm1::FormCreate()
{
    buildCodeView();
    NextStep = 0;
    bbStart->setEnabled(true);
    bbNext->setEnabled(false);
    bbStop->setEnabled(false);
    bbPauseAuto->setEnabled(false);
}

void TForm1::setButtons(bool start, bool next, bool stop, bool autoRun, bool pause)
{
    bbStart->setEnabled(start);
    bbNext->setEnabled(next);
    bbStop->setEnabled(stop);
    bbAuto->setEnabled(autoRun);
    bbPauseAuto->setEnabled(pause);
}

void TForm1::bbStartClick()
{
    setButtons(false, true, true, false, true);
    HighlightLine(0);
    Auto = false;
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
    Auto = true;
    NextStep = 0;
    ExecuteStep();
    Timer1->setEnabled(true);
}

void TForm1::bbPauseAutoClick()
{
    if (Auto) {
        Auto = false;
        Timer1->setEnabled(false);
        bbNext->setEnabled(true);
    } else {
        bbNext->setEnabled(false);
        Auto = true;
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

// The step machine: each call performs one executable line of the
// demonstrated program, chosen by NextStep, and the stop action ends a run.

#include "controls/bitbtn.h"
#include "controls/colors.h"
#include "controls/inputquery.h"
#include "controls/memo.h"
#include "controls/panel.h"
#include "controls/timer.h"
#include "demo/programtext.h"
#include "numbers/checkedfloat.h"
#include "numbers/numbertext.h"
#include "ui/form1.h"

namespace {

const QString prompt = QStringLiteral("Введите высоту ветки: ");
const QString inputCaption = QStringLiteral("Ввод числа");
const QString noValue = QStringLiteral("?!");

const QColor commentGrey = QColor::fromRgb(controls::bgr(0x808080));
const QColor cellGColour = QColor::fromRgb(controls::bgr(0xE1DDC8));

constexpr double g = 9.8;
constexpr numbers::Extended factor = 2.0;
// The height parser's default and the loop test of the input: the number
// -32001 itself therefore counts as no input.
constexpr double noInput = -32001.0;

// "Время падения: %3.1fс", the last letter Cyrillic.
QString resultLine(double t, QChar separator)
{
    return QStringLiteral("Время падения: ") + numbers::formatFixed(t, 3, 1, separator)
           + QStringLiteral("с");
}

} // namespace

void TForm1::ExecuteStep()
{
    switch (NextStep) {
    case 0:
        step0();
        break;
    case 10:
        step10();
        break;
    case 40:
        step40();
        break;
    case 70:
        step70();
        break;
    case 80: // the program has ended; line 13 is never highlighted
        bbStopClick();
        break;
    default:
        break;
    }
}

void TForm1::switchTimerOnIfAuto()
{
    if (Auto)
        Timer1->setEnabled(true);
}

// Line 9: write('Введите высоту ветки: ');
void TForm1::step0()
{
    HighlightLine(9);
    mOut->clear();
    mOut->appendLine(prompt);
    x_g = g;
    SetCellText(z_g, numbers::formatGeneral(x_g, decimalSeparator), false);
    setCommentColour(commentGrey);
    NextStep = 10;
    switchTimerOnIfAuto();
}

// Line 10: readln(h); asked until a number is given.
void TForm1::step10()
{
    HighlightLine(10);
    x_h = noInput;
    QString answer;
    do {
        switch (controls::inputQuery(inputCaption, prompt, answer)) {
        case controls::InputQueryResult::Ok:
            // Storing a value beyond the double range raises an overflow here.
            x_h = numbers::storeDouble(numbers::strToFloatDef(answer, noInput, decimalSeparator));
            break;
        case controls::InputQueryResult::Cancelled:
            break;
        case controls::InputQueryResult::Aborted:
            return; // the application is quitting: the step stays undone
        }
    } while (x_h == noInput);

    SetCellText(z_h, numbers::formatGeneral(x_h, decimalSeparator), true);
    // The prompt row gets the echo of the text as typed.
    mOut->appendToLastLine(answer);
    NextStep = 40;
    switchTimerOnIfAuto();
}

// Line 11: t := sqrt(2 * h / g); a negative height is an invalid operation.
void TForm1::step40()
{
    HighlightLine(11);
    MarkRead(z_h);
    MarkRead(z_g);
    x_t = numbers::storeDouble(
        numbers::checkedSqrt(numbers::checkedDivide(numbers::checkedMultiply(factor, x_h), x_g)));
    SetCellText(z_t, numbers::formatFixed(x_t, 1, 4, decimalSeparator), true);
    NextStep = 70;
    switchTimerOnIfAuto();
}

// Line 12: writeln('Время падения: ', t:3:1, 'с');
void TForm1::step70()
{
    HighlightLine(12);
    mOut->appendLine(resultLine(x_t, decimalSeparator));
    MarkRead(z_t);
    MarkIdle(z_h);
    z_g->setColor(cellGColour);
    NextStep = 80;
    switchTimerOnIfAuto();
}

// The stop action: ends the run and restores the picture every run starts from.
void TForm1::bbStopClick()
{
    Timer1->setEnabled(false);
    setAuto(false);
    NextStep = 0;
    HighlightLine(0);
    setButtons(true, false, false, true, false);
    SetCellText(z_h, noValue, false);
    SetCellText(z_t, noValue, false);
    z_g->setCaption(noValue);
    z_g->setColor(cellGColour);
    MarkIdle(z_h);
    MarkIdle(z_t);
    setCommentColour(controls::clBlack);
    mOut->appendLine(demo::endMessage());
}

/*
 * Lets tests drive and inspect a TForm1 through a thin wrapper, and switch its locale while it
 * runs. The probe holds only a reference, so reads show the form's present state, writes change it
 * directly, and the form must outlive the probe.
 */
#pragma once

#include "userlocale.h"

#include "controls/label.h"
#include "controls/panel.h"
#include "ui/form1.h"

#include <QCoreApplication>
#include <QEvent>

// Reaches the main window's private operations and state for the tests.
class Form1Probe
{
public:
    explicit Form1Probe(TForm1 &form)
        : f(form)
    {}

    void HighlightLine(int n) { f.HighlightLine(n); }
    void ExecuteStep() { f.ExecuteStep(); }
    void SetCellState(controls::Panel *cell, int mode) { f.SetCellState(cell, mode); }
    void SetCellText(controls::Panel *cell, const QString &text, bool mark)
    {
        f.SetCellText(cell, text, mark);
    }

    // Returned by reference, so it follows later changes to the form's list.
    const std::vector<controls::Label *> &codeLines() const { return f.ACodeString; }
    qint32 nextStep() const { return f.NextStep; }
    void setNextStep(qint32 step) { f.NextStep = step; }
    bool autoOn() const { return f.Auto; }
    double x_h() const { return f.x_h; }
    double x_t() const { return f.x_t; }
    double x_g() const { return f.x_g; }
    QChar decimalSeparator() const { return f.decimalSeparator; }

private:
    TForm1 &f;
};

// Runs the window under another user locale, as the system announces it.
inline void announceLocale(TForm1 &form, const char *name)
{
    // The locale is set first because sendEvent runs the form's handler before it returns.
    setUserLocale(name);
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(&form, &change);
}

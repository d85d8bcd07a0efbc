#pragma once

#include <QChar>
#include <QString>
#include <QWidget>

#include <vector>

class QTabBar;

namespace controls {
class BitBtn;
class Label;
class Memo;
class PageControl;
class Panel;
class Timer;
} // namespace controls

namespace demo {
class RunNarrator;
} // namespace demo

// The main window: the demonstration page (task line, code view, memory
// cells, screen and run buttons) and the copy page with the program text.
//
// Its layout is built in ui/form1.cpp; its behaviour lives with the
// demonstration engine: the code view in demo/codeview.cpp, the memory cells
// in demo/cells.cpp, the steps in demo/stepmachine.cpp, the run buttons and
// timer in demo/runcontrol.cpp, and the run in words for screen readers in
// demo/runnarrator.cpp.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Controls, each also its objectName.
    controls::PageControl *PageControl1;
    QWidget *Демонстрация;
    QWidget *TabSheet2;
    controls::Memo *Memo1;
    controls::Panel *Panel2;
    controls::Panel *z_h;
    controls::Label *Label2;
    controls::Panel *Panel5;
    controls::Label *Label8;
    controls::Memo *mOut;
    controls::Panel *Panel6;
    controls::BitBtn *bbStart;
    controls::BitBtn *bbNext;
    controls::BitBtn *bbStop;
    controls::BitBtn *bbAuto;
    controls::BitBtn *bbPauseAuto;
    controls::Panel *Panel7;
    controls::Panel *Panel8;
    controls::Panel *NPanel;
    controls::Panel *Panel1;
    controls::Panel *CodePanel;
    controls::Label *Label3;
    controls::Timer *Timer1;
    controls::Label *Label4;
    controls::Label *Label9;
    controls::Panel *z_g;
    controls::Label *Label1;
    controls::Label *Label5;
    controls::Panel *z_t;

    // Event handlers.
    void FormCreate();
    void bbStartClick();
    void bbNextClick();
    void bbStopClick();
    void bbAutoClick();
    void bbPauseAutoClick();
    void Timer1Timer();

signals:
    // What the run changes, as the code view, the cells and the run's mode
    // show it; the narrator (demo/runnarrator.h) hears the run through
    // them, and through the screen's own textAdded.
    void runningLineChanging(int n); // to line n, 0 for none; the code view then shows it
    void cellRead(const controls::Panel *cell);
    void cellWritten(const controls::Panel *cell);
    void autoSwitched(bool on);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class Form1Probe; // tests reach the private operations through it

    // Layout (ui/form1.cpp).
    void createControls();
    void bindEvents();
    void setTabOrder();
    void placeOnDesktop();

    // Each press of a run button and each tick of the timer.
    void runHandler(void (TForm1::*handler)());

    // Code view.
    void buildCodeView();
    void HighlightLine(int n);
    void setCommentColour(const QColor &colour);

    // Memory cells.
    void SetCellState(controls::Panel *cell, int mode);
    void MarkRead(controls::Panel *cell);
    void MarkIdle(controls::Panel *cell);
    void MarkWritten(controls::Panel *cell);
    void SetCellText(controls::Panel *cell, const QString &text, bool mark);

    // Steps.
    void ExecuteStep();
    void step0();
    void step10();
    void step40();
    void step70();
    void switchTimerOnIfAuto();

    // Run control.
    void setButtons(bool start, bool next, bool stop, bool autoRun, bool pause);
    void setNextEnabled(bool enabled);
    void setAuto(bool on);
    void handFocus(QWidget *from, QWidget *to);

    // Demonstration state.
    qint32 NextStep = 0;
    bool Auto = false;
    std::vector<controls::Label *> ACodeString;
    double x_h = 0.0;
    double x_t = 0.0;
    double x_g = 0.0;

    // The decimal separator of the user's locale, read at start-up and again
    // when the locale changes.
    QChar decimalSeparator;
    bool placed = false;

    // Tells a screen reader what each handler changed.
    demo::RunNarrator *narrator = nullptr;
};

// The program's main window, created by the start-up.
extern TForm1 *Form1;

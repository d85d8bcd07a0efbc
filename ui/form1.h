#pragma once

#include <QChar>
#include <QStringList>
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

namespace desktop {
class Announcer;
} // namespace desktop

// The main window: the demonstration page (task line, code view, memory
// cells, screen and run buttons) and the copy page with the program text.
//
// Its layout is built in ui/form1.cpp; its behaviour lives with the
// demonstration engine: the code view in demo/codeview.cpp, the memory cells
// in demo/cells.cpp, the steps in demo/stepmachine.cpp and the run buttons and
// timer in demo/runcontrol.cpp.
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

    // Leaves the screen's caret on its last line, which a screen reader
    // reads when the screen is reached. The run buttons have no description:
    // the program moves the focus to them itself (Start hands it to Next),
    // and a screen reader speaks a description then, just before the news;
    // the run's state is in the code view, the cells and the screen.
    void describeRun();
    // What the last step did, spoken by a screen reader as the step ends:
    // the line that ran, then what the step changed, in its order.
    void beginNews();
    void announceStep();
    void speakNews();
    void speakNewsSoon();
    void tellLine(int n);
    void finishLine();
    void tellValue(const QString &name, const controls::Panel *cell);
    void tellRead(const QString &names);
    void tellScreen(const QString &text);
    void tell(const QString &news);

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
    void handFocus(QWidget *from, QWidget *to);

    // Demonstration state.
    qint32 NextStep = 0;
    bool Auto = false;
    std::vector<controls::Label *> ACodeString;
    double x_h = 0.0;
    double x_t = 0.0;
    double x_g = 0.0;

    // Speaks each step; 0 x 0, outside the page control and the tab order.
    desktop::Announcer *runAnnouncer = nullptr;
    QStringList stepNews;
    QString pendingNews; // kept until the window is active again
    int newsLine = 0;    // the line of a step not yet finished
    int stepLine = 0;    // the line the step ran
    bool newsBeganActive = false;

    // The decimal separator of the user's locale, read at start-up and again
    // when the locale changes.
    QChar decimalSeparator;
    bool placed = false;
};

// The program's main window, created by the start-up.
extern TForm1 *Form1;

#pragma once

#include <QChar>
#include <QStringList>
#include <QWidget>

#include <vector>

class QTabBar;

namespace platform {
class Announcer;
class BitBtn;
class Label;
class Memo;
class PageControl;
class Panel;
class Timer;
} // namespace platform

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
    platform::PageControl *PageControl1;
    QWidget *Демонстрация;
    QWidget *TabSheet2;
    platform::Memo *Memo1;
    platform::Panel *Panel2;
    platform::Panel *z_h;
    platform::Label *Label2;
    platform::Panel *Panel5;
    platform::Label *Label8;
    platform::Memo *mOut;
    platform::Panel *Panel6;
    platform::BitBtn *bbStart;
    platform::BitBtn *bbNext;
    platform::BitBtn *bbStop;
    platform::BitBtn *bbAuto;
    platform::BitBtn *bbPauseAuto;
    platform::Panel *Panel7;
    platform::Panel *Panel8;
    platform::Panel *NPanel;
    platform::Panel *Panel1;
    platform::Panel *CodePanel;
    platform::Label *Label3;
    platform::Timer *Timer1;
    platform::Label *Label4;
    platform::Label *Label9;
    platform::Panel *z_g;
    platform::Label *Label1;
    platform::Label *Label5;
    platform::Panel *z_t;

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

    // What the run shows, in words, as the run buttons' accessible
    // description: a screen reader speaks it for the focused button.
    void describeRun();
    // What the last step did, spoken by a screen reader as the step ends:
    // the line that now runs, then what the step changed, in its order.
    void beginNews();
    void announceStep();
    void speakNews();
    void tellLine(int n);
    void tellValue(const QString &name, const platform::Panel *cell);
    void tell(const QString &news);

    // Code view.
    void buildCodeView();
    void HighlightLine(int n);
    void setCommentColour(const QColor &colour);

    // Memory cells.
    void SetCellState(platform::Panel *cell, int mode);
    void MarkRead(platform::Panel *cell);
    void MarkIdle(platform::Panel *cell);
    void MarkWritten(platform::Panel *cell);
    void SetCellText(platform::Panel *cell, const QString &text, bool mark);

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

    // Demonstration state.
    qint32 NextStep = 0;
    bool Auto = false;
    std::vector<platform::Label *> ACodeString;
    double x_h = 0.0;
    double x_t = 0.0;
    double x_g = 0.0;

    // Speaks each step; 0 x 0, outside the page control and the tab order.
    platform::Announcer *runAnnouncer = nullptr;
    QStringList stepNews;
    QString pendingNews; // kept until the window is active again
    bool newsBeganActive = false;

    // The decimal separator of the user's locale, read at start-up and again
    // when the locale changes.
    QChar decimalSeparator;
    bool placed = false;
};

// The program's main window, created by the start-up.
extern TForm1 *Form1;

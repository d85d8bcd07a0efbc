// The run in words for screen readers. The highlight and the cells change
// without taking the focus, and screen readers speak neither label changes
// nor text added to a box without the focus. So each step is announced as it
// ends, and the run buttons, one of which has the focus while a run is
// driven, describe the running line and the cells for when they are reached.

#include "controls/bitbtn.h"
#include "controls/label.h"
#include "controls/panel.h"
#include "desktop/announcer.h"
#include "ui/form1.h"

#include <QTimer>

#include <utility>

void TForm1::describeRun()
{
    QStringList cells;
    for (const controls::Panel *cell : {z_h, z_t, z_g})
        cells << cell->accessibleName();
    QString description = cells.join(QStringLiteral(", "));
    for (const controls::Label *line : ACodeString)
        if (!line->accessibleDescription().isEmpty())
            description = line->accessibleName() + QStringLiteral(" — ") + description;
    for (controls::BitBtn *button : {bbStart, bbNext, bbStop, bbAuto, bbPauseAuto})
        if (button->accessibleDescription() != description)
            button->setAccessibleDescription(description);
}

namespace {
// How long news waits at most for the window to become active again; on a
// busy machine the window manager can take a second or more.
constexpr int activationWait = 3000;
} // namespace

void TForm1::beginNews()
{
    stepNews.clear();
    newsBeganActive = isActiveWindow();
}

// The news of a step, e.g. "строка 11: t := sqrt(2 * h / g); T = 1.4286".
// A press that steps nothing (Pause) says nothing. When a box the step
// opened has just closed, the news waits for the window to be active again:
// a screen reader speaks the window and the focus then, cutting off
// whatever it was saying.
void TForm1::announceStep()
{
    if (stepNews.isEmpty())
        return;
    speakNews(); // news still waiting goes first
    pendingNews = stepNews.join(QLatin1Char(' '));
    stepNews.clear();
    if (newsBeganActive && !isActiveWindow())
        QTimer::singleShot(activationWait, this, &TForm1::speakNews);
    else
        speakNews();
}

void TForm1::speakNews()
{
    if (!pendingNews.isEmpty())
        runAnnouncer->announce(std::exchange(pendingNews, QString()));
}

// Without the blanks that indent the line in the code view.
void TForm1::tellLine(int n)
{
    if (n >= 1 && std::size_t(n) <= ACodeString.size())
        tell(QStringLiteral("строка %1: %2")
                 .arg(n)
                 .arg(ACodeString[std::size_t(n) - 1]->text().trimmed()));
}

// The value as the cell shows it, e.g. "G = 9,8".
void TForm1::tellValue(const QString &name, const controls::Panel *cell)
{
    tell(name + QStringLiteral(" = ") + cell->caption());
}

void TForm1::tell(const QString &news)
{
    stepNews << news;
}

// The run in words for screen readers. The highlight and the cells change
// without taking the focus, and screen readers speak neither label changes
// nor text added to a box without the focus. So each step is announced once
// as it ends, in a few words: the line, what it read and wrote, and what the
// screen got. The code line itself is there on request: the running line is
// described as such in the code view, where review and where-am-I find it.

#include "controls/bitbtn.h"
#include "controls/label.h"
#include "controls/memo.h"
#include "controls/panel.h"
#include "desktop/announcer.h"
#include "ui/form1.h"

#include <QTextCursor>
#include <QTimer>

#include <utility>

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

// Reached with Tab, the screen reads the line at its caret: so the caret
// stands at the start of the last line, not on the empty row after its line
// break, where the text box keeps it.
void TForm1::describeRun()
{
    QTextCursor cursor = mOut->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::PreviousBlock);
    cursor.movePosition(QTextCursor::StartOfBlock);
    if (cursor.position() != mOut->textCursor().position())
        mOut->setTextCursor(cursor);
}

void TForm1::beginNews()
{
    stepNews.clear();
    newsLine = 0;
    stepLine = 0;
    newsBeganActive = isActiveWindow();
}

// The news of a step, e.g. "строка 11 из H и G T = 1,4286"; "11" when timed. When a box the
// step opened has just closed, the news waits for the window to be active
// again: a screen reader speaks the window and the focus then, cutting off
// whatever it was saying.
void TForm1::announceStep()
{
    // A step cut short by an error says which line failed, after the box.
    if (newsLine != 0)
        stepNews = QStringList{QStringLiteral("строка %1 не выполнена, ошибка").arg(newsLine)};
    // A timed step gives its line's number alone: a news of a second or less
    // keeps up with the timer, where the whole news would queue up behind the
    // screen reader's speech and the end of the run be heard many seconds
    // late. What the step changed is in the cells and on the screen.
    else if (Auto && stepLine != 0)
        stepNews = QStringList{QString::number(stepLine)};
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

void TForm1::speakNewsSoon()
{
    QTimer::singleShot(afterActivation, this, &TForm1::speakNews);
}

void TForm1::speakNews()
{
    if (!pendingNews.isEmpty())
        runAnnouncer->announce(std::exchange(pendingNews, QString()));
}

// Until finishLine(), the line counts as failed.
void TForm1::tellLine(int n)
{
    newsLine = n;
    stepLine = n;
    tell(QStringLiteral("строка %1").arg(n));
}

void TForm1::finishLine()
{
    newsLine = 0;
}

// The value as the cell shows it, e.g. "G = 9,8".
void TForm1::tellValue(const QString &name, const controls::Panel *cell)
{
    tell(name + QStringLiteral(" = ") + cell->caption());
}

void TForm1::tellRead(const QString &names)
{
    tell(QStringLiteral("из ") + names);
}

void TForm1::tellScreen(const QString &text)
{
    tell(QStringLiteral("на экране ") + withoutColons(text));
}

void TForm1::tell(const QString &news)
{
    stepNews << news;
}

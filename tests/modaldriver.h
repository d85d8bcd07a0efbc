#pragma once

#include "controls/inputquery.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// Answers the program's modal boxes (the height dialog and the error box)
// from the event loop while the test sits in the call that opened them, and
// records what each box showed. It watches for as long as it lives: a box
// that nobody queued an answer for is closed at once and fails the running
// test, which also ends any QTRY wait of it, instead of blocking it.
class ModalDriver
{
public:
    enum class Action { Ok, Cancel, Escape, CloseBox };

    struct Shown
    {
        bool error = false;
        QString caption;
        QString prompt; // the height dialog's prompt
        QString text;   // the edit's text on opening, or the error message
        bool allSelected = false;
        bool editFocused = false;
        int maxLength = 0;
    };

    ModalDriver()
    {
        m_watch.callOnTimeout([this] { poll(); });
        m_watch.start(watchInterval);
    }

    // Queues the answer to the next height dialog: with Ok, the text is typed
    // over the selection and Enter is pressed.
    void answerHeight(Action action, const QString &typed = QString())
    {
        m_pending.append({false, action, typed});
        m_watch.start(answerInterval);
    }
    // Queues a press of OK in the next error box.
    void answerError()
    {
        m_pending.append({true, Action::Ok, QString()});
        m_watch.start(answerInterval);
    }

    bool done() const { return m_pending.isEmpty(); }
    const QList<Shown> &shown() const { return m_shown; }
    QStringList errors() const
    {
        QStringList messages;
        for (const Shown &box : m_shown)
            if (box.error)
                messages << box.text;
        return messages;
    }
    QStringList heightTexts() const
    {
        QStringList texts;
        for (const Shown &box : m_shown)
            if (!box.error)
                texts << box.text;
        return texts;
    }
    // The queued answers that no box asked for, for a failure message.
    QString unanswered() const
    {
        QStringList boxes;
        for (const Pending &next : m_pending)
            boxes << (next.error ? QStringLiteral("no error box came")
                                 : QStringLiteral("no height dialog came"));
        return boxes.join(QStringLiteral("; "));
    }

    // Called as each box opens, before it is answered.
    std::function<void()> whenShown;

private:
    struct Pending
    {
        bool error;
        Action action;
        QString typed;
    };

    // A queued answer is given within milliseconds; a box nobody expects is
    // closed on the second look, so that a box the test answers itself from a
    // zero-time timer comes first.
    static constexpr int answerInterval = 1;
    static constexpr int watchInterval = 100;

    void poll()
    {
        if (m_pending.isEmpty() && m_watch.interval() != watchInterval)
            m_watch.start(watchInterval);
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            m_unanswered.clear();
            return;
        }
        if (m_pending.isEmpty()) {
            if (m_unanswered != modal)
                m_unanswered = modal;
            else
                closeUnexpected(modal);
            return;
        }
        // Answer once the box is up and active, as a user would.
        if (!modal->isActiveWindow() && ++m_waits < 200)
            return;
        m_waits = 0;
        auto *box = qobject_cast<QMessageBox *>(modal);
        auto *dialog = qobject_cast<controls::InputQueryDialog *>(modal);
        const Pending next = m_pending.front();
        if ((next.error && !box) || (!next.error && !dialog)) {
            closeUnexpected(modal);
            return;
        }
        m_pending.removeFirst();
        if (whenShown)
            whenShown();
        if (box)
            answer(box);
        else
            answer(dialog, next);
    }

    void closeUnexpected(QWidget *modal)
    {
        QString said = modal->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            said += QStringLiteral(": ") + box->text();
        if (auto *prompt = modal->findChild<QLabel *>(QStringLiteral("Prompt")))
            said += QStringLiteral(": ") + prompt->text();
        m_unanswered.clear();
        QTest::qFail(qPrintable(QStringLiteral("Unexpected box \"%1\"").arg(said)), __FILE__,
                     __LINE__);
        if (auto *dialog = qobject_cast<controls::InputQueryDialog *>(modal)) {
            // Cancelled, the height dialog would only ask again: a number
            // lets the step end.
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("Edit"));
            edit->setText(QStringLiteral("1"));
            QTest::keyClick(edit, Qt::Key_Return);
        } else if (auto *other = qobject_cast<QDialog *>(modal)) {
            other->reject();
        } else {
            modal->close();
        }
    }

    void answer(QMessageBox *box)
    {
        m_shown.append({true, box->windowTitle(), QString(), box->text(), false, false, 0});
        box->button(QMessageBox::Ok)->click();
    }

    void answer(controls::InputQueryDialog *dialog, const Pending &next)
    {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("Edit"));
        auto *prompt = dialog->findChild<QLabel *>(QStringLiteral("Prompt"));
        m_shown.append({false, dialog->windowTitle(), prompt->text(), edit->text(),
                        edit->selectedText() == edit->text(), QApplication::focusWidget() == edit,
                        edit->maxLength()});
        switch (next.action) {
        case Action::Ok:
            typeText(edit, next.typed);
            QTest::keyClick(edit, Qt::Key_Return);
            break;
        case Action::Cancel:
            dialog->findChild<QPushButton *>(QStringLiteral("Cancel"))->click();
            break;
        case Action::Escape:
            QTest::keyClick(edit, Qt::Key_Escape);
            break;
        case Action::CloseBox:
            dialog->close();
            break;
        }
    }

    // keyClicks knows the keys of ASCII only; other characters arrive as a
    // keyboard layout delivers them, as the text of a key press.
    static void typeText(QLineEdit *edit, const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(edit, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
    }

    QTimer m_watch;
    QList<Pending> m_pending;
    QList<Shown> m_shown;
    QPointer<QWidget> m_unanswered; // a box seen once with no answer queued
    int m_waits = 0;
};

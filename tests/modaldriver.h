#pragma once

#include "platform/inputquery.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// Answers the program's modal boxes (the height dialog and the error box)
// from the event loop while the test sits in the call that opened them, and
// records what each box showed.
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

    // Queues the answer to the next height dialog: with Ok, the text is typed
    // over the selection and Enter is pressed.
    void answerHeight(Action action, const QString &typed = QString())
    {
        m_pending.append({false, action, typed});
        arm();
    }
    // Queues a press of OK in the next error box.
    void answerError()
    {
        m_pending.append({true, Action::Ok, QString()});
        arm();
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
    // Boxes that opened when another kind was expected (closed to go on).
    int unexpected() const { return m_unexpected; }

    // Called as each box opens, before it is answered.
    std::function<void()> whenShown;

private:
    struct Pending
    {
        bool error;
        Action action;
        QString typed;
    };

    void arm()
    {
        if (!m_armed) {
            m_armed = true;
            QTimer::singleShot(1, &m_context, [this] { poll(); });
        }
    }

    void poll()
    {
        m_armed = false;
        if (m_pending.isEmpty())
            return;
        QWidget *modal = QApplication::activeModalWidget();
        // Answer once the box is up and active, as a user would.
        if (!modal || !modal->isVisible() || (!modal->isActiveWindow() && ++m_waits < 200)) {
            arm();
            return;
        }
        m_waits = 0;
        auto *box = qobject_cast<QMessageBox *>(modal);
        auto *dialog = qobject_cast<platform::InputQueryDialog *>(modal);
        const Pending next = m_pending.front();
        if ((next.error && !box) || (!next.error && !dialog)) {
            ++m_unexpected;
            modal->close();
            arm();
            return;
        }
        m_pending.removeFirst();
        if (whenShown)
            whenShown();
        if (box)
            answer(box);
        else
            answer(dialog, next);
        arm();
    }

    void answer(QMessageBox *box)
    {
        m_shown.append({true, box->windowTitle(), QString(), box->text(), false, false, 0});
        box->button(QMessageBox::Ok)->click();
    }

    void answer(platform::InputQueryDialog *dialog, const Pending &next)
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

    QObject m_context;
    QList<Pending> m_pending;
    QList<Shown> m_shown;
    bool m_armed = false;
    int m_waits = 0;
    int m_unexpected = 0;
};

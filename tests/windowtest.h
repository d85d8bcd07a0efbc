#pragma once

#include "modaldriver.h"
#include "userlocale.h"

#include "controls/timer.h"
#include "ui/form1.h"

#include <QTest>

#include <memory>

// A step on the one-second timer is due a second after the last one; a few
// seconds allow for a busy machine.
constexpr int tickWait = 4000;

// A test that drives a fresh, shown main window in each test function, with a
// driver for its modal boxes. Call openWindow() from init() and
// closeWindow() from cleanup().
class WindowTest : public QObject
{
protected:
    // Under a point-separator locale unless a test announces another.
    bool openWindow()
    {
        setUserLocale("C.UTF-8");
        form = std::make_unique<TForm1>();
        driver = std::make_unique<ModalDriver>();
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }

    // Fails the test unless every queued answer was given (a box nobody
    // expected has failed it already).
    void closeWindow()
    {
        form->Timer1->stop();
        const QString unanswered = driver->unanswered();
        driver.reset();
        form.reset();
        setUserLocale("C.UTF-8"); // on Windows a setting for every program
        QVERIFY2(unanswered.isEmpty(), qPrintable(unanswered));
    }

    std::unique_ptr<TForm1> form;
    std::unique_ptr<ModalDriver> driver;
};

#pragma once

#include "modaldriver.h"
#include "userlocale.h"

#include "platform/timer.h"
#include "ui/form1.h"

#include <QTest>

#include <memory>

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

    // True when every queued answer was given and no other box opened.
    bool closeWindow()
    {
        form->Timer1->stop();
        const bool answered = driver->done() && driver->unexpected() == 0;
        driver.reset();
        form.reset();
        return answered;
    }

    std::unique_ptr<TForm1> form;
    std::unique_ptr<ModalDriver> driver;
};

#pragma once

#include <QApplication>

namespace app {

// The application object: installs the stand-in fonts, and is the last line
// of defence for an exception that leaves an event handler: it shows it in
// the error box instead of letting it unwind through Qt.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace app

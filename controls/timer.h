#pragma once

#include <QTimer>

namespace controls {

// A repeating timer switched on and off like a switch: switching it on while
// it is on changes nothing; off and on again starts a full interval.
class Timer : public QTimer
{
    Q_OBJECT

public:
    explicit Timer(QObject *parent = nullptr);

    void setEnabled(bool on);
};

} // namespace controls

#pragma once

class QApplication;

namespace desktop {

// Makes the windows hear of a change of the user's number format as a
// QEvent::LocaleChange, where the system announces one but Qt does not pass
// it on.
void forwardLocaleChanges(QApplication &application);

} // namespace desktop

#pragma once

#include <QStringList>

namespace demo {

// The demonstrated program, line by line, exactly as the copy page shows it.
// It is put into the copy page's text box when the window is built; the code
// view is then built from that box, so the text exists once in the window.
QStringList programText();

// What the screen gets when a run ends, and a screen reader hears then.
QString endMessage();

} // namespace demo

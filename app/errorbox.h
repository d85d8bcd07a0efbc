#pragma once

#include <QString>

#include <exception>
#include <utility>

namespace app {

// The message as the error box shows it: a full stop is added when the last
// character sorts after "." (so "Overflow" ends with one, "Done." and
// "Why?" are left alone).
QString messageWithFullStop(const QString &message);

// The box's title: the program file's name without its folder, cut at its
// first ".", every character after the first in lower case.
QString titleFromFileName(const QString &filePath);

// Shows the modal error box, owned by the active window, for the exception
// being handled. Call only from inside a catch block.
void reportCurrentException();

// Wraps an event handler so that an exception leaving it ends the handler
// and is shown in the error box; the program then goes on.
template <typename Handler>
auto reportingErrors(Handler handler)
{
    return [handler = std::move(handler)] {
        try {
            handler();
        } catch (...) {
            reportCurrentException();
        }
    };
}

} // namespace app

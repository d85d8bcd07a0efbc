#pragma once

#include <string>

namespace platform {

// strtold in the "C" locale, whatever the process locale says about the point.
long double cLocaleStrtold(const std::string &text);

} // namespace platform

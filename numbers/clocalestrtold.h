#pragma once

#include <string>

namespace numbers {

// strtold in the "C" locale, whatever the process locale says about the point.
long double cLocaleStrtold(const std::string &text);

} // namespace numbers

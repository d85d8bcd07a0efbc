#pragma once

#include <string>

namespace numbers {

// The value in the "C" locale's scientific form, "-d.ddde+x", with `decimals`
// digits after the point: the exact binary value rounded correctly, a half to
// even. Never looks at the process locale.
std::string scientificDigits(double value, int decimals);

} // namespace numbers

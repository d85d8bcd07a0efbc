#pragma once

#include <QChar>
#include <QStringView>

namespace numbers {

// The decimal separator of the user's locale as it stands now; a point when
// the locale's is not a single character. Each system has its own reading
// (decimalseparator_<system>.cpp); on Unix it is the C library's LC_NUMERIC
// decimal point, with the locale taken afresh from the environment.
QChar systemDecimalSeparator();

// The separator a locale's decimal-point text gives: that text when it is one
// character, otherwise a point.
QChar decimalSeparatorFrom(QStringView localeText);

} // namespace numbers

// formatGeneral and formatFixed against integer arithmetic on the value's
// first 18 significant digits, which std::to_chars gives exactly; every text
// is also read back with parseFloat.
//
// Input: 8 bytes of a double (or of a decimal fraction, see valueFrom), a
// byte of flags, then the width and the decimals of one more fixed format.

#include "fuzzcheck.h"
#include "numbers/numbertext.h"

#include <QString>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace {

using fuzzcheck::describe;
using fuzzcheck::require;

__extension__ typedef unsigned __int128 Wide;

Wide powerOfTen(int n)
{
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

std::string decimalText(Wide n)
{
    std::string text;
    do {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n != 0);
    return text;
}

// |value| = digits * 10^(exponent - 17), digits of 18 places (0 for zero).
struct EighteenDigits
{
    bool negative = false;
    std::uint64_t digits = 0;
    int exponent = 0;
    std::string text; // as to_chars wrote it
};

EighteenDigits eighteenDigits(double value)
{
    char buffer[64];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 17);
    EighteenDigits result;
    result.text.assign(buffer, written.ptr);
    const char *p = buffer;
    result.negative = *p == '-';
    if (result.negative)
        ++p;
    for (; *p != 'e'; ++p) {
        if (*p != '.')
            result.digits = result.digits * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    ++p;
    if (*p == '+')
        ++p;
    std::from_chars(p, written.ptr, result.exponent);
    return result;
}

long double read(const std::string &number, const QString &text)
{
    long double value = 0;
    require(fuzzcheck::readWhole(number, value), "the reference reads its own number", text,
            number);
    return value;
}

void requireReadsBack(const QString &text, QChar separator, long double expected,
                      const char *property)
{
    const std::optional<long double> back = numbers::parseFloat(text, separator);
    require(back.has_value(), "the text reads back as a number", text);
    require(*back == expected && std::signbit(*back) == std::signbit(expected), property, text,
            "read back " + describe(*back) + ", expected " + describe(expected));
}

// "-0", "-0.000", "-0E5": a minus sign on nothing but zeros.
bool isNegativeZero(const QString &text, QChar separator)
{
    const QString number = text.trimmed();
    if (!number.startsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : QStringView(number).sliced(1)) {
        if (c == QLatin1Char('E'))
            break;
        if (c != QLatin1Char('0') && c != separator)
            return false;
    }
    return true;
}

void checkNoNegativeZero(const QString &text, QChar separator)
{
    require(!isNegativeZero(text, separator), "no minus sign on a zero", text);
}

qsizetype digitRun(const QString &text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && text[end] >= QLatin1Char('0') && text[end] <= QLatin1Char('9'))
        ++end;
    return end - from;
}

void checkGeneral(double value, const EighteenDigits &exact, QChar separator)
{
    const QString text = numbers::formatGeneral(value, separator);
    checkNoNegativeZero(text, separator);
    if (exact.digits == 0) {
        require(text == QStringLiteral("0"), "zero is written 0", text);
        return;
    }

    // Half away from zero at the 15th digit; 10^15 when the rounding carries.
    const std::uint64_t rounded = (exact.digits + 500) / 1000;
    const int leadExponent = exact.exponent + (rounded == 1000000000000000 ? 1 : 0);
    const bool plain = leadExponent >= -4 && leadExponent < 15;
    const std::string number = (exact.negative ? "-" : "") + std::to_string(rounded) + "e"
                               + std::to_string(exact.exponent - 14);
    requireReadsBack(text, separator, read(number, text),
                     "the general format is the value to 15 digits");

    // The value fixes the digits; what is left to check is their layout.
    qsizetype i = 0;
    require(text.startsWith(QLatin1Char('-')) == exact.negative, "a minus sign on negatives", text);
    if (exact.negative)
        ++i;
    const qsizetype integerDigits = digitRun(text, i);
    if (plain) {
        require(integerDigits == 1 || (integerDigits > 1 && text[i] != QLatin1Char('0')),
                "plain integer digits without leading zeros", text);
    } else {
        require(integerDigits == 1 && text[i] != QLatin1Char('0'),
                "one non-zero digit before the separator in the E form", text);
    }
    i += integerDigits;
    if (i < text.size() && text[i] == separator) {
        ++i;
        const qsizetype fractionDigits = digitRun(text, i);
        i += fractionDigits;
        require(fractionDigits > 0 && text[i - 1] != QLatin1Char('0'),
                "a separator only before digits, trailing zeros dropped", text);
    }
    if (plain) {
        require(i == text.size(), "the plain form for 0.0001 <= |v| < 1e15", text);
        return;
    }
    require(i < text.size() && text[i] == QLatin1Char('E'), "the E form outside the plain range",
            text);
    ++i;
    if (leadExponent < 0) {
        require(i < text.size() && text[i] == QLatin1Char('-'), "a minus for negative exponents",
                text);
        ++i;
    }
    const std::string exponent = std::to_string(std::abs(leadExponent));
    require(QStringView(text).sliced(i) == QString::fromStdString(exponent),
            "the exponent without sign or leading zeros", text, "expected " + exponent);
}

void checkFixed(double value, const EighteenDigits &exact, int width, int decimals, QChar separator)
{
    const QString text = numbers::formatFixed(value, width, decimals, separator);
    checkNoNegativeZero(text, separator);
    const std::string format = "%" + std::to_string(width) + "." + std::to_string(decimals) + "f";

    std::string core;
    long double expectedValue = 0;
    if (std::fabs(value) < 1e18) {
        // The 18 digits rounded half away from zero at the last decimal, in units of it.
        Wide units = exact.digits;
        const int shift = exact.exponent - 17 + decimals;
        if (shift >= 0) {
            units *= powerOfTen(shift);
        } else if (-shift > 19) {
            units = 0; // far below half a unit: exact.digits < 10^18
        } else {
            const Wide unit = powerOfTen(-shift);
            units = (units + unit / 2) / unit;
        }
        const bool negative = exact.negative && units != 0;
        const Wide scale = powerOfTen(decimals);
        core = (negative ? "-" : "") + decimalText(units / scale);
        if (decimals > 0) {
            const std::string fraction = decimalText(units % scale);
            core += "S" + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0')
                    + fraction;
        }
        expectedValue = read(
            (negative ? "-" : "") + decimalText(units) + "e-" + std::to_string(decimals), text);
    } else {
        // The E form with the 18 digits, trailing zeros dropped, and the
        // exponent zero-padded to `decimals` places, at least one.
        std::string digits = std::to_string(exact.digits);
        digits.erase(digits.find_last_not_of('0') + 1);
        core = (exact.negative ? "-" : "") + digits.substr(0, 1);
        if (digits.size() > 1)
            core += "S" + digits.substr(1);
        const std::string exponent = std::to_string(exact.exponent);
        const std::size_t places = static_cast<std::size_t>(std::max(decimals, 1));
        core += "E" + std::string(places - std::min(places, exponent.size()), '0') + exponent;
        expectedValue = read(exact.text, text);
    }

    QString expected = QString::fromStdString(core);
    expected.replace(QLatin1Char('S'), separator);
    if (expected.size() < width)
        expected.prepend(QString(width - expected.size(), QLatin1Char(' ')));
    require(text == expected, "the fixed format", text,
            format + " of " + exact.text + ", expected \"" + expected.toStdString() + "\"");
    requireReadsBack(text, separator, expectedValue, "the fixed format reads back");
}

constexpr std::array<double, 23> powersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Raw bits reach every double but almost never a decimal half, so two modes
// build the value from a typed decimal m / 10^k instead (nearest double,
// then nudged by a few units in the last place), and one from the fall time
// the demonstrated program computes for such a height.
double valueFrom(const std::array<std::uint8_t, 11> &in)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, in.data(), sizeof bits);
    std::int32_t mantissa = 0;
    std::memcpy(&mantissa, in.data(), sizeof mantissa);
    const double decimal = static_cast<double>(mantissa) / powersOfTen[in[4] % powersOfTen.size()];

    switch ((in[8] >> 2) & 3) {
    case 1:
        return decimal;
    case 2: {
        double nudged = decimal;
        const int steps = static_cast<std::int8_t>(in[5]) % 4;
        for (int i = 0; i < std::abs(steps); ++i)
            nudged = std::nextafter(nudged, steps < 0 ? -HUGE_VAL : HUGE_VAL);
        return nudged;
    }
    case 3:
        return static_cast<double>(
            std::sqrt(2.0L * std::fabs(decimal) / static_cast<long double>(9.8)));
    default:
        return std::bit_cast<double>(bits);
    }
}

} // namespace

// The references read and write in the "C" locale on their own; the code
// under test must give the same in a process locale with a decimal comma.
extern "C" int LLVMFuzzerInitialize(int * /*argc*/, char *** /*argv*/)
{
    fuzzcheck::useCommaLocale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::array<std::uint8_t, 11> in{};
    std::memcpy(in.data(), data, std::min(size, in.size()));

    const double value = valueFrom(in);
    if (!std::isfinite(value))
        return 0;
    const QChar separators[] = {QLatin1Char('.'), QLatin1Char(','), QChar(0x066B),
                                QLatin1Char('.')};
    const QChar separator = separators[in[8] & 3];
    const int width = in[9] % 41;
    const int decimals = in[10] % 7;

    const EighteenDigits exact = eighteenDigits(value);
    checkGeneral(value, exact, separator);
    checkFixed(value, exact, 1, 4, separator);
    checkFixed(value, exact, 3, 1, separator);
    checkFixed(value, exact, width, decimals, separator);
    return 0;
}

#include "numbers/numbertext.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace numbers {

namespace {

// A decimal number: d0.d1d2... x 10^exponent. No digits means zero.
struct Decimal
{
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

void dropTrailingZeros(Decimal &number)
{
    while (!number.digits.empty() && number.digits.back() == '0')
        number.digits.pop_back();
}

// The value to 18 significant digits, which is where the library starts from
// before any rounding of its own: the exact binary value rounded correctly (a
// half to even), in a form that never depends on the process locale.
Decimal toDecimal(double value)
{
    const std::string text = scientificText(value, 17);

    Decimal number;
    number.negative = std::signbit(value);
    const char *p = text.c_str();
    if (*p == '-')
        ++p;
    for (; *p != 'e'; ++p) {
        if (*p != '.')
            number.digits.push_back(*p);
    }
    ++p;
    if (*p == '+')
        ++p;
    std::from_chars(p, text.c_str() + text.size(), number.exponent);
    dropTrailingZeros(number);
    return number;
}

// Keeps the first `count` significant digits, rounding half away from zero on
// the next one; a count of zero or less can leave 1 unit of the next power or 0.
void roundToDigits(Decimal &number, int count)
{
    if (count >= static_cast<int>(number.digits.size()))
        return;
    if (count < 0) {
        number.digits.clear();
        return;
    }
    const bool up = number.digits[static_cast<std::size_t>(count)] >= '5';
    number.digits.resize(static_cast<std::size_t>(count));
    if (up) {
        auto it = number.digits.rbegin();
        while (it != number.digits.rend() && *it == '9') {
            *it = '0';
            ++it;
        }
        if (it == number.digits.rend()) {
            number.digits.insert(number.digits.begin(), '1');
            ++number.exponent;
        } else {
            ++*it;
        }
    }
    dropTrailingZeros(number);
}

// The digit of weight 10^power, counting the zeros the digit string leaves out.
QChar digitAt(const Decimal &number, int power)
{
    const int index = number.exponent - power;
    if (index < 0 || index >= static_cast<int>(number.digits.size()))
        return QLatin1Char('0');
    return QLatin1Char(number.digits[static_cast<std::size_t>(index)]);
}

// Integer digits (at least "0"), then the separator and `decimals` digits if any.
QString plainText(const Decimal &number, int decimals, QChar separator)
{
    QString text;
    for (int power = std::max(number.exponent, 0); power >= 0; --power)
        text += digitAt(number, power);
    if (decimals > 0) {
        text += separator;
        for (int power = -1; power >= -decimals; --power)
            text += digitAt(number, power);
    }
    return text;
}

QString exponentText(const Decimal &number, int exponentDigits, QChar separator)
{
    QString text(QLatin1Char(number.digits.front()));
    if (number.digits.size() > 1) {
        text += separator;
        text += QString::fromLatin1(number.digits.data() + 1,
                                    static_cast<qsizetype>(number.digits.size() - 1));
    }
    text += QLatin1Char('E');
    if (number.exponent < 0)
        text += QLatin1Char('-');
    text +=
        QStringLiteral("%1").arg(std::abs(number.exponent), exponentDigits, 10, QLatin1Char('0'));
    return text;
}

QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Holds floating-point traps off and restores the caller's settings, so that
// an out-of-range text is reported as such instead of raising an error.
class QuietFloatingPoint
{
public:
    QuietFloatingPoint() { std::feholdexcept(&saved); }
    ~QuietFloatingPoint() { std::fesetenv(&saved); }
    QuietFloatingPoint(const QuietFloatingPoint &) = delete;
    QuietFloatingPoint &operator=(const QuietFloatingPoint &) = delete;

private:
    std::fenv_t saved;
};

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

QString formatGeneral(double value, QChar separator)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);

    Decimal number = toDecimal(value);
    roundToDigits(number, 15);
    if (number.digits.empty())
        return QStringLiteral("0");

    QString text;
    if (number.negative)
        text += QLatin1Char('-');
    if (number.exponent >= -4 && number.exponent < 15) {
        const int decimals = static_cast<int>(number.digits.size()) - number.exponent - 1;
        text += plainText(number, std::max(decimals, 0), separator);
    } else {
        text += exponentText(number, 1, separator);
    }
    return text;
}

QString formatFixed(double value, int width, int decimals, QChar separator)
{
    if (!std::isfinite(value))
        return nonFiniteText(value).rightJustified(width, QLatin1Char(' '));

    decimals = std::max(decimals, 0);
    Decimal number = toDecimal(value);
    QString text;
    if (std::fabs(value) >= 1e18) {
        // Too many integer digits for the fixed form.
        if (number.negative)
            text += QLatin1Char('-');
        text += exponentText(number, std::max(decimals, 1), separator);
    } else {
        roundToDigits(number, number.exponent + 1 + decimals);
        if (number.negative && !number.digits.empty())
            text += QLatin1Char('-');
        text += plainText(number, decimals, separator);
    }
    return text.rightJustified(width, QLatin1Char(' '));
}

std::optional<Extended> parseFloat(QStringView text, QChar separator)
{
    const qsizetype length = text.size();
    qsizetype i = 0;
    const auto skipSpaces = [&] {
        while (i < length && text[i] == QLatin1Char(' '))
            ++i;
    };
    const auto readDigits = [&](std::string &digits) {
        for (; i < length && isAsciiDigit(text[i]); ++i)
            digits.push_back(static_cast<char>(text[i].unicode()));
    };

    skipSpaces();
    bool negative = false;
    if (i < length && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    std::string integerDigits;
    readDigits(integerDigits);
    std::string fractionDigits;
    bool hasSeparator = false;
    if (i < length && text[i] == separator) {
        hasSeparator = true;
        ++i;
        readDigits(fractionDigits);
    }
    if (integerDigits.empty() && fractionDigits.empty() && !hasSeparator)
        return std::nullopt;

    bool negativeExponent = false;
    int exponent = 0;
    if (i < length && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        ++i;
        if (i < length && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            negativeExponent = text[i] == QLatin1Char('-');
            ++i;
        }
        // The library stops taking exponent digits once the value reaches 500.
        for (; i < length && isAsciiDigit(text[i]); ++i) {
            if (exponent >= 500)
                return std::nullopt;
            exponent = exponent * 10 + (text[i].unicode() - u'0');
        }
    }
    skipSpaces();
    if (i != length)
        return std::nullopt;

    // A form read the same in any locale, rounded correctly.
    std::string canonical;
    if (negative)
        canonical += '-';
    canonical += integerDigits.empty() ? std::string("0") : integerDigits;
    canonical += '.';
    canonical += fractionDigits.empty() ? std::string("0") : fractionDigits;
    canonical += 'e';
    if (negativeExponent)
        canonical += '-';
    char exponentDigits[8];
    canonical.append(
        exponentDigits,
        std::to_chars(exponentDigits, exponentDigits + sizeof exponentDigits, exponent).ptr);

    Extended value;
    {
        const QuietFloatingPoint quiet;
        value = readDecimal(canonical);
    }
    // Overflow comes back as infinity; underflow as a signed zero or denormal.
    if (isInfinite(value))
        return std::nullopt;
    return value;
}

Extended strToFloatDef(QStringView text, Extended defaultValue, QChar separator)
{
    return parseFloat(text, separator).value_or(defaultValue);
}

} // namespace numbers

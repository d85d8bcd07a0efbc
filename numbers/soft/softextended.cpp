#include "numbers/soft/softextended.h"

#include "numbers/soft/bigunsigned.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

namespace numbers {

namespace {

constexpr std::uint64_t integerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t quietBit = std::uint64_t{1} << 62;
// The weight of the last mantissa bit of a subnormal: 2^-16445.
constexpr int smallestExtendedBit = 1 - SoftExtended::exponentBias - 63;
constexpr int smallestDoubleBit = -1074;

// A finite non-zero value as mantissa * 2^exponent, the mantissa's top bit set.
struct Unpacked
{
    std::uint64_t mantissa;
    int exponent;
};

Unpacked unpack(SoftExtended x)
{
    const int biased = std::max<int>(x.biasedExponent(), 1);
    const int shift = std::countl_zero(x.mantissa());
    return {x.mantissa() << shift, biased - SoftExtended::exponentBias - 63 - shift};
}

int bitLength(UInt128 value)
{
    const auto high = static_cast<std::uint64_t>(value >> 64);
    if (high != 0)
        return 128 - std::countl_zero(high);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(value));
}

// A value rounded to a number of bits: kept * 2^lowestBit.
struct Rounded
{
    UInt128 kept;
    int lowestBit;
};

// Rounds (significand + a little more if `inexact`) * 2^exponent to `precision`
// significant bits, none below 2^minLowestBit, to nearest with ties to even.
// When `inexact`, the significand must reach at least one bit below the cut.
Rounded roundToPrecision(UInt128 significand, int exponent, bool inexact, int precision,
                         int minLowestBit)
{
    const int top = exponent + bitLength(significand) - 1;
    int lowestBit = std::max(top - (precision - 1), minLowestBit);
    const int drop = lowestBit - exponent;
    UInt128 kept = 0;
    bool half = false;
    if (drop <= 0) {
        kept = significand << -drop;
    } else if (drop > 128) {
        inexact = true;
    } else {
        kept = drop == 128 ? 0 : significand >> drop;
        half = ((significand >> (drop - 1)) & 1) != 0;
        const UInt128 below = significand & ((UInt128{1} << (drop - 1)) - 1);
        inexact = inexact || below != 0;
    }
    if (half && (inexact || (kept & 1) != 0))
        ++kept;
    if (kept == UInt128{1} << precision) {
        kept >>= 1;
        ++lowestBit;
    }
    return {kept, lowestBit};
}

SoftExtended zero(bool negative)
{
    return SoftExtended::fromBits(negative, 0, 0);
}

SoftExtended roundExtended(bool negative, UInt128 significand, int exponent, bool inexact)
{
    if (significand == 0)
        return zero(negative);
    const Rounded rounded =
        roundToPrecision(significand, exponent, inexact, 64, smallestExtendedBit);
    const auto mantissa = static_cast<std::uint64_t>(rounded.kept);
    if ((mantissa & integerBit) == 0) // zero or subnormal
        return SoftExtended::fromBits(negative, 0, mantissa);
    const int biased = rounded.lowestBit + 63 + SoftExtended::exponentBias;
    if (biased >= SoftExtended::maxBiasedExponent)
        return SoftExtended::infinity(negative);
    return SoftExtended::fromBits(negative, static_cast<std::uint16_t>(biased), mantissa);
}

// An exponent that is not zero with the integer bit clear: the x87 refuses
// such an operand (unnormals, pseudo-infinities, pseudo-NaNs) as invalid.
bool isUnsupported(SoftExtended x)
{
    return x.biasedExponent() != 0 && (x.mantissa() & integerBit) == 0;
}

SoftExtended quiet(SoftExtended nan)
{
    return SoftExtended::fromBits(nan.isNegative(), nan.biasedExponent(),
                                  nan.mantissa() | quietBit);
}

// The x87's choice between NaN operands: a quiet one over a signalling one,
// else the larger mantissa; the result is quiet.
SoftExtended propagateNaN(SoftExtended a, SoftExtended b)
{
    if (!b.isNaN())
        return quiet(a);
    if (!a.isNaN())
        return quiet(b);
    const bool aQuiet = (a.mantissa() & quietBit) != 0;
    const bool bQuiet = (b.mantissa() & quietBit) != 0;
    if (aQuiet != bQuiet)
        return quiet(aQuiet ? a : b);
    return quiet(a.mantissa() >= b.mantissa() ? a : b);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digits' value times 10^exponent10, rounded to an extended value.
SoftExtended decimalToExtended(bool negative, std::string_view digits, std::int64_t exponent10)
{
    while (!digits.empty() && digits.front() == '0')
        digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == '0') {
        digits.remove_suffix(1);
        ++exponent10;
    }
    if (digits.empty())
        return zero(negative);
    // The power of ten of the leading digit decides the far cases at once:
    // 10^4933 is beyond the largest value and below 10^-4951 is less than half
    // the smallest subnormal (about 1.8e-4951).
    const std::int64_t leading = static_cast<std::int64_t>(digits.size()) - 1 + exponent10;
    if (leading >= 4933)
        return SoftExtended::infinity(negative);
    if (leading <= -4952)
        return zero(negative);

    // value = digits * 5^exponent10 * 2^exponent10: with up to 19 digits and
    // a power of 5 below 2^64, as texts of heights are, 128 bits do.
    if (digits.size() <= 19 && exponent10 >= -27 && exponent10 <= 27) {
        std::uint64_t whole = 0;
        for (const char digit : digits)
            whole = whole * 10 + static_cast<std::uint64_t>(digit - '0');
        std::uint64_t powerOf5 = 1;
        for (std::int64_t i = 0; i < (exponent10 < 0 ? -exponent10 : exponent10); ++i)
            powerOf5 *= 5;
        const auto binary = static_cast<int>(exponent10);
        if (exponent10 >= 0)
            return roundExtended(negative, UInt128{whole} * powerOf5, binary, false);
        // The digits' top bit at 2^127, over the power of 5: at least 65
        // quotient bits, then two more from the remainder.
        const int shift = 64 + std::countl_zero(whole);
        const UInt128 numerator = UInt128{whole} << shift;
        UInt128 quotient = numerator / powerOf5;
        UInt128 remainder = numerator % powerOf5;
        for (int i = 0; i < 2; ++i) {
            remainder <<= 1;
            quotient <<= 1;
            if (remainder >= powerOf5) {
                remainder -= powerOf5;
                quotient |= 1;
            }
        }
        return roundExtended(negative, quotient, binary - shift - 2, remainder != 0);
    }

    // value = numerator / denominator * 2^binary exactly.
    const auto binary = static_cast<int>(exponent10);
    BigUnsigned numerator = BigUnsigned::fromDigits(digits);
    BigUnsigned denominator(1);
    if (binary >= 0)
        numerator.multiplyByPowerOf5(binary);
    else
        denominator.multiplyByPowerOf5(-binary);
    // 2^top <= value < 2^(top + 2): scale the quotient to 67 or 68 bits, enough
    // to round from with the remainder telling whether anything is left.
    const int top = numerator.bitLength() - denominator.bitLength() - 1 + binary;
    const int scale = top - 66;
    if (binary - scale >= 0)
        numerator.shiftLeft(binary - scale);
    else
        denominator.shiftLeft(scale - binary);
    const UInt128 quotient = numerator.divideSmallQuotient(denominator);
    return roundExtended(negative, quotient, scale, !numerator.isZero());
}

// Rounds a run of decimal digits, followed by more non-zero ones if `inexact`,
// to `count` of them, ties to even; true when
// the rounding carried into a new leading digit ("99" to "10").
bool roundDigits(std::string &digits, std::size_t count, bool inexact)
{
    if (digits.size() <= count) {
        digits.resize(count, '0');
        return false;
    }
    const char next = digits[count];
    const bool restNonZero =
        inexact || digits.find_first_not_of('0', count + 1) != std::string::npos;
    const bool lastOdd = count > 0 && (digits[count - 1] - '0') % 2 != 0;
    const bool up = next > '5' || (next == '5' && (restNonZero || lastOdd));
    digits.resize(count);
    if (!up)
        return false;
    for (std::size_t i = count; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    return true;
}

} // namespace

SoftExtended SoftExtended::infinity(bool negative)
{
    return fromBits(negative, maxBiasedExponent, integerBit);
}

SoftExtended SoftExtended::defaultNaN()
{
    return fromBits(true, maxBiasedExponent, integerBit | quietBit);
}

SoftExtended SoftExtended::largest()
{
    return fromBits(false, maxBiasedExponent - 1, ~std::uint64_t{0});
}

bool SoftExtended::isNaN() const
{
    return exponentBits == maxBiasedExponent && (mantissaBits << 1) != 0;
}

bool SoftExtended::isInfinite() const
{
    return exponentBits == maxBiasedExponent && (mantissaBits << 1) == 0;
}

SoftExtended::operator double() const
{
    const std::uint64_t sign = negativeSign ? std::uint64_t{1} << 63 : 0;
    constexpr std::uint64_t exponentField = std::uint64_t{0x7FF} << 52;
    constexpr std::uint64_t fractionMask = (std::uint64_t{1} << 52) - 1;
    if (isNaN() || isUnsupported(*this))
        return __builtin_bit_cast(double, sign | exponentField | (std::uint64_t{1} << 51)
                                              | ((mantissaBits >> 11) & fractionMask));
    if (isInfinite())
        return __builtin_bit_cast(double, sign | exponentField);
    if (isZero())
        return __builtin_bit_cast(double, sign);
    const Unpacked x = unpack(*this);
    const Rounded rounded = roundToPrecision(x.mantissa, x.exponent, false, 53, smallestDoubleBit);
    const auto kept = static_cast<std::uint64_t>(rounded.kept);
    if ((kept >> 52) == 0) // zero or subnormal
        return __builtin_bit_cast(double, sign | kept);
    const int biased = rounded.lowestBit + 52 + 1023;
    if (biased >= 0x7FF)
        return __builtin_bit_cast(double, sign | exponentField);
    return __builtin_bit_cast(double, sign | (static_cast<std::uint64_t>(biased) << 52)
                                          | (kept & fractionMask));
}

SoftExtended operator*(SoftExtended a, SoftExtended b)
{
    const bool negative = a.isNegative() != b.isNegative();
    if (isUnsupported(a) || isUnsupported(b))
        return SoftExtended::defaultNaN();
    if (a.isNaN() || b.isNaN())
        return propagateNaN(a, b);
    if (a.isInfinite() || b.isInfinite()) {
        if (a.isZero() || b.isZero())
            return SoftExtended::defaultNaN();
        return SoftExtended::infinity(negative);
    }
    if (a.isZero() || b.isZero())
        return zero(negative);
    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    return roundExtended(negative, UInt128{x.mantissa} * y.mantissa, x.exponent + y.exponent,
                         false);
}

SoftExtended operator/(SoftExtended a, SoftExtended b)
{
    const bool negative = a.isNegative() != b.isNegative();
    if (isUnsupported(a) || isUnsupported(b))
        return SoftExtended::defaultNaN();
    if (a.isNaN() || b.isNaN())
        return propagateNaN(a, b);
    if (a.isInfinite()) {
        if (b.isInfinite())
            return SoftExtended::defaultNaN();
        return SoftExtended::infinity(negative);
    }
    if (b.isInfinite())
        return zero(negative);
    if (b.isZero()) {
        if (a.isZero())
            return SoftExtended::defaultNaN();
        return SoftExtended::infinity(negative);
    }
    if (a.isZero())
        return zero(negative);
    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    // 64 or 65 quotient bits from one 128-by-64 division, then two more.
    const UInt128 numerator = UInt128{x.mantissa} << 64;
    UInt128 quotient = numerator / y.mantissa;
    UInt128 remainder = numerator % y.mantissa;
    for (int i = 0; i < 2; ++i) {
        remainder <<= 1;
        quotient <<= 1;
        if (remainder >= y.mantissa) {
            remainder -= y.mantissa;
            quotient |= 1;
        }
    }
    return roundExtended(negative, quotient, x.exponent - y.exponent - 66, remainder != 0);
}

namespace {

// The magnitude as one number: for canonical encodings the encodings order as
// the values do, subnormals included.
UInt128 magnitude(SoftExtended x)
{
    return (UInt128{x.biasedExponent()} << 64) | x.mantissa();
}

bool isOrdered(SoftExtended x)
{
    return !x.isNaN() && !isUnsupported(x);
}

} // namespace

bool operator==(SoftExtended a, SoftExtended b)
{
    if (!isOrdered(a) || !isOrdered(b))
        return false;
    if (a.isZero() && b.isZero())
        return true;
    return a.isNegative() == b.isNegative() && magnitude(a) == magnitude(b);
}

bool operator<(SoftExtended a, SoftExtended b)
{
    if (!isOrdered(a) || !isOrdered(b) || (a.isZero() && b.isZero()))
        return false;
    if (a.isNegative() != b.isNegative())
        return a.isNegative();
    return a.isNegative() ? magnitude(b) < magnitude(a) : magnitude(a) < magnitude(b);
}

SoftExtended sqrt(SoftExtended x)
{
    if (isUnsupported(x))
        return SoftExtended::defaultNaN();
    if (x.isNaN())
        return quiet(x);
    if (x.isZero())
        return x; // sqrt(-0) is -0
    if (x.isNegative())
        return SoftExtended::defaultNaN();
    if (x.isInfinite())
        return x;
    const Unpacked u = unpack(x);
    // An even power of two and a radicand of 127 or 128 bits: a 64-bit root.
    const bool oddExponent = (u.exponent & 1) != 0;
    UInt128 rest = UInt128{u.mantissa} << (oddExponent ? 63 : 64);
    const int exponent = u.exponent - (oddExponent ? 63 : 64);
    UInt128 root = 0;
    UInt128 bit = UInt128{1} << 126;
    while (bit > rest)
        bit >>= 2;
    for (; bit != 0; bit >>= 2) {
        if (rest >= root + bit) {
            rest -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
    // The exact root is never halfway between two 64-bit values; it lies above
    // root + 1/2 exactly when the remainder exceeds the root.
    if (rest > root)
        ++root;
    return roundExtended(false, root, exponent / 2, false);
}

std::optional<SoftExtended> SoftExtended::fromDecimalText(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string digits;
    std::int64_t exponent10 = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        digits.push_back(text[i]);
    bool anyDigit = !digits.empty();
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            digits.push_back(text[i]);
            --exponent10;
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i == text.size() || !isDigit(text[i]))
            return std::nullopt;
        // Far beyond any exponent that matters; held there so as not to overflow.
        constexpr std::int64_t ceiling = 1'000'000'000;
        std::int64_t exponent = 0;
        for (; i < text.size() && isDigit(text[i]); ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), ceiling);
        exponent10 += negativeExponent ? -exponent : exponent;
    }
    if (i != text.size())
        return std::nullopt;
    return decimalToExtended(negative, digits, exponent10);
}

std::string SoftExtended::scientificText(int decimals) const
{
    if (isNaN() || isUnsupported(*this))
        return negativeSign ? "-nan" : "nan";
    if (isInfinite())
        return negativeSign ? "-inf" : "inf";
    decimals = std::max(decimals, 0);
    const auto count = static_cast<std::size_t>(decimals) + 1;
    std::string digits;
    std::int64_t exponent10 = 0;
    bool inexact = false;
    if (!isZero()) {
        const Unpacked u = unpack(*this);
        const int trailingZeros = std::countr_zero(u.mantissa);
        const std::uint64_t odd = u.mantissa >> trailingZeros;
        const int exponent = u.exponent + trailingZeros;
        if (count + 2 <= 38) {
            // value * 10^scale has count + 1 or a few more digits: their
            // quotient fits 128 bits, and the remainder tells if any are left.
            const int bits = exponent + 64 - std::countl_zero(odd) - 1;
            int scale = static_cast<int>(count)
                        - static_cast<int>(std::floor(bits * 0.30102999566398119521));
            for (;; ++scale) {
                // value * 10^scale = odd * 5^scale * 2^(exponent + scale)
                BigUnsigned numerator(odd);
                BigUnsigned denominator(1);
                if (scale >= 0)
                    numerator.multiplyByPowerOf5(scale);
                else
                    denominator.multiplyByPowerOf5(-scale);
                if (exponent + scale >= 0)
                    numerator.shiftLeft(exponent + scale);
                else
                    denominator.shiftLeft(-(exponent + scale));
                const UInt128 quotient = numerator.divideSmallQuotient(denominator);
                digits.clear();
                for (UInt128 rest = quotient; rest != 0; rest /= 10)
                    digits.insert(digits.begin(),
                                  static_cast<char>('0' + static_cast<int>(rest % 10)));
                if (digits.size() > count) {
                    inexact = !numerator.isZero();
                    exponent10 = static_cast<std::int64_t>(digits.size()) - 1 - scale;
                    break;
                }
            }
        } else {
            BigUnsigned exact(odd);
            // m * 2^-k = m * 5^k * 10^-k: the digits of a whole number either way.
            if (exponent >= 0)
                exact.shiftLeft(exponent);
            else
                exact.multiplyByPowerOf5(-exponent);
            digits = exact.toDigits();
            exponent10 = static_cast<std::int64_t>(digits.size()) - 1 + std::min(exponent, 0);
        }
    }
    if (roundDigits(digits, count, inexact))
        ++exponent10;

    std::string text;
    if (negativeSign)
        text += '-';
    text += digits.front();
    if (decimals > 0) {
        text += '.';
        text.append(digits, 1);
    }
    text += exponent10 < 0 ? "e-" : "e+";
    const std::string exponentDigits = std::to_string(std::abs(exponent10));
    if (exponentDigits.size() < 2)
        text += '0';
    text += exponentDigits;
    return text;
}

} // namespace numbers

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace numbers {

// The x87 extended type in software, for targets whose long double is another
// type: a sign, a 15-bit exponent and a 64-bit mantissa with an explicit
// integer bit, every operation rounded to nearest, ties to even, exactly as the
// x87 unit does with its precision set to 64 bits. Invalid operations give the
// x87's default NaN; nothing traps and no flags are kept.
class SoftExtended
{
public:
    static constexpr int exponentBias = 16383;
    static constexpr std::uint16_t maxBiasedExponent = 0x7FFF;

    constexpr SoftExtended() = default;
    // Every double is exact in extended precision, so this converts implicitly.
    constexpr SoftExtended(double value);

    static constexpr SoftExtended fromBits(bool negative, std::uint16_t biasedExponent,
                                           std::uint64_t mantissa)
    {
        SoftExtended value;
        value.negativeSign = negative;
        value.exponentBits = biasedExponent;
        value.mantissaBits = mantissa;
        return value;
    }
    static SoftExtended infinity(bool negative);
    static SoftExtended defaultNaN();
    static SoftExtended largest();

    bool isNegative() const { return negativeSign; }
    std::uint16_t biasedExponent() const { return exponentBits; }
    std::uint64_t mantissa() const { return mantissaBits; }

    bool isNaN() const;
    bool isInfinite() const;
    bool isFinite() const { return exponentBits != maxBiasedExponent; }
    bool isZero() const { return exponentBits == 0 && mantissaBits == 0; }

    // Rounded to the nearest double; beyond its range, an infinity.
    explicit operator double() const;

    SoftExtended operator-() const { return fromBits(!negativeSign, exponentBits, mantissaBits); }
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    SoftExtended &operator*=(SoftExtended other) { return *this = *this * other; }
    SoftExtended &operator/=(SoftExtended other) { return *this = *this / other; }

    // As for IEEE values: a NaN is unordered, even with itself; -0 == +0.
    friend bool operator==(SoftExtended a, SoftExtended b);
    friend bool operator<(SoftExtended a, SoftExtended b);
    friend bool operator!=(SoftExtended a, SoftExtended b) { return !(a == b); }
    friend bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
    friend bool operator<=(SoftExtended a, SoftExtended b) { return a < b || a == b; }
    friend bool operator>=(SoftExtended a, SoftExtended b) { return b < a || a == b; }

    // Reads "[+-]digits[.digits][e[+-]digits]" (either run of digits may be
    // empty, not both) as strtold does: correctly rounded, an infinity beyond
    // the range, zero or a subnormal below it. Any other text: std::nullopt.
    static std::optional<SoftExtended> fromDecimalText(std::string_view text);

    // The text printf's "%.<decimals>Le" gives: the exact value rounded to
    // decimals + 1 significant digits, ties to even.
    std::string scientificText(int decimals) const;

private:
    bool negativeSign = false;
    std::uint16_t exponentBits = 0;
    std::uint64_t mantissaBits = 0;
};

SoftExtended sqrt(SoftExtended x);

constexpr SoftExtended::SoftExtended(double value)
{
    const auto bits = __builtin_bit_cast(std::uint64_t, value);
    negativeSign = (bits >> 63) != 0;
    const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF) {
        exponentBits = maxBiasedExponent;
        // A NaN keeps its payload and, as the x87 loads it, becomes quiet.
        mantissaBits = (std::uint64_t{1} << 63) | (fraction << 11);
        if (fraction != 0)
            mantissaBits |= std::uint64_t{1} << 62;
        return;
    }
    int unbiased = exponent - 1023;
    if (exponent == 0) {
        if (fraction == 0)
            return;
        // A subnormal double is a normal extended value.
        unbiased = -1022;
        while ((fraction & (std::uint64_t{1} << 52)) == 0) {
            fraction <<= 1;
            --unbiased;
        }
    } else {
        fraction |= std::uint64_t{1} << 52;
    }
    exponentBits = static_cast<std::uint16_t>(unbiased + exponentBias);
    mantissaBits = fraction << 11;
}

} // namespace numbers

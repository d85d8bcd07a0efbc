#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace numbers {

__extension__ using UInt128 = unsigned __int128;

// A whole number of any size, just the few operations that exact decimal
// conversions need. Words are little-endian; there are no leading zero words.
class BigUnsigned
{
public:
    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t value);

    // The digits '0'..'9' of `digits`, most significant first.
    static BigUnsigned fromDigits(std::string_view digits);

    bool isZero() const { return words.empty(); }
    int bitLength() const;

    void multiplyBy(std::uint32_t factor);
    void multiplyByPowerOf5(int power);
    void shiftLeft(int bits);

    // floor(*this / divisor), which must be below 2^128; *this becomes the remainder.
    UInt128 divideSmallQuotient(const BigUnsigned &divisor);

    // The decimal digits, most significant first ("0" for zero).
    std::string toDigits() const;

    friend int compare(const BigUnsigned &a, const BigUnsigned &b);

private:
    void subtract(const BigUnsigned &other); // needs other <= *this
    void trim();
    void shiftRight(int bits);                     // fewer than 32
    std::uint32_t divideBy(std::uint32_t divisor); // returns the remainder

    std::vector<std::uint32_t> words;
};

} // namespace numbers

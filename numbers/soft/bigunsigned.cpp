#include "numbers/soft/bigunsigned.h"

#include <algorithm>
#include <bit>

namespace numbers {

namespace {

constexpr std::uint32_t billion = 1000000000;

} // namespace

BigUnsigned::BigUnsigned(std::uint64_t value)
{
    for (; value != 0; value >>= 32)
        words.push_back(static_cast<std::uint32_t>(value));
}

BigUnsigned BigUnsigned::fromDigits(std::string_view digits)
{
    BigUnsigned number;
    // Nine digits at a time: 10^9 fits a word.
    std::size_t chunk = digits.size() % 9;
    if (chunk == 0)
        chunk = 9;
    for (std::size_t i = 0; i < digits.size(); i += chunk, chunk = 9) {
        std::uint32_t value = 0;
        std::uint32_t scale = 1;
        for (std::size_t j = i; j < i + chunk; ++j) {
            value = value * 10 + static_cast<std::uint32_t>(digits[j] - '0');
            scale *= 10;
        }
        number.multiplyBy(scale);
        std::uint64_t carry = value;
        for (std::size_t k = 0; carry != 0; ++k) {
            if (k == number.words.size())
                number.words.push_back(0);
            carry += number.words[k];
            number.words[k] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
    }
    return number;
}

int BigUnsigned::bitLength() const
{
    if (words.empty())
        return 0;
    return static_cast<int>(words.size()) * 32 - std::countl_zero(words.back());
}

void BigUnsigned::multiplyBy(std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t &word : words) {
        carry += static_cast<std::uint64_t>(word) * factor;
        word = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    if (carry != 0)
        words.push_back(static_cast<std::uint32_t>(carry));
    trim();
}

void BigUnsigned::multiplyByPowerOf5(int power)
{
    constexpr std::uint32_t fiveTo13 = 1220703125;
    for (; power >= 13; power -= 13)
        multiplyBy(fiveTo13);
    std::uint32_t rest = 1;
    for (; power > 0; --power)
        rest *= 5;
    multiplyBy(rest);
}

void BigUnsigned::shiftLeft(int bits)
{
    if (words.empty() || bits <= 0)
        return;
    const auto wordShift = static_cast<std::size_t>(bits / 32);
    const int bitShift = bits % 32;
    if (bitShift != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t &word : words) {
            const std::uint32_t next = word >> (32 - bitShift);
            word = (word << bitShift) | carry;
            carry = next;
        }
        if (carry != 0)
            words.push_back(carry);
    }
    words.insert(words.begin(), wordShift, 0);
}

void BigUnsigned::shiftRightOne()
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i] >>= 1;
        if (i + 1 < words.size())
            words[i] |= words[i + 1] << 31;
    }
    trim();
}

int compare(const BigUnsigned &a, const BigUnsigned &b)
{
    if (a.words.size() != b.words.size())
        return a.words.size() < b.words.size() ? -1 : 1;
    for (std::size_t i = a.words.size(); i-- > 0;) {
        if (a.words[i] != b.words[i])
            return a.words[i] < b.words[i] ? -1 : 1;
    }
    return 0;
}

void BigUnsigned::subtract(const BigUnsigned &other)
{
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::int64_t difference = static_cast<std::int64_t>(words[i]) - borrow;
        if (i < other.words.size())
            difference -= other.words[i];
        borrow = difference < 0 ? 1 : 0;
        words[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    trim();
}

UInt128 BigUnsigned::divideSmallQuotient(BigUnsigned divisor, int quotientBits)
{
    // Binary long division over the few quotient bits only.
    divisor.shiftLeft(quotientBits - 1);
    UInt128 quotient = 0;
    for (int bit = quotientBits - 1; bit >= 0; --bit) {
        quotient <<= 1;
        if (compare(*this, divisor) >= 0) {
            subtract(divisor);
            quotient |= 1;
        }
        divisor.shiftRightOne();
    }
    return quotient;
}

std::uint32_t BigUnsigned::divideBy(std::uint32_t divisor)
{
    std::uint64_t remainder = 0;
    for (std::size_t i = words.size(); i-- > 0;) {
        const std::uint64_t current = (remainder << 32) | words[i];
        words[i] = static_cast<std::uint32_t>(current / divisor);
        remainder = current % divisor;
    }
    trim();
    return static_cast<std::uint32_t>(remainder);
}

std::string BigUnsigned::toDigits() const
{
    if (words.empty())
        return "0";
    BigUnsigned rest = *this;
    std::string reversed;
    while (!rest.isZero()) {
        std::uint32_t chunk = rest.divideBy(billion);
        for (int i = 0; i < 9 && (chunk != 0 || !rest.isZero()); ++i) {
            reversed.push_back(static_cast<char>('0' + chunk % 10));
            chunk /= 10;
        }
    }
    return {reversed.rbegin(), reversed.rend()};
}

void BigUnsigned::trim()
{
    while (!words.empty() && words.back() == 0)
        words.pop_back();
}

} // namespace numbers

/*
 * Does exact whole-number arithmetic for decimal conversions, in place on 32-bit words with 64-bit
 * intermediates to hold the carries. A number is built from an integer or from digits, scaled by
 * powers of five and two, then divided or written out as decimal digits. Zero is the empty vector.
 * Operations that can leave zero words at the top trim them, because comparison, bit length and
 * the zero test all rely on the vector's size.
 */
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
    // The short chunk comes first so that the later ones all have nine digits: eleven digits split
    // into two and nine. Empty text skips the loop and gives zero.
    if (chunk == 0)
        chunk = 9;
    for (std::size_t i = 0; i < digits.size(); i += chunk, chunk = 9) {
        std::uint32_t value = 0;
        std::uint32_t scale = 1;
        for (std::size_t j = i; j < i + chunk; ++j) {
            value = value * 10 + static_cast<std::uint32_t>(digits[j] - '0');
            scale *= 10;
        }
        // Shift the earlier digits up before adding the chunk. While the number is still zero it
        // has no words, so the carry loop below creates the first one.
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

// Goes from the low word up, passing each carry to the next. A 32-bit product plus a 32-bit carry
// still fits 64 bits. A factor of zero leaves only zero words, which the trim removes.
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
    // The largest power of five that fits a word. A power of 30 multiplies by it twice, then by
    // 5^4 = 625.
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
    // With no odd bits the loop would shift a word by 32, which is undefined. A shift by 70 moves
    // the bits up 6 here, then inserts two zero words below.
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

// The divisor must not be zero, since its top word is read. The dividend's own words are worn down
// to the remainder, so isZero afterwards tells whether the division was exact.
UInt128 BigUnsigned::divideSmallQuotient(const BigUnsigned &divisorValue)
{
    if (compare(*this, divisorValue) < 0)
        return 0;
    BigUnsigned divisor = divisorValue;
    // Knuth's long division a word at a time, the divisor normalised so that
    // each estimated quotient word is at most two too large.
    const int normalise = std::countl_zero(divisor.words.back());
    divisor.shiftLeft(normalise);
    shiftLeft(normalise);
    // The first step reads and writes one word above the dividend, so provide a zero there.
    words.push_back(0);
    const std::vector<std::uint32_t> &v = divisor.words;
    const std::size_t n = v.size();
    const std::size_t m = words.size() - n - 1;
    const std::uint64_t vTop = v[n - 1];
    const std::uint64_t vNext = n >= 2 ? v[n - 2] : 0;
    constexpr std::uint64_t base = std::uint64_t{1} << 32;
    UInt128 quotient = 0;
    for (std::size_t j = m + 1; j-- > 0;) {
        const std::uint64_t top = (std::uint64_t{words[j + n]} << 32) | words[j + n - 1];
        std::uint64_t estimate = top / vTop;
        std::uint64_t rest = top % vTop;
        // The second divisor word exposes most overestimates before the subtraction. Once rest
        // reaches 2^32 the test can no longer succeed and its shift would overflow, so the loop
        // stops.
        while (estimate >= base
               || (n >= 2 && estimate * vNext > ((rest << 32) | words[j + n - 2]))) {
            --estimate;
            rest += vTop;
            if (rest >= base)
                break;
        }
        // Subtract estimate * divisor at word j.
        std::int64_t borrow = 0;
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t product = estimate * v[i] + carry;
            carry = product >> 32;
            const std::int64_t difference = static_cast<std::int64_t>(words[i + j]) - borrow
                                            - static_cast<std::int64_t>(product & 0xFFFFFFFF);
            // Keeping the low 32 bits adds 2^32 to a negative difference, and the borrow repays it
            // from the next word: 3 - 5 stores 4294967294 and borrows 1.
            words[i + j] = static_cast<std::uint32_t>(difference);
            borrow = difference < 0 ? 1 : 0;
        }
        const std::int64_t difference =
            static_cast<std::int64_t>(words[j + n]) - borrow - static_cast<std::int64_t>(carry);
        words[j + n] = static_cast<std::uint32_t>(difference);
        if (difference < 0) {
            // One too many: add the divisor back.
            --estimate;
            std::uint64_t sum = 0;
            for (std::size_t i = 0; i < n; ++i) {
                sum += std::uint64_t{words[i + j]} + v[i];
                words[i + j] = static_cast<std::uint32_t>(sum);
                sum >>= 32;
            }
            // The carry out of the sum cancels the borrow that wrapped the top word.
            words[j + n] = static_cast<std::uint32_t>(words[j + n] + sum);
        }
        // Quotient words arrive highest first, and a quotient of 2^128 or more would lose its top
        // bits here.
        quotient = (quotient << 32) | estimate;
    }
    trim();
    // Scaling both numbers left the quotient unchanged but multiplied the remainder by
    // 2^normalise, so undo that.
    shiftRight(normalise);
    return quotient;
}

void BigUnsigned::shiftRight(int bits)
{
    if (bits <= 0)
        return;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The next word is not shifted yet, so its low bits can still fill the gap. The early
        // return for zero bits avoids a shift by 32 here too.
        words[i] >>= bits;
        if (i + 1 < words.size())
            words[i] |= words[i + 1] << (32 - bits);
    }
    trim();
}

std::uint32_t BigUnsigned::divideBy(std::uint32_t divisor)
{
    std::uint64_t remainder = 0;
    for (std::size_t i = words.size(); i-- > 0;) {
        // The remainder stays below the divisor, so the quotient of this step fits one word.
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
        // Lower chunks keep their zeros, while the top one stops after its leading digit:
        // 1000000005 gives 5 and eight zeros, then 1.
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

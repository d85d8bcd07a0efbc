// parseWholeNumber and strToIntDef against a reader of its own built on
// strtoll and stoul, with the range rules spelt out.

#include "fuzzcheck.h"
#include "numbers/wholenumber.h"

#include <QString>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace {

using fuzzcheck::require;

// Takes the digits that follow a hex prefix, which `reference` has already cut off along with the
// sign.
std::optional<qint32> readHex(const std::string &digits, bool negative)
{
    if (digits.empty() || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    // With zeros only, find_first_not_of gives npos; std::min caps it at the size, so substr
    // returns an empty string instead of throwing.
    const std::string significant =
        digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
    // Leading zeros don't count, so $000000001 is 1. Eight digits fill 32 bits, which also keeps
    // stoul from throwing out_of_range.
    if (significant.size() > 8)
        return std::nullopt;
    const auto bits =
        static_cast<std::uint32_t>(significant.empty() ? 0 : std::stoul(significant, nullptr, 16));
    // The bits are taken as two's complement and negation wraps: $FFFFFFFF is -1, -$FFFFFFFF is 1,
    // and -$80000000 stays the minimum.
    return std::bit_cast<qint32>(negative ? 0u - bits : bits);
}

std::optional<qint32> readDecimal(const std::string &digits, bool negative)
{
    // strtoll would itself skip blanks and take a sign, so a text such as "+-5" has to be refused
    // here.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // The sign goes in before the range test because the range is lopsided: -2147483648 fits,
    // 2147483648 does not.
    const std::string number = (negative ? "-" : "") + digits;
    // strtoll sets errno only on failure; an ERANGE left from an earlier input would refuse a good
    // number.
    errno = 0;
    const long long value = std::strtoll(number.c_str(), nullptr, 10);
    if (errno == ERANGE || value < std::numeric_limits<qint32>::min()
        || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(value);
}

std::optional<qint32> reference(const QString &text)
{
    std::string ascii;
    for (const QChar c : text) {
        // Beyond ASCII the cast to char below would lose bits and could turn a foreign character
        // into a digit.
        if (c.unicode() > 0x7F)
            return std::nullopt;
        ascii += static_cast<char>(c.unicode());
    }
    const std::size_t start = ascii.find_first_not_of(' ');
    if (start == std::string::npos)
        return std::nullopt;
    std::string rest = ascii.substr(start);

    bool negative = false;
    // `rest` holds at least one character here, but may be empty once the sign is erased; both
    // readers refuse empty digits.
    if (rest[0] == '+' || rest[0] == '-') {
        negative = rest[0] == '-';
        rest.erase(0, 1);
    }
    if (rest.starts_with("0x") || rest.starts_with("0X"))
        return readHex(rest.substr(2), negative);
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X'))
        return readHex(rest.substr(1), negative);
    return readDecimal(rest, negative);
}

std::string describe(std::optional<qint32> value)
{
    return value ? std::to_string(*value) : std::string("no number");
}

void check(const QString &text)
{
    const std::optional<qint32> expected = reference(text);
    const std::optional<qint32> result = numbers::parseWholeNumber(text);
    require(result == expected, "parseWholeNumber reads as the reference does", text,
            "got " + describe(result) + ", expected " + describe(expected));

    constexpr qint32 fallback = -123456789;
    require(numbers::strToIntDef(text, fallback) == expected.value_or(fallback),
            "strToIntDef gives the number or the default", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    const auto length = static_cast<qsizetype>(size);
    // The two decodings differ only for bytes above 0x7F.
    check(QString::fromUtf8(bytes, length));
    check(QString::fromLatin1(bytes, length));
    return 0;
}

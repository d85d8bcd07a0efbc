/*
 * Turns text into a signed 32-bit number. Leading spaces, then one sign, then a base prefix are
 * stripped in that order, and the rest goes to a hexadecimal or a decimal reader that must accept
 * every character. A failure at any point comes back as an empty optional, which strToIntDef
 * replaces with the caller's default.
 */
#include "numbers/wholenumber.h"

namespace numbers {

namespace {

std::optional<quint32> hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return std::nullopt;
}

std::optional<qint32> readHex(QStringView digits, bool negative)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint32 bits = 0;
    int significant = 0;
    for (const QChar c : digits) {
        const std::optional<quint32> digit = hexDigit(c);
        if (!digit)
            return std::nullopt;
        // Leading zeros do not count towards the eight digits.
        if (significant > 0 || *digit != 0)
            ++significant;
        // Eight digits fill the 32 bits, so the shift below never pushes out a set bit:
        // "$00FFFFFFFF" gives -1, "$100000000" no value.
        if (significant > 8)
            return std::nullopt;
        bits = (bits << 4) | *digit;
    }
    // Negate in unsigned arithmetic, so that the bits of INT_MIN negate to
    // themselves instead of overflowing.
    return static_cast<qint32>(negative ? 0u - bits : bits);
}

std::optional<qint32> readDecimal(QStringView digits, bool negative)
{
    if (digits.isEmpty())
        return std::nullopt;
    // One more than the largest positive value: the loop lets 2147483648 through because
    // "-2147483648" is valid, and the unsigned case is turned down after the sign is known.
    constexpr qint64 limit = qint64{1} << 31;
    qint64 magnitude = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (u - u'0');
        // Stop before a long run of digits could overflow the accumulator.
        if (magnitude > limit)
            return std::nullopt;
    }
    if (negative)
        return static_cast<qint32>(-magnitude);
    if (magnitude == limit)
        return std::nullopt;
    return static_cast<qint32>(magnitude);
}

} // namespace

std::optional<qint32> parseWholeNumber(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    QStringView rest = text.sliced(start);

    bool negative = false;
    if (rest.startsWith(u'+') || rest.startsWith(u'-')) {
        negative = rest.front() == u'-';
        rest = rest.sliced(1);
    }

    // The sign comes before the prefix, so "-$10" gives -16 while "$-10" gives no value.
    if (rest.startsWith(u"0x", Qt::CaseInsensitive))
        return readHex(rest.sliced(2), negative);
    if (rest.startsWith(u'$') || rest.startsWith(u'x', Qt::CaseInsensitive))
        return readHex(rest.sliced(1), negative);
    return readDecimal(rest, negative);
}

qint32 strToIntDef(QStringView text, qint32 defaultValue)
{
    return parseWholeNumber(text).value_or(defaultValue);
}

} // namespace numbers

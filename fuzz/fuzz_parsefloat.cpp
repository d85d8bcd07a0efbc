// parseFloat against a recogniser of its own: a state machine for the
// grammar, and strtold for the value of every text that the grammar accepts.

#include "fuzzcheck.h"
#include "numbers/numbertext.h"

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace {

using fuzzcheck::describe;
using fuzzcheck::require;

enum class Kind { Space, Sign, Digit, Separator, ExponentLetter, Other };

enum class State {
    Leading,        // blanks before the number
    Signed,         // after the sign: a digit or the separator must follow
    Integer,        // in the integer digits
    Fraction,       // after the separator
    ExponentLetter, // after E or e
    ExponentSign,   // after its sign
    ExponentDigits, // in its digits
    Trailing,       // blanks after the number
};

Kind kindOf(char16_t c, char16_t separator)
{
    if (c == separator)
        return Kind::Separator;
    if (c == u' ')
        return Kind::Space;
    if (c == u'+' || c == u'-')
        return Kind::Sign;
    if (c >= u'0' && c <= u'9')
        return Kind::Digit;
    if (c == u'e' || c == u'E')
        return Kind::ExponentLetter;
    return Kind::Other;
}

std::optional<State> next(State state, Kind kind)
{
    switch (state) {
    case State::Leading:
        if (kind == Kind::Space)
            return State::Leading;
        if (kind == Kind::Sign)
            return State::Signed;
        [[fallthrough]];
    case State::Signed:
        if (kind == Kind::Digit)
            return State::Integer;
        if (kind == Kind::Separator)
            return State::Fraction;
        return std::nullopt;
    case State::Integer:
        if (kind == Kind::Digit)
            return State::Integer;
        if (kind == Kind::Separator)
            return State::Fraction;
        [[fallthrough]];
    case State::Fraction:
        if (kind == Kind::Digit)
            return State::Fraction;
        if (kind == Kind::ExponentLetter)
            return State::ExponentLetter;
        if (kind == Kind::Space)
            return State::Trailing;
        return std::nullopt;
    case State::ExponentLetter:
        if (kind == Kind::Sign)
            return State::ExponentSign;
        [[fallthrough]];
    case State::ExponentSign:
    case State::ExponentDigits:
        if (kind == Kind::Digit)
            return State::ExponentDigits;
        [[fallthrough]];
    case State::Trailing:
        if (kind == Kind::Space)
            return State::Trailing;
        return std::nullopt;
    }
    return std::nullopt;
}

// The number as strtold reads it: blanks dropped, the separator as a point.
struct Reading
{
    bool negative = false;
    bool mantissaDigits = false;
    std::string number;
    std::string exponentDigits;
};

std::optional<Reading> recognise(const QString &text, QChar separator)
{
    Reading reading;
    State state = State::Leading;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        const Kind kind = kindOf(c, separator.unicode());
        const std::optional<State> to = next(state, kind);
        if (!to)
            return std::nullopt;
        switch (kind) {
        case Kind::Sign:
            if (*to == State::Signed)
                reading.negative = c == u'-';
            reading.number += static_cast<char>(c);
            break;
        case Kind::Digit:
            reading.number += static_cast<char>(c);
            if (*to == State::ExponentDigits)
                reading.exponentDigits += static_cast<char>(c);
            else
                reading.mantissaDigits = true;
            break;
        case Kind::Separator:
            reading.number += '.';
            break;
        case Kind::ExponentLetter:
            reading.number += 'e';
            break;
        case Kind::Space:
        case Kind::Other:
            break;
        }
        state = *to;
    }
    if (state == State::Leading || state == State::Signed)
        return std::nullopt;
    return reading;
}

// The value of an accepted text; nullopt where it is not a number after all.
std::optional<long double> referenceValue(Reading reading, const QString &text)
{
    // Exponent digits are taken while the value read so far is below 500, so
    // every digit but the last one must leave it there.
    if (reading.exponentDigits.size() > 1) {
        std::string before = reading.exponentDigits;
        before.pop_back();
        before.erase(0, before.find_first_not_of('0'));
        if (before.size() > 3 || (before.size() == 3 && before >= "500"))
            return std::nullopt;
    }
    // A lone separator reads as zero; strtold does not take it.
    if (!reading.mantissaDigits)
        return reading.negative ? -0.0L : 0.0L;
    // An exponent without digits counts as none.
    if (!reading.number.empty() && (reading.number.back() == '+' || reading.number.back() == '-'))
        reading.number.pop_back();
    if (!reading.number.empty() && reading.number.back() == 'e')
        reading.number.pop_back();

    long double value = 0;
    require(fuzzcheck::readWhole(reading.number, value), "the reference reads what it accepted",
            text, reading.number);
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

void check(const QString &text, QChar separator)
{
    std::optional<long double> expected;
    if (const std::optional<Reading> reading = recognise(text, separator))
        expected = referenceValue(*reading, text);

    // Out-of-range texts must neither fire a trap the caller has switched on
    // nor leave a flag behind; the reference above may have raised some.
    const int traps = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
    std::feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(traps);
    const std::optional<long double> result = numbers::parseFloat(text, separator);
    const int trapsAfter = fegetexcept();
    const int flagsAfter = std::fetestexcept(FE_ALL_EXCEPT);
    fedisableexcept(traps);

    const std::string detail = std::string("separator U+") + std::to_string(separator.unicode())
                               + ", got " + (result ? describe(*result) : std::string("no number"))
                               + ", expected "
                               + (expected ? describe(*expected) : std::string("no number"));
    require(trapsAfter == traps && flagsAfter == 0,
            "parseFloat leaves the traps and the flags as they were", text, detail);
    require(result.has_value() == expected.has_value(), "accepts just the numbers", text, detail);
    if (result) {
        require(*result == *expected && std::signbit(*result) == std::signbit(*expected),
                "reads the value strtold reads", text, detail);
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
    const char *bytes = reinterpret_cast<const char *>(data);
    const auto length = static_cast<qsizetype>(size);
    const QString texts[] = {QString::fromUtf8(bytes, length), QString::fromLatin1(bytes, length)};
    // A point, a comma and the Arabic decimal separator, which is not Latin-1.
    const QChar separators[] = {QLatin1Char('.'), QLatin1Char(','), QChar(0x066B)};
    for (const QString &text : texts) {
        for (const QChar separator : separators)
            check(text, separator);
    }
    return 0;
}

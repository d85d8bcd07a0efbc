// The software extended type against this machine's x87 long double: every
// result must have the same bits (of two NaN operands the x87 picks by rules
// the program never meets, so there only NaN-ness is compared).
//
// Input: a byte choosing the operation, then its operands: 10 bytes per
// extended value (mantissa, then sign and exponent, little-endian), 8 per
// double, a byte of decimals, or the rest as a decimal text.

#include "fuzzcheck.h"
#include "numbers/soft/softextended.h"
#include "tests/x87reference.h"

#include <QString>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

using fuzzcheck::require;
using numbers::SoftExtended;
using x87reference::bitsOf;
using x87reference::fromNative;
using x87reference::toNative;

class Input
{
public:
    Input(const std::uint8_t *data, std::size_t size)
        : data(data)
        , size(size)
    {}

    std::uint8_t byte() { return position < size ? data[position++] : 0; }

    // Any encoding the program's arithmetic can produce: the integer bit set
    // exactly when the exponent is not zero.
    SoftExtended extended()
    {
        std::uint64_t mantissa = 0;
        for (int i = 0; i < 8; ++i)
            mantissa |= std::uint64_t{byte()} << (8 * i);
        const auto signAndExponent = static_cast<std::uint16_t>(byte() | (byte() << 8));
        const auto exponent = static_cast<std::uint16_t>(signAndExponent & 0x7FFF);
        if (exponent != 0)
            mantissa |= std::uint64_t{1} << 63;
        else
            mantissa &= ~(std::uint64_t{1} << 63);
        return SoftExtended::fromBits((signAndExponent & 0x8000) != 0, exponent, mantissa);
    }

    double wholeDouble()
    {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= std::uint64_t{byte()} << (8 * i);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    std::string rest()
    {
        std::string text(reinterpret_cast<const char *>(data) + position, size - position);
        position = size;
        return text;
    }

private:
    const std::uint8_t *data;
    std::size_t size;
    std::size_t position = 0;
};

std::string bitsText(SoftExtended x)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%c%04x:%016llx", x.isNegative() ? '-' : '+',
                  x.biasedExponent(), static_cast<unsigned long long>(x.mantissa()));
    return buffer;
}

std::string bitsText(long double x)
{
    return bitsText(fromNative(x));
}

void requireSame(SoftExtended soft, long double native, const char *operation,
                 const std::string &operands)
{
    const std::string got = bitsText(soft);
    const std::string expected = bitsText(native);
    require(got == expected, operation, QString::fromStdString(operands),
            "soft " + got + ", native " + expected);
}

std::string describe(SoftExtended x)
{
    return bitsText(x) + " " + fuzzcheck::describe(toNative(x));
}

bool isDecimalAlphabet(const std::string &text)
{
    return text.find_first_not_of("0123456789.eE+-") == std::string::npos;
}

void checkRead(const std::string &text)
{
    const std::optional<SoftExtended> soft = SoftExtended::fromDecimalText(text);
    long double native = 0;
    const bool whole = fuzzcheck::readWhole(text, native);
    // strtold also reads hexadecimal, INF, NAN and leading blanks, which we
    // never ask of it; in the decimal alphabet the two agree on what is a number.
    if (isDecimalAlphabet(text))
        require(soft.has_value() == whole, "reads the same texts as strtold",
                QString::fromStdString(text));
    if (soft && whole)
        requireSame(*soft, native, "reads as strtold", text);
}

void checkScientific(SoftExtended x, int decimals)
{
    const long double native = toNative(x);
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%.*Le", decimals, native);
    const std::string text = x.scientificText(decimals);
    if (!std::isnan(native))
        require(text == buffer, "writes as printf's %Le", QString::fromStdString(describe(x)),
                "soft " + text + ", printf " + buffer);
    // The text read back: most round, a few lie exactly halfway.
    if (std::isfinite(native))
        checkRead(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Input input(data, size);
    const int operation = input.byte() % 7;
    switch (operation) {
    case 0:
    case 1: {
        const SoftExtended a = input.extended();
        const SoftExtended b = input.extended();
        const long double x = toNative(a);
        const long double y = toNative(b);
        const std::string operands = describe(a) + ", " + describe(b);
        if (std::isnan(x) && std::isnan(y)) {
            require((a * b).isNaN() && (a / b).isNaN(), "NaN operands give a NaN",
                    QString::fromStdString(operands));
        } else if (operation == 0) {
            requireSame(a * b, x * y, "multiplies as the x87", operands);
        } else {
            requireSame(a / b, x / y, "divides as the x87", operands);
        }
        require((a < b) == (x < y) && (a == b) == (x == y) && (a <= b) == (x <= y),
                "compares as the x87", QString::fromStdString(operands));
        break;
    }
    case 2: {
        const SoftExtended a = input.extended();
        requireSame(sqrt(a), std::sqrt(toNative(a)), "takes the square root as the x87",
                    describe(a));
        break;
    }
    case 3: {
        const SoftExtended a = input.extended();
        const double soft = static_cast<double>(a);
        const double native = static_cast<double>(toNative(a));
        if (!std::isnan(native)) {
            require(bitsOf(soft) == bitsOf(native), "stores a double as the x87",
                    QString::fromStdString(describe(a)));
        }
        const double d = input.wholeDouble();
        if (!std::isnan(d))
            requireSame(SoftExtended(d), static_cast<long double>(d), "loads a double exactly",
                        fuzzcheck::describe(d));
        break;
    }
    case 4: {
        const SoftExtended a = input.extended();
        checkScientific(a, input.byte() % 48);
        break;
    }
    case 5: {
        const double d = input.wholeDouble();
        checkScientific(SoftExtended(d), 17);
        break;
    }
    default:
        checkRead(input.rest());
        break;
    }
    return 0;
}

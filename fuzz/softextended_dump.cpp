// Results of the extended arithmetic, one per line, for comparing builds: on
// x86 with APPLEFALL_DUMP_NATIVE it computes in the x87's long double, else in
// our software type. tests/web/softextended-wasm.sh compares the WebAssembly
// build of the latter with the former line by line.

#include "numbers/soft/softextended.h"
#ifdef APPLEFALL_DUMP_NATIVE
#include "tests/x87reference.h"
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

// The bits of a result, or "nan" for every NaN alike.
std::string bitsText(numbers::SoftExtended x)
{
    if (x.isNaN())
        return "nan";
    char buffer[32];
    // Bit 15 of the first field is the sign, above the 15-bit biased exponent: 1.0 prints as
    // 3fff:8000000000000000 and -2.0 as c000:8000000000000000.
    std::snprintf(buffer, sizeof buffer, "%04x:%016llx",
                  (x.isNegative() ? 0x8000 : 0) | x.biasedExponent(),
                  static_cast<unsigned long long>(x.mantissa()));
    return buffer;
}

#ifdef APPLEFALL_DUMP_NATIVE
using Value = long double;

Value fromBits(bool negative, std::uint16_t exponent, std::uint64_t mantissa)
{
    return x87reference::toNative(numbers::SoftExtended::fromBits(negative, exponent, mantissa));
}

std::string bitsText(Value x)
{
    // Going back through the software type lets both builds print with the same formatter, so a
    // differing line means a differing value.
    return bitsText(x87reference::fromNative(x));
}

Value squareRoot(Value x)
{
    return __builtin_sqrtl(x);
}

Value read(const std::string &text)
{
    return std::strtold(text.c_str(), nullptr);
}

std::string scientific(Value x, int decimals)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.*Le", decimals, x);
    return buffer;
}
#else
using Value = numbers::SoftExtended;

Value fromBits(bool negative, std::uint16_t exponent, std::uint64_t mantissa)
{
    return Value::fromBits(negative, exponent, mantissa);
}

Value squareRoot(Value x)
{
    return sqrt(x);
}

Value read(const std::string &text)
{
    return Value::fromDecimalText(text).value_or(Value::defaultNaN());
}

std::string scientific(Value x, int decimals)
{
    return x.scientificText(decimals);
}
#endif

std::string doubleBits(double x)
{
    std::uint64_t bits = 0;
    // Copying the bytes keeps the sign of zero and the last bit, which a decimal print could hide;
    // 1.0 gives 3ff0000000000000.
    std::memcpy(&bits, &x, sizeof bits);
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(bits));
    return buffer;
}

} // namespace

int main()
{
    // The fixed seed gives both builds the same operands, provided they draw in the same order; an
    // extra or conditional draw in one build would shift every later line.
    std::mt19937_64 random(42);
    const auto next = [&] {
        // The remainder stops at 0x7FFE, so no operand is an infinity or a NaN.
        auto exponent = static_cast<std::uint16_t>(random() % 0x7FFF);
        // About a quarter of the operands get exponents from 2^-40 to 2^39, where products and
        // quotients stay well inside the range of a double.
        if (random() % 4 == 0)
            exponent = static_cast<std::uint16_t>(16383 - 40 + random() % 80);
        if (random() % 16 == 0)
            exponent = 0;
        // A non-zero exponent needs the integer bit set, or the encoding is unsupported and yields
        // only NaN; a zero exponent has it cleared to make a subnormal.
        std::uint64_t mantissa = random();
        if (exponent != 0)
            mantissa |= std::uint64_t{1} << 63;
        else
            mantissa &= ~(std::uint64_t{1} << 63);
        return fromBits((random() & 1) != 0, exponent, mantissa);
    };
    for (int i = 0; i < 200000; ++i) {
        const Value a = next();
        const Value b = next();
        const Value magnitude = a < Value(0.0) ? -a : a;
        std::printf("%s %s %s %s\n", bitsText(a * b).c_str(), bitsText(a / b).c_str(),
                    bitsText(squareRoot(magnitude)).c_str(),
                    doubleBits(static_cast<double>(a)).c_str());
        if (i % 20 == 0) {
            const std::string text = scientific(a, static_cast<int>(random() % 30));
            std::printf("%s %s\n", text.c_str(), bitsText(read(text)).c_str());
        }
    }
    // Every height to 3000 with two decimals, through the step's arithmetic.
    for (int hundredths = 0; hundredths <= 300000; ++hundredths) {
        char text[32];
        // The text is built from integers, so no binary rounding precedes the reading: 12345
        // becomes "123.45e0".
        std::snprintf(text, sizeof text, "%d.%02de0", hundredths / 100, hundredths % 100);
        const auto h = static_cast<double>(read(text));
        const auto t = static_cast<double>(squareRoot(Value(2.0) * Value(h) / Value(9.8)));
        std::printf("%s %s %s\n", text, doubleBits(t).c_str(), scientific(Value(t), 17).c_str());
    }
    return 0;
}

// The software extended type against this machine's own: on x86 long double
// is the x87's 80-bit type, so every result must have exactly its bits.

#include "x87reference.h"

#include "numbers/soft/softextended.h"

#include <QTest>

#include <algorithm>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

// Runs SoftExtended beside the machine's own long double and demands the same bits from both.
// Operands start as native values; fromNative carries them over, both sides do the same operation,
// and describe or sameBits compares sign, exponent and mantissa, so that -0 and NaN results count
// as well. For decimal text the references are strtold and printf. Tables hold chosen edge cases,
// and the bulk tests add seeded random values, gathering what differs into one message. The bits
// can agree only while the native side rounds to nearest, so initTestCase checks that first.
Q_DECLARE_METATYPE(long double)

using numbers::SoftExtended;
using x87reference::bitsOf;
using x87reference::fromNative;
using x87reference::toNative;

namespace {

// The bits and the value, so that a failure shows both.
QByteArray describe(SoftExtended x)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%c%04x:%016llx (%.21Lg)", x.isNegative() ? '-' : '+',
                  x.biasedExponent(), static_cast<unsigned long long>(x.mantissa()), toNative(x));
    return buffer;
}

QByteArray describe(long double x)
{
    return describe(fromNative(x));
}

QByteArray describe(double x)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", x);
    return buffer;
}

long double ldexpOf(long double mantissa, int exponent)
{
    return std::ldexp(mantissa, exponent);
}

// The lowest normal exponent is -16382 and 63 mantissa bits follow the leading one, so the last
// subnormal bit weighs 2^(-16382 - 63) = 2^-16445.
const long double smallestSubnormal = ldexpOf(1.0L, -16445);
const long double smallestNormal = LDBL_MIN;
const long double oneUlpAboveOne = 1.0L + LDBL_EPSILON;
const long double quietNaN = std::numeric_limits<long double>::quiet_NaN();
const long double infinity = std::numeric_limits<long double>::infinity();

// The exact decimal value of x: glibc prints every digit when asked for them.
std::string exactFixed(long double x)
{
    // The lowest bit, 2^-16445, ends at its 16445th decimal, so 16500 decimals cut nothing off.
    // This first call just measures, as the length depends on x.
    const int length = std::snprintf(nullptr, 0, "%.16500Lf", x);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.16500Lf", x);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The sum of two non-negative decimals written with a point.
std::string sumText(std::string x, std::string y)
{
    // Aligned at the point, zeros in front and behind.
    const auto align = [](std::string &a, std::string &b) {
        // Both texts need a point. Take 12.5 and 3.25: the points are at 2 and 1, so the second
        // becomes 03.25, then the first is padded to 12.50 and the columns match.
        const std::size_t pointA = a.find('.');
        const std::size_t pointB = b.find('.');
        if (pointA < pointB)
            a.insert(0, pointB - pointA, '0');
        else
            b.insert(0, pointA - pointB, '0');
        a.resize(std::max(a.size(), b.size()), '0');
        b.resize(a.size(), '0');
    };
    align(x, y);
    // One place more than the operands for a last carry, so their digit i lands at i + 1. 12.50 +
    // 03.25 gives 015.75; the leading zero is harmless in decimal text.
    std::string sum(x.size() + 1, '0');
    int carry = 0;
    for (std::size_t i = x.size(); i-- > 0;) {
        if (x[i] == '.') {
            sum[i + 1] = '.';
            continue;
        }
        const int digit = (x[i] - '0') + (y[i] - '0') + carry;
        sum[i + 1] = static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    sum[0] = static_cast<char>('0' + carry);
    return sum;
}

// Long division by two, digit by digit, with the remainder passing over the point. 2.5 gives 1,
// then 2 remainder 1, and the 5 appended at the end makes 1.25. The text must have no sign, and it
// needs a point, or the appended 5 would be an integer digit.
std::string halfText(const std::string &x)
{
    std::string half;
    int remainder = 0;
    for (const char c : x) {
        if (c == '.') {
            half += '.';
            continue;
        }
        const int value = remainder * 10 + (c - '0');
        half += static_cast<char>('0' + value / 2);
        remainder = value % 2;
    }
    if (remainder != 0)
        half += '5';
    return half;
}

// The exact midpoint between x and the next value up, which for the largest
// value lies beyond the range: x plus half of its last bit's weight.
std::string midpointAbove(long double x)
{
    int exponent = 0;
    std::frexp(x, &exponent);
    // frexp puts a nonzero x in [0.5, 1) times 2^exponent, so the last of 64 bits weighs
    // 2^(exponent - 64): for 1.0 the exponent is 1 and the weight 2^-63. Subnormals have fewer
    // bits, ending at 2^-16445, hence the floor.
    const int lastBit = std::max(exponent - 64, -16445);
    // Halved as text because half of 2^-16445 is no long double, and added as text because the
    // midpoint needs a 65th bit.
    return sumText(exactFixed(x), halfText(exactFixed(std::ldexp(1.0L, lastBit))));
}

// Just below the midpoint: its last digit (a 5) lowered, then nines.
std::string belowMidpoint(std::string text)
{
    text.back() = '4';
    return text + std::string(30, '9');
}

long double nextUp(long double x)
{
    return std::nextafter(x, infinity);
}

struct Pair
{
    long double a;
    long double b;
};

// Random canonical encodings, weighted towards the edges of the range, the
// subnormals, the specials and the mantissas with long runs of equal bits
// (where carries and ties are).
class RandomExtended
{
public:
    // Draws the exponent field from one of several bands, then a mantissa, then the sign. One draw
    // in sixteen is a special; infinities and NaNs come only from there, since the bands stop at
    // 0x7FFE.
    long double next()
    {
        const auto pick = static_cast<int>(engine() % 16);
        if (pick == 0) {
            const long double specials[] = {0.0L,     -0.0L,     infinity,          -infinity,
                                            quietNaN, -quietNaN, smallestSubnormal, smallestNormal,
                                            LDBL_MAX, 1.0L};
            return specials[engine() % std::size(specials)];
        }
        std::uint16_t exponent = 0;
        // The bands: subnormals and zero; the 80 lowest exponents; the 80 highest, up to 0x7FFE;
        // 80 around the bias 16383, that is 2^-40 to 2^39, where products and quotients stay in
        // range; and for half the draws the whole finite range.
        if (pick == 1)
            exponent = 0;
        else if (pick == 2)
            exponent = static_cast<std::uint16_t>(engine() % 80);
        else if (pick == 3)
            exponent = static_cast<std::uint16_t>(0x7FFE - engine() % 80);
        else if (pick < 8)
            exponent = static_cast<std::uint16_t>(16383 - 40 + engine() % 80);
        else
            exponent = static_cast<std::uint16_t>(engine() % 0x7FFF);
        std::uint64_t mantissa = engine();
        const auto shape = engine() % 4;
        // Two shapes in four get a run of equal low bits. With a shift of 8 the first clears the
        // low 8 bits and the second sets them; the shift stops at 63, as one by 64 would be
        // undefined.
        if (shape == 0)
            mantissa &= ~std::uint64_t{0} << (engine() % 64);
        else if (shape == 1)
            mantissa |= (std::uint64_t{1} << (engine() % 64)) - 1;
        // The x87 format stores the leading bit: it must be set with a nonzero exponent and clear
        // with exponent 0, or the encoding would not be canonical.
        if (exponent != 0)
            mantissa |= std::uint64_t{1} << 63;
        else
            mantissa &= ~(std::uint64_t{1} << 63);
        return toNative(SoftExtended::fromBits((engine() & 1) != 0, exponent, mantissa));
    }
    std::uint64_t bits() { return engine(); }

private:
    // A fixed seed: each generator object yields the same sequence, so a mismatch comes back on
    // the next run.
    std::mt19937_64 engine{20261219};
};

// Compared field by field instead of with ==, under which a NaN would differ from itself and -0
// would equal 0.
bool sameBits(SoftExtended soft, long double native)
{
    const SoftExtended expected = fromNative(native);
    return soft.isNegative() == expected.isNegative()
           && soft.biasedExponent() == expected.biasedExponent()
           && soft.mantissa() == expected.mantissa();
}

bool sameBits(double a, double b)
{
    return bitsOf(a) == bitsOf(b);
}

long double strtoldC(const std::string &text)
{
    // The test runs in the "C" locale (LC_ALL=C.UTF-8), whose point is '.'.
    return std::strtold(text.c_str(), nullptr);
}

std::string printfScientific(long double x, int decimals)
{
    std::string text(static_cast<std::size_t>(decimals) + 16, '\0');
    const int length = std::snprintf(text.data(), text.size(), "%.*Le", decimals, x);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Collects the first few mismatches of a bulk pass, for one failure message.
class Mismatches
{
public:
    void add(const QByteArray &what)
    {
        // Counts every mismatch but keeps the text of five, so report gives the true total without
        // a flood of lines.
        if (++count <= 5)
            text += what + '\n';
    }
    bool none() const { return count == 0; }
    QByteArray report() const { return QByteArray::number(count) + " mismatches:\n" + text; }

private:
    int count = 0;
    QByteArray text;
};

} // namespace

class TestSoftExtended : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void multiply_data();
    void multiply();
    void divide_data();
    void divide();
    void squareRoot_data();
    void squareRoot();
    void toDouble_data();
    void toDouble();
    void readDecimal_data();
    void readDecimal();
    void scientificText_data();
    void scientificText();
    void comparisons();
    void bulkArithmetic();
    void bulkText();
    void fallTimes();
};

void TestSoftExtended::initTestCase()
{
    // The reference arithmetic rounds to nearest at 64 bits, as the program's does.
    QCOMPARE(std::fegetround(), FE_TONEAREST);
    // 1.0 is 2^0, so its exponent field is the bare bias. A failure here in initTestCase makes Qt
    // Test skip the other tests.
    QCOMPARE(SoftExtended(1.0).biasedExponent(), 16383);
}

void TestSoftExtended::multiply_data()
{
    QTest::addColumn<long double>("a");
    QTest::addColumn<long double>("b");
    // With e = 2^-32, (1 + e)^2 is 1 + 2^-31 + 2^-64, half of the last bit 2^-63 too much: a tie
    // that goes down to the even mantissa. (1 + e)(1 + 3e) is 1 + 2^-30 + 3 * 2^-64, one and a
    // half last bits, which goes up to two.
    const long double above = 1.0L + ldexpOf(1.0L, -32);
    const long double threeAbove = 1.0L + ldexpOf(3.0L, -32);

    QTest::newRow("2 * 9.8") << 2.0L << static_cast<long double>(9.8);
    QTest::newRow("tie to even, down") << above << above;
    QTest::newRow("tie to even, up") << above << threeAbove;
    // The mantissas are 1 + 2^-62 and 2 - 2^-63; their product lies just above 2, so it has to be
    // shifted down and the exponent raised.
    QTest::newRow("carry into the exponent") << nextUp(nextUp(1.0L)) * 0.5L << 2.0L - LDBL_EPSILON;
    QTest::newRow("largest times 2 overflows") << LDBL_MAX << 2.0L;
    QTest::newRow("largest times just over 1") << LDBL_MAX << oneUlpAboveOne;
    QTest::newRow("largest times a half") << LDBL_MAX << 0.5L;
    QTest::newRow("into the subnormals, exact") << smallestNormal << 0.5L;
    QTest::newRow("into the subnormals, rounded") << smallestNormal << 0.3L;
    QTest::newRow("half the smallest, tie to 0") << smallestSubnormal << 0.5L;
    QTest::newRow("three halves of the smallest") << smallestSubnormal << 1.5L;
    QTest::newRow("just over half the smallest") << smallestSubnormal << nextUp(0.5L);
    // In units of 2^-16445 the product is (2^63 - 1)(1 + 2^-63) = 2^63 - 2^-63, which rounds to
    // 2^63: the rounding itself must turn the exponent field from 0 to 1.
    QTest::newRow("subnormal rounding up to normal")
        << smallestNormal - smallestSubnormal << oneUlpAboveOne;
    QTest::newRow("two subnormals") << smallestSubnormal << smallestSubnormal;
    QTest::newRow("subnormal times large") << 3 * smallestSubnormal << ldexpOf(1.0L, 16000);
    QTest::newRow("negative zero") << -0.0L << 5.0L;
    // An invalid operation gives the x87's default NaN, whose sign bit is set; describe prints the
    // sign, so the soft type has to match that too.
    QTest::newRow("infinity times zero") << infinity << 0.0L;
    QTest::newRow("infinity times -3") << infinity << -3.0L;
    QTest::newRow("NaN") << quietNaN << 1.0L;
    QTest::newRow("negative NaN") << 2.0L << -quietNaN;
}

void TestSoftExtended::multiply()
{
    QFETCH(long double, a);
    QFETCH(long double, b);
    QCOMPARE(describe(fromNative(a) * fromNative(b)), describe(a * b));
}

void TestSoftExtended::divide_data()
{
    QTest::addColumn<long double>("a");
    QTest::addColumn<long double>("b");
    QTest::newRow("1/3") << 1.0L << 3.0L;
    QTest::newRow("2/3") << 2.0L << 3.0L;
    QTest::newRow("1/10") << 1.0L << 10.0L;
    QTest::newRow("2h/g") << 20.0L << static_cast<long double>(9.8);
    QTest::newRow("exact 6/3") << 6.0L << 3.0L;
    QTest::newRow("exact (2^64 - 1)/(2^32 - 1)") << 18446744073709551615.0L << 4294967295.0L;
    QTest::newRow("x/x") << 0.1L << 0.1L;
    QTest::newRow("smaller mantissa over larger") << 1.0L << 2.0L - LDBL_EPSILON;
    QTest::newRow("largest over a half") << LDBL_MAX << 0.5L;
    // LDBL_EPSILON / 2 is 2^-64 and LDBL_MAX is 2^16384 * (1 - 2^-64), so the exact quotient is
    // 2^16384, the first power of two out of range.
    QTest::newRow("largest over just below 1") << LDBL_MAX << 1.0L - LDBL_EPSILON / 2;
    QTest::newRow("smallest over 2, tie to 0") << smallestSubnormal << 2.0L;
    QTest::newRow("3 smallest over 2, tie to even") << 3 * smallestSubnormal << 2.0L;
    QTest::newRow("smallest normal over 3") << smallestNormal << 3.0L;
    QTest::newRow("subnormal over subnormal") << 5 * smallestSubnormal << 3 * smallestSubnormal;
    QTest::newRow("1 over the smallest overflows") << 1.0L << smallestSubnormal;
    QTest::newRow("1/0") << 1.0L << 0.0L;
    QTest::newRow("-1/0") << -1.0L << 0.0L;
    QTest::newRow("0/0") << 0.0L << 0.0L;
    QTest::newRow("inf/inf") << infinity << -infinity;
    QTest::newRow("1/inf") << 1.0L << -infinity;
    QTest::newRow("NaN/0") << quietNaN << 0.0L;
}

void TestSoftExtended::divide()
{
    QFETCH(long double, a);
    QFETCH(long double, b);
    QCOMPARE(describe(fromNative(a) / fromNative(b)), describe(a / b));
}

void TestSoftExtended::squareRoot_data()
{
    QTest::addColumn<long double>("x");
    // 2^63 * (2^63 + 1): the root lies just below halfway between two values.
    const long double nearHalf = ldexpOf(9223372036854775809.0L, 63);
    QTest::newRow("4") << 4.0L;
    QTest::newRow("9") << 9.0L;
    QTest::newRow("2") << 2.0L;
    QTest::newRow("0.5") << 0.5L;
    QTest::newRow("(2^31 + 1)^2") << 4611686022722355201.0L;
    QTest::newRow("(2^32 - 1)^2") << 18446744065119617025.0L;
    QTest::newRow("just below halfway") << nearHalf;
    QTest::newRow("just above halfway") << nextUp(nearHalf);
    // The root is about 2 - 2^-64 - 2^-130, a trace below the midpoint of 2 - 2^-63 and 2, so it
    // must not round up to 2.
    QTest::newRow("just below 4") << 4.0L - 2 * LDBL_EPSILON;
    QTest::newRow("just above 1") << oneUlpAboveOne;
    QTest::newRow("2h/g of 10") << 20.0L / static_cast<long double>(9.8);
    QTest::newRow("largest") << LDBL_MAX;
    QTest::newRow("smallest normal") << smallestNormal;
    QTest::newRow("smallest subnormal") << smallestSubnormal;
    QTest::newRow("subnormal, odd power") << 2 * smallestSubnormal;
    QTest::newRow("subnormal, many bits") << smallestNormal - smallestSubnormal;
    QTest::newRow("-0") << -0.0L;
    QTest::newRow("-1") << -1.0L;
    QTest::newRow("inf") << infinity;
    QTest::newRow("-inf") << -infinity;
    QTest::newRow("NaN") << quietNaN;
}

void TestSoftExtended::squareRoot()
{
    QFETCH(long double, x);
    QCOMPARE(describe(sqrt(fromNative(x))), describe(std::sqrt(x)));
}

void TestSoftExtended::toDouble_data()
{
    QTest::addColumn<long double>("x");
    QTest::newRow("9.8") << 9.8L;
    // A double's last bit at 1 weighs 2^-52. 1 + 2^-53 is halfway and goes to the even 1; 1 + 3 *
    // 2^-53 is halfway again and goes up to 1 + 2^-51; a further 2^-63 on the first decides it
    // upwards.
    QTest::newRow("tie to even, down") << 1.0L + ldexpOf(1.0L, -53);
    QTest::newRow("tie to even, up") << 1.0L + ldexpOf(3.0L, -53);
    QTest::newRow("just over the tie") << 1.0L + ldexpOf(1.0L, -53) + ldexpOf(1.0L, -63);
    QTest::newRow("carry into the exponent") << 2.0L - ldexpOf(1.0L, -60);
    QTest::newRow("largest double") << static_cast<long double>(DBL_MAX);
    // DBL_MAX is 2^1024 - 2^971, so half an ulp more is 2^1024 - 2^970. That tie rounds to the
    // even neighbour 2^1024, which a double can't hold: infinity.
    QTest::newRow("largest double and half an ulp") << DBL_MAX + ldexpOf(1.0L, 970);
    QTest::newRow("just under that") << DBL_MAX + ldexpOf(1.0L, 970) - ldexpOf(1.0L, 920);
    QTest::newRow("1e309") << 1e309L;
    QTest::newRow("smallest double, halved: tie to 0") << ldexpOf(1.0L, -1075);
    QTest::newRow("just over that") << ldexpOf(1.0L, -1075) + ldexpOf(1.0L, -1100);
    QTest::newRow("three halves of the smallest") << ldexpOf(3.0L, -1075);
    QTest::newRow("subnormal double, rounded") << ldexpOf(0.1L, -1030);
    QTest::newRow("up to the smallest normal") << ldexpOf(1.0L, -1022) - ldexpOf(1.0L, -1080);
    QTest::newRow("1e-400") << 1e-400L;
    QTest::newRow("-1e-400") << -1e-400L;
    QTest::newRow("-0") << -0.0L;
    QTest::newRow("inf") << infinity;
    QTest::newRow("-inf") << -infinity;
}

void TestSoftExtended::toDouble()
{
    QFETCH(long double, x);
    const double soft = static_cast<double>(fromNative(x));
    const double native = static_cast<double>(x);
    QCOMPARE(describe(soft), describe(native));
    // And back: every double is exact in extended precision.
    QCOMPARE(describe(SoftExtended(native)), describe(static_cast<long double>(native)));
}

void TestSoftExtended::readDecimal_data()
{
    QTest::addColumn<QByteArray>("text");
    const auto row = [](const std::string &name, const std::string &text) {
        QTest::newRow(name.c_str()) << QByteArray::fromStdString(text);
    };
    row("9.8", "9.8");
    row("0.1", "0.1");
    row("-0", "-0.0e0");
    row("integer beyond 64 bits", "123456789012345678901234567890.0e0");
    row("many digits", "3." + std::string(300, '3') + "e0");
    row("leading zeros", "0000000000000000000001.50e0");
    row("1e4932", "1.0e4932");
    row("largest", "1.18973149535723176502e4932");
    row("beyond the largest", "1.19e4932");
    row("1e4933", "1.0e4933");
    row("1e-400", "1.0e-400");
    row("1e-4940", "1.0e-4940");
    row("1e-4951", "1.0e-4951");
    row("below half the smallest", "1.8e-4951");
    row("above half the smallest", "1.9e-4951");
    row("1e-4999", "1.0e-4999");
    row("-1e-4999", "-1.0e-4999");
    // The exponent doesn't fit 32 bits, so it can't simply be gathered in an int. With a nonzero
    // number it means infinity, with zero still zero.
    row("exponent far beyond", "1.0e99999999999");
    row("zero with a far exponent", "0.0e99999999999");
    row("plus sign", "+2.5");
    row("no fraction", "7e2");
    row("no integer", ".25");
    // Exact midpoints between neighbours, and just either side of them.
    const auto ties = [&](const std::string &name, long double a) {
        // Thousands of digits long. A reader that stopped after some of them would take the text
        // with a 1 appended for the tie itself.
        const std::string tie = midpointAbove(a);
        row(name + ": tie", tie);
        row(name + ": above", tie + "1");
        row(name + ": below", belowMidpoint(tie));
    };
    ties("1, even", 1.0L);
    ties("just above 1, odd", oneUlpAboveOne);
    ties("9.8", 9.8L);
    ties("1e300", 1e300L);
    // The largest value has an odd mantissa, so its tie goes up, out of the range to infinity.
    ties("largest", LDBL_MAX);
    ties("0, half the smallest", 0.0L);
    ties("smallest subnormal", smallestSubnormal);
    ties("largest subnormal", smallestNormal - smallestSubnormal);
    ties("smallest normal", smallestNormal);
}

void TestSoftExtended::readDecimal()
{
    QFETCH(QByteArray, text);
    const std::optional<SoftExtended> soft = SoftExtended::fromDecimalText(text.toStdString());
    QVERIFY(soft.has_value());
    QCOMPARE(describe(*soft), describe(strtoldC(text.toStdString())));
}

void TestSoftExtended::scientificText_data()
{
    QTest::addColumn<long double>("x");
    QTest::addColumn<int>("decimals");
    QTest::newRow("9.8, 17") << static_cast<long double>(9.8) << 17;
    QTest::newRow("9.8 in extended, 25") << 9.8L << 25;
    // 0.125 is 1.25e-01 exactly, a tie that keeps the even 2; 0.375 is 3.75e-01 and goes to 3.8.
    // Such ties need values exact in binary.
    QTest::newRow("0.125, tie to even down") << 0.125L << 1;
    QTest::newRow("0.375, tie to even up") << 0.375L << 1;
    QTest::newRow("2.5, no decimals") << 2.5L << 0;
    // The tie between 9 and 10 goes to 10, so the exponent has to grow: 1e+01. 999.96 carries
    // through several nines to 1.000e+03.
    QTest::newRow("9.5, carry to 1e+01") << 9.5L << 0;
    QTest::newRow("999.96, carry") << 999.96L << 3;
    QTest::newRow("0") << 0.0L << 4;
    QTest::newRow("-0") << -0.0L << 2;
    QTest::newRow("-3") << -3.0L << 17;
    QTest::newRow("1e100") << 1e100L << 17;
    QTest::newRow("exponent of three digits") << 1e-300L << 5;
    QTest::newRow("largest double") << static_cast<long double>(DBL_MAX) << 17;
    QTest::newRow("smallest double") << static_cast<long double>(DBL_TRUE_MIN) << 17;
    QTest::newRow("largest") << LDBL_MAX << 30;
    // LDBL_MAX has 4933 digits, the last of them a 0, so 4931 decimals show it exactly.
    QTest::newRow("largest, every digit") << LDBL_MAX << 4931;
    QTest::newRow("9.8 in extended, 60") << 9.8L << 60;
    QTest::newRow("smallest subnormal") << smallestSubnormal << 30;
    QTest::newRow("smallest subnormal, 45") << smallestSubnormal << 45;
    QTest::newRow("2^64 exactly, 25") << 18446744073709551616.0L << 25;
    QTest::newRow("inf") << infinity << 3;
    QTest::newRow("-inf") << -infinity << 3;
    QTest::newRow("NaN") << quietNaN << 3;
}

void TestSoftExtended::scientificText()
{
    QFETCH(long double, x);
    QFETCH(int, decimals);
    QCOMPARE(fromNative(x).scientificText(decimals), printfScientific(x, decimals));
}

void TestSoftExtended::comparisons()
{
    // Each value meets each, itself included. -0.0 and 0.0 must compare equal, and NaN must give
    // false in all four comparisons, with itself too.
    const long double values[] = {
        -infinity,         -LDBL_MAX,      -1.5L, -smallestSubnormal, -0.0L,    0.0L,
        smallestSubnormal, smallestNormal, 1.0L,  oneUlpAboveOne,     LDBL_MAX, infinity,
        quietNaN};
    for (const long double a : values) {
        for (const long double b : values) {
            const SoftExtended x = fromNative(a);
            const SoftExtended y = fromNative(b);
            const QByteArray pair = describe(a) + " against " + describe(b);
            QVERIFY2((x == y) == (a == b), pair.constData());
            QVERIFY2((x < y) == (a < b), pair.constData());
            QVERIFY2((x <= y) == (a <= b), pair.constData());
            QVERIFY2((x > y) == (a > b), pair.constData());
        }
    }
}

void TestSoftExtended::bulkArithmetic()
{
    RandomExtended random;
    Mismatches mismatches;
    for (int i = 0; i < 300000; ++i) {
        const long double a = random.next();
        const long double b = random.next();
        const SoftExtended x = fromNative(a);
        const SoftExtended y = fromNative(b);
        const auto operands = [&] { return describe(a) + ", " + describe(b); };
        // Of two NaNs the x87 picks by rules the program never meets.
        const bool twoNaNs = std::isnan(a) && std::isnan(b);
        if (!twoNaNs && !sameBits(x * y, a * b))
            mismatches.add("multiply " + operands());
        if (!twoNaNs && !sameBits(x / y, a / b))
            mismatches.add("divide " + operands());
        if (!sameBits(sqrt(x), std::sqrt(a)))
            mismatches.add("sqrt " + describe(a));
        if (!std::isnan(a) && !sameBits(static_cast<double>(x), static_cast<double>(a)))
            mismatches.add("to double " + describe(a));
        if ((x < y) != (a < b) || (x == y) != (a == b))
            mismatches.add("compare " + operands());
        double d = 0;
        const std::uint64_t bits = random.bits();
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isnan(d) && !sameBits(SoftExtended(d), static_cast<long double>(d)))
            mismatches.add("from double " + describe(d));
    }
    QVERIFY2(mismatches.none(), mismatches.report().constData());
}

void TestSoftExtended::bulkText()
{
    RandomExtended random;
    Mismatches mismatches;
    for (int i = 0; i < 3000; ++i) {
        const long double a = random.next();
        const auto decimals = static_cast<int>(random.bits() % 36);
        const std::string text = fromNative(a).scientificText(decimals);
        if (text != printfScientific(a, decimals))
            mismatches.add("scientific text of " + describe(a));
        if (!std::isfinite(a))
            continue;
        // Read back at every length: most round, some read exactly.
        const std::optional<SoftExtended> back = SoftExtended::fromDecimalText(text);
        // Compared with strtold on the same text, not with a, which a text rounded to few decimals
        // doesn't give back.
        if (!back || !sameBits(*back, strtoldC(text)))
            mismatches.add(QByteArray("read ") + text.c_str());
    }
    // Short decimal texts as a user types them, and some anywhere in the range.
    const auto readRandom = [&](int exponentRange) {
        // The texts look like 12345.67e-12. With a range of 40 the remainder is 0 to 80 and the
        // exponent -40 to 40; the remainder is made an int before the subtraction, which would
        // wrap below zero in unsigned arithmetic.
        const std::string text =
            std::to_string(random.bits() % 100000000) + '.' + std::to_string(random.bits() % 1000)
            + 'e'
            + std::to_string(static_cast<int>(random.bits() % (2 * exponentRange + 1))
                             - exponentRange);
        const std::optional<SoftExtended> soft = SoftExtended::fromDecimalText(text);
        if (!soft || !sameBits(*soft, strtoldC(text)))
            mismatches.add(QByteArray("read ") + text.c_str());
    };
    for (int i = 0; i < 100000; ++i)
        readRandom(40);
    for (int i = 0; i < 1000; ++i)
        readRandom(4960);
    QVERIFY2(mismatches.none(), mismatches.report().constData());
}

void TestSoftExtended::fallTimes()
{
    // Every height from 0 to 3000 with two decimals, through the program's
    // arithmetic: read, stored as a double, then 2 * h / 9.8 and its square
    // root in extended precision, stored as a double.
    const long double g = static_cast<long double>(9.8);
    Mismatches mismatches;
    for (int hundredths = 0; hundredths <= 300000; ++hundredths) {
        char text[32];
        std::snprintf(text, sizeof text, "%d.%02de0", hundredths / 100, hundredths % 100);
        const long double nativeHeight = strtoldC(text);
        const std::optional<SoftExtended> softHeight = SoftExtended::fromDecimalText(text);
        if (!softHeight || !sameBits(*softHeight, nativeHeight)) {
            mismatches.add(QByteArray("read ") + text);
            continue;
        }
        const double h = static_cast<double>(nativeHeight);
        const double nativeTime = static_cast<double>(std::sqrt(2.0L * h / g));
        // 9.8 is the double widened, as g is: 9.8L would be another value. Product, quotient and
        // root must come in the same order as in the native line, since each rounds to 64 bits
        // before the last rounding to double.
        const double softTime =
            static_cast<double>(sqrt(SoftExtended(2.0) * SoftExtended(h) / SoftExtended(9.8)));
        if (!sameBits(softTime, nativeTime))
            mismatches.add(QByteArray("time for ") + text);
    }
    QVERIFY2(mismatches.none(), mismatches.report().constData());
}

// No GUI is needed, so a QCoreApplication does and the test runs without a display.
QTEST_GUILESS_MAIN(TestSoftExtended)
#include "tst_softextended.moc"

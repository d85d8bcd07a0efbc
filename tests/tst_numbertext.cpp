/*
 * Checks, row by row, how floating-point values become text and how text becomes
 * extended-precision values, with the decimal separator passed in by the caller. Most tests come
 * in pairs: a _data slot fills a table, and QTest calls the slot of the same name once for each
 * row. The expected texts and bits are written out by hand, so they don't depend on the code under
 * test. initTestCase must run first, because it may switch the process locale for all the tables.
 * Two tests also follow whole calculations, from a height to the stored time and its printed
 * forms.
 */
#include "numbers/checkedfloat.h"
#include "numbers/decimalseparator.h"
#include "numbers/numbertext.h"
#include <QTest>

#include <cfenv>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

// QTest keeps table cells by their meta type, so the parse table's column of Extended values needs
// this declaration, made at global scope and before the type is first used in a column.
Q_DECLARE_METATYPE(numbers::Extended)

namespace {

// These are QChar rather than char because QTest checks that the type of each value streamed into
// a row is the type of its column.
constexpr QChar point = QLatin1Char('.');
constexpr QChar comma = QLatin1Char(',');

// The time the demonstrated program computes for a height: extended precision,
// stored as a double.
double fallTime(double height)
{
    // The literal is a double, so g is the double nearest to 9.8 widened, not 9.8 to extended
    // precision. The product and the quotient stay extended, and only the root is rounded to a
    // double. For height 10 that is the root of 20 / 9.8, about 1.428571.
    const numbers::Extended g = 9.8;
    return static_cast<double>(numbers::squareRoot(numbers::Extended(2.0) * height / g));
}

// Gives the text for a failed comparison. 21 significant digits are enough to tell any two
// neighbouring values with a 64-bit mantissa apart, where a double's 17 would print them alike.
QByteArray describe(numbers::Extended value)
{
#ifdef APPLEFALL_NATIVE_EXTENDED
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg", value);
    return QByteArray(buffer);
#else
    return QByteArray::fromStdString(value.scientificText(20));
#endif
}

// Extended values by their bits, the same wherever the tables run.
numbers::Extended x87(std::uint16_t signAndExponent, std::uint64_t mantissa)
{
    // The top bit of the first argument is the sign and the other 15 are the exponent, biased by
    // 0x3FFF; the mantissa carries its integer bit explicitly. So 0x4002 with 0x9CCCCCCCCCCCCCCD
    // is 1.225 times 2 to the power 3, which is 9.8.
    return numbers::fromX87Bits(signAndExponent, mantissa);
}

} // namespace

// The names matter here: QTest finds a test's table by adding _data to the name of its slot, so
// the two must be renamed together.
class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this once before every other test, and skips them all if it fails.
    void initTestCase();
    void general_data();
    void general();
    void fixed_data();
    void fixed();
    void fallTimes_data();
    void fallTimes();
    void fallTimeLastBits_data();
    void fallTimeLastBits();
    void parse_data();
    void parse();
    void parseWithDefault();
    void belowDoubleRange();
    void parseLeavesTrapsAlone();
    void separatorFromLocaleText_data();
    void separatorFromLocaleText();
};

void TestNumberText::initTestCase()
{
    // The whole table runs a second time in a process locale with a decimal
    // comma (tests/CMakeLists.txt): the texts must not change with it.
    const QByteArray locale = qgetenv("NUMBERTEXT_PROCESS_LOCALE");
    // An unset variable reads as empty too, so the ordinary run leaves the process locale as it
    // is.
    if (locale.isEmpty())
        return;
    // setlocale returns null for a locale that is not installed. Without this check the second run
    // would pass in the old locale and prove nothing; the next line makes sure that the new one
    // really has a comma.
    QVERIFY2(std::setlocale(LC_ALL, locale.constData()), locale.constData());
    QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray(","));
}

// The rows expect at most 15 significant digits without trailing zeros, and the E form below
// 0.0001 and from 1E15 up. Minus zero loses its sign.
void TestNumberText::general_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");

    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("9.8") << 9.8 << point << QStringLiteral("9.8");
    QTest::newRow("9.8 comma") << 9.8 << comma << QStringLiteral("9,8");
    QTest::newRow("100") << 100.0 << point << QStringLiteral("100");
    QTest::newRow("-3") << -3.0 << point << QStringLiteral("-3");
    QTest::newRow("zero") << 0.0 << point << QStringLiteral("0");
    QTest::newRow("negative zero") << -0.0 << point << QStringLiteral("0");
    QTest::newRow("0.0001") << 0.0001 << point << QStringLiteral("0.0001");
    // The form is chosen after rounding to 15 digits: this value lies just under 0.0001 but rounds
    // to it, so it is written without an exponent. The next row has only 14 digits, stays below
    // the limit and gets the E form.
    QTest::newRow("below 0.0001, rounds to it")
        << std::nextafter(0.0001, 0.0) << point << QStringLiteral("0.0001");
    QTest::newRow("below 0.0001") << 9.9999999999999e-5 << point
                                  << QStringLiteral("9.9999999999999E-5");
    QTest::newRow("0.00001") << 0.00001 << point << QStringLiteral("1E-5");
    QTest::newRow("1.5e-7") << 1.5e-7 << point << QStringLiteral("1.5E-7");
    QTest::newRow("-1.5e-7 comma") << -1.5e-7 << comma << QStringLiteral("-1,5E-7");
    QTest::newRow("1e20") << 1e20 << point << QStringLiteral("1E20");
    // The same rule at the upper limit: .4 rounds down to fifteen nines and stays in plain form,
    // while the exact half in the next row rounds up to 1E15 and changes form.
    QTest::newRow("below 1e15") << 999999999999999.4 << point << QStringLiteral("999999999999999");
    QTest::newRow("rounds up to 1e15") << 999999999999999.5 << point << QStringLiteral("1E15");
    QTest::newRow("1e15") << 1e15 << point << QStringLiteral("1E15");
    QTest::newRow("15 digits") << 1234567890123456789.0 << point
                               << QStringLiteral("1.23456789012346E18");
    // The sum is the double 0.30000000000000004; the 15-digit rounding hides its last-bit error.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << point << QStringLiteral("0.3");
    QTest::newRow("-2/3 comma") << -2.0 / 3.0 << comma << QStringLiteral("-0,666666666666667");
    // Exactly ...0784997; the 18-digit ...078500 rounds up at the 15th digit.
    QTest::newRow("18 digits first")
        << 0.6284056584830785 << point << QStringLiteral("0.628405658483079");
    QTest::newRow("largest") << DBL_MAX << point << QStringLiteral("1.79769313486232E308");
    QTest::newRow("smallest") << std::numeric_limits<double>::denorm_min() << point
                              << QStringLiteral("4.94065645841247E-324");
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << point
                         << QStringLiteral("NAN");
    QTest::newRow("inf") << inf << point << QStringLiteral("INF");
    QTest::newRow("-inf") << -inf << point << QStringLiteral("-INF");
}

void TestNumberText::general()
{
    QFETCH(double, value);
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QCOMPARE(numbers::formatGeneral(value, separator), text);
}

// The value is first cut to 18 significant digits, and those are then rounded to the decimals with
// halves going away from zero. The width is only a minimum: shorter texts get blanks on the left,
// longer ones are kept whole.
void TestNumberText::fixed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");

    QTest::newRow("0.25 half up") << 0.25 << 3 << 1 << point << QStringLiteral("0.3");
    QTest::newRow("-0.25 half away") << -0.25 << 3 << 1 << point << QStringLiteral("-0.3");
    // The double nearest to 9.95 is about 9.94999999999999929, and its 18 digits still show it
    // below the half, so it rounds down to 9.9.
    QTest::newRow("9.95 is below the half") << 9.95 << 3 << 1 << point << QStringLiteral("9.9");
    QTest::newRow("9.96 carries") << 9.96 << 3 << 1 << point << QStringLiteral("10.0");
    QTest::newRow("0.99995 carries") << 0.99995 << 1 << 4 << point << QStringLiteral("1.0000");
    // Exactly 0.0140499999999999999889; the 18 digits make it a half.
    QTest::newRow("18 digits first") << 0.01405 << 1 << 4 << point << QStringLiteral("0.0141");
    // The sign is dropped when the rounded text is zero, not just when the value is.
    QTest::newRow("negative to zero") << -0.04 << 3 << 1 << point << QStringLiteral("0.0");
    QTest::newRow("negative zero") << -0.0 << 1 << 4 << point << QStringLiteral("0.0000");
    QTest::newRow("comma") << -1.5 << 1 << 4 << comma << QStringLiteral("-1,5000");
    QTest::newRow("padded") << 1.5 << 6 << 1 << point << QStringLiteral("   1.5");
    QTest::newRow("wider than width") << 123.45 << 3 << 1 << point << QStringLiteral("123.5");
    // Exactly halfway between two 18-digit values: the nearer even one is taken.
    QTest::newRow("18 digits, half to even")
        << 1000000000000000.125 << 1 << 4 << point << QStringLiteral("1000000000000000.1200");
    QTest::newRow("18 digits, half to even, up")
        << 1000000000000000.375 << 1 << 4 << point << QStringLiteral("1000000000000000.3800");
    // Doubles just below 1e18 are 128 apart, so this is 999999999999999872: 18 integer digits, the
    // longest that still get the plain form.
    QTest::newRow("below 1e18") << std::nextafter(1e18, 0.0) << 1 << 4 << point
                                << QStringLiteral("999999999999999872.0000");
    // From 1e18 up the E form takes over, and the decimals then set the least number of exponent
    // digits: 4 gives E0018, while 1 gives E20 and E308 in the rows below.
    QTest::newRow("1e18 cell") << 1e18 << 1 << 4 << point << QStringLiteral("1E0018");
    QTest::newRow("1e20 cell") << 1e20 << 1 << 4 << point << QStringLiteral("1E0020");
    QTest::newRow("1e20 result") << 1e20 << 3 << 1 << point << QStringLiteral("1E20");
    QTest::newRow("-1.5e20 comma") << -1.5e20 << 1 << 4 << comma << QStringLiteral("-1,5E0020");
    // The E form here keeps 18 digits, where formatGeneral gives 15 for the same value.
    QTest::newRow("18 digits in E form")
        << DBL_MAX << 3 << 1 << point << QStringLiteral("1.79769313486231571E308");
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 3 << 1 << point
                         << QStringLiteral("NAN");
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << 1 << 4 << point
                          << QStringLiteral("-INF");
}

void TestNumberText::fixed()
{
    QFETCH(double, value);
    QFETCH(int, width);
    QFETCH(int, decimals);
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QCOMPARE(numbers::formatFixed(value, width, decimals, separator), text);
}

// Each height carries three texts: the height itself, its time with four decimals and its time
// with one.
void TestNumberText::fallTimes_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("heightText");
    QTest::addColumn<QString>("cellText");
    QTest::addColumn<QString>("resultText");

    QTest::newRow("0") << 0.0 << point << QStringLiteral("0") << QStringLiteral("0.0000")
                       << QStringLiteral("0.0");
    QTest::newRow("0 comma") << 0.0 << comma << QStringLiteral("0") << QStringLiteral("0,0000")
                             << QStringLiteral("0,0");
    QTest::newRow("10") << 10.0 << point << QStringLiteral("10") << QStringLiteral("1.4286")
                        << QStringLiteral("1.4");
    QTest::newRow("100") << 100.0 << point << QStringLiteral("100") << QStringLiteral("4.5175")
                         << QStringLiteral("4.5");
    QTest::newRow("1000") << 1000.0 << point << QStringLiteral("1000") << QStringLiteral("14.2857")
                          << QStringLiteral("14.3");
    QTest::newRow("12.5 comma") << 12.5 << comma << QStringLiteral("12,5")
                                << QStringLiteral("1,5972") << QStringLiteral("1,6");
}

void TestNumberText::fallTimes()
{
    QFETCH(double, height);
    QFETCH(QChar, separator);
    QFETCH(QString, heightText);
    QFETCH(QString, cellText);
    QFETCH(QString, resultText);

    // Both texts are made from the same stored double, so the one-decimal text is not rounded from
    // the four-decimal one.
    const double time = fallTime(height);
    QCOMPARE(numbers::formatGeneral(height, separator), heightText);
    QCOMPARE(numbers::formatFixed(time, 1, 4, separator), cellText);
    QCOMPARE(numbers::formatFixed(time, 3, 1, separator), resultText);
}

// Hexadecimal literals fix every bit of the expected double. 222.32 is four times 55.58, so its
// time is exactly twice as long: the same mantissa with the exponent one higher.
void TestNumberText::fallTimeLastBits_data()
{
    QTest::addColumn<QString>("heightText");
    QTest::addColumn<double>("time");
    // Heights whose t a 113-bit long double would round the other way in the
    // last bit; the desktop's 64-bit mantissa gives these.
    QTest::newRow("55.58") << QStringLiteral("55.58") << 0x1.af17ddce34e7ap+1;
    QTest::newRow("222.32") << QStringLiteral("222.32") << 0x1.af17ddce34e7ap+2;
    QTest::newRow("275.27") << QStringLiteral("275.27") << 0x1.dfb0d7450e8acp+2;
    QTest::newRow("322.22") << QStringLiteral("322.22") << 0x1.037e98a1c00dap+3;
    QTest::newRow("553.17") << QStringLiteral("553.17") << 0x1.54007795ce2ep+3;
}

void TestNumberText::fallTimeLastBits()
{
    QFETCH(QString, heightText);
    // The height is rounded to a double before the arithmetic, so the calculation starts from the
    // stored value and not from the extended one that was parsed.
    QFETCH(double, time);
    // As the step machine computes it: read, stored, then 2 * h / g and its root.
    const double h = numbers::storeDouble(numbers::strToFloatDef(heightText, -32001.0, point));
    // The three steps hand extended values to one another, and storeDouble rounds once at the end.
    // Rounding in between could change the last bit, which is what this test looks at.
    const double t = numbers::storeDouble(
        numbers::checkedSqrt(numbers::checkedDivide(numbers::checkedMultiply(2.0, h), 9.8)));
    // %a prints the bits themselves, so a difference in the last one shows in the message.
    char got[32];
    std::snprintf(got, sizeof got, "%a", t);
    // The comparison is a plain == because QCOMPARE takes doubles as equal when they are merely
    // close, and would let a wrong last bit pass.
    QVERIFY2(t == time, got);
}

void TestNumberText::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<numbers::Extended>("value");

    const auto number = [](const char *name, const QString &text, QChar separator,
                           numbers::Extended value) {
        QTest::newRow(name) << text << separator << true << value;
    };
    // The zero only fills the column; parse() does not compare values for rejected texts.
    const auto notNumber = [](const char *name, const QString &text, QChar separator) {
        QTest::newRow(name) << text << separator << false << numbers::Extended(0.0);
    };

    // The expected value is given by its bits because the literal 9.8 would be a double, and the
    // parser must return the closer extended value.
    number("9.8", QStringLiteral("9.8"), point, x87(0x4002, 0x9CCCCCCCCCCCCCCD));
    number("9,8 comma", QStringLiteral("9,8"), comma, x87(0x4002, 0x9CCCCCCCCCCCCCCD));
    number("blanks", QStringLiteral("  12 "), point, 12.0);
    number("plus", QStringLiteral("+7"), point, 7.0);
    number("no fraction digits", QStringLiteral("5."), point, 5.0);
    number("no integer digits", QStringLiteral(".5"), point, 0.5);
    number("no exponent digits", QStringLiteral("5e"), point, 5.0);
    number("exponent sign only", QStringLiteral("5e+"), point, 5.0);
    number("lone point", QStringLiteral("."), point, 0.0);
    number("lone comma", QStringLiteral(","), comma, 0.0);
    // Zero keeps its sign here, and parse() checks it separately.
    number("-0", QStringLiteral("-0"), point, -0.0);
    // Blanks, sign, missing integer digit, comma and negative exponent together: the value is
    // -0.05, or 1.6 times 2 to the power -5 with the sign bit set.
    number("everything", QStringLiteral(" -,5E-1 "), comma, x87(0xBFFA, 0xCCCCCCCCCCCCCCCD));
    number("exponent leading zeros", QStringLiteral("1e0000000001"), point, 10.0);
    number("1e499", QStringLiteral("1e499"), point, x87(0x4678, 0xC7C265EA160544AC));
    number("1e500", QStringLiteral("1e500"), point, x87(0x467B, 0xF9B2FF649B8695D7));
    number("1e4932", QStringLiteral("1E4932"), point, x87(0x7FFE, 0xD72CB2A95C7EF6CD));
    number("largest", QStringLiteral("1.18973149535723176502e4932"), point,
           x87(0x7FFE, 0xFFFFFFFFFFFFFFFF));
    number("beyond 19 digits", QStringLiteral("123456789012345678901234567890"), point,
           x87(0x405F, 0xC77487FB61B9F077));
    number("0.1 in extended", QStringLiteral("0.1"), point, x87(0x3FFB, 0xCCCCCCCCCCCCCCCD));
    // A zero exponent field and a mantissa without its integer bit: the value lies below the
    // normal range, where digits are lost but the text is still accepted.
    number("denormal", QStringLiteral("1e-4940"), point, x87(0x0000, 0x0000000663278E62));
    // Too small a value is accepted as zero with the text's sign, while too large a value is
    // rejected, as the last rows of the table show.
    number("below the range", QStringLiteral("1e-4999"), point, 0.0);
    number("below the range, negative", QStringLiteral("-1e-4999"), point, -0.0);

    notNumber("point under comma", QStringLiteral("9.8"), comma);
    notNumber("comma under point", QStringLiteral("9,8"), point);
    notNumber("thousands blank", QStringLiteral("1 000"), point);
    notNumber("empty", QString(), point);
    notNumber("blanks only", QStringLiteral("   "), point);
    notNumber("sign only", QStringLiteral("+"), point);
    notNumber("blank after sign", QStringLiteral("- 5"), point);
    notNumber("exponent only", QStringLiteral("e5"), point);
    notNumber("INF", QStringLiteral("INF"), point);
    notNumber("NAN", QStringLiteral("NAN"), comma);
    notNumber("hex", QStringLiteral("0x10"), point);
    notNumber("two exponents", QStringLiteral("5e5e"), point);
    notNumber("second point", QStringLiteral("1.2.3"), point);
    notNumber("doubled comma", QStringLiteral("1,,5"), comma);
    // Only the ordinary blank may surround a number; a tab or a no-break space makes the text
    // invalid.
    notNumber("tab", QStringLiteral("\t5"), point);
    notNumber("no-break space", QStringLiteral("\u00A05"), point);
    // QChar counts this character as a digit, so a parser relying on QChar::isDigit would wrongly
    // let it through.
    notNumber("arabic-indic digit", QStringLiteral("\u0661"), point);
    // An exponent that has already reached 500 may take no further digit. 1e-4999 stands at 499
    // before its last digit and passes, giving zero; 1e-5000 stands at 500 and is rejected, though
    // its value would be zero as well.
    notNumber("exponent digit after 500", QStringLiteral("1e5000"), point);
    notNumber("negative exponent digit after 500", QStringLiteral("1e-5000"), point);
    // Just above the largest extended value, about 1.18973e4932, though the exponent itself is
    // allowed.
    notNumber("beyond the range", QStringLiteral("1.19e4932"), point);
    notNumber("1e4933", QStringLiteral("1e4933"), point);
}

void TestNumberText::parse()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(bool, valid);
    QFETCH(numbers::Extended, value);

    const std::optional<numbers::Extended> result = numbers::parseFloat(text, separator);
    // QCOMPARE leaves the test on a mismatch, so the result surely holds a value when it is
    // dereferenced below.
    QCOMPARE(result.has_value(), valid);
    if (valid) {
        // Minus zero equals zero under ==, so the signs are compared too; otherwise the rows for
        // -0 and -1e-4999 would pass with the sign lost.
        QVERIFY2(*result == value && numbers::isNegative(*result) == numbers::isNegative(value),
                 describe(*result).constData());
    }
}

void TestNumberText::parseWithDefault()
{
    // -32001 lies far from any value in these texts, so getting it back shows that the default was
    // used.
    QVERIFY(numbers::strToFloatDef(u"abc", -32001.0, point) == -32001.0);
    QVERIFY(numbers::strToFloatDef(u"12,5", -32001.0, comma) == 12.5);
}

void TestNumberText::belowDoubleRange()
{
    // Accepted in extended precision; only the double it is stored in is 0.
    const std::optional<numbers::Extended> result = numbers::parseFloat(u"1e-400", point);
    // 1e-400 is below the smallest double, about 4.9e-324, but well within the extended range, so
    // a parser working in doubles would fail the check for a value above zero.
    QVERIFY(result.has_value());
    QVERIFY(*result > 0.0);
    QCOMPARE(static_cast<double>(*result), 0.0);
}

void TestNumberText::parseLeavesTrapsAlone()
{
#if defined(__GLIBC__) && (defined(__x86_64__) || defined(__i386__))
    // The program never turns these traps on, but should its host do so (a
    // debugger, a plugin), parsing an out-of-range text must still not fire them.
    const int traps = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
    // From here on an invalid operation, a division by zero or an overflow raises SIGFPE, which
    // would end the test program instead of failing one check.
    feenableexcept(traps);
    const bool overflowRejected = !numbers::parseFloat(u"1e4933", point).has_value();
    const bool underflowIsZero = numbers::parseFloat(u"1e-4999", point) == 0.0;
    // Read before the traps are turned off, to show that parsing left them as it found them.
    const int trapsAfter = fegetexcept();
    // The results are checked only after this, because a failing QVERIFY returns at once and would
    // leave the traps on for the later tests.
    fedisableexcept(traps);
    QVERIFY(overflowRejected);
    QVERIFY(underflowIsZero);
    QCOMPARE(trapsAfter, traps);
#else
    QSKIP("Needs glibc's trap control on x86");
#endif
}

// A locale's separator is used only if it is a single QChar; anything else falls back to the
// point.
void TestNumberText::separatorFromLocaleText_data()
{
    QTest::addColumn<QString>("localeText");
    QTest::addColumn<QChar>("separator");

    QTest::newRow("point") << QStringLiteral(".") << point;
    QTest::newRow("comma") << QStringLiteral(",") << comma;
    QTest::newRow("Arabic decimal separator") << QStringLiteral("\u066B") << QChar(0x066B);
    QTest::newRow("two characters") << QStringLiteral(",,") << point;
    QTest::newRow("none") << QString() << point;
    // One character, but two UTF-16 units, so it does not fit a QChar and counts like the two
    // commas above.
    QTest::newRow("beyond 16 bits") << QStringLiteral("\U0001D7CE") << point;
}

void TestNumberText::separatorFromLocaleText()
{
    QFETCH(QString, localeText);
    QFETCH(QChar, separator);
    QCOMPARE(numbers::decimalSeparatorFrom(localeText), separator);
}

// These tests need no window, so the main function makes only a QCoreApplication and runs without
// a display.
QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"

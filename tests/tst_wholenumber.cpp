/*
 * Checks how text is read as a 32-bit signed whole number, in decimal or hexadecimal. A table of
 * named rows gives each text, whether it is readable and its value, and Qt Test runs the check
 * once per row. Each text goes through both the optional-returning parser and the variant with a
 * default, so the two must agree on what counts as a number.
 */
#include "numbers/wholenumber.h"
#include <QTest>

#include <limits>
#include <optional>

class TestWholeNumber : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
};

namespace {
constexpr qint32 intMin = std::numeric_limits<qint32>::min();
constexpr qint32 intMax = std::numeric_limits<qint32>::max();
} // namespace

void TestWholeNumber::read_data()
{
    // The column types must match what the rows stream in and what read() fetches, or Qt Test
    // stops the run.
    QTest::addColumn<QString>("text");
    // The value counts only where the text is readable.
    QTest::addColumn<bool>("readable");
    QTest::addColumn<qint32>("value");

    auto number = [](const char *name, const QString &text, qint32 value) {
        QTest::newRow(name) << text << true << value;
    };
    // The 0 only fills the column; read() ignores it for unreadable text.
    auto junk = [](const char *name, const QString &text) {
        QTest::newRow(name) << text << false << 0;
    };

    number("zero", QStringLiteral("0"), 0);
    number("decimal", QStringLiteral("1234"), 1234);
    number("negative", QStringLiteral("-17"), -17);
    number("plus sign", QStringLiteral("+5"), 5);
    number("leading zeros", QStringLiteral("-000000000042"), -42);
    number("lowest", QStringLiteral("-2147483648"), intMin);
    number("highest", QStringLiteral("2147483647"), intMax);
    // Decimal text must fit the signed range, one past either end being refused, while the
    // hexadecimal rows below may use all 32 bits.
    junk("above highest", QStringLiteral("2147483648"));
    junk("below lowest", QStringLiteral("-2147483649"));
    junk("plus lowest magnitude", QStringLiteral("+2147483648"));
    junk("many digits", QStringLiteral("99999999999999999999999"));
    // Spaces are accepted only in front: not after the number, not between sign and digits, and a
    // tab doesn't count as one.
    number("leading spaces", QStringLiteral("  12"), 12);
    junk("trailing space", QStringLiteral("12 "));
    junk("leading tab", QStringLiteral("\t12"));
    junk("space after sign", QStringLiteral("- 5"));
    junk("two signs", QStringLiteral("--5"));
    junk("inner minus", QStringLiteral("1-2"));
    junk("decimal point", QStringLiteral("1.5"));
    junk("arabic-indic digits", QStringLiteral("\u0661\u0662"));
    junk("fullwidth digit", QStringLiteral("\uff11"));

    number("dollar", QStringLiteral("$FF"), 255);
    number("x", QStringLiteral("x1f"), 31);
    number("capital X", QStringLiteral("X10"), 16);
    number("0x", QStringLiteral("0x7fffffff"), intMax);
    number("0X", QStringLiteral("0XaB"), 171);
    number("negative hex", QStringLiteral("-0x10"), -16);
    // The order is spaces, sign, prefix, digits: 1a is 16 + 10 = 26, then negated.
    number("spaces, sign and dollar", QStringLiteral(" -$1a"), -26);
    // Eight hexadecimal digits are taken as a bit pattern, so all ones is -1, and the minus sign
    // turns that into 1.
    number("all bits", QStringLiteral("0xFFFFFFFF"), -1);
    number("negated all bits", QStringLiteral("-0xFFFFFFFF"), 1);
    number("sign bit", QStringLiteral("0x80000000"), intMin);
    // The magnitude 2147483648 has no positive counterpart in 32 bits, so negating the lowest
    // value gives the same value again.
    number("negated sign bit", QStringLiteral("-0x80000000"), intMin);
    // The limit of eight digits counts from the first nonzero one: nine digits pass here, but
    // 123456789 below doesn't.
    number("leading zeros don't count", QStringLiteral("0x000000001"), 1);
    number("eight after zeros", QStringLiteral("$0000FFFFFFFF"), -1);
    junk("nine digits", QStringLiteral("0x123456789"));
    junk("not a hex digit", QStringLiteral("$1G"));
    junk("hex trailing space", QStringLiteral("$1 "));
    junk("sign after prefix", QStringLiteral("0x-5"));
    junk("zero before dollar", QStringLiteral("0$5"));
    junk("two prefixes", QStringLiteral("0x$5"));

    // Spaces, a sign or a prefix without any digit after them are no number, not zero.
    junk("empty", QString());
    junk("spaces only", QStringLiteral("   "));
    junk("lone minus", QStringLiteral("-"));
    junk("lone plus", QStringLiteral("+"));
    junk("lone x", QStringLiteral("x"));
    junk("lone dollar", QStringLiteral("$"));
    junk("lone 0x", QStringLiteral("0x"));
    junk("minus and prefix", QStringLiteral("-$"));
}

void TestWholeNumber::read()
{
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QFETCH(qint32, value);

    const std::optional<qint32> parsed = numbers::parseWholeNumber(text);
    QCOMPARE(parsed.has_value(), readable);
    if (readable) {
        QCOMPARE(*parsed, value);
        // No readable row has the value 99, so a default returned by mistake can't pass for the
        // parsed value.
        QCOMPARE(numbers::strToIntDef(text, 99), value);
    } else {
        QCOMPARE(numbers::strToIntDef(text, 99), 99);
    }
}

// Only a core application is created, so the test needs no display.
QTEST_GUILESS_MAIN(TestWholeNumber)
#include "tst_wholenumber.moc"

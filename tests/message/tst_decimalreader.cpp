/*
 * Checks that ReadDecimal turns text into a rounded integer and a flag for zero, under a strict
 * rule that takes the whole text and a lenient one that takes the number at its start. A table of
 * cases drives read(), with the shared grammar run once under each rule. A second table takes
 * strict results on to toInt16, which gives a value when the rounded number fits 16 bits.
 */
#include "message/decimalreader.h"

#include <QtTest>

// The rule travels through the test table in a QVariant, so its type has to be declared to Qt
// before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(DecimalRule)

class TestDecimalReader : public QObject {
    Q_OBJECT
private slots:
    void read_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<DecimalRule>("rule");
        QTest::addColumn<bool>("number"); // false: no value at all (Strict only)
        QTest::addColumn<qint64>("rounded");
        QTest::addColumn<bool>("zero");
        const auto S = DecimalRule::Strict;
        const auto L = DecimalRule::Lenient;
        auto row = [](const char* name, const QString& text, DecimalRule rule, bool number, qint64 rounded,
                      bool zero) { QTest::newRow(name) << text << rule << number << rounded << zero; };

        // The grammar both rules share.
        for (DecimalRule r : {S, L}) {
            const bool strict = r == S;
            auto both = [&](const char* name, const char* text, qint64 rounded, bool zero) {
                row(qPrintable(QString::fromLatin1(strict ? "strict " : "lenient ") + QLatin1String(name)),
                    QString::fromLatin1(text), r, true, rounded, zero);
            };
            both("integer", "42", 42, false);
            both("sign minus", "-7", -7, false);
            both("sign plus", "+7", 7, false);
            both("leading zeros", "007", 7, false);
            both("zero", "0", 0, true);
            both("minus zero", "-0.0", 0, true);
            both("trailing point", "7.", 7, false);
            both("leading point", ".5", 0, false);
            both("signed leading point", "-.6", -1, false);
            // The flag speaks of the number as written and not of the rounded one: 0.4 rounds to 0
            // but is not zero.
            both("small fraction is not zero", "0.4", 0, false);
            // An exact half goes to the even neighbour, so 12.5 gives 12 and 13.5 gives 14.
            both("half to even down", "12.5", 12, false);
            both("half to even up", "13.5", 14, false);
            both("negative half to even", "-2.5", -2, false);
            // One digit beyond the half is enough to decide: 2.5 alone would give 2, this gives 3.
            both("just over a half", "2.5000001", 3, false);
            both("just under a half", "2.4999999999999999999", 2, false);
            both("sixteen-bit edge", "32767.5", 32768, false);
            // Too many digits for 64 bits; the result is held at the Saturation value instead of
            // wrapping round.
            both("saturates", "99999999999999999999999", DecimalValue::Saturation, false);
            both("tiny but not zero", "0.0000000000000000000000000001", 0, false);
        }

        // Strict: the whole text, blanks around it allowed.
        row("strict blanks around", "  12\t", S, true, 12, false);
        // With no number expected, the last two columns are placeholders: read() returns before it
        // compares them.
        row("strict empty", "", S, false, 0, true);
        row("strict blanks only", "   ", S, false, 0, true);
        row("strict sign only", "-", S, false, 0, true);
        row("strict point only", ".", S, false, 0, true);
        row("strict inner blank", "1 2", S, false, 0, true);
        row("strict letter after", "25x", S, false, 0, true);
        row("strict exponent", "1e3", S, false, 0, true);
        row("strict two points", "1.2.3", S, false, 0, true);
        row("strict blank after sign", "- 5", S, false, 0, true);
        // U+0663 is a digit in Unicode, so a test such as QChar::isDigit would let it through.
        row("strict non-ASCII digit", QString(QChar(0x0663)), S, false, 0, true);

        // Lenient: the number at the start, whatever follows; nothing reads as 0.
        row("lenient blanks before", " \t+42", L, true, 42, false);
        row("lenient stops at letter", "25x9", L, true, 25, false);
        row("lenient stops at blank", "1 2", L, true, 1, false);
        row("lenient exponent ignored", "1e3", L, true, 1, false);
        row("lenient two points", "1.2.3", L, true, 1, false);
        // Text without a number gives the same result as "0", so a lenient caller cannot tell the
        // two apart.
        row("lenient letters", "abc", L, true, 0, true);
        row("lenient empty", "", L, true, 0, true);
        row("lenient sign only", "-", L, true, 0, true);
        // Blanks and tabs are skipped at the start but a line feed is not, so the 5 is not
        // reached.
        row("lenient line end is no blank", "\n5", L, true, 0, true);
    }

    void read() {
        QFETCH(QString, text);
        QFETCH(DecimalRule, rule);
        QFETCH(bool, number);
        const std::optional<DecimalValue> v = ReadDecimal(text, rule);
        QCOMPARE(v.has_value(), number);
        // The lines below look into the value and must not run on an empty optional.
        if (!v) return;
        QTEST(v->rounded, "rounded");
        QTEST(v->zero, "zero");
    }

    void toInt16_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("value");
        QTest::newRow("top") << "32767.4" << true << 32767;
        QTest::newRow("over the top") << "32767.5" << false << 0;
        // The range is checked after rounding: -32768.5 goes to the even -32768 and fits, while
        // 32767.5 goes to 32768 and does not.
        QTest::newRow("bottom, half to even") << "-32768.5" << true << -32768;
        QTest::newRow("under the bottom") << "-32769" << false << 0;
        QTest::newRow("saturated") << "1000000000000000000000" << false << 0;
    }
    void toInt16() {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        // The result is dereferenced without a check, so every text in this table has to be a
        // valid strict number.
        const std::optional<int16_t> v = ReadDecimal(text, DecimalRule::Strict)->toInt16();
        QCOMPARE(v.has_value(), fits);
        if (v) QTEST(int(*v), "value");
    }
};

QTEST_APPLESS_MAIN(TestDecimalReader)
#include "tst_decimalreader.moc"

#include "config/configimage.h"
#include "config/linesettings.h"

#include <QtTest>

class TestLineSettings : public QObject {
    Q_OBJECT
private slots:
    // kivtool's --baud names a rate in baud; the emulated Kiv takes it as its Kiv code.
    void rateLookup_data() {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("index"); // -1: not a Kiv rate
        QTest::addColumn<int>("kivCode");
        QTest::newRow("2400, the slowest") << 2400 << 1 << 0;
        QTest::newRow("9600, listed first") << 9600 << 0 << 2;
        QTest::newRow("14400") << 14400 << 3 << 3;
        QTest::newRow("38400, the fastest") << 38400 << 6 << 6;
        QTest::newRow("1200") << 1200 << -1 << -1;
        QTest::newRow("0, not a number") << 0 << -1 << -1;
        QTest::newRow("negative") << -9600 << -1 << -1;
    }
    void rateLookup() {
        QFETCH(int, rate);
        QFETCH(int, index);
        QFETCH(int, kivCode);
        const BaudRow* row = BaudRowOfRate(rate);
        QCOMPARE(row ? int(row->index) : -1, index);
        QCOMPARE(row ? int(row->kivCode) : -1, kivCode);
    }

    // What the image writes for a rate is what the emulated Kiv reads back as that rate.
    void kivCodesGoBothWays() {
        for (const BaudRow& r : BaudRows) {
            const BaudRow* back = BaudRowOfKivCode(KivBaudCode(r.index));
            QVERIFY(back);
            QCOMPARE(back->rate, r.rate);
        }
        QVERIFY(!BaudRowOfKivCode(int(BaudRows.size())));
        QVERIFY(!BaudRowOfKivCode(-1));
        QCOMPARE(KivBaudCode(int(BaudRows.size())), -1);
        QCOMPARE(KivParityCode(int(ParityRows.size())), -1);
        QVERIFY(!BaudRowAt(-1));
        QVERIFY(!ParityRowAt(-1));
    }

    void ratesText() {
        QCOMPARE(KivRatesText(), QStringLiteral("2400, 4800, 9600, 14400, 19200, 28800 or 38400"));
    }
};

QTEST_APPLESS_MAIN(TestLineSettings)
#include "tst_linesettings.moc"

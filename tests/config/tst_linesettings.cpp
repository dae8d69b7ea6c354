#include "config/configimage.h"
#include "config/linesettings.h"

#include <QFile>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <vector>

namespace {

// The rows in the dialog's order (their index), or slowest first as the Kiv numbers them.
std::vector<BaudRow> baudRows(bool slowestFirst) {
    std::vector<BaudRow> rows(BaudRows.begin(), BaudRows.end());
    if (slowestFirst)
        std::sort(rows.begin(), rows.end(),
                  [](const BaudRow& a, const BaudRow& b) { return a.rate < b.rate; });
    return rows;
}

// Words as a sentence lists them: "a, b or c", with the language's "or".
QString listed(const QStringList& words, const QString& lastJoin) {
    return words.size() < 2
               ? words.join(QString())
               : words.mid(0, words.size() - 1).join(QLatin1String(", ")) + lastJoin + words.last();
}

QStringList rateWords(bool slowestFirst) {
    QStringList words;
    for (const BaudRow& r : baudRows(slowestFirst))
        words << QLatin1String(r.word);
    return words;
}

// The parities as the settings dialog lists them, in the language of catalogue (none: English).
QStringList parityWords(const QString& language) {
    QTranslator catalogue;
    if (!language.isEmpty() && !catalogue.load(QStringLiteral(":/i18n/config_%1.qm").arg(language)))
        return {};
    QStringList words;
    for (const ParityRow& r : ParityRows) {
        const QString t = catalogue.translate("ParityList", r.listWord);
        words << (t.isEmpty() ? QLatin1String(r.listWord) : t);
    }
    return words;
}

// A document as a reader reads it: no HTML tags or man-page dashes, every run of blanks
// (a line break, a no-break space) one space.
QString readerText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QString text = QString::fromUtf8(f.readAll());
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression blanks(QStringLiteral("[\\s\\x{00A0}\\x{202F}]+"));
    if (path.endsWith(QLatin1String(".html"))) {
        text.remove(tag);
        text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    }
    if (path.endsWith(QLatin1String(".1"))) text.replace(QLatin1String("\\-"), QLatin1String("-"));
    return text.replace(blanks, QStringLiteral(" "));
}

} // namespace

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

    // Slowest first, as the Kiv numbers them, whatever order the dialog lists them in.
    void ratesText() { QCOMPARE(KivRatesText(), listed(rateWords(true), QStringLiteral(" or "))); }

    // Each document that lists the rates or the parities lists the table's, in its order: a
    // rate added to the table without the documents fails here, naming the document.
    void documentsListTheTable_data() {
        QTest::addColumn<QString>("document"); // from the source tree
        QTest::addColumn<QString>("expected"); // as readerText() gives it
        const QString byIndex = listed(rateWords(false), QStringLiteral(" or "));
        QTest::newRow("kivtool.1, emulate --baud")
            << "resources/kivtool.1"
            << QStringLiteral("before it is programmed: %1 (default %2).")
                   .arg(listed(rateWords(true), QStringLiteral(" or ")), BaudRowAt(DefaultBaudIndex)->word);
        QTest::newRow("help, settings dialog")
            << "resources/Serial Kiv Editor.html"
            << QStringLiteral("Baudrate %1, and Parity %2.")
                   .arg(byIndex, listed(parityWords(QString()), QStringLiteral(" or ")));
        QTest::newRow("help de, settings dialog")
            << "resources/Serial Kiv Editor.de.html"
            << QStringLiteral("Baudrate %1, und Parität %2.")
                   .arg(listed(rateWords(false), QStringLiteral(" oder ")),
                        listed(parityWords(QStringLiteral("de")), QStringLiteral(" oder ")));
        QTest::newRow("help fr, settings dialog")
            << "resources/Serial Kiv Editor.fr.html"
            << QStringLiteral("Débit %1 bauds, et Parité %2.")
                   .arg(listed(rateWords(false), QStringLiteral(" ou ")),
                        listed(parityWords(QStringLiteral("fr")), QStringLiteral(" ou ")));

        // The file's lines 34 and 35 hold the indexes; the image's bytes 9 and 10 the Kiv's codes.
        QStringList indexes, codes, parityIndexes, parityCodes(int(ParityRows.size()));
        for (const BaudRow& r : BaudRows)
            indexes << QStringLiteral("%1 %2").arg(r.index).arg(r.rate);
        for (const BaudRow& r : baudRows(true))
            codes << QStringLiteral("%1 %2").arg(r.kivCode).arg(r.rate);
        for (const ParityRow& r : ParityRows) {
            parityIndexes << QStringLiteral("%1 %2").arg(r.index).arg(QLatin1String(r.listWord));
            parityCodes[r.kivCode] =
                QStringLiteral("%1 %2").arg(r.kivCode).arg(QString::fromLatin1(r.listWord).toLower());
        }
        QTest::newRow("file formats, baud index")
            << "docs/file-formats.md"
            << QStringLiteral("| baud index: %1 |").arg(indexes.join(QLatin1String(", ")));
        QTest::newRow("file formats, parity index")
            << "docs/file-formats.md"
            << QStringLiteral("| parity index: %1 |").arg(parityIndexes.join(QLatin1String(", ")));
        QTest::newRow("file formats, baud code")
            << "docs/file-formats.md"
            << QStringLiteral("| baud code: %1 |").arg(codes.join(QLatin1String(", ")));
        QTest::newRow("file formats, parity code")
            << "docs/file-formats.md"
            << QStringLiteral("| parity code: %1 |").arg(parityCodes.join(QLatin1String(", ")));

        QStringList jsonParities;
        for (const ParityRow& r : ParityRows)
            jsonParities << QStringLiteral("`\"%1\"`").arg(QLatin1String(r.word));
        QTest::newRow("configuration JSON, settings")
            << "docs/configuration-json.md"
            << QStringLiteral("the Kiv's rate (%1 … %2) and parity (%3; `\"%4\"` is read too).")
                   .arg(rateWords(true).first(), rateWords(true).last(),
                        jsonParities.join(QLatin1String(", ")), QLatin1String(ParityRows[0].listWord));
    }
    void documentsListTheTable() {
        QFETCH(QString, document);
        QFETCH(QString, expected);
        const QString text = readerText(QStringLiteral(SKE_SOURCE_DIR "/") + document);
        QVERIFY2(!text.isEmpty(), qPrintable(document));
        QVERIFY2(text.contains(expected),
                 qPrintable(QStringLiteral("%1 should say: %2").arg(document, expected)));
    }
};

QTEST_APPLESS_MAIN(TestLineSettings)
#include "tst_linesettings.moc"

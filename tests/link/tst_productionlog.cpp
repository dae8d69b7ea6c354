#include "link/protocol/productionlog.h"
#include "link/protocol/tamlink.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}
ProductionLog::Entry entry(const QString& port, TamProtocol::Outcome outcome) {
    return {QDateTime(QDate(2024, 5, 2), QTime(14, 3, 11), QTimeZone(7200)),
            port,
            0x020116,
            outcome,
            2.3154,
            QByteArray(256, '\x05')};
}
} // namespace

class TstProductionLog : public QObject {
    Q_OBJECT
private slots:
    void lineHoldsEveryField() {
        const QByteArray sha =
            QCryptographicHash::hash(QByteArray(256, '\x05'), QCryptographicHash::Sha256).toHex();
        QCOMPARE(ProductionLog::Line(entry("port 1", TamProtocol::Outcome::Programmed)),
                 "2024-05-02T14:03:11+02:00,port 1,1.2,programmed,2.315," + sha);
        // A comma or a quote in a device name stays inside its field.
        QVERIFY(ProductionLog::Line(entry("/dev/a,\"b\"", TamProtocol::Outcome::PortLost))
                    .startsWith("2024-05-02T14:03:11+02:00,\"/dev/a,\"\"b\"\"\",1.2,port-lost,"));
        ProductionLog::Entry none = entry("port 2", TamProtocol::Outcome::NotResponding);
        none.identification = 0;
        QVERIFY(ProductionLog::Line(none).contains(",port 2,,not-responding,"));
    }

    // The header goes into a new or empty file only; later runs append below it.
    void appendsUnderOneHeader_data() {
        QTest::addColumn<QByteArray>("before"); // "none": no file
        QTest::addColumn<QByteArray>("prefix"); // what stays ahead of the new line
        const QByteArray header = QByteArray(ProductionLog::Header) + '\n';
        QTest::newRow("new file") << QByteArray("none") << header;
        QTest::newRow("empty file") << QByteArray() << header;
        QTest::newRow("a log") << header + "x,1\n" << header + "x,1\n";
        QTest::newRow("a log cut short") << header + "x,1" << header + "x,1\n";
    }
    void appendsUnderOneHeader() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, prefix);
        QTemporaryDir dir;
        const QString path = dir.filePath("log.csv");
        if (before != "none") writeAll(path, before);
        ProductionLog log(path);
        QVERIFY2(log.open(), qPrintable(log.errorString()));
        const ProductionLog::Entry e = entry("port 1", TamProtocol::Outcome::Programmed);
        QVERIFY(log.append(e));
        // Flushed at once: another reader sees the line while the log is still open.
        QCOMPARE(readAll(path), prefix + ProductionLog::Line(e) + '\n');
    }

    // A file that is not a log is refused and left as it was.
    void refusesAnotherFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("kiv.TRS");
        writeAll(path, "Serial Kiv1.0.0\r\n0,0,0,\r\n");
        ProductionLog log(path);
        QVERIFY(!log.open());
        QVERIFY2(log.errorString().startsWith("not a production log"), qPrintable(log.errorString()));
        QVERIFY(!log.append(entry("port 1", TamProtocol::Outcome::Programmed)));
        QCOMPARE(readAll(path), QByteArray("Serial Kiv1.0.0\r\n0,0,0,\r\n"));
    }
};

QTEST_GUILESS_MAIN(TstProductionLog)
#include "tst_productionlog.moc"

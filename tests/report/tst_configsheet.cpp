// The configuration sheet: what it says of a configuration and a commissioning log, and the
// PDF as a reader sees it (its text taken out with pdftotext).
#include "config/configimage.h"
#include "config/configstore.h"
#include "report/configsheet.h"
#include "report/sheetpdf.h"
#include "support/fulldisk.h"

#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

SerialEditorData code(const QByteArray& bytes, int16_t type = ByteTypes::Ascii) {
    SerialEditorData m;
    for (int i = 0; i < bytes.size(); ++i) {
        m.setByteValue(i, int16_t(uint8_t(bytes[i])));
        m.setByteType(i, type);
    }
    m.setNumberOfBytesInMessage(int16_t(bytes.size()));
    return m;
}

// Output 1 On/Off on "ALARM" CR / "ALOFF" CR, output 3 a Pulse of 0 (0.1 s) on 42 31 0D in
// decimal with an Off code the Kiv never gets, output 4 On "ALARM" CR again (a warning).
ConfigStore site() {
    ConfigStore s;
    s.NewConfiguration();
    s.OnMessage[0] = code("ALARM\r");
    s.OffMessage[0] = code("ALOFF\r");
    s.OnMessage[2] = code("B1\r", ByteTypes::Decimal);
    s.OffMessage[2] = code("XX");
    s.PulseMode[2] = true;
    s.OutputPeriod[2] = 0;
    s.OnMessage[3] = code("ALARM\r");
    return s;
}

QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + p.errorString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class TstConfigSheet : public QObject {
    Q_OBJECT
private slots:
    void outputsAsTheEditorAndInHex();
    void imageHashIsTheDownloadedImage();
    void walkLog_data();
    void walkLog();
    void pdfHoldsTheSheet();
    void failedWriteKeepsTheEarlierFile();
};

void TstConfigSheet::outputsAsTheEditorAndInHex() {
    const ConfigSheet s =
        BuildConfigSheet(QStringLiteral("site.TRS"), QDateTime(QDate(2027, 1, 3), QTime(9, 5)), site());
    QCOMPARE(s.fileDate, QStringLiteral("2027-01-03 09:05"));
    QCOMPARE(int(s.outputs.size()), 8);
    // A CR typed as a character has no glyph: the sheet names it.
    QCOMPARE(s.outputs[0].onCode, QStringLiteral("ALARM,CR"));
    QCOMPARE(s.outputs[0].onHex, QStringLiteral("41 4C 41 52 4D 0D"));
    QCOMPARE(s.outputs[0].offHex, QStringLiteral("41 4C 4F 46 46 0D"));
    QCOMPARE(s.outputs[2].mode, QStringLiteral("Pulse"));
    QCOMPARE(s.outputs[2].period, QStringLiteral("0.1 s"));
    QCOMPARE(s.outputs[2].onCode, QStringLiteral("66d,49d,13d"));
    QCOMPARE(s.outputs[2].onHex, QStringLiteral("42 31 0D"));
    // A Pulse output's Off code never reaches the Kiv, so the sheet does not list it.
    QVERIFY(s.outputs[2].offCode.isEmpty() && s.outputs[2].offHex.isEmpty());
    QCOMPARE(s.outputs[1].onCode, QStringLiteral("(none)"));
    QVERIFY(s.outputs[1].onHex.isEmpty());
    QVERIFY2(s.findings.join('\n').contains(
                 QStringLiteral("Warning: Output 1's On code is the same as Output 4's")),
             qPrintable(s.findings.join('\n')));
    QVERIFY(!s.walk);
}

void TstConfigSheet::imageHashIsTheDownloadedImage() {
    ConfigStore store = site();
    const ConfigSheet s = BuildConfigSheet(QStringLiteral("site.TRS"), QDateTime(), store);
    QVERIFY(s.imageProblem.isEmpty());
    BuildConfigImage(store);
    const QByteArray image(reinterpret_cast<const char*>(store.ConfigImage.data()), ConfigStore::ImageSize);
    QCOMPARE(s.imageSha256,
             QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex()));

    // A code the Kiv cannot hold: no hash, and why.
    ConfigStore bad = site();
    bad.OnMessage[5] = code("ABCDEFGHIJKLMNO");
    const ConfigSheet b = BuildConfigSheet(QStringLiteral("bad.TRS"), QDateTime(), bad);
    QVERIFY(b.imageSha256.isEmpty());
    QVERIFY2(b.imageProblem.contains(QStringLiteral("Output 6")), qPrintable(b.imageProblem));
}

void TstConfigSheet::walkLog_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("expected"); // "N on/off;..." or "error: ..."
    const QByteArray t1 = "2027-01-03T10:00:01.000+01:00";
    const QByteArray t2 = "2027-01-03T10:00:02.500+01:00";
    QTest::newRow("a walk") << QByteArray(t1 + " output 1 on\n" + t1 + " output 3 on (pulse 2.0 s)\n" + t2 +
                                          " output 1 off\n")
                            << "1 10:00:01.000/10:00:02.500;3 10:00:01.000/";
    QTest::newRow("switched again: the last")
        << QByteArray(t1 + " output 2 on\n" + t1 + " output 2 off\n" + t2 + " output 2 on\n\n")
        << "2 10:00:02.500/";
    QTest::newRow("empty") << QByteArray("\n") << "";
    QTest::newRow("a stray line") << QByteArray(t1 + " output 1 on\nhello\n") << "error: line 2: not a line";
    QTest::newRow("output 9") << QByteArray(t1 + " output 9 on\n") << "error: line 1: not a line";
    QTest::newRow("no time") << QByteArray("yesterday output 1 on\n") << "error: line 1: not a line";
}

void TstConfigSheet::walkLog() {
    QFETCH(QByteArray, log);
    QFETCH(QString, expected);
    QString error;
    const std::optional<std::vector<SheetWalk>> walk = ReadWalkLog(log, error);
    if (expected.startsWith(QStringLiteral("error: "))) {
        QVERIFY(!walk);
        QVERIFY2(error.startsWith(expected.mid(7)), qPrintable(error));
        return;
    }
    QVERIFY2(walk, qPrintable(error));
    QStringList got;
    for (const SheetWalk& w : *walk)
        got << QStringLiteral("%1 %2/%3").arg(w.number).arg(w.onTime, w.offTime);
    QCOMPARE(got.join(';'), expected);
}

void TstConfigSheet::pdfHoldsTheSheet() {
    QTemporaryDir dir;
    ConfigSheet s =
        BuildConfigSheet(QStringLiteral("site/ALARM.TRS"), QDateTime(QDate(2027, 1, 3), QTime(9, 5)), site());
    QString error;
    s.walk = ReadWalkLog(
        "2027-01-03T10:00:01.000+01:00 output 1 on\n2027-01-03T10:00:02.000+01:00 output 1 off\n", error);
    const QString pdf = dir.filePath(QStringLiteral("site.pdf"));
    QVERIFY2(WriteSheetPdf(s, pdf, error), qPrintable(error));
    QCOMPARE(pdfPages(pdf), 1);
    const QString text = pdfText(pdf);
    for (const QString& expected :
         {QStringLiteral("site/ALARM.TRS"), QStringLiteral("2027-01-03 09:05"), s.settings,
          QStringLiteral("ALARM,CR"), QStringLiteral("41 4C 41 52 4D 0D"), QStringLiteral("ALOFF,CR"),
          QStringLiteral("66d,49d,13d"), QStringLiteral("0.1 s"), s.imageSha256,
          QStringLiteral("Warning: Output 1"), QStringLiteral("10:00:01.000"), QStringLiteral("10:00:02.000"),
          QStringLiteral("Off")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing in:\n") + text));
}

void TstConfigSheet::failedWriteKeepsTheEarlierFile() {
    FullDisk disk;
    if (!disk.mounted()) QSKIP(qPrintable(disk.why()));
    const QString pdf = disk.path(QStringLiteral("site.pdf"));
    {
        QFile earlier(pdf);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier sheet");
    }
    // Fill the rest of the disk.
    QFile filler(disk.path(QStringLiteral("filler")));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    QString error;
    QVERIFY(!WriteSheetPdf(BuildConfigSheet(QStringLiteral("site.TRS"), QDateTime(), site()), pdf, error));
    QVERIFY2(error.contains(QStringLiteral("No space left on device")), qPrintable(error));
    QFile earlier(pdf);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier sheet"));
}

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    TstConfigSheet t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_configsheet.moc"

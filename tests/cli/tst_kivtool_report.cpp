// kivtool report and test --log, run as a technician runs them: commission on a
// pseudo-terminal, then file the sheet; and what report refuses, with the files left as they were.
#include "config/configfile.h"
#include "config/configstore.h"
#include "support/kivtoolrun.h"
#include "support/ptyread.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Run = KivtoolRun;

Run kivtool(const QStringList& args) {
    static QTemporaryDir home;
    return RunKivtool(KIVTOOL, args, home.path());
}

SerialEditorData codeOf(const QByteArray& bytes) {
    SerialEditorData m;
    for (int i = 0; i < bytes.size(); ++i)
        m.setByteValue(i, int16_t(uint8_t(bytes[i])));
    m.setNumberOfBytesInMessage(int16_t(bytes.size()));
    return m;
}

// Output 1 On/Off on "1n"/"1f", output 2 a Pulse of 1 s on "2p".
QString writeSite(const QTemporaryDir& dir) {
    ConfigStore store;
    store.NewConfiguration();
    store.OnMessage[0] = codeOf("1n");
    store.OffMessage[0] = codeOf("1f");
    store.OnMessage[1] = codeOf("2p");
    store.PulseMode[1] = true;
    store.OutputPeriod[1] = 1;
    const QString path = dir.filePath("site.TRS");
    WriteConfigFile(path, store);
    return path;
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TstKivtoolReport : public QObject {
    Q_OBJECT
private slots:
    void commissionThenFileTheSheet();
    void refused_data();
    void refused();
};

void TstKivtoolReport::commissionThenFileTheSheet() {
    QTemporaryDir dir;
    const QString site = writeSite(dir);
    const QString log = dir.filePath("site.log");
    Pty pty;
    QVERIFY(pty.ok());
    const Run walk = kivtool({"test", site, "--device", pty.slave, "--hold", "0", "--log", log});
    QCOMPARE(walk.status, 0);
    QCOMPARE(readFor(pty.master, 300), QByteArray("1n1f2p"));
    // The log has the step lines test prints, each after its time.
    const QStringList lines = QString::fromUtf8(contents(log)).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines[0].endsWith(" output 1 on") && lines[1].endsWith(" output 1 off") &&
                 lines[2].endsWith(" output 2 on (pulse 1.0 s)"),
             qPrintable(lines.join('\n')));

    const QString pdf = dir.filePath("site.pdf");
    const Run report = kivtool({"report", site, "-o", pdf, "--test-log", log});
    QVERIFY2(report.status == 0, qPrintable(report.err));
    const QString text = pdfText(pdf);
    for (const char* expected : {"site.TRS", "Commissioning", "Switched on", "31 6E", "32 70", "1n", "Pulse"})
        QVERIFY2(text.contains(QLatin1String(expected)),
                 qPrintable(QLatin1String(expected) + " missing in:\n" + text));
    // The second run appends: the sheet takes each output's latest switching.
    QCOMPARE(
        kivtool({"test", site, "--device", pty.slave, "--hold", "0", "--log", log, "--output", "1"}).status,
        0);
    QCOMPARE(QString::fromUtf8(contents(log)).split('\n', Qt::SkipEmptyParts).size(), 5);
}

void TstKivtoolReport::refused_data() {
    QTest::addColumn<QStringList>("args"); // SITE, PDF, LOG, DIR stand for the test's paths
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("no -o") << QStringList{"report", "SITE"} << 2 << "-o OUT.pdf is needed";
    QTest::newRow("stdout") << QStringList{"report", "SITE", "-o", "-"} << 2 << "-o takes a file name";
    QTest::newRow("over itself") << QStringList{"report", "SITE", "-o", "SITE", "--force"} << 1
                                 << "the same file as";
    QTest::newRow("taken") << QStringList{"report", "SITE", "-o", "PDF"} << 1 << "the file exists already";
    QTest::newRow("a folder") << QStringList{"report", "SITE", "-o", "DIR", "--force"} << 1 << "DIR: ";
    QTest::newRow("bad log") << QStringList{"report", "SITE", "-o", "PDF", "--force", "--test-log", "SITE"}
                             << 1 << "line 1: not a line of the commissioning log";
    QTest::newRow("no log") << QStringList{"report", "SITE", "-o", "PDF", "--force", "--test-log", "DIR/none"}
                            << 1 << "DIR/none: ";
    QTest::newRow("no file") << QStringList{"report", "DIR/none.TRS", "-o", "PDF", "--force"} << 1
                             << "DIR/none.TRS: ";
}

void TstKivtoolReport::refused() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString site = writeSite(dir);
    const QString pdf = dir.filePath("earlier.pdf");
    {
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("earlier sheet");
    }
    const QByteArray siteBefore = contents(site);
    args.replaceInStrings("SITE", site).replaceInStrings("PDF", pdf).replaceInStrings("DIR", dir.path());
    message.replace("DIR", dir.path());
    const Run r = kivtool(args);
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QCOMPARE(contents(site), siteBefore);
    QCOMPARE(contents(pdf), QByteArray("earlier sheet"));
}

QTEST_GUILESS_MAIN(TstKivtoolReport)
#include "tst_kivtool_report.moc"

#include "configfile.h"
#include "configimage.h"
#include "exportfile.h"
#include "version.h"

#include <QtTest>

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

Run kivtool(const QStringList& args) {
    QProcess p;
    p.start(KIVTOOL, args);
    p.waitForFinished(30000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestKivtoolFiles : public QObject {
    Q_OBJECT
private slots:
    void usage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("stderrPart");
        QTest::newRow("no arguments") << QStringList{} << 2 << "";
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << "unknown command 'frobnicate'";
        QTest::newRow("image without file") << QStringList{"image"} << 2 << "usage: kivtool image FILE";
        QTest::newRow("export with one file")
            << QStringList{"export", "a.TRS"} << 2 << "expected 2 arguments, got 1";
        QTest::newRow("unknown option")
            << QStringList{"image", "--hex", "a.TRS"} << 2 << "unknown option '--hex'";
        QTest::newRow("help") << QStringList{"--help"} << 0 << "";
        QTest::newRow("command help") << QStringList{"export", "--help"} << 0 << "";
    }
    void usage() {
        QFETCH(QStringList, args);
        QFETCH(QString, stderrPart);
        const Run r = kivtool(args);
        QTEST(r.status, "status");
        QVERIFY2(r.err.contains(stderrPart), qPrintable(r.err));
    }

    void helpAndVersion() {
        const Run help = kivtool({"--help"});
        for (const char* c : {"new FILE", "image FILE", "export FILE OUT"})
            QVERIFY2(help.out.contains(QLatin1String(c)), qPrintable(help.out));
        const Run version = kivtool({"--version"});
        QCOMPARE(version.status, 0);
        QCOMPARE(version.out.trimmed(), QStringLiteral("kivtool " SKE_VERSION_STRING));
    }

    void newWritesTheEmptyConfiguration() {
        QTemporaryDir dir;
        const QString path = dir.filePath("new.TRS");
        QCOMPARE(kivtool({"new", path}).status, 0);
        ConfigStore empty;
        empty.NewConfiguration();
        QCOMPARE(readAll(path), ConfigFileText(empty));

        QFile::remove(path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("precious");
        f.close();
        const Run again = kivtool({"new", path});
        QCOMPARE(again.status, 1);
        QVERIFY(again.err.contains("exists already"));
        QCOMPARE(readAll(path), QByteArray("precious"));
        QCOMPARE(kivtool({"new", "--force", path}).status, 0);
        QCOMPARE(readAll(path), ConfigFileText(empty));
    }

    void imagePrintsSixteenRows() {
        const Run r = kivtool({"image", FIXTURES "/handwritten.TRS"});
        QCOMPARE(r.status, 0);
        const QStringList rows = r.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 16);
        QCOMPARE(rows[0], QStringLiteral("05 0A 02 00 01 FF 04 01 2C 04 01 00 00 00 00 00"));
        QCOMPARE(rows[8], QStringLiteral("07 08 09 0A 0B 0C 0D 0E 01 FF 00 00 00 00 00 00"));
        QCOMPARE(rows[15], QStringLiteral("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
    }

    void showPrintsSettingsAndOutputs() {
        const Run r = kivtool({"show", FIXTURES "/handwritten.TRS"});
        QCOMPARE(r.status, 0);
        const QStringList rows = r.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 9);
        QCOMPARE(rows[0], QStringLiteral("19200, baud, Odd parity, 8 Bit data, 1 Stop bit"));
        QCOMPARE(rows[1], QStringLiteral("1  On/Off       On: Hi  Off: FFh"));
        QCOMPARE(rows[4], QStringLiteral("4  Pulse 0.1 s  On: A,?"));
        QCOMPARE(kivtool({"show"}).status, 2);
        const Run missing = kivtool({"show", "/nonexistent/x.TRS"});
        QCOMPARE(missing.status, 1);
        QVERIFY(missing.err.startsWith("kivtool: /nonexistent/x.TRS: "));
    }

    void exportMatchesTheLibrary() {
        QTemporaryDir dir;
        const QString out = dir.filePath("hall.KEX");
        QCOMPARE(kivtool({"export", FIXTURES "/handwritten.TRS", out}).status, 0);
        ConfigStore s;
        QVERIFY(ReadConfigFile(FIXTURES "/handwritten.TRS", s).ok());
        BuildConfigImage(s);
        PrepareKivExport(s);
        QCOMPARE(readAll(out), ExportFileBytes(s));
    }

    void badFilesGiveOneLine_data() {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("message");
        QByteArray badPeriod = readAll(FIXTURES "/handwritten.TRS");
        badPeriod.replace("\r\n 10 \r\n", "\r\nten\r\n");
        QByteArray badBaud = readAll(FIXTURES "/handwritten.TRS");
        badBaud.replace("\r\n4\r\n2\r\n", "\r\n9\r\n2\r\n");
        QTest::newRow("missing") << QByteArray() << "cfg.TRS: ";
        QTest::newRow("bad period") << badPeriod
                                    << "cfg.TRS: line 8: period of output 2: 'ten' is not a number";
        QTest::newRow("unknown baud") << badBaud << "cfg.TRS: The baud rate setting is 9";
    }
    void badFilesGiveOneLine() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath("cfg.TRS");
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        for (const QStringList& args :
             {QStringList{"image", path}, QStringList{"export", path, dir.filePath("o.KEX")}}) {
            const Run r = kivtool(args);
            QCOMPARE(r.status, 1);
            QVERIFY(r.out.isEmpty());
            QCOMPARE(r.err.count('\n'), 1);
            QVERIFY2(r.err.startsWith("kivtool: ") && r.err.contains(message), qPrintable(r.err));
        }
        QVERIFY(!QFile::exists(dir.filePath("o.KEX")));
    }
};

QTEST_GUILESS_MAIN(TestKivtoolFiles)
#include "tst_kivtool_files.moc"

#include "config/configfile.h"
#include "config/configimage.h"
#include "config/exportfile.h"
#include "version.h"

#include "support/fulldisk.h"

#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

Run kivtool(const QStringList& args) {
    QProcess p;
    // A machine store of the test's own, should a command get as far as the device table.
    static QTemporaryDir machine;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_DIRS", machine.path());
    p.setProcessEnvironment(env);
    p.start(KIVTOOL, args);
    p.waitForFinished(30000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The fixture with Output 1's On code holding fifteen bytes, as only a hand can write it.
QByteArray fifteenByteCode() {
    QByteArray line = "15,0,0,0,";
    for (int k = 0; k < 15; ++k)
        line += QByteArray::number(65 + k) + ",0,";
    QList<QByteArray> lines = readAll(FIXTURES "/handwritten.TRS").split('\n');
    lines[1] = line + '\r';
    return lines.join('\n');
}

// Reads what arrives on fd within ms.
QByteArray readFor(int fd, int ms) {
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0) {
            char buf[256];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0) got.append(buf, int(n));
        }
    }
    return got;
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

    // Without --force, a name taken by a link of any kind is refused, a dangling one too.
    void newRefusesAnyLink_data() {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("dangling link") << false;
        QTest::newRow("link to a file") << true;
    }
    void newRefusesAnyLink() {
        QFETCH(bool, targetExists);
        QTemporaryDir dir;
        const QString target = dir.filePath("target.TRS"), link = dir.filePath("link.TRS");
        if (targetExists) writeAll(target, "precious");
        QVERIFY(QFile::link(target, link));
        const Run r = kivtool({"new", link});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("exists already"), qPrintable(r.err));
        QCOMPARE(QFileInfo::exists(target), targetExists);
        if (targetExists) QCOMPARE(readAll(target), QByteArray("precious"));
    }

    // A full disk fails the write with its reason and leaves the old file.
    void fullDiskFailsTheWrite_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("new --force") << "new";
        QTest::newRow("export") << "export";
    }
    void fullDiskFailsTheWrite() {
        QFETCH(QString, command);
        FullDisk disk;
        SKIP_WITHOUT_TMPFS(disk);
        QVERIFY(disk.put("old.file", "the previous file"));
        QVERIFY(disk.fill());
        const QString out = disk.path("old.file");
        const Run r = command == "new" ? kivtool({"new", "--force", out})
                                       : kivtool({"export", FIXTURES "/handwritten.TRS", out});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, "kivtool: " + out + ": No space left on device\n");
        QCOMPARE(readAll(out), QByteArray("the previous file"));
        QCOMPARE(disk.files(), QStringList{"old.file"});
    }

    // The emulator's saved image is written the same way.
    void emulatorImageOnAFullDisk() {
        FullDisk disk;
        SKIP_WITHOUT_TMPFS(disk);
        QVERIFY(disk.put("image.bin", "old image"));
        QVERIFY(disk.fill());
        QProcess p;
        p.start(KIVTOOL, {"emulate", "--pty", "--save-image", disk.path("image.bin")});
        QVERIFY(p.waitForReadyRead(5000));
        const QString path = QString::fromUtf8(p.readLine()).trimmed();
        const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        QVERIFY(fd >= 0);
        termios t{};
        ::tcgetattr(fd, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(fd, TCSANOW, &t);
        QCOMPARE(::write(fd, "\xFFSETTAM", 7), ssize_t(7)); // identify: into programming mode
        QVERIFY(!readFor(fd, 300).isEmpty());
        QCOMPARE(::write(fd, "3\xFF", 2), ssize_t(2)); // restart: the image is saved
        QCOMPARE(readFor(fd, 300).toHex(), QByteArray("f000"));
        ::close(fd);
        p.terminate();
        QVERIFY(p.waitForFinished(5000));
        QCOMPARE(p.exitCode(), 1);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.contains("kivtool: " + disk.path("image.bin") + ": No space left on device"),
                 qPrintable(err));
        QCOMPARE(readAll(disk.path("image.bin")), QByteArray("old image"));
    }

    // Nothing but a regular file of at most 64 KiB is read, and the refusal comes at once.
    void readsAreBounded_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("endless device") << "/dev/zero"
                                        << "not a regular file";
        QTest::newRow("FIFO") << "fifo"
                              << "not a regular file";
        QTest::newRow("too large") << "large"
                                   << "the file is 70000 bytes, more than the 65536 bytes allowed";
    }
    void readsAreBounded() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString path = dir.filePath("cfg.TRS");
        if (kind == "fifo")
            QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
        else if (kind == "large")
            writeAll(path, readAll(FIXTURES "/handwritten.TRS").leftJustified(70000, ' '));
        else
            path = kind;
        for (const char* command : {"show", "image"}) {
            const Run r = kivtool({command, path});
            QCOMPARE(r.status, 1);
            QCOMPARE(r.err, "kivtool: " + path + ": " + reason + '\n');
        }
    }

    // A count of 15 never reaches an image: image, export and program stop with one line,
    // program before it opens any port.
    void codeTooLongForTheKiv() {
        QTemporaryDir dir;
        const QString path = dir.filePath("long.TRS");
        writeAll(path, fifteenByteCode());
        const QString line =
            "kivtool: " + path +
            ": Output 1 On code: the byte count is 15, more than the 14 bytes a code can hold\n";
        for (const QStringList& args :
             {QStringList{"image", path}, QStringList{"export", path, dir.filePath("o.KEX")},
              QStringList{"program", path, "--device", dir.filePath("no-such-tty")}}) {
            const Run r = kivtool(args);
            QCOMPARE(r.status, 1);
            QCOMPARE(r.err, line);
            QVERIFY(r.out.isEmpty());
        }
        QVERIFY(!QFile::exists(dir.filePath("o.KEX")));
    }

    // "%1" and "%2" in a file name and in a line are shown as they are.
    void percentSignsInNamesStay() {
        QTemporaryDir dir;
        const QString path = dir.filePath("odd%1name%2.TRS");
        QByteArray text = readAll(FIXTURES "/handwritten.TRS");
        text.replace("\r\n 10 \r\n", "\r\n%2x\r\n");
        writeAll(path, text);
        const Run r = kivtool({"show", path});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, "kivtool: " + path + ": line 8: period of output 2: '%2x' is not a number\n");
    }
};

QTEST_GUILESS_MAIN(TestKivtoolFiles)
#include "tst_kivtool_files.moc"

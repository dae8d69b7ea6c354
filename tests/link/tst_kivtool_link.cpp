/*
 * Starts the kivtool program as a child process and checks its output, its exit status and the
 * bytes it answers on a serial line. A Kiv comes in two ways: a settings file that names
 * "emulator" as a port, or a second kivtool that runs "emulate --pty" and prints the path of its
 * pty. The tests open that pty themselves to speak the protocol byte by byte, or hand it to
 * "program" with --device. Temporary folders hold the settings and configuration files, so no test
 * depends on what another left behind.
 */
#include "link/port/portfactory.h"

#include "config/configfile.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {
// kivtool with its own settings folder, so "Ports/N" can name the emulator.
struct Kivtool {
    // Removed with the struct, so a Kivtool must outlive every process started with its env().
    QTemporaryDir home;
    Kivtool(const QStringList& ports) {
        // QFile creates no folders, so this one has to exist before the file is opened.
        QDir().mkpath(home.filePath("Trel"));
        QFile f(home.filePath("Trel/Serial Kiv Editor.conf"));
        if (f.open(QIODevice::WriteOnly)) {
            f.write("[Ports]\n");
            // Keys count from 1, as --port does: {"emulator", "/dev/x"} becomes 1=emulator and
            // 2=/dev/x. An empty list leaves only the section heading.
            for (int i = 0; i < ports.size(); ++i)
                f.write(QStringLiteral("%1=%2\n").arg(i + 1).arg(ports[i]).toUtf8());
        }
    }
    QProcessEnvironment env() const {
        // The child keeps the rest of the environment, such as library paths, and only its
        // configuration folders move.
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("XDG_CONFIG_HOME", home.path());
        e.insert("XDG_CONFIG_DIRS", home.filePath("machine")); // the device type table
        return e;
    }
    // Runs to the end; returns the exit status, fills stdout and stderr.
    int run(const QStringList& args, QString* out = nullptr, QString* err = nullptr,
            const QByteArray& input = QByteArray()) {
        // Failures of the run itself come back negative, so they can't pass for an exit code: -1
        // not started, -2 still running after a minute, -3 crashed. In those first two cases out
        // and err keep their old contents.
        QProcess p;
        p.setProcessEnvironment(env());
        p.start(KIVTOOL_PATH, args);
        if (!p.waitForStarted()) return -1;
        p.write(input);
        // Ends the child's stdin once the input is written, so a question beyond the given answers
        // meets end of file instead of waiting.
        p.closeWriteChannel();
        if (!p.waitForFinished(60000)) return -2;
        if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
        if (err) *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -3;
    }
};

// Reads what arrives within ms.
QByteArray readFor(int fd, int ms) {
    QByteArray got;
    QElapsedTimer t;
    t.start();
    // Uses up the whole time even when bytes have come. An exact comparison therefore also shows
    // that nothing followed the answer, and an empty result means the line stayed silent. The 20
    // ms poll keeps the loop from overrunning by much.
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

class TstKivtoolLink : public QObject {
    Q_OBJECT
private slots:
    void searchPrintsOneLineAPort();
    void usageErrors_data();
    void usageErrors();
    void emulateServesAPty();
    void emulateFaults_data();
    void emulateFaults();
    void programTheEmulator();
    void stopAtTheQuestion();
    void stopDuringTheDownload();
    void portLostMidDownload();
    void portErrorNamesTheDeviceOnce();
};

void TstKivtoolLink::searchPrintsOneLineAPort() {
    // Port 3 is a pty with nothing behind it: it opens, when devices can be opened, and
    // stays silent.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    // The other end of a pty can't be opened until it has been granted and unlocked.
    QCOMPARE(::grantpt(master), 0);
    QCOMPARE(::unlockpt(master), 0);
    // ptsname returns a buffer it reuses, so the name is copied at once.
    const QString silent = QString::fromLocal8Bit(::ptsname(master));
    // Decides which third line to expect: dashes for a port that opens but doesn't answer, "not
    // available" where no device port can be had.
    const bool backend = DevicePort(silent) != nullptr;
    Kivtool k({"emulator", "/dev/nonexistent-kiv-port", silent, "emulator"});
    QString out;
    // Ports that can't be opened are no error to search. The master is closed only afterwards,
    // because closing it earlier would hang up port 3.
    QCOMPARE(k.run({"search"}, &out), 0);
    ::close(master);
    const QString third = backend ? "3: --------------" : "3: not available";
    QCOMPARE(out, "1: Serial Kiv 1.2\n2: not available\n" + third + "\n4: Serial Kiv 1.2\n");
}

void TstKivtoolLink::usageErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("search with an argument") << QStringList{"search", "x"};
    QTest::newRow("program without a file") << QStringList{"program", "--port", "1"};
    QTest::newRow("program without a port") << QStringList{"program", "a.trs"};
    QTest::newRow("program with both")
        << QStringList{"program", "a.trs", "--port", "1", "--device", "/dev/null"};
    QTest::newRow("program port 5") << QStringList{"program", "a.trs", "--port", "5"};
    QTest::newRow("emulate without --pty") << QStringList{"emulate"};
    QTest::newRow("emulate at 1200") << QStringList{"emulate", "--pty", "--baud", "1200"};
    // A version needs both parts, and each travels as one byte of the identify answer, so 256 is
    // out of range in the next row.
    QTest::newRow("emulate version 1") << QStringList{"emulate", "--pty", "--version", "1"};
    QTest::newRow("emulate version 256.0") << QStringList{"emulate", "--pty", "--version", "256.0"};
    // The image is 256 bytes in blocks of eight, numbered 0 to 31, so 32 is one too many.
    QTest::newRow("emulate unknown fault") << QStringList{"emulate", "--pty", "--fault", "lost-block=32"};
    QTest::newRow("emulate fault flag with a value")
        << QStringList{"emulate", "--pty", "--fault", "restart-lost=5"};
    QTest::newRow("emulate times on a flag") << QStringList{"emulate", "--pty", "--fault", "silent,times=2"};
    QTest::newRow("emulate times without a block")
        << QStringList{"emulate", "--pty", "--fault", "lost-block,times=2"};
}

void TstKivtoolLink::usageErrors() {
    QFETCH(QStringList, args);
    Kivtool k({});
    QString err;
    // The rows' a.trs is not created here, yet the status is 2 and not the 1 of a missing file:
    // the arguments are judged before the file is read.
    QCOMPARE(k.run(args, nullptr, &err), 2);
    QVERIFY2(err.contains("usage: kivtool"), qPrintable(err));
}

void TstKivtoolLink::emulateServesAPty() {
    QTemporaryDir dir;
    const QString imagePath = dir.filePath("image.bin");
    QProcess p;
    p.start(KIVTOOL_PATH, {"emulate", "--pty", "--version", "3.4", "--save-image", imagePath});
    // The path is the first line printed, and nothing can be opened before it arrives.
    QVERIFY(p.waitForReadyRead(5000));
    const QString path = QString::fromUtf8(p.readLine()).trimmed();
    QVERIFY2(path.startsWith("/dev/"), qPrintable(path));

    // O_NOCTTY keeps the pty from becoming the test's controlling terminal, and O_NONBLOCK keeps a
    // read from hanging.
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    QVERIFY(fd >= 0);
    // Default terminal settings would hold the answers back until a newline and echo them to the
    // emulator; raw mode passes bytes as they are.
    termios t{};
    QCOMPARE(::tcgetattr(fd, &t), 0);
    ::cfmakeraw(&t);
    QCOMPARE(::tcsetattr(fd, TCSANOW, &t), 0);
    auto send = [&](const QByteArray& b) {
        QCOMPARE(::write(fd, b.constData(), size_t(b.size())), ssize_t(b.size()));
    };

    // The length is given because the request starts with a zero byte, where a plain C string
    // would end.
    send(QByteArray("\x00\xFFSETTAM", 8));
    // The fourth byte is the sum of the first three with its bits flipped: 16 + 03 + 04 = 1D,
    // flipped E2.
    QCOMPARE(readFor(fd, 300).toHex(), QByteArray("160304e200"));
    // Block number in two bytes, high byte first, then eight data bytes and the check byte over
    // all ten.
    QByteArray block = QByteArray::fromHex("0000") + QByteArray("kivimage");
    block.append(char(KivEmulator::CheckByte(block)));
    send("\x11" + block);
    QCOMPARE(readFor(fd, 300).toHex(), QByteArray("f000"));
    send("3\xFF");
    QCOMPARE(readFor(fd, 300).toHex(), QByteArray("f000"));
    ::close(fd);

    // The image file is read only after the process has ended, and a SIGTERM must count as a
    // normal end with status 0.
    p.terminate();
    QVERIFY(p.waitForFinished(5000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    const QStringList log = QString::fromUtf8(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(log.size(), 3);
    QCOMPARE(log[0], QStringLiteral("identify request, answer 16 03 04 E2 00"));
    QVERIFY(log[1].startsWith("block 0 00 00 6B 69"));
    QCOMPARE(log[2], QStringLiteral("restart, answer F0 00"));
    QFile image(imagePath);
    QVERIFY(image.open(QIODevice::ReadOnly));
    const QByteArray bytes = image.readAll();
    // One block was sent, but the whole image is saved.
    QCOMPARE(bytes.size(), 256);
    QCOMPARE(bytes.left(8), QByteArray("kivimage"));
}

void TstKivtoolLink::emulateFaults_data() {
    // The last two columns are the expected answers in hex; an empty one means silence.
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QByteArray>("identify");
    QTest::addColumn<QByteArray>("block3");
    QTest::newRow("silent") << QStringList{"silent"} << QByteArray() << QByteArray();
    // 55 + 01 + 02 = 58, flipped A7; the fault sends A8, one more. Blocks are still accepted.
    QTest::newRow("bad check, code 0x55")
        << QStringList{"bad-check", "code=0x55"} << QByteArray("550102a800") << QByteArray("f000");
    QTest::newRow("nak to block 3") << QStringList{"nak-block=3"} << QByteArray("160102e600")
                                    << QByteArray("0000");
    // The test sends block 3 once, so the single loss falls on it and no answer comes.
    QTest::newRow("block 3 lost once")
        << QStringList{"lost-block=3,times=1"} << QByteArray("160102e600") << QByteArray();
}

void TstKivtoolLink::emulateFaults() {
    QFETCH(QStringList, faults);
    QFETCH(QByteArray, identify);
    QFETCH(QByteArray, block3);
    QStringList args{"emulate", "--pty"};
    // Each fault gets a --fault option of its own, and they add up.
    for (const QString& f : faults)
        args << "--fault" << f;
    QProcess p;
    p.start(KIVTOOL_PATH, args);
    QVERIFY(p.waitForReadyRead(5000));
    const QString path = QString::fromUtf8(p.readLine()).trimmed();
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    QVERIFY(fd >= 0);
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    QByteArray block = QByteArray::fromHex("0003") + QByteArray("kivimage");
    block.append(char(KivEmulator::CheckByte(block)));
    QVERIFY(::write(fd, "\xFFSETTAM", 7) == 7);
    QCOMPARE(readFor(fd, 300).toHex(), identify);
    const QByteArray command = "\x11" + block;
    QVERIFY(::write(fd, command.constData(), size_t(command.size())) == command.size());
    QCOMPARE(readFor(fd, 300).toHex(), block3);
    ::close(fd);
    p.terminate();
    QVERIFY(p.waitForFinished(5000));
    QCOMPARE(p.exitCode(), 0);
}

void TstKivtoolLink::programTheEmulator() {
    QTemporaryDir dir;
    const QString file = dir.filePath("kiv.TRS");
    ConfigStore store;
    store.NewConfiguration();
    store.OutputPeriod[2] = 42;
    QVERIFY(WriteConfigFile(file, store).ok());
    Kivtool k({"emulator", "/dev/nonexistent-kiv-port"});
    QString out, err;
    QCOMPARE(k.run({"program", file, "--port", "1"}, &out, &err), 0);
    const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    // After the opening 0%, line k + 1 shows k of 32 blocks, cut and not rounded to one decimal:
    // 31/32 is 96.875 and prints as 96.8%.
    QCOMPARE(lines.first(), QStringLiteral("0%"));
    QCOMPARE(lines.at(1), QStringLiteral("0.0%"));
    QCOMPARE(lines.at(32), QStringLiteral("96.8%"));
    QCOMPARE(lines.last(), QStringLiteral("100%"));
    QVERIFY2(err.contains("programmed"), qPrintable(err));

    // Asked again with --repeat: yes, then no.
    QCOMPARE(k.run({"program", file, "--port", "1", "--repeat"}, &out, &err, "y\nn\n"), 0);
    // The question follows each download: y starts the second, n ends the run. run() replaces err,
    // so the counts cover this call alone.
    QCOMPARE(err.count("Program another kiv"), 2);
    QCOMPARE(err.count("programmed"), 2);

    // Status 3 stands for trouble with the port, 1 for a file that can't be read.
    QCOMPARE(k.run({"program", file, "--port", "2"}, &out, &err), 3);
    QVERIFY(err.contains("[Error!] Port not open"));
    QCOMPARE(k.run({"program", dir.filePath("missing.TRS"), "--port", "1"}, &out, &err), 1);
}

void TstKivtoolLink::stopAtTheQuestion() {
    QTemporaryDir dir;
    const QString file = dir.filePath("kiv.TRS");
    ConfigStore store;
    store.NewConfiguration();
    QVERIFY(WriteConfigFile(file, store).ok());
    Kivtool k({"emulator"});
    QProcess p;
    p.setProcessEnvironment(k.env());
    // waitForReadyRead watches only the current read channel, and the question is printed on
    // stderr.
    p.setReadChannel(QProcess::StandardError);
    // Its stdin stays open and empty: the question waits for an answer.
    p.start(KIVTOOL_PATH, {"program", file, "--port", "1", "--repeat"});
    QVERIFY(p.waitForStarted());
    QString err;
    QElapsedTimer t;
    t.start();
    // Output comes in pieces that may split the question, so it is gathered until the text is
    // complete.
    while (!err.contains("Program another kiv") && t.elapsed() < 30000) {
        p.waitForReadyRead(100);
        err += QString::fromUtf8(p.readAllStandardError());
    }
    QVERIFY2(err.contains("Program another kiv"), qPrintable(err));
    QCOMPARE(::kill(pid_t(p.processId()), SIGINT), 0);
    const bool finished = p.waitForFinished(5000);
    // A child that ignored the signal is killed first, so a failing check leaves no process
    // behind.
    if (!finished) p.kill();
    QVERIFY2(finished, "Ctrl-C at the question did not end kivtool");
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // 128 plus SIGINT's number 2, the shell's convention, but returned by a normal exit: kivtool
    // handles the signal itself.
    QCOMPARE(p.exitCode(), 130);
}

void TstKivtoolLink::stopDuringTheDownload() {
    QTemporaryDir dir;
    const QString file = dir.filePath("kiv.TRS");
    ConfigStore store;
    store.NewConfiguration();
    QVERIFY(WriteConfigFile(file, store).ok());
    Kivtool k({"emulator"});
    QProcess p;
    p.setProcessEnvironment(k.env());
    p.start(KIVTOOL_PATH, {"program", file, "--port", "1"});
    QVERIFY(p.waitForStarted());
    // Not a terminal: one percentage a line. Stop once block 5 is through.
    QString out;
    QElapsedTimer t;
    t.start();
    // 5/32 is 15.625, printed as 15.6%. Blocks 6 to 31 are still to go, which leaves time for the
    // signal to land mid-download.
    while (!out.contains("15.6%") && t.elapsed() < 30000) {
        p.waitForReadyRead(100);
        out += QString::fromUtf8(p.readAllStandardOutput());
    }
    QVERIFY2(out.contains("15.6%"), qPrintable(out));
    QCOMPARE(::kill(pid_t(p.processId()), SIGINT), 0);
    const bool finished = p.waitForFinished(5000);
    if (!finished) p.kill();
    QVERIFY2(finished, "Ctrl-C during the download did not end kivtool");
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 130);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    const QStringList lines = err.split('\n', Qt::SkipEmptyParts);
    // The warning about the half-programmed Kiv must be the only message, with no port error
    // beside it.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains("left unprogrammed"), qPrintable(err));
}

void TstKivtoolLink::portLostMidDownload() {
    QTemporaryDir dir;
    const QString file = dir.filePath("kiv.TRS");
    ConfigStore store;
    store.NewConfiguration();
    QVERIFY(WriteConfigFile(file, store).ok());
    QProcess emulator;
    // The emulator drops its pty when block 10 arrives, while kivtool waits for the answer.
    emulator.start(KIVTOOL_PATH, {"emulate", "--pty", "--fault", "unplug-block=10"});
    QVERIFY(emulator.waitForReadyRead(5000));
    const QString path = QString::fromUtf8(emulator.readLine()).trimmed();
    Kivtool k({});
    QString out, err;
    QElapsedTimer t;
    t.start();
    QCOMPARE(k.run({"program", file, "--device", path}, &out, &err), 3);
    const QStringList lines = err.split('\n', Qt::SkipEmptyParts);
    // One cause gives one message: the lost port must not also be reported as a Kiv that doesn't
    // reply.
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first(), "[Error!] Port lost: " + path + ": the device went away");
    QVERIFY2(!err.contains("No reply"), qPrintable(err));
    // 9/32 prints as 28.1%; 10/32 would be 31.2% and must not appear, since block 10 was never
    // acknowledged.
    QVERIFY2(out.contains("28.1%") && !out.contains("31.2%"), qPrintable(out)); // blocks 0-9 went
    emulator.terminate();
    QVERIFY(emulator.waitForFinished(5000));
}

void TstKivtoolLink::portErrorNamesTheDeviceOnce() {
    QTemporaryDir dir;
    const QString file = dir.filePath("kiv.TRS");
    ConfigStore store;
    store.NewConfiguration();
    QVERIFY(WriteConfigFile(file, store).ok());
    // A name that %1 in a message would garble.
    const QString device = dir.filePath("no-such-kiv-%1-%2");
    Kivtool k({});
    QString out, err;
    QCOMPARE(k.run({"program", file, "--device", device}, &out, &err), 3);
    const QStringList lines = err.split('\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.first().startsWith("kivtool: " + device + ": "), qPrintable(err));
    // The reason after the prefix must not repeat the path, and the path's own %1 and %2 must come
    // through unreplaced.
    QCOMPARE(lines.first().count(device), 1);
}

QTEST_GUILESS_MAIN(TstKivtoolLink)
#include "tst_kivtool_link.moc"

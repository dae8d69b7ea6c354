#include "link/protocol/portfactory.h"

#include "config/configfile.h"
#include "config/configimage.h"
#include "config/linesettings.h"
#include "support/ptyread.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {
// One case's bench: a folder for its files, kivtool with a settings home of its own whose
// port map names the ports given ("emulator", a path, "" for none), and the emulated Kivs
// the case starts, each stopped at the end of the case if it has not stopped them itself.
class Bench {
public:
    explicit Bench(const QStringList& ports = {}) {
        QDir().mkpath(m_home.filePath("Trel"));
        QFile f(m_home.filePath("Trel/Serial Kiv Editor.conf"));
        if (f.open(QIODevice::WriteOnly)) {
            f.write("[Ports]\n");
            for (int i = 0; i < ports.size(); ++i)
                f.write(QStringLiteral("%1=%2\n").arg(i + 1).arg(ports[i]).toUtf8());
        }
    }
    ~Bench() {
        for (const auto& e : m_emulators)
            if (e->state() != QProcess::NotRunning) {
                e->terminate();
                if (!e->waitForFinished(5000)) e->kill();
            }
    }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    // A file in the case's folder.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // A new configuration as edit leaves it, in kiv.TRS; its image in image when asked.
    // Empty when it could not be written.
    QString configuration(const std::function<void(ConfigStore&)>& edit = {}, QByteArray* image = nullptr) {
        ConfigStore store;
        store.NewConfiguration();
        if (edit) edit(store);
        if (image) {
            BuildConfigImage(store);
            *image = QByteArray(reinterpret_cast<const char*>(store.ConfigImage.data()), 256);
        }
        const QString file = path("kiv.TRS");
        return WriteConfigFile(file, store).ok() ? file : QString();
    }
    // kivtool's notes about a slow moment (the progress line off a terminal, the wait for
    // an unplug) ten times as soon, for a case that waits for one.
    void quickNotes() { m_quickNotes = true; }

    QProcessEnvironment env() const {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("XDG_CONFIG_HOME", m_home.path());
        e.insert("XDG_CONFIG_DIRS", m_home.filePath("machine")); // the device type table
        if (m_quickNotes) e.insert("KIVTOOL_TEST_NOTE_DIVISOR", "10");
        return e;
    }
    // Starts kivtool in this bench's environment, the case waiting on it.
    void start(QProcess& p, const QStringList& args) const {
        p.setProcessEnvironment(env());
        p.start(KIVTOOL_PATH, args);
    }
    // Runs to the end; returns the exit status, fills stdout and stderr.
    int run(const QStringList& args, QString* out = nullptr, QString* err = nullptr,
            const QByteArray& input = QByteArray()) const {
        QProcess p;
        start(p, args);
        if (!p.waitForStarted()) return -1;
        p.write(input);
        p.closeWriteChannel();
        if (!p.waitForFinished(60000)) return -2;
        if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
        if (err) *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -3;
    }

    // kivtool emulate --pty with options; its pty's path, read from its first line, in
    // path (empty when it did not start).
    QProcess& emulate(const QStringList& options, QString& path) {
        m_emulators.push_back(std::make_unique<QProcess>());
        QProcess& e = *m_emulators.back();
        start(e, QStringList{"emulate", "--pty"} + options);
        path = e.waitForReadyRead(5000) ? QString::fromUtf8(e.readLine()).trimmed() : QString();
        return e;
    }
    // Stops an emulator as a service manager does; what it served, its stderr, in log.
    // Whether it ended.
    static bool stop(QProcess& emulator, QString* log = nullptr) {
        emulator.terminate();
        const bool ended = emulator.waitForFinished(5000);
        if (log) *log = QString::fromUtf8(emulator.readAllStandardError());
        return ended;
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_dir;
    bool m_quickNotes = false;
    std::vector<std::unique_ptr<QProcess>> m_emulators;
};

// The raw mode a test's end of an emulator's pty needs to carry bytes as they are.
int openRaw(const QString& path) {
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return fd;
    termios t{};
    if (::tcgetattr(fd, &t) == 0) {
        ::cfmakeraw(&t);
        if (::tcsetattr(fd, TCSANOW, &t) == 0) return fd;
    }
    ::close(fd);
    return -1;
}

// An emulator's answer on fd, in hex: what comes until the bytes of expected (hex) are in,
// 300 ms at the most, and within 100 ms after.
QByteArray answerOn(int fd, const QByteArray& expected) {
    return readWritten(fd, QByteArray::fromHex(expected), 300, 100).toHex();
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
    void progressBarOnATerminal();
    void verboseTracesEveryFrame();
    void searchJsonMatchesTheText();
    void countProgramsABench();
    void countStopsCleanly_data();
    void countStopsCleanly();
    void signalBeforeAnything_data();
    void signalBeforeAnything();
    void searchWithoutAccess();
    void countSaysWhenASwapIsTooQuick();
    void countIdentifiesEachKivOnce();
    void countLogsEachKivOnce();
    void lateIdentifyAnswerLeavesTheKivRunning_data();
    void lateIdentifyAnswerLeavesTheKivRunning();
    void noiseAheadOfARefusalIsNoAcknowledgement();
    void lateAnswersAndProgressOffATerminal();
    void stopAtTheQuestion();
    void stopDuringTheDownload();
    void portLostMidDownload();
    void portErrorNamesTheDeviceOnce();
    void portsListsTheMap();
    void portsSet_data();
    void portsSet();
    void searchOneDevice();
    void programSideBySide_data();
    void programSideBySide();
    void programJsonReportsEachKiv_data();
    void programJsonReportsEachKiv();
    void programJsonNamesThePort();
    void emulateShowsOutputs();
};

namespace {
// Reads p's stderr onto err until it holds mark, for 30 s at the most; whether it came.
bool readStderrUntil(QProcess& p, QString& err, const QString& mark) {
    // The text is added to err, not put in its place, so a caller can go on collecting after the
    // mark. The short wait matters: waitForReadyRead watches the current read channel, which is
    // stdout unless the caller changed it, and the 100 ms limit makes stderr get looked at all the
    // same.
    QElapsedTimer t;
    t.start();
    while (!err.contains(mark) && t.elapsed() < 30000) {
        p.waitForReadyRead(100);
        err += QString::fromUtf8(p.readAllStandardError());
    }
    // Judged by the text and not by the clock, so a mark that came in the last round still counts.
    return err.contains(mark);
}

// Ctrl-C (or another stop signal) to kivtool, which must end at once with 128 + its number.
void interruptEnds(QProcess& p, int waitMs, const char* what, int signal = SIGINT) {
    QCOMPARE(::kill(pid_t(p.processId()), signal), 0);
    const bool finished = p.waitForFinished(waitMs);
    if (!finished) p.kill();
    QVERIFY2(finished, what);
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 128 + signal);
}
} // namespace

void TstKivtoolLink::searchPrintsOneLineAPort() {
    // Port 3 is a pty with nothing behind it: it opens, when devices can be opened, and
    // stays silent.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QCOMPARE(::grantpt(master), 0);
    QCOMPARE(::unlockpt(master), 0);
    const QString silent = QString::fromLocal8Bit(::ptsname(master));
    const bool backend = DevicePort(silent) != nullptr;
    Bench b({"emulator", "/dev/nonexistent-kiv-port", silent, "emulator"});
    QString out;
    QCOMPARE(b.run({"search"}, &out), 0);
    ::close(master);
    const QString third = "3 " + silent + (backend ? ": --------------" : ": not available");
    QCOMPARE(out, "1 emulator: Serial Kiv 1.2\n2 /dev/nonexistent-kiv-port: absent\n" + third +
                      "\n4 emulator: Serial Kiv 1.2\n");
}

// The files and devices named in these rows need not exist. A missing file would give status 1 and
// a port that does not open status 3, so the 2 expected for each row shows that the arguments are
// judged before anything is opened.
void TstKivtoolLink::usageErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("search with an argument") << QStringList{"search", "x"};
    QTest::newRow("program without a file") << QStringList{"program", "--port", "1"};
    QTest::newRow("program without a port") << QStringList{"program", "a.trs"};
    QTest::newRow("two ports with --repeat")
        << QStringList{"program", "a.trs", "--port", "1", "--port", "3", "--repeat"};
    QTest::newRow("port and device with --count")
        << QStringList{"program", "a.trs", "--port", "1", "--device", "/dev/null", "--count", "2"};
    QTest::newRow("two devices with --log")
        << QStringList{"program", "a.trs", "--device", "/dev/a", "--device", "/dev/b", "--log", "x.csv"};
    // Both ports are valid on their own; it is the repetition that is refused.
    QTest::newRow("the same port twice") << QStringList{"program", "a.trs", "--port", "2", "--port", "2"};
    QTest::newRow("port 5 among two") << QStringList{"program", "a.trs", "--port", "1", "--port", "5"};
    QTest::newRow("program port 5") << QStringList{"program", "a.trs", "--port", "5"};
    QTest::newRow("emulate without --pty") << QStringList{"emulate"};
    QTest::newRow("emulate at 1200") << QStringList{"emulate", "--pty", "--baud", "1200"};
    // A version needs both halves, as in 3.4.
    QTest::newRow("emulate version 1") << QStringList{"emulate", "--pty", "--version", "1"};
    // The identify answer carries each half of the version in one byte, 3.4 as 03 04, and 256 does
    // not fit in one.
    QTest::newRow("emulate version 256.0") << QStringList{"emulate", "--pty", "--version", "256.0"};
    // lost-block is accepted with a block number, as in lost-block=3. 32 is one past the end: an
    // image of 256 bytes in blocks of 8 has blocks 0 to 31.
    QTest::newRow("emulate unknown fault") << QStringList{"emulate", "--pty", "--fault", "lost-block=32"};
    QTest::newRow("emulate fault flag with a value")
        << QStringList{"emulate", "--pty", "--fault", "restart-lost=5"};
    QTest::newRow("emulate times on a flag") << QStringList{"emulate", "--pty", "--fault", "silent,times=2"};
    // Here the block number is left out, so times has no block to count for.
    QTest::newRow("emulate times without a block")
        << QStringList{"emulate", "--pty", "--fault", "lost-block,times=2"};
}

void TstKivtoolLink::usageErrors() {
    QFETCH(QStringList, args);
    Bench b;
    QString err;
    QCOMPARE(b.run(args, nullptr, &err), 2);
    QVERIFY2(err.contains("usage: kivtool"), qPrintable(err));
}

void TstKivtoolLink::emulateServesAPty() {
    Bench b;
    const QString imagePath = b.path("image.bin");
    QString path;
    QProcess& p = b.emulate({"--version", "3.4", "--save-image", imagePath}, path);
    QVERIFY2(path.startsWith("/dev/"), qPrintable(path));

    const int fd = openRaw(path);
    QVERIFY(fd >= 0);
    auto send = [&](const QByteArray& b) {
        QCOMPARE(::write(fd, b.constData(), size_t(b.size())), ssize_t(b.size()));
    };

    send(QByteArray("\x00\xFFSETTAM", 8));
    QCOMPARE(answerOn(fd, "160304e200"), QByteArray("160304e200"));
    QByteArray block = QByteArray::fromHex("0000") + QByteArray("kivimage");
    block.append(char(KivEmulator::CheckByte(block)));
    send("\x11" + block);
    QCOMPARE(answerOn(fd, "f000"), QByteArray("f000"));
    send("3\xFF");
    QCOMPARE(answerOn(fd, "f000"), QByteArray("f000"));
    ::close(fd);

    QString served;
    QVERIFY(Bench::stop(p, &served));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // SIGTERM is its normal end: said, and status 0 for a service manager.
    QCOMPARE(p.exitCode(), 0);
    const QStringList log = served.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(log.size(), 4);
    QCOMPARE(log[3], QStringLiteral("kivtool: stopped"));
    QCOMPARE(log[0], QStringLiteral("identify request, answer 16 03 04 E2 00"));
    QVERIFY(log[1].startsWith("block 0 00 00 6B 69"));
    QCOMPARE(log[2], QStringLiteral("restart, answer F0 00"));
    QFile image(imagePath);
    QVERIFY(image.open(QIODevice::ReadOnly));
    const QByteArray bytes = image.readAll();
    QCOMPARE(bytes.size(), 256);
    QCOMPARE(bytes.left(8), QByteArray("kivimage"));
}

// Each row gives the --fault options and the answers they should lead to, as hex, first to the
// identify request and then to block 3. An empty answer means silence.
void TstKivtoolLink::emulateFaults_data() {
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QByteArray>("identify");
    QTest::addColumn<QByteArray>("block3");
    QTest::newRow("silent") << QStringList{"silent"} << QByteArray() << QByteArray();
    // Two faults at once. The code 55 takes the place of 16, and the check byte is off by one: 55
    // + 01 + 02 is 58 hex, whose complement is A7, while A8 is sent. The blocks are still
    // accepted.
    QTest::newRow("bad check, code 0x55")
        << QStringList{"bad-check", "code=0x55"} << QByteArray("550102a800") << QByteArray("f000");
    // A fault tied to a block leaves the identification as it is.
    QTest::newRow("nak to block 3") << QStringList{"nak-block=3"} << QByteArray("160102e600")
                                    << QByteArray("0000");
    // times=1 loses the first sending of the block, and the test sends it once, so silence is the
    // result.
    QTest::newRow("block 3 lost once")
        << QStringList{"lost-block=3,times=1"} << QByteArray("160102e600") << QByteArray();
}

void TstKivtoolLink::emulateFaults() {
    QFETCH(QStringList, faults);
    QFETCH(QByteArray, identify);
    QFETCH(QByteArray, block3);
    QStringList options;
    for (const QString& f : faults)
        options << "--fault" << f;
    Bench b;
    QString path;
    QProcess& p = b.emulate(options, path);
    const int fd = openRaw(path);
    QVERIFY(fd >= 0);
    QByteArray block = QByteArray::fromHex("0003") + QByteArray("kivimage");
    block.append(char(KivEmulator::CheckByte(block)));
    QVERIFY(::write(fd, "\xFFSETTAM", 7) == 7);
    QCOMPARE(answerOn(fd, identify), identify);
    const QByteArray command = "\x11" + block;
    QVERIFY(::write(fd, command.constData(), size_t(command.size())) == command.size());
    QCOMPARE(answerOn(fd, block3), block3);
    ::close(fd);
    QVERIFY(Bench::stop(p));
    QCOMPARE(p.exitCode(), 0);
}

void TstKivtoolLink::programTheEmulator() {
    Bench b({"emulator", "/dev/nonexistent-kiv-port"});
    const QString file = b.configuration([](ConfigStore& s) { s.OutputPeriod[2] = 42; });
    QVERIFY(!file.isEmpty());
    QString out, err;
    // stdout piped, stderr no terminal: nothing on stdout, a line at the start and one at the end.
    QCOMPARE(b.run({"program", file, "--port", "1"}, &out, &err), 0);
    QCOMPARE(out, QString());
    QCOMPARE(err, "kivtool: programming " + file + " on port 1\nkivtool: Kiv 1 programmed on port 1\n");
    QCOMPARE(b.run({"program", "-q", file, "--port", "1"}, &out, &err), 0);
    QCOMPARE(out, QString());
    QCOMPARE(err, QString());

    // Asked again with --repeat: yes, then no.
    QCOMPARE(b.run({"program", file, "--port", "1", "--repeat"}, &out, &err, "y\nn\n"), 0);
    QCOMPARE(err.count("Program another kiv"), 2);
    QCOMPARE(err.count("programmed"), 2);

    // A port that does not open: one line, the port and its device once.
    QCOMPARE(b.run({"program", file, "--port", "2"}, &out, &err), 3);
    QCOMPARE(err.count('\n'), 1);
    QVERIFY2(err.startsWith("kivtool: Port not open: port 2, /dev/nonexistent-kiv-port ("), qPrintable(err));
    QCOMPARE(b.run({"program", b.path("missing.TRS"), "--port", "1"}, &out, &err), 1);
}

// With stderr on a terminal, the bar is drawn there and stdout stays empty.
void TstKivtoolLink::progressBarOnATerminal() {
    Bench b({"emulator"});
    const QString file = b.configuration();
    QVERIFY(!file.isEmpty());
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QCOMPARE(::grantpt(master), 0);
    QCOMPARE(::unlockpt(master), 0);
    QProcess p;
    p.setStandardErrorFile(QString::fromLocal8Bit(::ptsname(master)));
    b.start(p, {"program", file, "--port", "1"});
    QByteArray tty;
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < 30000) {
        tty += readFor(master, 50);
        p.waitForFinished(10);
    }
    tty += readFor(master, 100);
    ::close(master);
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(p.readAllStandardOutput(), QByteArray());
    QVERIFY2(tty.contains("\r[") && tty.contains("96.8%") && tty.contains("#]   100%"), tty.constData());
    QVERIFY2(tty.contains("Kiv 1 programmed on port 1"), tty.constData());
}

// -v: every frame, with its time and its settings; the identification is among them.
void TstKivtoolLink::verboseTracesEveryFrame() {
    Bench b({"emulator"});
    const QString file = b.configuration();
    QVERIFY(!file.isEmpty());
    QString out, err;
    QCOMPARE(b.run({"program", file, "--port=1", "-v"}, &out, &err), 0);
    QVERIFY(out.isEmpty());
    const QStringList lines = err.split('\n', Qt::SkipEmptyParts);
    const QRegularExpression frame(R"(^ *(\d+) ms  (sent \d+,[noe],8,[12]  |received  )([0-9A-F]{2}( |$))+)");
    int sent = 0, received = 0;
    qint64 last = 0;
    for (const QString& l : lines) {
        const QRegularExpressionMatch m = frame.match(l);
        if (!m.hasMatch()) continue;
        QVERIFY(m.captured(1).toLongLong() >= last);
        last = m.captured(1).toLongLong();
        (m.captured(2).startsWith("sent") ? sent : received)++;
    }
    QCOMPARE(sent, 1 + 7 + 2 * 32 + 2); // break, identify request, 32 blocks, restart
    QCOMPARE(received, 1 + 32 + 1);
    QVERIFY2(err.contains(QRegularExpression(" ms  received  16 01 02 E6 00\n")), qPrintable(err));
}

void TstKivtoolLink::stopAtTheQuestion() {
    Bench b({"emulator"});
    const QString file = b.configuration();
    QVERIFY(!file.isEmpty());
    QProcess p;
    p.setReadChannel(QProcess::StandardError);
    // Its stdin stays open and empty: the question waits for an answer.
    b.start(p, {"program", file, "--port", "1", "--repeat"});
    QVERIFY(p.waitForStarted());
    QString err;
    QVERIFY2(readStderrUntil(p, err, "Program another kiv"), qPrintable(err));
    interruptEnds(p, 5000, "Ctrl-C at the question did not end kivtool");
}

void TstKivtoolLink::stopDuringTheDownload() {
    Bench b({"emulator"});
    const QString file = b.configuration();
    QVERIFY(!file.isEmpty());
    QProcess p;
    b.start(p, {"program", file, "--port", "1", "-v"});
    QVERIFY(p.waitForStarted());
    // The trace tells where the download is. Stop once block 5 is through, that is once
    // block 6 has gone out.
    QString err;
    QVERIFY2(readStderrUntil(p, err, "9600,e,8,1  00 06 "), qPrintable(err));
    interruptEnds(p, 5000, "Ctrl-C during the download did not end kivtool");
    if (QTest::currentTestFailed()) return;
    err += QString::fromUtf8(p.readAllStandardError());
    // Beside the trace: the line at the start, and the stop's one line.
    const QStringList lines = err.split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^kivtool: "));
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.first().startsWith("kivtool: programming "), qPrintable(err));
    QVERIFY2(lines.last().contains("left unprogrammed"), qPrintable(err));
}

void TstKivtoolLink::portLostMidDownload() {
    Bench b;
    const QString file = b.configuration();
    QVERIFY(!file.isEmpty());
    QString path;
    QProcess& emulator = b.emulate({"--fault", "unplug-block=10"}, path);
    QVERIFY(!path.isEmpty());
    QString out, err;
    QCOMPARE(b.run({"program", file, "--device", path}, &out, &err), 3);
    const QStringList lines = err.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.first(), "kivtool: programming " + file + " on " + path);
    QCOMPARE(lines[1], "kivtool: " + path + ": Port lost: the device went away");
    QCOMPARE(lines.last(),
             "kivtool: " + path +
                 ": the Kiv was left unprogrammed and will not work until it is programmed again");
    QVERIFY2(!err.contains("No reply"), qPrintable(err));
    QVERIFY(out.isEmpty());
    QString log;
    QVERIFY(Bench::stop(emulator, &log));
    // Blocks 0-9 went through, block 10 pulled the line.
    QVERIFY2(log.contains(QRegularExpression("block 9 [^\n]*, answer F0 00\nblock 10 [^\n]*line unplugged")),
             qPrintable(log));
}

void TstKivtoolLink::portErrorNamesTheDeviceOnce() {
    Bench b;
    const QString file = b.configuration();
    QVERIFY(!file.isEmpty());
    // A name that %1 in a message would garble.
    const QString device = b.path("no-such-kiv-%1-%2");
    QString out, err;
    QCOMPARE(b.run({"program", file, "--device", device}, &out, &err), 3);
    const QStringList lines = err.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith("kivtool: Port not open: " + device + " ("), qPrintable(err));
    QCOMPARE(lines.first().count(device), 1);
}

void TstKivtoolLink::searchJsonMatchesTheText() {
    Bench b({"emulator", "/dev/nonexistent-kiv-port", "", "emulator"});
    QString text, json;
    QCOMPARE(b.run({"search"}, &text), 0);
    QCOMPARE(b.run({"search", "--json"}, &json), 0);
    QJsonParseError e;
    const QJsonArray ports = QJsonDocument::fromJson(json.toUtf8(), &e).object()["ports"].toArray();
    QCOMPARE(e.error, QJsonParseError::NoError);
    QString rebuilt;
    for (const QJsonValue& p : ports) {
        const QString answer = !p["available"].toBool() ? p["text"].toString()
                               : p["answer"].isNull()   ? QStringLiteral("--------------")
                                                        : p["answer"].toString();
        QCOMPARE(p["kiv"].toBool(), answer.startsWith("Serial Kiv"));
        const QString device = p["device"].toString();
        rebuilt += QStringLiteral("%1 %2: %3\n")
                       .arg(p["port"].toInt())
                       .arg(device.isEmpty() ? QStringLiteral("(not used)") : device, answer);
    }
    QCOMPARE(rebuilt, text);
    QVERIFY(text.startsWith("1 emulator: Serial Kiv 1.2\n2 /dev/nonexistent-kiv-port: absent\n"));
    QCOMPARE(ports[1]["state"].toString(), QStringLiteral("absent"));
}

namespace {
// The log's lines after checking its header; each split into its fields.
QList<QStringList> logLines(const QString& path) {
    // A file that can't be read and a wrong header both give an empty list, so the check on the
    // number of rows in the caller fails for either.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    // value(0) gives an empty string for a file without lines, where an index would go out of
    // range.
    if (lines.value(0) != "time,port,version,outcome,seconds,image_sha256") return {};
    QList<QStringList> rows;
    for (int i = 1; i < lines.size(); ++i)
        rows << lines[i].split(',');
    return rows;
}
} // namespace

// --count 3 against a bench of three: each programmed, one after another, in the log.
void TstKivtoolLink::countProgramsABench() {
    Bench b;
    QByteArray image;
    const QString file = b.configuration([](ConfigStore& s) { s.OutputPeriod[1] = 7; }, &image);
    QVERIFY(!file.isEmpty());
    QString path;
    QProcess& emulator =
        b.emulate({"--units", "3", "--swap-ms", "500", "--save-image", b.path("image.bin")}, path);
    QVERIFY(!path.isEmpty());
    QString out, err;
    const QString log = b.path("bench.csv");
    QCOMPARE(b.run({"program", file, "--device", path, "--count", "3", "--log", log}, &out, &err), 0);
    QVERIFY(out.isEmpty());
    QCOMPARE(err.count("Waiting for the next Kiv"), 2);
    for (int n = 1; n <= 3; ++n)
        QVERIFY2(err.contains(QStringLiteral("Kiv %1 programmed on %2").arg(n).arg(path)), qPrintable(err));
    QString served;
    QVERIFY(Bench::stop(emulator, &served));
    QCOMPARE(served.count(QRegularExpression("^restart, answer F0 00$", QRegularExpression::MultilineOption)),
             3);
    QVERIFY2(served.contains("unit 3 plugged in") && !served.contains("unit 4"), qPrintable(served));

    const QList<QStringList> rows = logLines(log);
    QCOMPARE(rows.size(), 3);
    const QByteArray sha = QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex();
    QDateTime previous;
    for (const QStringList& r : rows) {
        QCOMPARE(r.size(), 6);
        const QDateTime at = QDateTime::fromString(r[0], Qt::ISODate);
        QVERIFY2(at.isValid() && r[0].contains('T'), qPrintable(r[0]));
        QVERIFY(!previous.isValid() || previous <= at);
        previous = at;
        QCOMPARE(r[1], path);
        QCOMPARE(r[2], QStringLiteral("1.2"));
        QCOMPARE(r[3], QStringLiteral("programmed"));
        bool ok = false;
        QVERIFY(r[4].toDouble(&ok) > 0 && ok);
        QCOMPARE(r[5].toLatin1(), sha);
    }
}

// A stop while waiting for the next Kiv: the log holds every Kiv attempted, and the status is
// the signal's, 130 for Ctrl-C, 143 for SIGTERM.
void TstKivtoolLink::countStopsCleanly_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("Ctrl-C") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
}

void TstKivtoolLink::countStopsCleanly() {
    QFETCH(int, signal);
    Bench b;
    const QString file = b.configuration();
    QVERIFY(!file.isEmpty());
    QString path;
    QProcess& emulator = b.emulate({"--units", "1", "--swap-ms", "100"}, path);
    QVERIFY(!path.isEmpty());
    const QString log = b.path("bench.csv");
    QProcess p;
    b.start(p, {"program", file, "--device", path, "--count", "0", "--log", log});
    QString err;
    QVERIFY2(readStderrUntil(p, err, "Waiting for the next Kiv"), qPrintable(err));
    interruptEnds(p, 10000, "a stop while waiting did not end kivtool", signal);
    if (QTest::currentTestFailed()) return;
    const QList<QStringList> rows = logLines(log);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value(3), QStringLiteral("programmed"));
    QVERIFY(Bench::stop(emulator));
}

// A stop signal that is there before kivtool has done anything (left pending and blocked by
// whoever started it, the way a signal in its first instant is) ends the run as any later one:
// a search stops before its first probe with the signal's status, a command that never waits
// still ends with it, and the emulator's normal end is a clean one.
void TstKivtoolLink::signalBeforeAnything_data() {
    QTest::addColumn<QStringList>("args"); // "@" is a silent pty, "#" a configuration file
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");
    QTest::newRow("search, SIGTERM") << QStringList{"search", "--device", "@"} << int(SIGTERM) << 143 << "";
    QTest::newRow("search, Ctrl-C") << QStringList{"search", "--device", "@"} << int(SIGINT) << 130 << "";
    QTest::newRow("program, SIGTERM") << QStringList{"program", "#", "--device", "@"} << int(SIGTERM) << 143
                                      << "kivtool: programming # on @\n";
    QTest::newRow("show, SIGTERM") << QStringList{"show", "#"} << int(SIGTERM) << 143 << "";
    QTest::newRow("emulate, SIGTERM")
        << QStringList{"emulate", "--pty"} << int(SIGTERM) << 0 << "kivtool: stopped\n";
}

void TstKivtoolLink::signalBeforeAnything() {
    QFETCH(QStringList, args);
    QFETCH(int, signal);
    QFETCH(QString, err);
    Pty silent;
    QVERIFY(silent.ok());
    Bench b;
    const QString file = b.configuration();
    QVERIFY(!file.isEmpty());
    args.replaceInStrings("@", silent.slave);
    args.replaceInStrings("#", file);
    err.replace("@", silent.slave).replace("#", file);
    QProcess p;
    p.setChildProcessModifier([signal] {
        sigset_t s;
        sigemptyset(&s);
        sigaddset(&s, signal);
        ::sigprocmask(SIG_BLOCK, &s, nullptr);
        ::raise(signal); // pending across exec
    });
    b.start(p, args);
    const bool finished = p.waitForFinished(60000);
    if (!finished) p.kill();
    QVERIFY2(finished, "a stop signal that came first did not end kivtool");
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QTEST(p.exitCode(), "status");
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), err);
}

// A device this user may not open: no Kiv can be told there, so search ends as for a busy
// one, with 3, and says why.
void TstKivtoolLink::searchWithoutAccess() {
    Pty locked;
    QVERIFY(locked.ok());
    const bool root = ::geteuid() == 0;
    // Root may open anything: the search then runs as nobody, who may not open root's pty.
    if (!root) QCOMPARE(::chmod(locked.slave.toLocal8Bit().constData(), 0), 0);
    // Nobody must reach kivtool to run it: a build under a folder only root may enter
    // (a checkout in a private temporary folder) cannot run this case.
    if (root)
        for (QFileInfo at(QStringLiteral(KIVTOOL_PATH)); !at.isRoot(); at = QFileInfo(at.absolutePath()))
            if (!(at.permissions() & QFileDevice::ExeOther))
                QSKIP(qPrintable(at.absoluteFilePath() + QStringLiteral(" is closed to other users")));
    QTemporaryDir home;
    QCOMPARE(::chmod(home.path().toLocal8Bit().constData(), 0777), 0);
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("XDG_CONFIG_HOME", home.path());
    e.insert("XDG_CONFIG_DIRS", home.path());
    e.insert("HOME", home.path());
    p.setProcessEnvironment(e);
    if (root)
        p.setChildProcessModifier([] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
        });
    for (const bool json : {false, true}) {
        p.start(KIVTOOL_PATH, json ? QStringList{"search", "--json", "--device", locked.slave}
                                   : QStringList{"search", "--device", locked.slave});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 3);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        if (json) {
            const QJsonObject row =
                QJsonDocument::fromJson(out.toUtf8()).object()["ports"].toArray()[0].toObject();
            QCOMPARE(row["state"].toString(), QStringLiteral("no-access"));
        } else {
            QVERIFY2(out.startsWith(locked.slave + ": no access: Permission denied"), qPrintable(out));
        }
        QVERIFY(!out.contains("not responding"));
    }
}

namespace {
// Between kivtool and an emulated Kiv: a pty that kivtool opens, whose bytes go on to the
// emulator's pty as they are, and the emulator's answers back, except the answers to the
// blocks chosen: each is held back delayMs, and sent after the noise in one write.
class KivRelay {
public:
    // Sets up both ends and starts the thread as the last step. Any failure before that returns
    // early without a thread, and path() then gives an empty string, which is how a caller learns
    // of it.
    KivRelay(const QString& kivPath, std::set<int> blocks, int delayMs, QByteArray noise)
        : m_blocks(std::move(blocks)), m_delayMs(delayMs), m_noise(std::move(noise)) {
        m_host = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_host < 0 || ::grantpt(m_host) != 0 || ::unlockpt(m_host) != 0) return;
        m_path = QString::fromLocal8Bit(::ptsname(m_host));
        m_kiv = ::open(kivPath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_kiv < 0) return;
        termios t{};
        ::tcgetattr(m_kiv, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(m_kiv, TCSANOW, &t);
        // From here on the thread owns the traffic on both descriptors; the object's other methods
        // leave the bytes alone.
        m_thread = std::thread([this] { run(); });
    }
    // The thread is joined before the descriptors are closed, since it would otherwise go on
    // polling numbers that are closed or already in use for something else. Answers still held
    // back are dropped.
    ~KivRelay() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_kiv >= 0) ::close(m_kiv);
        if (m_host >= 0) ::close(m_host);
    }
    QString path() const { return m_thread.joinable() ? m_path : QString(); }

private:
    // The loop has three parts: bytes from kivtool go on at once and are watched for chosen
    // blocks, bytes from the Kiv are passed on or put in the queue, and queued answers leave when
    // their time has come.
    void run() {
        QElapsedTimer clock;
        clock.start();
        // The delay is the same for each entry, so the times only rise and the front is the next
        // one due.
        std::vector<std::pair<qint64, QByteArray>> due; // answers held back, in order
        QByteArray block, held;
        bool inBlock = false;
        int chosen = 0; // answers owed to sends of the chosen blocks
        auto put = [](int fd, const QByteArray& b) {
            if (!b.isEmpty()) [[maybe_unused]]
                const ssize_t n = ::write(fd, b.constData(), size_t(b.size()));
        };
        while (!m_stop) {
            // The 5 ms bound how late a held answer can leave and how long the destructor waits
            // for m_stop to be seen.
            pollfd fds[2] = {{m_host, POLLIN, 0}, {m_kiv, POLLIN, 0}};
            ::poll(fds, 2, 5);
            char buf[512];
            if (fds[0].revents & POLLIN) {
                const ssize_t n = ::read(m_host, buf, sizeof buf);
                if (n > 0) {
                    const QByteArray got(buf, int(n));
                    put(m_kiv, got);
                    // The commands on the line: 0x11 and 11 block bytes, whose first two
                    // carry the block's number.
                    for (char c : got) {
                        // The state lasts from one read to the next, so a block split over two
                        // reads is still put together. Within a block a 0x11 is data and starts
                        // nothing.
                        if (inBlock) {
                            block += c;
                            if (block.size() == 11) {
                                inBlock = false;
                                // 00 09 gives 9. The casts keep a byte of 0x80 or more from
                                // turning negative and spoiling the number. A block sent again is
                                // counted again, because the Kiv will answer it again.
                                if (m_blocks.count((uint8_t(block[0]) << 8) | uint8_t(block[1]))) ++chosen;
                            }
                        } else if (c == 0x11) {
                            inBlock = true;
                            block.clear();
                        }
                    }
                }
            } else if (fds[0].revents & (POLLHUP | POLLERR)) {
                ::usleep(5000); // kivtool has not opened its end yet, or has closed it
            }
            if (fds[1].revents & POLLIN) {
                const ssize_t n = ::read(m_kiv, buf, sizeof buf);
                if (n > 0) {
                    // chosen was raised above before this read, so the answer to a block just
                    // forwarded is already known to be one to hold back.
                    if (chosen == 0) {
                        put(m_host, QByteArray(buf, int(n)));
                    } else {
                        held += QByteArray(buf, int(n));
                        // An answer to a block is 2 bytes. Fewer than that wait in held for the
                        // rest, and each pair settles one chosen block.
                        while (chosen > 0 && held.size() >= 2) {
                            // With the noise F0 00 F0 F0 F0 and a refusal, kivtool receives F0 00
                            // F0 F0 F0 00 00 in one go.
                            due.push_back({clock.elapsed() + m_delayMs, m_noise + held.left(2)});
                            held.remove(0, 2);
                            --chosen;
                        }
                    }
                }
            }
            while (!due.empty() && due.front().first <= clock.elapsed()) {
                put(m_host, due.front().second);
                due.erase(due.begin());
            }
        }
    }

    // The blocks, the delay, the noise and the descriptors are set before the thread starts and
    // stay unchanged while it runs, so it reads them without a lock.
    std::set<int> m_blocks;
    int m_delayMs;
    QByteArray m_noise;
    int m_host = -1;
    int m_kiv = -1;
    QString m_path;
    // The one value written by the test's thread while the relay's thread reads it.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// A configuration whose image sets the Kiv to baud.
std::function<void(ConfigStore&)> atBaud(int baud) {
    return [baud](ConfigStore& s) { s.BaudIndex = int16_t(BaudRowOfRate(baud)->index); };
}
} // namespace

// A swap quicker than one round of unplug probes looks like a Kiv that stays plugged in:
// kivtool says so once, and every probe that found a Kiv restarted it, so the Kiv on the
// jig answers its codes when kivtool is stopped.
void TstKivtoolLink::countSaysWhenASwapIsTooQuick() {
    Bench b;
    // The note comes after 0.3 s instead of 3 s.
    b.quickNotes();
    // A Kiv programmed to 19200 is probed at 19200, then at 9600, where the next one answers.
    const QString file = b.configuration(atBaud(19200));
    QVERIFY(!file.isEmpty());
    QString path;
    QProcess& emulator = b.emulate({"--units", "2", "--swap-ms", "100"}, path);
    QVERIFY(!path.isEmpty());
    QProcess p;
    b.start(p, {"program", file, "--device", path, "--count", "2"});
    QString err;
    const QString waiting = "kivtool: " + path + ": waiting for the Kiv to be unplugged\n";
    QVERIFY2(readStderrUntil(p, err, waiting), qPrintable(err));
    // Once: still waiting a while later (three times the wait before the note), with
    // nothing more said.
    QTest::qWait(900);
    err += QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(err.count("waiting for the Kiv"), 1);
    QVERIFY2(err.contains("Kiv 1 programmed") && !err.contains("Kiv 2 programmed"), qPrintable(err));
    interruptEnds(p, 5000, "Ctrl-C while waiting for the unplug did not end kivtool");
    QString served;
    QVERIFY(Bench::stop(emulator, &served));
    const QString second = served.mid(served.indexOf("unit 2 plugged in"));
    QVERIFY2(served.contains("unit 2 plugged in"), qPrintable(served));
    // Every identification of the second Kiv was followed by its restart.
    const int identified =
        second.count(QRegularExpression("^identify request", QRegularExpression::MultilineOption));
    QVERIFY2(identified >= 2, qPrintable(second));
    QCOMPARE(second.count(QRegularExpression("^restart, answer F0 00$", QRegularExpression::MultilineOption)),
             identified);
}

// Each Kiv of a bench is identified once, then programmed; between Kivs the probes go at
// the image's rate and at 9600 alone, with no break.
void TstKivtoolLink::countIdentifiesEachKivOnce() {
    Bench b;
    const QString file = b.configuration(atBaud(19200));
    QVERIFY(!file.isEmpty());
    QString path;
    // Long enough for a whole round of unplug probes at both rates, at any moment.
    QProcess& emulator = b.emulate({"--units", "3", "--swap-ms", "1000"}, path);
    QVERIFY(!path.isEmpty());
    QString out, err;
    QCOMPARE(b.run({"program", file, "--device", path, "--count", "3", "-v"}, &out, &err), 0);
    QString served;
    QVERIFY(Bench::stop(emulator, &served));
    // Each unit's frames, from its plugging in (the first unit's from the start).
    const QStringList units =
        served.split(QRegularExpression("^unit \\d+ plugged in$", QRegularExpression::MultilineOption));
    QCOMPARE(units.size(), 3);
    const QRegularExpression identify("^identify request", QRegularExpression::MultilineOption);
    const QRegularExpression block("^block ", QRegularExpression::MultilineOption);
    for (const QString& unit : units) {
        const int firstBlock = unit.indexOf(block);
        QVERIFY2(firstBlock > 0, qPrintable(unit));
        QCOMPARE(unit.left(firstBlock).count(identify), 1);
        // Found again by the unplug probes before it went: restarted each time.
        QCOMPARE(unit.mid(firstBlock).count(identify),
                 unit.mid(firstBlock)
                         .count(QRegularExpression("^restart, answer F0 00$",
                                                   QRegularExpression::MultilineOption)) -
                     1);
    }
    // What kivtool sent at identification settings after the first Kiv.
    const QString after = err.mid(err.indexOf("Kiv 1 programmed"));
    QSet<QString> rates;
    const QRegularExpression sent("  sent (\\d+),n,8,2  ");
    for (auto m = sent.globalMatch(after); m.hasNext();)
        rates << m.next().captured(1);
    QCOMPARE(rates, (QSet<QString>{"19200", "9600"}));
}

// A bench on a faulty line: every unit refuses block 3, and the answer to the first probe
// after the first unit's failure is lost. That lost answer is no swap: the unit that failed
// is not programmed a second time, and each unit has one line in the log.
void TstKivtoolLink::countLogsEachKivOnce() {
    Bench b;
    const QString file = b.configuration();
    QVERIFY(!file.isEmpty());
    QString path;
    // Identification 1 finds the first unit, 2 is the first probe after its download.
    QProcess& emulator = b.emulate(
        {"--units", "2", "--swap-ms", "600", "--fault", "nak-block=3", "--fault", "lost-identify=2"}, path);
    QVERIFY(!path.isEmpty());
    QString out, err;
    const QString log = b.path("bench.csv");
    QCOMPARE(b.run({"program", file, "--device", path, "--count", "2", "--log", log}, &out, &err), 5);
    QString served;
    QVERIFY(Bench::stop(emulator, &served));
    QVERIFY2(served.contains("identify request, answer lost"), qPrintable(served));
    QVERIFY2(served.contains("unit 2 plugged in"), qPrintable(served));
    // One download for each unit.
    const QStringList units = served.split("unit 2 plugged in");
    for (const QString& unit : units)
        QCOMPARE(unit.count(QRegularExpression("^block 0 ", QRegularExpression::MultilineOption)), 1);
    const QList<QStringList> rows = logLines(log);
    QCOMPARE(rows.size(), 2);
    for (const QStringList& r : rows)
        QCOMPARE(r.value(3), QStringLiteral("download-failed"));
    QCOMPARE(err.count("Reply to download failed (block 3)"), 2);
    QCOMPARE(err.count("the Kiv was left unprogrammed and will not work until it is programmed again"), 2);
}

// An identify answer that comes after its wait, in the request at the next rate, is dropped
// as stale; the Kiv heard the request all the same and is restarted, so it is running, not
// left in programming mode, and kivtool says once that it answers late.
void TstKivtoolLink::lateIdentifyAnswerLeavesTheKivRunning_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("search") << "search";
    QTest::newRow("program") << "program";
}

void TstKivtoolLink::lateIdentifyAnswerLeavesTheKivRunning() {
    QFETCH(QString, command);
    Bench b;
    const QString file = b.configuration();
    QVERIFY(!file.isEmpty());
    QString path;
    // 140 ms after the request at 9600: in the middle of the request at 38400.
    QProcess& emulator = b.emulate({"--fault", "slow=140"}, path);
    QVERIFY(!path.isEmpty());
    QString out, err;
    const QStringList args = command == "search" ? QStringList{"search", "--device", path}
                                                 : QStringList{"program", file, "--device", path};
    // No Kiv identified.
    QCOMPARE(b.run(args, &out, &err), 4);
    QCOMPARE(err.count("answers late"), 1);
    QVERIFY2(err.contains(QRegularExpression("^kivtool: " + QRegularExpression::escape(path) +
                                                 R"(: the Kiv answers late \(identification, 1\d\d ms\)$)",
                                             QRegularExpression::MultilineOption)),
             qPrintable(err));
    QString served;
    QVERIFY(Bench::stop(emulator, &served));
    served = served.trimmed();
    // Its last frame (before the emulator's own "stopped"): the restart, which puts it back to work.
    QVERIFY2(served.endsWith("restart, answer F0 00\nkivtool: stopped"), qPrintable(served));
}

// Noise that starts like an acknowledgement, ahead of each refusal of block 9: the block is
// refused four times, on every run.
void TstKivtoolLink::noiseAheadOfARefusalIsNoAcknowledgement() {
    Bench b;
    const QString file = b.configuration();
    QVERIFY(!file.isEmpty());
    for (int run = 0; run < 3; ++run) {
        QString kiv;
        QProcess& emulator = b.emulate({"--fault", "nak-block=9"}, kiv);
        QVERIFY(!kiv.isEmpty());
        QString out, err, relayPath;
        {
            KivRelay relay(kiv, {9}, 0, QByteArray::fromHex("F000F0F0F0"));
            QVERIFY(!relay.path().isEmpty());
            relayPath = relay.path();
            QCOMPARE(b.run({"program", file, "--device", relay.path()}, &out, &err), 5);
        }
        QVERIFY2(err.endsWith(
                     "kivtool: " + relayPath + ": Reply to download failed (block 9)\nkivtool: " + relayPath +
                     ": the Kiv was left unprogrammed and will not work until it is programmed again\n"),
                 qPrintable(err));
        QVERIFY2(!err.contains("Kiv 1 programmed"), qPrintable(err));
        QString served;
        QVERIFY(Bench::stop(emulator, &served));
        QCOMPARE(served.count(QRegularExpression("^block 9 ", QRegularExpression::MultilineOption)), 4);
        QVERIFY2(!served.contains("block 10 "), qPrintable(served));
    }
}

// Answers to block 5 come 620 ms late, so the download takes some 4 s (the line is drained
// for a late answer's whole time after it): off a terminal kivtool says once that the Kiv
// answers late, and shows where it is every 5 s, here every 0.5 s.
void TstKivtoolLink::lateAnswersAndProgressOffATerminal() {
    Bench b;
    b.quickNotes();
    const QString file = b.configuration();
    QVERIFY(!file.isEmpty());
    QString kiv;
    QProcess& emulator = b.emulate({}, kiv);
    QVERIFY(!kiv.isEmpty());
    KivRelay relay(kiv, {5}, 620, QByteArray());
    QVERIFY(!relay.path().isEmpty());
    QString out, err;
    QCOMPARE(b.run({"program", file, "--device", relay.path()}, &out, &err), 0);
    const QString where = QRegularExpression::escape("kivtool: " + relay.path() + ": ");
    QCOMPARE(err.count("answers late"), 1);
    QVERIFY2(err.contains(QRegularExpression(where + R"(the Kiv answers late \(block 5, \d+ ms\)\n)")),
             qPrintable(err));
    QVERIFY2(
        err.contains(QRegularExpression("^" + where + R"(\d+\.\d%$)", QRegularExpression::MultilineOption)),
        qPrintable(err));
    QVERIFY2(err.endsWith("kivtool: Kiv 1 programmed on " + relay.path() + "\n"), qPrintable(err));
    QVERIFY(Bench::stop(emulator));
}

// kivtool ports: the map of ports 1 to 4, each with its state.
void TstKivtoolLink::portsListsTheMap() {
    Bench b({"emulator", "/dev/nonexistent-kiv-port", ""});
    QString out;
    QCOMPARE(b.run({"ports"}, &out), 0);
    const QString map = out.section("ports:\n", 1);
    QVERIFY2(
        map.startsWith("  1 emulator: the emulated Kiv\n"
                       "  2 /dev/nonexistent-kiv-port: absent: /dev/nonexistent-kiv-port is not connected\n"
                       "  3 (not used): not used\n"),
        qPrintable(out));
    QVERIFY2(out.startsWith("devices:"), qPrintable(out));
    QString json;
    QCOMPARE(b.run({"ports", "--json"}, &json), 0);
    const QJsonArray ports = QJsonDocument::fromJson(json.toUtf8()).object()["ports"].toArray();
    QCOMPARE(ports.size(), 4);
    QCOMPARE(ports[1]["state"].toString(), QStringLiteral("absent"));
    QCOMPARE(ports[2]["value"].toString(), QString());
}

// The rows with status 2 must leave port 2 as it was before, so they expect the device that the
// test starts with.
void TstKivtoolLink::portsSet_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("port2"); // the map's line of port 2 afterwards
    QTest::newRow("emulator") << QStringList{"2", "emulator"} << 0 << "2 emulator: the emulated Kiv";
    QTest::newRow("none") << QStringList{"2", "none"} << 0 << "2 (not used): not used";
    QTest::newRow("a path") << QStringList{"2", "/dev/other-kiv"} << 0
                            << "2 /dev/other-kiv: absent: /dev/other-kiv is not connected";
    QTest::newRow("port 0") << QStringList{"0", "emulator"} << 2 << "2 /dev/nonexistent-kiv-port: absent";
    QTest::newRow("port 5") << QStringList{"5", "emulator"} << 2 << "2 /dev/nonexistent-kiv-port: absent";
    QTest::newRow("no device") << QStringList{"2"} << 2 << "2 /dev/nonexistent-kiv-port: absent";
}

void TstKivtoolLink::portsSet() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, port2);
    Bench b({"emulator", "/dev/nonexistent-kiv-port"});
    QString out, err;
    QCOMPARE(b.run(QStringList{"ports", "set"} + args, &out, &err), status);
    if (status == 2) QCOMPARE(err.count('\n'), 1);
    QCOMPARE(b.run({"ports"}, &out), 0);
    QVERIFY2(out.contains("  " + port2), qPrintable(out));
    QVERIFY2(out.contains("  1 emulator: the emulated Kiv\n"), qPrintable(out));
}

// search --device and KIVTOOL_DEVICE probe one device; a search without a Kiv exits 4.
void TstKivtoolLink::searchOneDevice() {
    Bench b({"", "", "", ""});
    QString path;
    QProcess& emulator = b.emulate({"-q"}, path);
    QVERIFY(!path.isEmpty());
    QString out;
    QCOMPARE(b.run({"search", "--device", path}, &out), 0);
    QCOMPARE(out, path + ": Serial Kiv 1.2\n");
    QCOMPARE(b.run({"search", "--json", "--device", path}, &out), 0);
    const QJsonObject row = QJsonDocument::fromJson(out.toUtf8()).object()["ports"].toArray()[0].toObject();
    QCOMPARE(row["device"].toString(), path);
    QVERIFY(row["kiv"].toBool());

    // KIVTOOL_DEVICE stands in for --device, for search and program alike.
    QProcess p;
    QProcessEnvironment e = b.env();
    e.insert("KIVTOOL_DEVICE", path);
    p.setProcessEnvironment(e);
    p.start(KIVTOOL_PATH, {"search"});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), path + ": Serial Kiv 1.2\n");
    const QString file = b.configuration();
    QVERIFY(!file.isEmpty());
    p.start(KIVTOOL_PATH, {"program", file});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QVERIFY2(p.readAllStandardError().contains("programmed on " + path.toUtf8()), "program did not use it");
    QVERIFY(Bench::stop(emulator));

    // Nothing there: no Kiv, status 4, the same with every port unused.
    QCOMPARE(b.run({"search", "--device", "/dev/nonexistent-kiv-port"}, &out), 4);
    QCOMPARE(out, QStringLiteral("/dev/nonexistent-kiv-port: absent\n"));
    QCOMPARE(b.run({"search"}, &out), 4);
}

void TstKivtoolLink::programSideBySide_data() {
    QTest::addColumn<QString>("secondFault");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("secondSummary");
    QTest::newRow("two good Kivs") << QString() << 0 << QStringLiteral("programmed");
    QTest::newRow("the second refuses block 5")
        << QStringLiteral("nak-block=5") << 5
        << QStringLiteral(
               "Reply to download failed; the Kiv was left unprogrammed and will not work until it is "
               "programmed again (download-failed)");
    // No emulator on the second place: a device that is not there, named once.
    QTest::newRow("the second does not open")
        << QStringLiteral("absent") << 3 << QStringLiteral("No such file or directory (port-not-open)");
}

void TstKivtoolLink::programSideBySide() {
    QFETCH(QString, secondFault);
    QFETCH(int, status);
    QFETCH(QString, secondSummary);
    Bench b;
    QByteArray image;
    const QString file = b.configuration([](ConfigStore& s) { s.OutputPeriod[4] = 9; }, &image);
    QVERIFY(!file.isEmpty());
    QString goodPath, secondPath;
    QProcess& good = b.emulate({"-q", "--save-image", b.path("good.bin")}, goodPath);
    const bool absent = secondFault == QLatin1String("absent");
    QProcess* second = nullptr;
    if (absent)
        secondPath = b.path("no-such-kiv");
    else
        second =
            &b.emulate(secondFault.isEmpty() ? QStringList{"-q"} : QStringList{"-q", "--fault", secondFault},
                       secondPath);
    QVERIFY(goodPath.startsWith("/dev/") && (absent || secondPath.startsWith("/dev/")));
    QString out, err;
    QCOMPARE(b.run({"program", file, "--device", goodPath, "--device", secondPath}, &out, &err), status);
    QVERIFY(out.isEmpty());
    const QStringList lines = err.split('\n', Qt::SkipEmptyParts);
    // Progress a line per port, never a bar; then one summary line per port, in order.
    QVERIFY2(!err.contains('\r'), qPrintable(err));
    QVERIFY2(lines.contains(goodPath + ": 100%"), qPrintable(err));
    // A place that did not open shows no progress.
    QCOMPARE(lines.contains(secondPath + ": 0%"), !absent);
    QVERIFY(lines.size() >= 2);
    QCOMPARE(lines[lines.size() - 2], goodPath + ": programmed");
    QCOMPARE(lines.last(), secondPath + ": " + secondSummary);
    QCOMPARE(err.count(": programmed"), status == 0 ? 2 : 1);
    QVERIFY(Bench::stop(good));
    if (second) QVERIFY(Bench::stop(*second));
    QFile saved(b.path("good.bin"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), image);
}

// program --json: one member per Kiv tried, in order, on stdout alone; the messages stay on
// stderr. "@1" and "@2" are the emulators' ptys, "#" the configuration.
void TstKivtoolLink::programJsonReportsEachKiv_data() {
    QTest::addColumn<QList<QStringList>>("emulators"); // the options of each
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("outcomes"); // "WORD BLOCK DEVICE" a Kiv, BLOCK - for none
    QTest::newRow("side by side, the second refuses block 5")
        << QList<QStringList>{{"-q"}, {"-q", "--fault", "nak-block=5"}}
        << QStringList{"program", "#", "--device", "@1", "--device", "@2", "--json"} << 5
        << QStringList{"programmed - @1", "download-failed 5 @2"};
    QTest::newRow("--count 2 on a bench that refuses block 3")
        << QList<QStringList>{{"-q", "--units", "2", "--swap-ms", "300", "--fault", "nak-block=3"}}
        << QStringList{"program", "#", "--device", "@1", "--count", "2", "--json"} << 5
        << QStringList{"download-failed 3 @1", "download-failed 3 @1"};
}

void TstKivtoolLink::programJsonReportsEachKiv() {
    QFETCH(QList<QStringList>, emulators);
    QFETCH(QStringList, args);
    QFETCH(QStringList, outcomes);
    Bench b;
    const QString file = b.configuration();
    QVERIFY(!file.isEmpty());
    args.replaceInStrings("#", file);
    for (int i = 0; i < emulators.size(); ++i) {
        QString path;
        b.emulate(emulators[i], path);
        QVERIFY(path.startsWith("/dev/"));
        const QString mark = QStringLiteral("@%1").arg(i + 1);
        args.replaceInStrings(mark, path);
        outcomes.replaceInStrings(mark, path);
    }
    QString out, err;
    QTEST(b.run(args, &out, &err), "status");
    QJsonParseError e;
    const QJsonObject doc = QJsonDocument::fromJson(out.toUtf8(), &e).object();
    QCOMPARE(e.error, QJsonParseError::NoError);
    QCOMPARE(doc["format"].toInt(), 1);
    QCOMPARE(doc["file"].toString(), file);
    const QJsonArray units = doc["units"].toArray();
    QStringList got;
    for (const QJsonValue u : units) {
        got << QStringLiteral("%1 %2 %3")
                   .arg(u["outcome"].toString(),
                        u["block"].isNull() ? QStringLiteral("-") : QString::number(u["block"].toInt()),
                        u["device"].toString());
        // A device given by its path has no port number.
        QVERIFY(!u.toObject().contains("port"));
        QCOMPARE(u["version"].toString(), QStringLiteral("1.2"));
        QCOMPARE(u["found"].toString(), QStringLiteral("Serial Kiv 1.2"));
        QVERIFY2(QDateTime::fromString(u["started"].toString(), Qt::ISODate).isValid(),
                 qPrintable(u["started"].toString()));
        QVERIFY(u["seconds"].toDouble() > 0);
    }
    QCOMPARE(got, outcomes);
    // The words for people, as without --json.
    QVERIFY2(err.contains("Reply to download failed"), qPrintable(err));
}

// A port that does not open is a Kiv tried too, with its port number and the map's device.
void TstKivtoolLink::programJsonNamesThePort() {
    Bench b({"emulator", "/dev/nonexistent-kiv-port"});
    const QString file = b.configuration();
    QVERIFY(!file.isEmpty());
    QString out, err;
    QCOMPARE(b.run({"program", file, "--port", "2", "--json"}, &out, &err), 3);
    const QJsonArray units = QJsonDocument::fromJson(out.toUtf8()).object()["units"].toArray();
    QCOMPARE(units.size(), 1);
    const QJsonObject u = units[0].toObject();
    QCOMPARE(u["port"].toInt(), 2);
    QCOMPARE(u["device"].toString(), QStringLiteral("/dev/nonexistent-kiv-port"));
    QCOMPARE(u["outcome"].toString(), QStringLiteral("port-not-open"));
    QVERIFY(u["version"].isNull() && u["found"].isNull() && u["block"].isNull());
    QVERIFY2(err.startsWith("kivtool: Port not open: port 2"), qPrintable(err));
}

void TstKivtoolLink::emulateShowsOutputs() {
    Bench b;
    // Output 1 On/Off, switched on by "AB"; output 2 a Pulse of 0.1 s on "CD".
    const QString file = b.configuration([](ConfigStore& store) {
        auto setCode = [](SerialEditorData& code, const QByteArray& bytes) {
            code.setNumberOfBytesInMessage(int16_t(bytes.size()));
            for (int i = 0; i < bytes.size(); ++i)
                code.setByteValue(i, int16_t(uint8_t(bytes[i])));
        };
        setCode(store.OnMessage[0], "AB");
        setCode(store.OffMessage[0], "XY");
        store.PulseMode[0] = false;
        setCode(store.OnMessage[1], "CD");
        store.PulseMode[1] = true;
        store.OutputPeriod[1] = 0;
    });
    QVERIFY(!file.isEmpty());
    QString path;
    QProcess& emulator = b.emulate({"-q", "--show-outputs"}, path);
    QVERIFY(path.startsWith("/dev/"));
    QCOMPARE(b.run({"program", "-q", file, "--device", path}), 0);

    // The test messages as the console sends them; the pty carries bytes at any rate.
    const int fd = openRaw(path);
    QVERIFY(fd >= 0);
    // What the emulator prints once the bytes are sent: until the lines expected are in (600 ms
    // at the most), and within 200 ms after.
    auto sendAndRead = [&](const QByteArray& bytes, const QString& expected) {
        [[maybe_unused]] const ssize_t n = ::write(fd, bytes.constData(), size_t(bytes.size()));
        QByteArray got;
        QElapsedTimer waited;
        waited.start();
        while (got.size() < expected.toUtf8().size() && waited.elapsed() < 600) {
            emulator.waitForReadyRead(50);
            got += emulator.readAllStandardOutput();
        }
        for (waited.start(); waited.elapsed() < 200;) {
            emulator.waitForReadyRead(50);
            got += emulator.readAllStandardOutput();
        }
        return QString::fromUtf8(got);
    };
    QCOMPARE(sendAndRead("AB", "output 1 on\n"), QStringLiteral("output 1 on\n"));
    // A Pulse ends without a byte: its off line comes all the same.
    const QString pulse = "output 2 on (pulse 0.1 s)\noutput 2 off\n";
    QCOMPARE(sendAndRead("CD", pulse), pulse);
    QCOMPARE(sendAndRead("XY", "output 1 off\n"), QStringLiteral("output 1 off\n"));
    ::close(fd);
    QVERIFY(Bench::stop(emulator));
    QCOMPARE(emulator.exitCode(), 0);
}

// Runs with a QCoreApplication and so needs no display. The moc include after it is required
// because a class with Q_OBJECT is defined in this source file itself.
QTEST_GUILESS_MAIN(TstKivtoolLink)
#include "tst_kivtool_link.moc"

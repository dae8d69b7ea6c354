#include "support/linkrig.h"

#include "config/linesettings.h"
#include "link/protocol/portsearch.h"
#include "link/protocol/productionlog.h"
#include "link/protocol/programmingsession.h"

#include <QtTest>

namespace {
QByteArray rampImage() {
    QByteArray image(256, '\0');
    for (int i = 0; i < 256; ++i)
        image[i] = char(i * 7 + 3);
    return image;
}
} // namespace

class TstProgrammingSession : public QObject {
    Q_OBJECT
private slots:
    void programmingLoop_data();
    void programmingLoop();
    void programmingLoopLogsEachAttempt_data();
    void programmingLoopLogsEachAttempt();
    void hookBetweenAttempts_data();
    void hookBetweenAttempts();
};
void TstProgrammingSession::programmingLoop_data() {
    QTest::addColumn<int>("port"); // the checked row's port; the Kiv is on port 2
    QTest::addColumn<QList<PromptAnswer>>("answers");
    QTest::addColumn<QString>("attempts"); // "o" an attempt on an open port, "-" on a closed one
    QTest::addColumn<int>("programmed");
    QTest::addColumn<int>("outcome");
    const int programmed = int(TamProtocol::Outcome::Programmed);
    QTest::newRow("one, then no other")
        << 2 << QList<PromptAnswer>{PromptAnswer::No} << "o" << 1 << programmed;
    QTest::newRow("yes twice, then no")
        << 2 << QList<PromptAnswer>{PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::No} << "ooo" << 3
        << programmed;
    QTest::newRow("port will not open")
        << 3 << QList<PromptAnswer>{PromptAnswer::Yes} << "-" << 0 << int(TamProtocol::Outcome::PortNotOpen);
}

void TstProgrammingSession::programmingLoop() {
    QFETCH(int, port);
    QFETCH(QList<PromptAnswer>, answers);
    QFETCH(QString, attempts);
    QFETCH(int, programmed);
    QFETCH(int, outcome);
    VirtualClock clock;
    VirtualWaits waits(clock);
    const auto types = TestTamTypes();
    ScriptedPrompts prompts;
    prompts.answers.assign(answers.begin(), answers.end());
    auto kiv = std::make_shared<KivEmulator>();
    RoutedCommPort line([&](int n) -> std::unique_ptr<CommPort> {
        return n == 2 ? std::make_unique<EmulatedCommPort>(clock, kiv) : nullptr;
    });
    // Notes, at the start of each attempt, whether the chosen port is open.
    struct AttemptView : RecordingView {
        CommPort* port = nullptr;
        QString attempts;
        void attemptStarting() override { attempts += port->portOpen() ? 'o' : '-'; }
    } view;
    view.port = &line;
    TamLink link(line, waits, types, prompts, &view);
    link.protocol().setImage(rampImage());
    link.search().choosePort(port - 1);
    QCOMPARE(link.session().ProgramKivs(), programmed);
    QCOMPARE(view.attempts, attempts);
    QCOMPARE(int(link.protocol().lastOutcome()), outcome);
    QCOMPARE(kiv->restarts(), programmed);
    QVERIFY(!line.portOpen());
}

// With a log, ProgramKivs writes one line per attempt: the port, the Kiv's version, the
// outcome and the time until the outcome was known on the link's clock.
void TstProgrammingSession::programmingLoopLogsEachAttempt_data() {
    QTest::addColumn<QString>("where"); // what the caller names the port; empty: "port N"
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("refused");       // the block the Kiv refuses, -1 none
    QTest::addColumn<QStringList>("lines"); // port,version,outcome of each line
    QTest::newRow("two programmed") << "" << false << -1
                                    << QStringList{"port 2,1.2,programmed", "port 2,1.2,programmed"};
    QTest::newRow("a device path") << "/dev/ttyUSB0" << false << -1
                                   << QStringList{"/dev/ttyUSB0,1.2,programmed",
                                                  "/dev/ttyUSB0,1.2,programmed"};
    QTest::newRow("nothing answers") << "" << true << -1 << QStringList{"port 2,,not-responding"};
    QTest::newRow("block 30 refused") << "" << false << 30 << QStringList{"port 2,1.2,download-failed"};
}

void TstProgrammingSession::programmingLoopLogsEachAttempt() {
    QFETCH(QString, where);
    QFETCH(bool, silent);
    QFETCH(int, refused);
    QFETCH(QStringList, lines);
    VirtualClock clock;
    VirtualWaits waits(clock);
    const auto types = TestTamTypes();
    ScriptedPrompts prompts;
    prompts.answers = {PromptAnswer::Yes, PromptAnswer::No};
    KivOptions o;
    o.faults.silent = silent;
    if (refused >= 0) o.faults.blocks[refused] = KivBlockFault{KivAckFault::Nak};
    auto kiv = std::make_shared<KivEmulator>(o);
    RoutedCommPort line([&](int n) -> std::unique_ptr<CommPort> {
        return n == 2 ? std::make_unique<EmulatedCommPort>(clock, kiv) : nullptr;
    });
    TamLink link(line, waits, types, prompts);
    link.protocol().setImage(rampImage());
    link.search().choosePort(1);
    QTemporaryDir dir;
    ProductionLog log(dir.filePath("run.csv"));
    QVERIFY(log.open());
    link.session().setLog(&log, where);
    // The hook after each attempt gets the line the log gets, and the protocol says where a
    // download stopped.
    QStringList ended;
    QList<int> failedBlocks;
    link.session().setAttemptEnded([&](const ProductionLog::Entry& attempt) {
        ended << QString::fromUtf8(ProductionLog::Line(attempt));
        failedBlocks << link.protocol().failedBlock();
    });
    link.session().ProgramKivs();
    QVERIFY(!link.session().logFailed());

    QFile f(log.path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList got = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(got.value(0), QString::fromLatin1(ProductionLog::Header));
    QCOMPARE(got.size(), lines.size() + 1);
    const QString sha =
        QString::fromLatin1(QCryptographicHash::hash(rampImage(), QCryptographicHash::Sha256).toHex());
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList fields = got[i + 1].split(',');
        QCOMPARE(fields.size(), 6);
        QVERIFY2(QDateTime::fromString(fields[0], Qt::ISODate).isValid(), qPrintable(fields[0]));
        QCOMPARE(fields.mid(1, 3).join(','), lines[i]);
        // The link's own time: a download, or one pass of probes at every rate, takes over
        // a second on the virtual clock and the real one hardly moves.
        const double seconds = fields[4].toDouble();
        QVERIFY2(seconds > 1 && seconds < 30, qPrintable(fields[4]));
        QCOMPARE(fields[5], sha);
        QCOMPARE(ended.value(i), got[i + 1]);
        QCOMPARE(failedBlocks.value(i), lines[i].endsWith("download-failed") ? refused : -1);
    }
    QCOMPARE(ended.size(), lines.size());
}

// The hook between attempts decides whether another attempt follows, and may hand it a
// Kiv it has just identified, as a production loop that waits for each unit does: that Kiv
// is programmed as it is, without a second break and identification.
void TstProgrammingSession::hookBetweenAttempts_data() {
    QTest::addColumn<bool>("identifyInHook");
    QTest::addColumn<bool>("ask");
    QTest::addColumn<int>("units"); // how many attempts the hook lets go
    QTest::addColumn<int>("identifications");
    QTest::addColumn<int>("opens"); // how often the session opened the port itself, after the caller
    QTest::addColumn<int>("questions");
    QTest::newRow("three units, identified by the hook") << true << false << 3 << 3 << 0 << 0;
    // The first attempt takes the port the caller opened; the next opens it again.
    QTest::newRow("the hook only counts") << false << false << 2 << 2 << 1 << 0;
    // A yes to "Program another kiv" does not outlast the hook's end.
    QTest::newRow("asked, the hook ends it") << true << true << 1 << 1 << 0 << 1;
}

void TstProgrammingSession::hookBetweenAttempts() {
    QFETCH(bool, identifyInHook);
    QFETCH(bool, ask);
    QFETCH(int, units);
    QFETCH(int, identifications);
    QFETCH(int, opens);
    QFETCH(int, questions);
    VirtualClock clock;
    VirtualWaits waits(clock);
    const auto types = TestTamTypes();
    ScriptedPrompts prompts;
    prompts.answers = {PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes};
    auto kiv = std::make_shared<KivEmulator>();
    int made = 0;
    RoutedCommPort line([&](int n) -> std::unique_ptr<CommPort> {
        ++made;
        return n == 2 ? std::make_unique<EmulatedCommPort>(clock, kiv) : nullptr;
    });
    TamProtocol link(line, waits, types);
    link.setImage(rampImage());
    PortSearch search(link, prompts);
    ProgrammingSession session(link, search, prompts);
    session.setAskAnother(ask);
    search.choosePort(1);
    search.set_active_port();
    const int openedByCaller = made;
    std::vector<qint64> started;
    session.setBetweenAttempts(
        [&](int attempt) {
            ProgrammingSession::Next next;
            next.go = attempt < units;
            if (!next.go) return next;
            next.startedMs = waits.nowMs();
            started.push_back(next.startedMs);
            if (identifyInHook) next.identified = link.IdentifyForDownload(DefaultBaudIndex);
            return next;
        },
        true);
    QTemporaryDir dir;
    ProductionLog log(dir.filePath("run.csv"));
    QVERIFY(log.open());
    session.setLog(&log);
    QCOMPARE(session.ProgramKivs(true), units);
    QCOMPARE(kiv->identifications(), identifications);
    QCOMPARE(kiv->restarts(), units);
    QCOMPARE(made - openedByCaller, opens);
    QCOMPARE(int(started.size()), units);
    int asked = 0;
    for (const auto& shown : prompts.shown)
        asked += shown.text == QLatin1String("Program another kiv");
    QCOMPARE(asked, questions);
    QCOMPARE(int(prompts.shown.size()), questions); // nothing else was shown
    QVERIFY(!line.portOpen());
    QFile f(log.path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts).size(), units + 1);
}

QTEST_GUILESS_MAIN(TstProgrammingSession)
#include "tst_programmingsession.moc"

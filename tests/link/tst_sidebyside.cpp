// The search side by side, and programming several Kivs at once: on the virtual clock
// every port's exchange is exactly what it is when that port is searched alone.
#include "link/emulator/emulatedcommport.h"
#include "link/emulator/kivemulator.h"
#include "link/protocol/portfactory.h"
#include "link/protocol/programsidebyside.h"
#include "link/protocol/sidebyside.h"
#include "link/protocol/tamlink.h"
#include "link/protocol/waits.h"
#include "support/linkrig.h"
#include "support/scriptedprompts.h"

#include <QTimer>
#include <QtTest>

#include <array>

namespace {

// What sits on a port: nothing to open, a silent line, or an emulated device.
enum class On { Absent, Silent, Kiv, Relay, RelayRefusingRestart, BadCheck };

KivOptions optionsFor(On on) {
    KivOptions o;
    if (on == On::Relay || on == On::RelayRefusingRestart) {
        o.code = 0x55;
        o.major = 3;
        o.minor = 14;
    }
    if (on == On::RelayRefusingRestart) o.faults.restart = KivAckFault::Nak;
    // Answers, but never with a good frame: the search restarts it blindly, pass after pass.
    if (on == On::BadCheck) o.faults.badCheck = true;
    return o;
}

// The four ports of one search on one clock; each port's trace is kept across opens.
struct SearchRig {
    VirtualClock clock;
    VirtualWaits waits{clock};
    std::vector<TamTypeRecord> types = TestTamTypes();
    ScriptedPrompts prompts;
    std::array<std::shared_ptr<EmulatedCommPort>, 4> ports{};
    std::array<std::shared_ptr<KivEmulator>, 4> kivs{};

    // Only the port `only` (0-3) is there when only >= 0.
    SearchRig(const std::array<On, 4>& on, int only = -1) {
        for (int i = 0; i < 4; ++i) {
            if (on[i] == On::Absent || (only >= 0 && i != only)) continue;
            if (on[i] != On::Silent) kivs[i] = std::make_shared<KivEmulator>(optionsFor(on[i]));
            ports[i] = std::make_shared<EmulatedCommPort>(clock, kivs[i]);
        }
    }
    std::unique_ptr<CommPort> make(int i) {
        if (i < 0 || i >= 4 || !ports[i]) return nullptr;
        return std::make_unique<KeptPort>(ports[i]);
    }
};

// Notes when each row is uncovered, and with what.
struct UncoverView : LinkView {
    VirtualClock* clock = nullptr;
    QStringList uncovered;
    std::array<bool, 4> covered{};
    void rowChanged(int row, const PortRow& state) override {
        if (covered[row] && !state.blankingVisible)
            uncovered << QStringLiteral("%1 at %2").arg(row + 1).arg(clock->nowUs() / 1000);
        covered[row] = state.blankingVisible;
    }
};

} // namespace

using Ports4 = std::array<On, 4>;
Q_DECLARE_METATYPE(Ports4)

class TstSideBySide : public QObject {
    Q_OBJECT
private slots:
    void eachPortAsAlone_data();
    void eachPortAsAlone();
    void closingEndsEveryProbe_data();
    void closingEndsEveryProbe();
    void realThreadsSearch();
    void realThreadsStop();
    void programmingSideBySide();
    void openWarningsReachTheSearch_data();
    void openWarningsReachTheSearch();
};

void TstSideBySide::eachPortAsAlone_data() {
    QTest::addColumn<Ports4>("on");
    QTest::newRow("kiv, silent, relay, blind restarts")
        << Ports4{On::Kiv, On::Silent, On::Relay, On::BadCheck};
    QTest::newRow("a refused restart, a port that will not open")
        << Ports4{On::RelayRefusingRestart, On::Absent, On::Kiv, On::Silent};
    QTest::newRow("four Kivs") << Ports4{On::Kiv, On::Kiv, On::Kiv, On::Kiv};
}

void TstSideBySide::eachPortAsAlone() {
    QFETCH(Ports4, on);

    // Each port searched alone, one after another as before, on a clock of its own.
    std::array<QStringList, 4> aloneTrace;
    std::array<PortRow, 4> aloneRow;
    std::array<QStringList, 4> aloneMessages;
    qint64 slowest = 0;
    for (int i = 0; i < 4; ++i) {
        SearchRig alone(on, i);
        RoutedCommPort port([&](int n) { return alone.make(n - 1); });
        TamLink link(port, alone.waits, alone.types, alone.prompts);
        link.search().search_for_tam();
        if (alone.ports[i]) aloneTrace[i] = TraceText(alone.ports[i]->trace());
        aloneRow[i] = link.search().row(i);
        for (const auto& s : alone.prompts.shown)
            aloneMessages[i] << s.text;
        slowest = qMax(slowest, alone.clock.nowUs());
    }

    SearchRig rig(on);
    VirtualLines lines(rig.clock, [&](int i) { return rig.make(i); });
    RoutedCommPort unused([](int) { return nullptr; });
    UncoverView view;
    view.clock = &rig.clock;
    TamLink link(unused, rig.waits, rig.types, rig.prompts, &view);
    link.search().setSearchLines(&lines);
    link.search().search_for_tam();

    QStringList messages;
    for (const auto& s : rig.prompts.shown)
        messages << s.text;
    QStringList allAlone;
    for (const QStringList& m : aloneMessages)
        allAlone << m;
    QCOMPARE(messages, allAlone);
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(rig.ports[i] ? TraceText(rig.ports[i]->trace()) : QStringList(), aloneTrace[i]);
        QCOMPARE(link.search().row(i), aloneRow[i]);
        if (rig.ports[i]) QVERIFY(!rig.ports[i]->portOpen());
    }
    // The whole search takes as long as its slowest port.
    QCOMPARE(rig.clock.nowUs(), slowest);
    // Each row is uncovered when its own port is done, in the order they finish.
    QCOMPARE(view.uncovered.size(), 4);
    qint64 last = -1;
    for (const QString& u : view.uncovered) {
        const qint64 at = u.section(QLatin1Char(' '), 2).toLongLong();
        QVERIFY2(at >= last, qPrintable(view.uncovered.join(", ")));
        last = at;
    }
}

void TstSideBySide::closingEndsEveryProbe_data() {
    QTest::addColumn<int>("closeAtMs");
    QTest::newRow("in the break") << 100;
    QTest::newRow("in the identification") << 450;
    QTest::newRow("in the restarts") << 2500;
}

void TstSideBySide::closingEndsEveryProbe() {
    QFETCH(int, closeAtMs);
    SearchRig rig({On::Kiv, On::Silent, On::RelayRefusingRestart, On::BadCheck});
    VirtualLines lines(rig.clock, [&](int i) { return rig.make(i); });
    RoutedCommPort unused([](int) { return nullptr; });
    TamLink link(unused, rig.waits, rig.types, rig.prompts);
    link.search().setSearchLines(&lines);
    // What the dialog's closing does: Unloading, from an event during the search.
    size_t shownAtClose = 0;
    rig.clock.scheduleAt(qint64(closeAtMs) * 1000, [&] {
        rig.waits.setUnloading(true);
        shownAtClose = rig.prompts.shown.size();
    });
    link.search().search_for_tam();

    const qint64 closedUs = qint64(closeAtMs) * 1000;
    for (int i = 0; i < 4; ++i) {
        QVERIFY(!rig.ports[i]->portOpen());
        // Nothing written from the close on but the restart of a device that had answered
        // and would otherwise be left in programming mode: "3", then 0xFF 10 ms later.
        QByteArray after;
        for (const auto& e : rig.ports[i]->trace())
            if (!e.bytes.isEmpty() && e.timeUs >= closedUs) after += e.bytes;
        QVERIFY2(
            after.isEmpty() || after == QByteArray("3\xFF"),
            qPrintable(
                QStringLiteral("port %1 wrote %2").arg(i + 1).arg(QString::fromLatin1(after.toHex(' ')))));
    }
    // None left in programming mode but the device that refused its restart: the Kiv and
    // the device with the bad check answer their codes again.
    QCOMPARE(rig.kivs[0]->mode(), KivEmulator::Mode::Running);
    QCOMPARE(rig.kivs[3]->mode(), KivEmulator::Mode::Running);
    // Quietly: nothing more shown after the close (the refused restart may come before).
    QCOMPARE(rig.prompts.shown.size(), shownAtClose);
    // The search ended within one wait of the close, not after the slowest port.
    QVERIFY(rig.clock.nowUs() <= closedUs + 200000);
}

// Real threads and real time: emulated Kivs through the run's ports, each on its line.
void TstSideBySide::realThreadsSearch() {
    QtScheduler scheduler;
    KivOptions options;
    PortFactory factory([](int n) { return n == 1 || n == 3 ? QStringLiteral("emulator") : QString(); }, {},
                        scheduler, options);
    factory.emulator(3)->options().code = 0x55;
    factory.emulator(3)->options().faults.restart = KivAckFault::Nak;
    QtWaits waits;
    const auto types = TestTamTypes();
    ScriptedPrompts prompts;
    ThreadedLines lines([&](int i, Scheduler& s) { return factory.create(i + 1, s); });
    RoutedCommPort unused([](int) { return nullptr; });
    TamLink link(unused, waits, types, prompts);
    link.search().setSearchLines(&lines);
    link.search().search_for_tam();
    QCOMPARE(link.search().row(0).typeText, QStringLiteral("Serial Kiv 1.2"));
    QVERIFY(link.search().row(0).optionEnabled);
    QCOMPARE(link.search().row(1).typeVisible, false);
    QCOMPARE(link.search().row(2).typeText, QStringLiteral("Relay board 1.2"));
    QCOMPARE(link.search().row(3).typeVisible, false);
    QCOMPARE(factory.emulator(1)->restarts(), 1);
    // The refused restart's message came through the caller's prompts.
    QCOMPARE(int(prompts.shown.size()), 1);
    QCOMPARE(prompts.shown[0].text, QStringLiteral("port 3: Reply fail to restart"));
}

void TstSideBySide::realThreadsStop() {
    QtScheduler scheduler;
    PortFactory factory([](int) { return QStringLiteral("emulator"); }, {}, scheduler);
    for (int n = 1; n <= 4; ++n)
        factory.emulator(n)->options().faults.silent = true;
    QtWaits waits;
    const auto types = TestTamTypes();
    ScriptedPrompts prompts;
    ThreadedLines lines([&](int i, Scheduler& s) { return factory.create(i + 1, s); });
    RoutedCommPort unused([](int) { return nullptr; });
    TamLink link(unused, waits, types, prompts);
    link.search().setSearchLines(&lines);
    QTimer::singleShot(300, [&] { waits.setUnloading(true); });
    QElapsedTimer t;
    t.start();
    link.search().search_for_tam();
    // Four silent ports take 1.39 s each; the stop ended them all at their next check.
    QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
    QVERIFY(prompts.shown.empty());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(link.search().row(i).typeText, QStringLiteral("--------------"));
}

void TstSideBySide::programmingSideBySide() {
    VirtualClock clock;
    VirtualWaits waits(clock);
    const auto types = TestTamTypes();
    ScriptedPrompts prompts;
    prompts.answers = {PromptAnswer::No, PromptAnswer::No, PromptAnswer::No};
    KivOptions refusing;
    refusing.faults.blocks[5] = KivBlockFault{KivAckFault::Nak, -1};
    auto good = std::make_shared<KivEmulator>();
    auto bad = std::make_shared<KivEmulator>(refusing);
    std::array<std::shared_ptr<EmulatedCommPort>, 3> ports = {std::make_shared<EmulatedCommPort>(clock, good),
                                                              std::make_shared<EmulatedCommPort>(clock, bad),
                                                              nullptr};
    VirtualLines lines(clock, [&](int i) -> std::unique_ptr<CommPort> {
        if (!ports[size_t(i)]) return nullptr;
        return std::make_unique<KeptPort>(ports[size_t(i)]);
    });
    QByteArray image(256, '\0');
    for (int i = 0; i < 256; ++i)
        image[i] = char(i * 7 + 3);
    std::array<int, 3> lastProgress{-1, -1, -1};
    QStringList events;
    ProgramSideBySideView view;
    view.progress = [&](int i, const QString&, int value) { lastProgress[size_t(i)] = value; };
    view.attemptStarting = [&](int i, const QString& why) {
        events << QStringLiteral("%1 start%2").arg(i).arg(why.isEmpty() ? QString() : " " + why);
    };
    view.finished = [&](int i, const KivProgramming& r) {
        events << QStringLiteral("%1 end %2").arg(i).arg(int(r.outcome));
    };
    const auto results = ProgramKivsSideBySide(lines, 3, waits, prompts, types, image, view);

    QCOMPARE(int(results.size()), 3);
    QCOMPARE(results[0].outcome, TamProtocol::Outcome::Programmed);
    QCOMPARE(results[0].programmed, 1);
    QCOMPARE(good->image(), image);
    QCOMPARE(results[1].outcome, TamProtocol::Outcome::DownloadFailed);
    QCOMPARE(results[1].message, QStringLiteral("Reply to download failed"));
    QCOMPARE(results[2].outcome, TamProtocol::Outcome::PortNotOpen);
    QCOMPARE(results[2].portError, QStringLiteral("not available"));
    QCOMPARE(WorstOutcome(results), TamProtocol::Outcome::DownloadFailed);
    QCOMPARE(lastProgress[0], 1000);
    QCOMPARE(events.mid(0, 3), QStringList({"0 start", "1 start", "2 start not available"}));
    // The port that would not open ends first, the refusal before the whole download.
    QCOMPARE(events.mid(3), QStringList({"2 end 2", "1 end 4", "0 end 1"}));
    for (const auto& p : ports)
        if (p) QVERIFY(!p->portOpen());

    // One Kiv programmed alone takes exactly as long as the whole run's Kiv did.
    VirtualClock aloneClock;
    VirtualWaits aloneWaits(aloneClock);
    auto aloneKiv = std::make_shared<KivEmulator>();
    auto alonePort = std::make_shared<EmulatedCommPort>(aloneClock, aloneKiv);
    VirtualLines alone(aloneClock, [&](int) { return std::make_unique<KeptPort>(alonePort); });
    ScriptedPrompts alonePrompts;
    alonePrompts.answers = {PromptAnswer::No};
    ProgramKivsSideBySide(alone, 1, aloneWaits, alonePrompts, types, image);
    QCOMPARE(TraceText(alonePort->trace()), TraceText(ports[0]->trace()));
}

// A port that opened while another program holds the device: what the open warned of
// reaches the search, alone and side by side, through every port that wraps another.
void TstSideBySide::openWarningsReachTheSearch_data() {
    QTest::addColumn<bool>("sideBySide");
    QTest::newRow("one port after another") << false;
    QTest::newRow("side by side") << true;
}

void TstSideBySide::openWarningsReachTheSearch() {
    QFETCH(bool, sideBySide);
    struct HeldPort : ForwardingCommPort {
        using ForwardingCommPort::ForwardingCommPort;
        QString openWarning() const override { return QStringLiteral("also open in ModemManager (pid 812)"); }
        QString deviceName() const override { return QStringLiteral("/dev/ttyUSB0"); }
    };
    SearchRig rig({On::Kiv, On::Silent, On::Kiv, On::Absent});
    auto make = [&](int i) -> std::unique_ptr<CommPort> {
        std::unique_ptr<CommPort> port = rig.make(i);
        if (i == 2 && port) return std::make_unique<HeldPort>(std::move(port));
        return port;
    };
    VirtualLines lines(rig.clock, make);
    RoutedCommPort port([&](int n) { return make(n - 1); });
    TamLink link(port, rig.waits, rig.types, rig.prompts);
    if (sideBySide) link.search().setSearchLines(&lines);
    link.search().search_for_tam();
    QCOMPARE(link.search().openWarnings(),
             QStringList{QStringLiteral("port 3: also open in ModemManager (pid 812)")});
    QVERIFY(link.search().row(2).optionEnabled);
    // A second search starts afresh.
    rig.ports[2].reset();
    link.search().search_for_tam();
    QCOMPARE(link.search().openWarnings(), QStringList());
}

QTEST_GUILESS_MAIN(TstSideBySide)
#include "tst_sidebyside.moc"

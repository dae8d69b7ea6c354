#include "support/linkrig.h"

#include "config/linesettings.h"

#include <QtTest>

class TstPortSearch : public QObject {
    Q_OBJECT
private slots:
    void searchFillsRows();
    void searchOfSilentPorts();
    void searchSaysWhereAKivIsLeftInProgrammingMode();
    void searchNamesTheFirstMatchingRow();
    void activePortOpensCheckedRow();
    void onlyKivRow_data();
    void onlyKivRow();
};
void TstPortSearch::searchFillsRows() {
    VirtualClock clock;
    VirtualWaits waits(clock);
    const auto types = TestTamTypes();
    ScriptedPrompts prompts;
    RecordingView view;
    auto kiv = std::make_shared<KivEmulator>();
    KivOptions relay;
    relay.code = 0x55;
    relay.major = 3;
    relay.minor = 14;
    auto other = std::make_shared<KivEmulator>(relay);
    std::vector<int> opened;
    QStringList covers; // at each open: which rows are covered, which option buttons shown
    TamLink* linkPtr = nullptr;
    RoutedCommPort port([&](int n) -> std::unique_ptr<CommPort> {
        opened.push_back(n);
        QString c;
        for (int i = 0; i < 4; ++i)
            c += QString(linkPtr->search().row(i).blankingVisible ? "B" : "-") +
                 (linkPtr->search().row(i).optionVisible ? "o" : "-");
        covers << c;
        if (n == 1) return std::make_unique<EmulatedCommPort>(clock, kiv);
        if (n == 2) return std::make_unique<EmulatedCommPort>(clock, nullptr);
        if (n == 4) return std::make_unique<EmulatedCommPort>(clock, other);
        return nullptr; // port 3 absent
    });
    TamLink link(port, waits, types, prompts, &view);
    linkPtr = &link;
    link.search().search_for_tam();

    QCOMPARE(opened, (std::vector<int>{1, 2, 3, 4}));
    // Each cover goes when its port has been probed; option buttons stay hidden till the end.
    QCOMPARE(covers, QStringList({"B-B-B-B-", "--B-B-B-", "----B-B-", "------B-"}));
    QVERIFY(!port.portOpen());
    QCOMPARE(view.events, QStringList({"starting", "finished"}));
    struct Want {
        bool visible, enabled, typeEnabled;
        QString text;
    };
    const Want want[4] = {{true, true, true, "Serial Kiv 1.2"},
                          {true, false, false, "--------------"},
                          {false, false, false, "--------------"},
                          {true, false, false, "Relay board 3.14"}};
    for (int i = 0; i < 4; ++i) {
        const PortRow& r = link.search().row(i);
        QCOMPARE(r.optionVisible, want[i].visible);
        QCOMPARE(r.typeVisible, want[i].visible);
        QCOMPARE(r.optionEnabled, want[i].enabled);
        QCOMPARE(r.typeEnabled, want[i].typeEnabled);
        QCOMPARE(r.typeText, want[i].text);
        QVERIFY(!r.optionChecked);
        QVERIFY(!r.blankingVisible);
    }
    // The Kiv was restarted after its identification; so was the other device.
    QCOMPARE(kiv->restarts(), 1);
    QCOMPARE(other->restarts(), 1);
    QVERIFY(prompts.shown.empty());
    QVERIFY(link.search().selectRow(0));
    QVERIFY(!link.search().selectRow(1));
    QVERIFY(!link.search().selectRow(2));
    QVERIFY(!link.search().selectRow(3));
    QVERIFY(link.search().row(0).optionChecked);
}

void TstPortSearch::searchOfSilentPorts() {
    VirtualClock clock;
    VirtualWaits waits(clock);
    auto types = TestTamTypes();
    types.push_back(TamTypeRecord{}); // a row never filled: Reply 0, no name
    ScriptedPrompts prompts;
    RoutedCommPort port([&](int) { return std::make_unique<EmulatedCommPort>(clock, nullptr); });
    TamLink link(port, waits, types, prompts);
    link.search().search_for_tam();
    // Per port: the 200 ms break, then each rate's 70 ms pause and 100 ms reply wait.
    QCOMPARE(waits.nowMs(), 4 * (200 + int(BaudRows.size()) * 170));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(link.search().row(i).typeText, QStringLiteral("--------------"));
}

// Two rows with the relay board's code: the search and the identification take the first.
// A search stopped, as a window that closes its port would stop it, after the Kiv on port 2
// answered: no restart can reach it, so the search says so, with the port.
void TstPortSearch::searchSaysWhereAKivIsLeftInProgrammingMode() {
    VirtualClock clock;
    VirtualWaits waits(clock);
    const auto types = TestTamTypes();
    ScriptedPrompts prompts;
    auto kiv = std::make_shared<KivEmulator>();
    RoutedCommPort port(
        [&](int n) { return std::make_unique<EmulatedCommPort>(clock, n == 2 ? kiv : nullptr); });
    TamLink link(port, waits, types, prompts);
    // Port 1 takes 200 ms + 170 ms a rate (1390 ms for seven); port 2's request at 9600, its
    // first rate, ends 260 ms later (1650 ms), its answer is in 10 ms after that.
    const int port1Ms = 200 + int(BaudRows.size()) * 170;
    clock.scheduleAt((port1Ms + 265) * 1000, [&] {
        waits.setUnloading(true);
        port.setPortOpen(false);
    });
    link.search().search_for_tam();
    QCOMPARE(kiv->mode(), KivEmulator::Mode::Programming);
    QCOMPARE(link.protocol().leftInProgrammingPorts(), QStringList{"port 2"});
    QCOMPARE(prompts.messageTexts(), QStringList{TamProtocol::LeftInProgrammingText("port 2")});
    QCOMPARE(prompts.shown.front().title, QStringLiteral("Warning!"));
    QCOMPARE(prompts.shown.front().icon, PromptIcon::Exclamation);
}

void TstPortSearch::searchNamesTheFirstMatchingRow() {
    VirtualClock clock;
    VirtualWaits waits(clock);
    auto types = TestTamTypes();
    types.push_back({5, 0x55, QStringLiteral("Later relay "), QStringLiteral("Later relay ")});
    ScriptedPrompts prompts;
    KivOptions relay;
    relay.code = 0x55;
    relay.major = 3;
    relay.minor = 14;
    auto other = std::make_shared<KivEmulator>(relay);
    RoutedCommPort port([&](int n) -> std::unique_ptr<CommPort> {
        return n == 1 ? std::make_unique<EmulatedCommPort>(clock, other) : nullptr;
    });
    TamLink link(port, waits, types, prompts);
    link.search().search_for_tam();
    QCOMPARE(link.search().row(0).typeText, QStringLiteral("Relay board 3.14"));
    QCOMPARE(other->identifications(), 1);
}

void TstPortSearch::activePortOpensCheckedRow() {
    VirtualClock clock;
    VirtualWaits waits(clock);
    const auto types = TestTamTypes();
    ScriptedPrompts prompts;
    auto kiv = std::make_shared<KivEmulator>();
    std::vector<int> opened;
    RoutedCommPort port([&](int n) -> std::unique_ptr<CommPort> {
        opened.push_back(n);
        return n == 2 ? std::make_unique<EmulatedCommPort>(clock, kiv) : nullptr;
    });
    TamLink link(port, waits, types, prompts);
    link.search().search_for_tam();
    QVERIFY(link.search().selectRow(1));
    opened.clear();
    const qint64 t = waits.nowMs();
    link.search().set_active_port();
    QCOMPARE(opened, std::vector<int>{2});
    QVERIFY(port.portOpen());
    QCOMPARE(port.commPort(), 2);
    QCOMPARE(waits.nowMs() - t, qint64(100));
    QCOMPARE(link.session().Configure_Tam(), int16_t(0));
    QCOMPARE(link.protocol().lastOutcome(), TamProtocol::Outcome::Programmed);

    // A loop told the port is open takes it as it is for its first attempt; the next
    // attempt opens it again, as every attempt does.
    link.search().set_active_port();
    opened.clear();
    prompts.answers = {PromptAnswer::Yes, PromptAnswer::No};
    QCOMPARE(link.session().ProgramKivs(true), 2);
    QCOMPARE(opened, std::vector<int>{2});
    QVERIFY(!port.portOpen());
}

// The row the dialogs choose at once: the one Kiv found, none when there are several or none.
void TstPortSearch::onlyKivRow_data() {
    QTest::addColumn<QString>("ports"); // per port: K a Kiv, R a relay board, - silent, x absent
    QTest::addColumn<int>("row");
    QTest::newRow("one Kiv") << "-K-x" << 1;
    QTest::newRow("a Kiv and another device") << "RxxK" << 3;
    QTest::newRow("two Kivs") << "KxKx" << -1;
    QTest::newRow("no Kiv") << "R--x" << -1;
}

void TstPortSearch::onlyKivRow() {
    QFETCH(QString, ports);
    QFETCH(int, row);
    VirtualClock clock;
    VirtualWaits waits(clock);
    const auto types = TestTamTypes();
    ScriptedPrompts prompts;
    KivOptions relay;
    relay.code = 0x55;
    RoutedCommPort port([&](int n) -> std::unique_ptr<CommPort> {
        switch (ports.at(n - 1).toLatin1()) {
        case 'K':
            return std::make_unique<EmulatedCommPort>(clock, std::make_shared<KivEmulator>());
        case 'R':
            return std::make_unique<EmulatedCommPort>(clock, std::make_shared<KivEmulator>(relay));
        case '-':
            return std::make_unique<EmulatedCommPort>(clock, nullptr);
        default:
            return nullptr;
        }
    });
    TamLink link(port, waits, types, prompts);
    link.search().search_for_tam();
    QCOMPARE(link.search().onlyKivRow(), row);
}

QTEST_GUILESS_MAIN(TstPortSearch)
#include "tst_portsearch.moc"

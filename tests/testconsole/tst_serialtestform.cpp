#include "testconsole/ui/serialtestform.h"

#include "config/configimage.h"
#include "config/linesettings.h"
#include "editor/ui/serialeditor.h"
#include "link/devicetypes/machinestore.h"
#include "link/devicetypes/tamtypes.h"
#include "link/emulator/emulatedcommport.h"
#include "link/emulator/kivemulator.h"
#include "link/protocol/portfactory.h"
#include "link/protocol/waits.h"
#include "support/fakeports.h"
#include "support/manualrepeattimer.h"
#include "support/messages.h"
#include "support/modaldialog.h"
#include "support/ptyread.h"
#include "support/scriptedprompts.h"
#include "support/unwritablefolder.h"
#include "testconsole/ui/emulatorwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>
#include <set>
#include <thread>

namespace {

std::vector<TamTypeRecord> deviceTypes() {
    std::vector<TamTypeRecord> t;
    t.push_back({4, 0x55, QStringLiteral("Relay board "), QStringLiteral("Relay boot ")});
    t.push_back({24, 0x16, QStringLiteral("Serial Kiv "), QStringLiteral("Serial Kiv ")});
    return t;
}

// The console on the virtual clock: port 1 absent, a Kiv on port 2 that holds the
// configuration, a silent line on port 3, port 4 absent. Ports in `busy` fail to open.
struct ConsoleRig {
    VirtualClock clock;
    VirtualWaits waits{clock};
    std::vector<TamTypeRecord> types = deviceTypes();
    ScriptedPrompts prompts;
    ConfigStore store;
    std::shared_ptr<KivEmulator> kiv = std::make_shared<KivEmulator>();
    std::vector<PortWrite> writes;
    std::vector<int> opened;
    std::set<int> busy;
    RoutedCommPort port{[this](int n) -> std::unique_ptr<CommPort> {
        opened.push_back(n);
        if (busy.count(n)) return std::make_unique<RefusedPort>();
        if (n == 2)
            return std::make_unique<TracePort>(std::make_unique<EmulatedCommPort>(clock, kiv), writes);
        if (n == 3)
            return std::make_unique<TracePort>(std::make_unique<EmulatedCommPort>(clock, nullptr), writes);
        return nullptr;
    }};
    std::unique_ptr<SerialTestForm> console;

    // On virtual time: the log stamps at one fixed time, the repeat and Test all on manual
    // timers. Otherwise the local time and QTimers, as the program has them.
    enum Time { RealTime, VirtualTime };
    explicit ConsoleRig(int baudIndex = 0, int parityIndex = 0, Time time = RealTime) {
        store.NewConfiguration();
        store.BaudIndex = int16_t(baudIndex);
        store.ParityIndex = int16_t(parityIndex);
        store.OnMessage[0] = code({0x31}, ByteTypes::Hexadecimal);
        store.OnMessage[1] = code({0x41, 0x42, 0x43}, ByteTypes::Hexadecimal);
        store.OffMessage[1] = code({0x44}, ByteTypes::Hexadecimal);
        store.OnMessage[2] = code({0x50}, ByteTypes::Hexadecimal);
        store.OffMessage[2] = code({0x51}, ByteTypes::Hexadecimal);
        store.PulseMode[2] = true;
        BuildConfigImage(store);
        kiv->setImage(QByteArray(reinterpret_cast<const char*>(store.ConfigImage.data()), 256));
        SerialTestForm::Timing timing;
        if (time == VirtualTime) {
            timing.logClock = [] { return QDateTime(QDate(2024, 5, 6), QTime(14, 3, 7, 215)); };
            timing.repeatTimer = std::make_unique<ManualRepeatTimer>();
            repeatTimer = static_cast<ManualRepeatTimer*>(timing.repeatTimer.get());
            timing.walkTimer = std::make_unique<ManualRepeatTimer>();
            walkTimer = static_cast<ManualRepeatTimer*>(timing.walkTimer.get());
        }
        console = std::make_unique<SerialTestForm>(
            store, port, waits, types, prompts,
            [this](int p, const PortSettings& s, const QByteArray& b) {
                sentLog << QStringLiteral("%1 %2 %3")
                               .arg(p)
                               .arg(s.text(), QString::fromLatin1(b.toHex(' ').toUpper()));
            },
            std::move(timing));
    }
    QStringList sentLog;
    ManualRepeatTimer* repeatTimer = nullptr; // on virtual time
    ManualRepeatTimer* walkTimer = nullptr;
    // The window's ticks, once it has been opened.
    ManualRepeatTimer* windowTicks = nullptr;
    ~ConsoleRig() { console.reset(); }
    // Port 2's Kiv offered, its window on the virtual clock and on manual ticks.
    void offerTheEmulatedKiv() {
        SerialTestForm::EmulatorAccess access;
        access.emulatorOf = [this](int n) { return n == 2 ? kiv : nullptr; };
        access.clock = &clock;
        access.ticks = [this] {
            auto t = std::make_unique<ManualRepeatTimer>();
            windowTicks = t.get();
            return t;
        };
        console->setEmulatorAccess(std::move(access));
    }
    // The Kiv takes the store's codes as they are now.
    void reloadKiv() {
        BuildConfigImage(store);
        kiv->setImage(QByteArray(reinterpret_cast<const char*>(store.ConfigImage.data()), 256));
    }
    // Lets the bytes reach the Kiv.
    void settle(int ms = 50) { clock.advanceTo(clock.nowUs() + qint64(ms) * 1000); }
    QString lamps() const {
        QStringList l;
        for (int i = 0; i < 8; ++i)
            l << console->emulatorWindow()->Lamp(i)->text();
        return l.join(QLatin1Char('|'));
    }
    SerialTestForm& c() { return *console; }
    bool sendShown() const { return !console->Send()->isHidden(); }
    void searchAndChoosePort2() {
        c().Form_Activate();
        c().PortOption(1)->click();
        writes.clear();
        opened.clear();
    }
};

} // namespace

class TstSerialTestForm : public QObject {
    Q_OBJECT
private slots:
    void listenShowsWhatTheKivWouldDo();
    void listenRefusesAPortWithoutADevice();
    void listenRefusesAConfigurationWithoutAnImage();
    void diagnoseEachPortUsed();
    void sendSaysWhyItIsNotOffered();
    void settingsTextFollowsTheMode();
    void loading();
    void searchShowsRowsAndHidesSend();
    void sendVisibility();
    void sentBytes_data();
    void sentBytes();
    void busyPort();
    void sendDuringSend();
    void compositionChangedDuringSend();
    void pulseOutputInKivMode();
    void offOfferedWhereComposed_data();
    void offOfferedWhereComposed();
    void closingDuringSearch();
    void runShowsModallyAndDiscards();
    void nothingSentIsLogged();
    void saveLog_data();
    void saveLog();
    void repeatKeepsLineTime_data();
    void repeatKeepsLineTime();
    void stopEndsRepeat();
    void testAllWalksTheOutputs_data();
    void testAllWalksTheOutputs();
    void logSurvivesSearchUntilCleared();
    void emulatedKivOffered();
    void emulatorLamps_data();
    void emulatorLamps();
    void emulatorPulseCountsDown();
    void emulatorWindowFollowsAKivDrivenElsewhere();
    void rowsNameDevicesAndPortsSearchesAgain_data();
    void rowsNameDevicesAndPortsSearchesAgain();
};

void TstSerialTestForm::rowsNameDevicesAndPortsSearchesAgain_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK in the Ports dialog") << true;
    QTest::newRow("Cancel in the Ports dialog") << false;
}

void TstSerialTestForm::rowsNameDevicesAndPortsSearchesAgain() {
    QFETCH(bool, ok);
    ConsoleRig rig;
    rig.busy = {2};
    int edits = 0;
    PortsAccess a;
    a.labels = [] {
        return std::array<QString, 4>{"1 Not used", "2 ttyUSB0 (FT232R)", "3 Emulated Kiv", "4 ttyS3"};
    };
    a.edit = [&](QWidget*) {
        ++edits;
        rig.busy.clear(); // the user picked a device that is free
        return ok;
    };
    rig.c().setPortsAccess(a);
    rig.c().show();
    rig.c().Form_Activate();
    QCOMPARE(rig.c().PortOption(1)->text(), QStringLiteral("2 ttyUSB0 (FT232R)"));
    QCOMPARE(rig.c().PortOption(2)->text(), QStringLiteral("3 Emulated Kiv"));
    QVERIFY(rig.c().NoKivFound()->isVisible());
    QCOMPARE(rig.c().NoKivFound()->text(), QStringLiteral("No Kiv found on ports 1 to 4"));
    rig.opened.clear();
    rig.c().PortsButton()->click();
    QCOMPARE(edits, 1);
    QCOMPARE(rig.opened.size(), ok ? size_t(4) : size_t(0));
    QCOMPARE(rig.c().NoKivFound()->isVisible(), !ok);
    QCOMPARE(rig.c().PortOption(1)->isEnabled(), ok);
}

void TstSerialTestForm::sendSaysWhyItIsNotOffered() {
    ConsoleRig rig;
    SerialTestForm& c = rig.c();
    // Before a search: no port chosen.
    QVERIFY(!rig.sendShown());
    QCOMPARE(c.SendWhyNot()->text(), QStringLiteral("Choose a port"));
    QVERIFY(!c.SendWhyNot()->isHidden());
    rig.searchAndChoosePort2();
    QVERIFY(rig.sendShown());
    QVERIFY(c.SendWhyNot()->isHidden());
    // Output 1 has an On code and no Off code.
    c.OnOffOption(1)->click();
    QVERIFY(!rig.sendShown());
    QCOMPARE(c.SendWhyNot()->text(), QStringLiteral("Output 1 has no Off code"));
    c.WhichOption(3)->click();
    c.OnOffOption(0)->click();
    QCOMPARE(c.SendWhyNot()->text(), QStringLiteral("Output 4 has no On code"));
    // Map mode sends whatever the outputs are: only the port counts.
    c.ModeOption(0)->click();
    QVERIFY(rig.sendShown());
    QVERIFY(c.SendWhyNot()->isHidden());
    // A new search chooses again: here the one Kiv it finds.
    c.SearchButton()->click();
    QCOMPARE(c.controls().SelectedPort, int16_t(2));
    QVERIFY(rig.sendShown());
}

void TstSerialTestForm::settingsTextFollowsTheMode() {
    ConsoleRig rig(4, 2); // the Kiv listens at 19200, odd parity
    SerialTestForm& c = rig.c();
    const QString kiv = rig.store.SettingsDescription();
    ConfigStore plain;
    const QString programming = plain.SettingsDescription();
    QVERIFY(kiv != programming);
    QCOMPARE(c.SerialSettingLabel()->text(), kiv);
    for (int mode : {0, 1, 2}) {
        c.ModeOption(mode)->click();
        QCOMPARE(c.SerialSettingLabel()->text(), programming);
    }
    c.ModeOption(3)->click();
    QCOMPARE(c.SerialSettingLabel()->text(), kiv);
}

void TstSerialTestForm::loading() {
    ConsoleRig rig(4, 2);
    SerialTestForm& c = rig.c();
    QCOMPARE(c.windowTitle(), QStringLiteral("Serial test"));
    QCOMPARE(c.Frame1()->title(), QStringLiteral("Settings"));
    QCOMPARE(c.ModeFrame()->title(), QStringLiteral("Mode"));
    QCOMPARE(c.OnOffFrame()->title(), QStringLiteral("Switch  Output"));
    QCOMPARE(c.OutputCheckFrame()->title(), QStringLiteral("Select outputs on"));
    QCOMPARE(c.OutputOptionFrame()->title(), QStringLiteral("Select output to switch"));
    QCOMPARE(c.MessageFrame()->title(), QStringLiteral("Serial message"));
    QCOMPARE(c.TargetFrame()->title(), QStringLiteral("Target Kiv"));
    const QStringList modes{"Map", "Mask", "Bit", "Kiv"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(c.ModeOption(i)->text(), modes[i]);
    QVERIFY(c.ModeOption(3)->isChecked());
    QVERIFY(c.WhichOption(0)->isChecked());
    QVERIFY(c.OnOffOption(0)->isChecked());
    QVERIFY(c.OutputCheckFrame()->isHidden());
    QVERIFY(!c.OutputOptionFrame()->isHidden());
    QVERIFY(!c.OnOffFrame()->isHidden());
    QCOMPARE(c.SerialSettingLabel()->text(), rig.store.SettingsDescription());
    for (int i = 0; i < 4; ++i)
        QVERIFY(!c.Blanking(i)->isHidden());
    QVERIFY(!rig.sendShown());
    // Output 1's On code, read-only.
    QVERIFY(c.SerialEditor1()->ReturnCurrentMessage().IsTheSameAs(rig.store.OnMessage[0]));
    QVERIFY(!c.SerialEditor1()->model().CanEdit());
    QVERIFY(rig.opened.empty()); // the search waits for the activation
}

void TstSerialTestForm::searchShowsRowsAndHidesSend() {
    ConsoleRig rig;
    rig.c().Form_Activate();
    QCOMPARE(rig.opened, (std::vector<int>{1, 2, 3, 4}));
    QVERIFY(!rig.port.portOpen());
    QVERIFY(rig.c().PortOption(0)->isHidden());
    QCOMPARE(rig.c().TamType(1)->text(), QStringLiteral("Serial Kiv 1.2"));
    QVERIFY(!rig.c().PortOption(1)->isHidden() && rig.c().PortOption(1)->isEnabled());
    QCOMPARE(rig.c().TamType(2)->text(), QStringLiteral("--------------"));
    QVERIFY(!rig.c().PortOption(2)->isHidden() && !rig.c().PortOption(2)->isEnabled());
    QVERIFY(rig.c().PortOption(3)->isHidden());
    for (int i = 0; i < 4; ++i)
        QVERIFY(rig.c().Blanking(i)->isHidden());
    QVERIFY(rig.prompts.shown.empty());
}

void TstSerialTestForm::sendVisibility() {
    ConsoleRig rig;
    SerialTestForm& c = rig.c();
    QVERIFY(!rig.sendShown());
    c.Form_Activate();
    // The one Kiv found is chosen at once.
    QCOMPARE(c.controls().SelectedPort, int16_t(2));
    QVERIFY(rig.sendShown());
    c.PortOption(1)->click();
    QCOMPARE(c.controls().SelectedPort, int16_t(2));
    QVERIFY(rig.sendShown());
    c.PortOption(2)->click(); // disabled: no choice
    QCOMPARE(c.controls().SelectedPort, int16_t(2));

    // A new search chooses anew: the one Kiv it finds again, in every mode.
    c.SearchButton()->click();
    QCOMPARE(c.controls().SelectedPort, int16_t(2));
    QVERIFY(c.PortOption(1)->isChecked());
    for (int mode = 0; mode < 4; ++mode) {
        c.ModeOption(mode)->click();
        QVERIFY(rig.sendShown());
    }
    // Kiv mode on an output whose code is empty.
    c.WhichOption(3)->click();
    QVERIFY(!rig.sendShown());
    c.ModeOption(0)->click(); // Map with nothing checked still sends its zero byte
    QVERIFY(rig.sendShown());
}

void TstSerialTestForm::sentBytes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("checks");
    QTest::addColumn<int>("output");
    QTest::addColumn<bool>("off");
    QTest::addColumn<int>("baudIndex");
    QTest::addColumn<int>("parityIndex");
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("kivOutputOn");
    QTest::addColumn<QString>("notation"); // the bytes sent as the log writes them
    // Map, Mask and Bit go at 9600,n,8,1 whatever the configuration says.
    QTest::newRow("Map 1 and 2") << 0 << QList<int>{1, 2} << 1 << false << 4 << 2 << "03"
                                 << "9600,n,8,1" << 3 << false << "3d";
    QTest::newRow("Map 1 and 8") << 0 << QList<int>{1, 8} << 1 << false << 0 << 0 << "81"
                                 << "9600,n,8,1" << 3 << false << "129d";
    QTest::newRow("Map nothing") << 0 << QList<int>{} << 1 << false << 0 << 0 << "00"
                                 << "9600,n,8,1" << 3 << false << "0d";
    QTest::newRow("Mask 3 on") << 1 << QList<int>{} << 3 << false << 0 << 0 << "04"
                               << "9600,n,8,1" << 3 << false << "4d";
    QTest::newRow("Mask 3 off") << 1 << QList<int>{} << 3 << true << 0 << 0 << "FB"
                                << "9600,n,8,1" << 3 << false << "251d";
    QTest::newRow("Bit 8 off") << 2 << QList<int>{} << 8 << true << 6 << 1 << "00 08"
                               << "9600,n,8,1" << 10 << false << "0d,8d";
    QTest::newRow("Bit 8 on") << 2 << QList<int>{} << 8 << false << 0 << 0 << "FF 08"
                              << "9600,n,8,1" << 10 << false << "255d,8d";
    // Kiv mode: the stored code at the configured rate and parity; the Kiv switches.
    QTest::newRow("Kiv 2 on, 19200 odd") << 3 << QList<int>{} << 2 << false << 4 << 2 << "41 42 43"
                                         << "19200,o,8,1" << 3 << true << "41h,42h,43h";
    QTest::newRow("Kiv 2 on, 38400 even") << 3 << QList<int>{} << 2 << false << 6 << 1 << "41 42 43"
                                          << "38400,e,8,1" << 3 << true << "41h,42h,43h";
    QTest::newRow("Kiv 2 off, 9600 none") << 3 << QList<int>{} << 2 << true << 0 << 0 << "44"
                                          << "9600,n,8,1" << 1 << false << "44h";
}

void TstSerialTestForm::sentBytes() {
    QFETCH(int, mode);
    QFETCH(QList<int>, checks);
    QFETCH(int, output);
    QFETCH(bool, off);
    QFETCH(int, baudIndex);
    QFETCH(int, parityIndex);
    QFETCH(QString, bytes);
    QFETCH(QString, settings);
    QFETCH(int, shown);
    QFETCH(bool, kivOutputOn);
    QFETCH(QString, notation);
    ConsoleRig rig(baudIndex, parityIndex, ConsoleRig::VirtualTime);
    SerialTestForm& c = rig.c();
    rig.offerTheEmulatedKiv();
    rig.searchAndChoosePort2();
    const ConfigStore before = rig.store;

    c.ModeOption(mode)->click();
    for (int n : checks)
        c.WhichCheck(n - 1)->click();
    c.WhichOption(output - 1)->click();
    c.OnOffOption(off ? 1 : 0)->click();
    QVERIFY(rig.sendShown());
    QCOMPARE(int(c.SerialEditor1()->ReturnCurrentMessage().NumberOfBytesInMessage()), shown);
    c.Send()->click();

    QCOMPARE(rig.opened, std::vector<int>{2});
    QCOMPARE(rig.writes.size(), std::size_t(1)); // one write
    QCOMPARE(rig.writes[0].port, 2);
    QCOMPARE(QString::fromLatin1(rig.writes[0].bytes.toHex(' ').toUpper()), bytes);
    QCOMPARE(rig.writes[0].settings, settings);
    QVERIFY(!rig.port.portOpen());
    QCOMPARE(c.SendStatus()->text(), QStringLiteral("Sent to port 2: %1 (%2)").arg(bytes, settings));
    QCOMPARE(rig.sentLog, QStringList{QStringLiteral("2 %1 %2").arg(settings, bytes)});
    // Port 2 is the emulated Kiv: the log names it as the device.
    const QString line =
        QStringLiteral("14:03:07.215  port 2 (emulator)  %1  %2  %3").arg(settings, bytes, notation);
    QCOMPARE(c.log().lines(), QStringList{line});
    QCOMPARE(c.LogPane()->toPlainText(), line);
    rig.clock.advanceTo(rig.clock.nowUs() + 10 * 1000); // the bytes reach the Kiv
    QCOMPARE(rig.kiv->outputOn(output - 1, rig.clock.nowUs()), kivOutputOn);
    // The console only reads the configuration.
    for (int i = 0; i < 8; ++i) {
        QVERIFY(rig.store.OnMessage[i].IsTheSameAs(before.OnMessage[i]));
        QVERIFY(rig.store.OffMessage[i].IsTheSameAs(before.OffMessage[i]));
    }
    QCOMPARE(rig.store.ConfigChanged, before.ConfigChanged);
    QVERIFY(rig.prompts.shown.empty());
}

void TstSerialTestForm::busyPort() {
    ConsoleRig rig;
    SerialTestForm& c = rig.c();
    rig.searchAndChoosePort2();
    rig.busy.insert(2);
    c.Send()->click();
    QVERIFY(rig.writes.empty());
    QVERIFY(!rig.port.portOpen());
    QVERIFY(rig.prompts.shown.empty()); // no box: the status line says it
    QVERIFY(rig.sentLog.isEmpty());
    QCOMPARE(c.SendStatus()->text(),
             QStringLiteral("Nothing sent: port 2 cannot be opened (Device or resource busy)"));
    // The reason stays until the next Send.
    c.ModeOption(0)->click();
    QVERIFY(c.SendStatus()->text().startsWith(QStringLiteral("Nothing sent")));
    rig.busy.clear();
    c.Send()->click();
    QCOMPARE(rig.writes.size(), std::size_t(1));
    QCOMPARE(c.SendStatus()->text(), QStringLiteral("Sent to port 2: 00 (9600,n,8,1)"));
}

// The send waits for its bytes to leave; a click on Send meanwhile changes nothing.
void TstSerialTestForm::sendDuringSend() {
    ConsoleRig rig;
    rig.searchAndChoosePort2();
    rig.clock.scheduleAt(rig.clock.nowUs() + 1000, [&] { rig.c().Send()->click(); });
    rig.c().Send()->click();
    QCOMPARE(rig.writes.size(), std::size_t(1));
    QCOMPARE(rig.opened, std::vector<int>{2});
    QCOMPARE(rig.kiv->outputOn(0, rig.clock.nowUs()), true); // all of "1" arrived
    QVERIFY(!rig.port.portOpen());
}

// The composition stays usable while the bytes leave; what the console reports is what
// went out, not what a click meanwhile composed.
void TstSerialTestForm::compositionChangedDuringSend() {
    ConsoleRig rig;
    rig.searchAndChoosePort2();
    rig.clock.scheduleAt(rig.clock.nowUs() + 1000, [&] { rig.c().ModeOption(2)->click(); });
    rig.c().Send()->click();
    QCOMPARE(rig.c().controls().TestMode, int16_t(TestControls::Bit));
    QCOMPARE(rig.writes.size(), std::size_t(1));
    QCOMPARE(rig.writes[0].bytes, QByteArray("1"));
    QCOMPARE(rig.c().SendStatus()->text(), QStringLiteral("Sent to port 2: 31 (9600,n,8,1)"));
    QCOMPARE(rig.sentLog, QStringList{QStringLiteral("2 9600,n,8,1 31")});
}

void TstSerialTestForm::pulseOutputInKivMode() {
    ConsoleRig rig;
    SerialTestForm& c = rig.c();
    c.WhichOption(1)->click();
    c.OnOffOption(1)->click(); // output 2, Off
    QVERIFY(c.SerialEditor1()->ReturnCurrentMessage().IsTheSameAs(rig.store.OffMessage[1]));
    c.WhichOption(2)->click(); // output 3 is a pulse output: On only
    QVERIFY(c.OnOffOption(1)->isHidden());
    QVERIFY(c.OnOffOption(0)->isChecked());
    QVERIFY(c.SerialEditor1()->ReturnCurrentMessage().IsTheSameAs(rig.store.OnMessage[2]));
    c.WhichOption(1)->click(); // back to an On/Off output: Off shown, On still chosen
    QVERIFY(!c.OnOffOption(1)->isHidden());
    QVERIFY(c.OnOffOption(0)->isChecked());
    QVERIFY(c.SerialEditor1()->ReturnCurrentMessage().IsTheSameAs(rig.store.OnMessage[1]));
}

// Off is there to pick wherever the mode composes an Off message, also after Kiv mode hid
// it for a pulse output; picking it as a user can (shown and enabled) sends that message.
void TstSerialTestForm::offOfferedWhereComposed_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("output"); // 3 is a pulse output, 2 an On/Off output
    QTest::addColumn<bool>("offOffered");
    QTest::addColumn<QString>("offBytes"); // what Off sends; empty where there is no Off
    QTest::newRow("Map, pulse output") << 0 << 3 << false << "";
    QTest::newRow("Map, On/Off output") << 0 << 2 << false << "";
    QTest::newRow("Mask, pulse output") << 1 << 3 << true << "FB";
    QTest::newRow("Mask, On/Off output") << 1 << 2 << true << "FD";
    QTest::newRow("Bit, pulse output") << 2 << 3 << true << "00 03";
    QTest::newRow("Bit, On/Off output") << 2 << 2 << true << "00 02";
    QTest::newRow("Kiv, pulse output") << 3 << 3 << false << "";
    QTest::newRow("Kiv, On/Off output") << 3 << 2 << true << "44";
}

void TstSerialTestForm::offOfferedWhereComposed() {
    QFETCH(int, mode);
    QFETCH(int, output);
    QFETCH(bool, offOffered);
    QFETCH(QString, offBytes);
    ConsoleRig rig;
    SerialTestForm& c = rig.c();
    rig.searchAndChoosePort2();
    // Kiv mode on the pulse output first: it hides Off.
    c.WhichOption(2)->click();
    QVERIFY(c.OnOffOption(1)->isHidden());

    // Either order of choosing the mode and the output gives the same offer.
    for (bool modeFirst : {true, false}) {
        if (modeFirst) {
            c.ModeOption(mode)->click();
            c.WhichOption(output - 1)->click();
        } else {
            c.ModeOption(3)->click();
            c.WhichOption(2)->click();
            c.WhichOption(output - 1)->click();
            c.ModeOption(mode)->click();
        }
        QRadioButton* off = c.OnOffOption(1);
        QCOMPARE(off->isVisibleTo(&c) && off->isEnabled(), offOffered);
        if (!offOffered) continue;
        off->click();
        QVERIFY(off->isChecked());
        QVERIFY(rig.sendShown());
        rig.writes.clear();
        c.Send()->click();
        QCOMPARE(rig.writes.size(), std::size_t(1));
        QCOMPARE(QString::fromLatin1(rig.writes[0].bytes.toHex(' ').toUpper()), offBytes);
        QCOMPARE(rig.writes[0].settings, QStringLiteral("9600,n,8,1"));
        c.OnOffOption(0)->click();
    }
}

void TstSerialTestForm::closingDuringSearch() {
    ConsoleRig rig;
    rig.c().show();
    rig.clock.scheduleAt(100 * 1000, [&] { rig.c().close(); });
    rig.c().Form_Activate();
    QVERIFY(rig.waits.Unloading());
    QVERIFY(!rig.c().isVisible());
    QVERIFY(!rig.port.portOpen());
    QVERIFY(rig.prompts.shown.empty());
    QCOMPARE(rig.kiv->restarts(), 0);
    QVERIFY(rig.waits.nowMs() < 600);
}

// The TEST command's entry: real waits, no port to open, closed with Done.
void TstSerialTestForm::runShowsModallyAndDiscards() {
    QTemporaryDir dir;
    MachineStore machine(dir.filePath(QStringLiteral("types.json")));
    TamTypeTable table(machine);
    table.SetDefaultTamTypes();
    QtScheduler scheduler;
    PortFactory factory([](int) { return QString(); }, DevicePort, scheduler);
    ConfigStore store;
    ScriptedPrompts prompts;
    bool sawConsole = false;
    whenModal(
        [&](QWidget* w) {
            auto* c = static_cast<SerialTestForm*>(w);
            sawConsole = c->isModal() && c->windowTitle() == QStringLiteral("Serial test");
            c->Done()->click();
        },
        "SerialTestForm");
    RunTestConsole(nullptr, store, table, prompts, factory);
    QVERIFY(sawConsole);
    QVERIFY(prompts.shown.empty());
}

void TstSerialTestForm::nothingSentIsLogged() {
    ConsoleRig rig(0, 0, ConsoleRig::VirtualTime);
    SerialTestForm& c = rig.c();
    rig.offerTheEmulatedKiv();
    rig.searchAndChoosePort2();
    rig.busy.insert(2);
    c.Send()->click();
    QVERIFY(c.SendStatus()->text().startsWith(QStringLiteral("Nothing sent: port 2 cannot be opened")));
    QCOMPARE(c.log().lines(), QStringList{QStringLiteral("14:03:07.215  ") + c.SendStatus()->text()});
    QVERIFY(rig.prompts.shown.empty());
}

void TstSerialTestForm::saveLog_data() {
    QTest::addColumn<QString>("where"); // "file", "cancel" or "unwritable"
    QTest::newRow("written") << "file";
    QTest::newRow("cancelled") << "cancel";
    QTest::newRow("folder refuses") << "unwritable";
}

void TstSerialTestForm::saveLog() {
    QFETCH(QString, where);
    ConsoleRig rig(0, 0, ConsoleRig::VirtualTime);
    SerialTestForm& c = rig.c();
    rig.offerTheEmulatedKiv();
    rig.searchAndChoosePort2();
    c.Send()->click();
    rig.busy.insert(2);
    c.Send()->click();
    QCOMPARE(c.log().lines().size(), 2);
    const QByteArray expected = (c.log().lines().join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();

    QTemporaryDir dir;
    UnwritableFolder blocked;
    QVERIFY(blocked.isValid());
    const QString path = where == QLatin1String("unwritable") ? blocked.filePath(QStringLiteral("log.txt"))
                                                              : dir.filePath(QStringLiteral("log.txt"));
    if (where == QLatin1String("file")) {
        QFile old(path); // an older log is replaced whole
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older log that is longer than the new one\n\n\n\n\n\n\n\n\n\n\n\n\n\n");
    }
    rig.prompts.fileNames.push_back(where == QLatin1String("cancel") ? QString() : path);
    c.SaveLog()->click();

    QCOMPARE(rig.prompts.shown.at(0).kind, QStringLiteral("save"));
    QFile f(path);
    if (where == QLatin1String("file")) {
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), expected);
        QCOMPARE(rig.prompts.shown.size(), std::size_t(1));
    } else if (where == QLatin1String("cancel")) {
        QVERIFY(!f.exists());
        QCOMPARE(rig.prompts.shown.size(), std::size_t(1));
    } else {
        QVERIFY(!f.exists());
        QCOMPARE(rig.prompts.shown.size(), std::size_t(2));
        const QString text = rig.prompts.shown.at(1).text;
        QVERIFY2(text.startsWith(QStringLiteral("The log was not saved: ") + path + QStringLiteral(": ")),
                 qPrintable(text));
        QVERIFY(text.size() >
                (QStringLiteral("The log was not saved: ") + path + QStringLiteral(": ")).size());
    }
    QCOMPARE(c.log().lines().size(), 2); // saving keeps the log
}

void TstSerialTestForm::repeatKeepsLineTime_data() {
    QTest::addColumn<int>("baudIndex");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("interval");
    // 14 bytes of 10 bits at 2400 baud take 58.3 ms: a 10 ms gap waits the line time.
    QTest::newRow("10 ms, 14 bytes at 2400") << 1 << 14 << 10 << 59;
    QTest::newRow("10 ms, 14 bytes at 9600") << 0 << 14 << 10 << 15;
    QTest::newRow("100 ms, 14 bytes at 2400") << 1 << 14 << 100 << 100;
    QTest::newRow("10 ms, 1 byte at 9600") << 0 << 1 << 10 << 10;
}

void TstSerialTestForm::repeatKeepsLineTime() {
    QFETCH(int, baudIndex);
    QFETCH(int, bytes);
    QFETCH(int, gap);
    QFETCH(int, interval);
    ConsoleRig rig(baudIndex, 0, ConsoleRig::VirtualTime);
    SerialTestForm& c = rig.c();
    std::initializer_list<int> fourteen{0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36,
                                        0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D};
    rig.store.OnMessage[0] = code(fourteen, ByteTypes::Hexadecimal);
    rig.store.OnMessage[0].setNumberOfBytesInMessage(int16_t(bytes));
    rig.offerTheEmulatedKiv();
    rig.searchAndChoosePort2();
    c.WhichOption(1)->click();
    c.WhichOption(0)->click();
    c.RepeatCount()->setValue(3);
    c.RepeatGap()->setValue(gap);
    c.Repeat()->click();

    // The first goes at once, then one each interval, never sooner.
    QCOMPARE(rig.writes.size(), std::size_t(1));
    QCOMPARE(rig.writes[0].bytes.size(), bytes);
    QVERIFY(c.repeat().running());
    QVERIFY(!c.Repeat()->isEnabled());
    QVERIFY(c.StopRepeat()->isEnabled());
    QCOMPARE(rig.repeatTimer->interval(), interval);
    rig.repeatTimer->advance(interval - 1);
    QCOMPARE(rig.writes.size(), std::size_t(1));
    rig.repeatTimer->advance(1);
    QCOMPARE(rig.writes.size(), std::size_t(2));
    rig.repeatTimer->advance(10 * interval);
    QCOMPARE(rig.writes.size(), std::size_t(3));
    QVERIFY(!c.repeat().running());
    QVERIFY(!rig.repeatTimer->isActive());
    QVERIFY(c.Repeat()->isEnabled());
    QCOMPARE(c.log().lines().size(), 3);
}

void TstSerialTestForm::stopEndsRepeat() {
    ConsoleRig rig(0, 0, ConsoleRig::VirtualTime);
    SerialTestForm& c = rig.c();
    rig.offerTheEmulatedKiv();
    rig.searchAndChoosePort2();
    c.RepeatCount()->setValue(1000);
    c.RepeatGap()->setValue(10);
    c.Repeat()->click();
    rig.repeatTimer->advance(20);
    QCOMPARE(rig.writes.size(), std::size_t(3));
    c.StopRepeat()->click();
    rig.repeatTimer->advance(1000);
    QCOMPARE(rig.writes.size(), std::size_t(3));
    QVERIFY(!c.repeat().running());
    QVERIFY(c.Repeat()->isEnabled());
    QVERIFY(!c.StopRepeat()->isEnabled());

    // A repeat whose send fails ends at once, with the reason logged.
    c.Repeat()->click();
    rig.busy.insert(2);
    rig.repeatTimer->advance(10);
    QVERIFY(!c.repeat().running());
    QCOMPARE(rig.writes.size(), std::size_t(4));
    QVERIFY(c.log().lines().last().contains(QStringLiteral("Nothing sent: port 2 cannot be opened")));
    rig.repeatTimer->advance(1000);
    QCOMPARE(c.log().lines().size(), 5);
}

void TstSerialTestForm::testAllWalksTheOutputs_data() {
    QTest::addColumn<int>("stopAtMs"); // when Stop is clicked; -1 never
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QString>("last");
    // Output 1 has only an On code, output 2 On ABC and Off D, output 3 is a Pulse of 1 s.
    QTest::newRow("to the end") << -1 << QStringList{"31", "41 42 43", "44", "50"} << "Test all done";
    QTest::newRow("Stop in output 2's hold")
        << 1500 << QStringList{"31", "41 42 43", "44"} << "Test all stopped";
}

void TstSerialTestForm::testAllWalksTheOutputs() {
    QFETCH(int, stopAtMs);
    QFETCH(QStringList, writes);
    QFETCH(QString, last);
    ConsoleRig rig(0, 0, ConsoleRig::VirtualTime);
    SerialTestForm& c = rig.c();
    rig.offerTheEmulatedKiv();
    ManualRepeatTimer* walkTimer = rig.walkTimer;
    // Only in Kiv mode, and only once a port is chosen.
    QVERIFY(!c.TestAll()->isHidden());
    QVERIFY(!c.TestAll()->isEnabled());
    c.ModeOption(0)->click();
    QVERIFY(c.TestAll()->isHidden());
    c.ModeOption(3)->click();
    rig.searchAndChoosePort2();
    QVERIFY(c.TestAll()->isEnabled());
    c.TestHold()->setValue(1000);
    c.TestAll()->click();
    QVERIFY(c.walk().running());
    QVERIFY(c.StopRepeat()->isEnabled());
    QVERIFY(!c.TestAll()->isEnabled());
    if (stopAtMs > 0) {
        walkTimer->advance(stopAtMs);
        c.StopRepeat()->click();
    }
    walkTimer->advance(10000);
    QVERIFY(!c.walk().running());
    QStringList got;
    for (const PortWrite& w : rig.writes)
        got << QString::fromLatin1(w.bytes.toHex(' ').toUpper());
    QCOMPARE(got, writes);
    // Every write at the configured settings, as a Send in Kiv mode.
    for (const PortWrite& w : rig.writes)
        QCOMPARE(w.settings, QStringLiteral("9600,n,8,1"));
    // Each step in the log: what was sent, then the step.
    const QStringList log = c.log().lines();
    QVERIFY2(log.first().endsWith(QStringLiteral("Test all on port 2, each output on for 1000 ms")),
             qPrintable(log.first()));
    QVERIFY2(
        log.contains(QStringLiteral("14:03:07.215  port 2 (emulator)  9600,n,8,1  41 42 43  41h,42h,43h")),
        qPrintable(log.join(QLatin1Char('\n'))));
    QVERIFY(log.contains(QStringLiteral("14:03:07.215  Test all: output 2 on")));
    QVERIFY(log.contains(QStringLiteral("14:03:07.215  Test all: output 2 off")));
    QCOMPARE(log.contains(QStringLiteral("14:03:07.215  Test all: output 3 on (pulse 1.0 s)")), stopAtMs < 0);
    QCOMPARE(log.last(), QStringLiteral("14:03:07.215  ") + last);
    QVERIFY(c.TestAll()->isEnabled());
    QVERIFY(!c.StopRepeat()->isEnabled());
}

void TstSerialTestForm::logSurvivesSearchUntilCleared() {
    ConsoleRig rig(0, 0, ConsoleRig::VirtualTime);
    SerialTestForm& c = rig.c();
    rig.offerTheEmulatedKiv();
    rig.searchAndChoosePort2();
    c.Send()->click();
    const QStringList before = c.log().lines();
    QCOMPARE(before.size(), 1);
    c.SearchButton()->click();
    QCOMPARE(c.log().lines(), before);
    QCOMPARE(c.LogPane()->toPlainText(), before.join(QLatin1Char('\n')));
    c.ClearLog()->click();
    QVERIFY(c.log().lines().isEmpty());
    QVERIFY(c.LogPane()->toPlainText().isEmpty());
}

void TstSerialTestForm::emulatedKivOffered() {
    ConsoleRig rig(0, 0, ConsoleRig::VirtualTime);
    SerialTestForm& c = rig.c();
    QVERIFY(c.EmulatedKiv()->isHidden()); // no port has an emulated Kiv
    rig.offerTheEmulatedKiv();
    QVERIFY(!c.EmulatedKiv()->isHidden());
    c.EmulatedKiv()->click();
    QVERIFY(c.emulatorWindow());
    QCOMPARE(c.emulatorWindow()->windowTitle(), QStringLiteral("Emulated Kiv"));
    QVERIFY(c.emulatorWindow()->isVisible() || QGuiApplication::platformName() == QLatin1String("minimal"));
    QCOMPARE(&c.emulatorWindow()->kiv(), rig.kiv.get());
    QCOMPARE(c.emulatorWindow()->LineSettingsLabel()->text(), QStringLiteral("9600,n,8,1"));
    QCOMPARE(c.emulatorWindow()->ModeLabel()->text(), QStringLiteral("Running"));
    QCOMPARE(c.emulatorWindow()->VersionLabel()->text(), QStringLiteral("1.2"));
    // The search identifies the Kiv, which then stays in programming mode until restarted.
    c.Form_Activate();
    QCOMPARE(c.emulatorWindow()->ModeLabel()->text(), rig.kiv->mode() == KivEmulator::Mode::Programming
                                                          ? QStringLiteral("Programming")
                                                          : QStringLiteral("Running"));
}

void TstSerialTestForm::emulatorLamps_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("checks");
    QTest::addColumn<int>("output");
    QTest::addColumn<QString>("lamps");
    QTest::addColumn<QString>("received");
    QTest::addColumn<bool>("codes");
    // The Kiv holds codes that the Map, Mask and Bit bytes match: 03 for output 4,
    // 04 for output 5, FF 08 for output 6.
    QTest::newRow("Map 1 and 2") << 0 << QList<int>{1, 2} << 1 << "Off|Off|Off|On|Off|Off|Off|Off"
                                 << "03" << true;
    QTest::newRow("Mask 3 on") << 1 << QList<int>{} << 3 << "Off|Off|Off|Off|On|Off|Off|Off"
                               << "04" << true;
    QTest::newRow("Bit 8 on") << 2 << QList<int>{} << 8 << "Off|Off|Off|Off|Off|On|Off|Off"
                              << "FF 08" << true;
    QTest::newRow("Kiv 2 on") << 3 << QList<int>{} << 2 << "Off|On|Off|Off|Off|Off|Off|Off"
                              << "41 42 43" << true;
    // Without such codes the Kiv reads them as the test messages they are, as kivtool's
    // emulator does: a lone byte as a Map, S N as a Bit.
    QTest::newRow("Map 1 and 8 as a map") << 0 << QList<int>{1, 8} << 1 << "On|Off|Off|Off|Off|Off|Off|On"
                                          << "81" << false;
    QTest::newRow("Mask 5 on as a map") << 1 << QList<int>{} << 5 << "Off|Off|Off|Off|On|Off|Off|Off"
                                        << "10" << false;
    QTest::newRow("Bit 4 on") << 2 << QList<int>{} << 4 << "Off|Off|Off|On|Off|Off|Off|Off"
                              << "FF 04" << false;
}

void TstSerialTestForm::emulatorLamps() {
    QFETCH(int, mode);
    QFETCH(QList<int>, checks);
    QFETCH(int, output);
    QFETCH(QString, lamps);
    QFETCH(QString, received);
    QFETCH(bool, codes);
    ConsoleRig rig(0, 0, ConsoleRig::VirtualTime);
    SerialTestForm& c = rig.c();
    if (codes) {
        rig.store.OnMessage[3] = code({0x03}, ByteTypes::Hexadecimal);
        rig.store.OnMessage[4] = code({0x04}, ByteTypes::Hexadecimal);
        rig.store.OnMessage[5] = code({0xFF, 0x08}, ByteTypes::Hexadecimal);
    }
    rig.offerTheEmulatedKiv();
    rig.searchAndChoosePort2();
    rig.reloadKiv(); // after the search, which leaves it programming: running again on these codes
    c.EmulatedKiv()->click();
    QCOMPARE(rig.lamps(), QStringLiteral("Off|Off|Off|Off|Off|Off|Off|Off"));

    c.ModeOption(mode)->click();
    for (int n : checks)
        c.WhichCheck(n - 1)->click();
    c.WhichOption(output - 1)->click();
    c.OnOffOption(0)->click();
    c.Send()->click();
    rig.settle();
    QCOMPARE(rig.lamps(), lamps);
    // After the search's identify request and restart, the test message.
    const QString got = c.emulatorWindow()->ReceivedLabel()->text();
    QVERIFY2(got.startsWith(QStringLiteral("FF 53 45 54 54 41 4D")) &&
                 got.endsWith(QLatin1Char(' ') + received),
             qPrintable(got));
    QCOMPARE(c.emulatorWindow()->ModeLabel()->text(), QStringLiteral("Running"));
}

void TstSerialTestForm::emulatorPulseCountsDown() {
    ConsoleRig rig(0, 0, ConsoleRig::VirtualTime);
    SerialTestForm& c = rig.c();
    rig.store.OutputPeriod[2] = 2; // output 3 pulses for 2 s
    rig.offerTheEmulatedKiv();
    rig.searchAndChoosePort2();
    rig.reloadKiv();
    c.EmulatedKiv()->click();
    QVERIFY(rig.windowTicks);
    QVERIFY(!rig.windowTicks->isActive()); // nothing to count down

    c.WhichOption(2)->click();
    c.Send()->click();
    const qint64 sentUs = rig.clock.nowUs();
    rig.settle(0);
    QCOMPARE(c.emulatorWindow()->Lamp(2)->text(), QStringLiteral("Pulse 2.0 s"));
    QVERIFY(rig.windowTicks->isActive());

    rig.clock.advanceTo(sentUs + 1500 * 1000);
    rig.windowTicks->advance(EmulatorWindow::TickMs);
    QCOMPARE(c.emulatorWindow()->Lamp(2)->text(), QStringLiteral("Pulse 0.5 s"));
    rig.clock.advanceTo(sentUs + 2100 * 1000);
    rig.windowTicks->advance(EmulatorWindow::TickMs);
    QCOMPARE(c.emulatorWindow()->Lamp(2)->text(), QStringLiteral("Off"));
    QVERIFY(!rig.windowTicks->isActive());
}

// Listen: a pty stands for the tap on the controller's line; the console reads it, logs each
// burst and lights the lamps, and writes nothing to it.
void TstSerialTestForm::listenShowsWhatTheKivWouldDo() {
    ConsoleRig rig(0, 0, ConsoleRig::VirtualTime);
    SerialTestForm& c = rig.c();
    Pty pty;
    QVERIFY(pty.ok());
    ManualRepeatTimer* ticks = nullptr;
    SerialTestForm::ListenAccess access;
    access.devicePathOf = [&](int n) { return n == 3 ? pty.slave : QString(); };
    access.clock = &rig.clock;
    access.ticks = [&] {
        auto t = std::make_unique<ManualRepeatTimer>();
        ticks = t.get();
        return t;
    };
    c.setListenAccess(std::move(access));
    c.ListenPort()->setCurrentIndex(2);
    c.Listen()->click();
    QVERIFY(c.listening());
    QCOMPARE(c.Listen()->text(), QStringLiteral("Stop listening"));
    QVERIFY(c.ListenStatus()->text().startsWith(
        QStringLiteral("Listening on port 3 (%1) at 9600,n,8,1").arg(pty.slave)));
    QVERIFY(c.listenWindow());
    QVERIFY(!c.Send()->isEnabled());
    const int before = c.log().lines().size();
    QCOMPARE(::write(pty.master, "ABC", 3), ssize_t(3));
    QTRY_COMPARE(c.log().lines().size(), before + 1);
    QVERIFY2(c.log().lines().last().endsWith(QStringLiteral("41 42 43  ABC  output 2 on")),
             qPrintable(c.log().lines().last()));
    QCOMPARE(c.listenWindow()->Lamp(1)->text(), QStringLiteral("On"));
    QCOMPARE(::write(pty.master, "AB", 2), ssize_t(2));
    QTRY_COMPARE(c.log().lines().size(), before + 2);
    QVERIFY2(c.log().lines().last().endsWith(QStringLiteral(
                 "no code matches: Output 2 On expects 41 42 43; got 41 42: only the first 2 of 3 "
                 "bytes came: the last ('C') is missing")),
             qPrintable(c.log().lines().last()));
    c.Listen()->click();
    QVERIFY(!c.listening());
    QVERIFY(c.log().lines().join('\n').contains(
        QStringLiteral("2 bursts: 1 matched a code, 0 test messages, 1 matched nothing")));
    QVERIFY(c.Send()->isEnabled());
    // Read only: nothing reached the line.
    QCOMPARE(readFor(pty.master, 50), QByteArray());
}

void TstSerialTestForm::listenRefusesAPortWithoutADevice() {
    ConsoleRig rig(0, 0, ConsoleRig::VirtualTime);
    SerialTestForm& c = rig.c();
    SerialTestForm::ListenAccess access;
    access.devicePathOf = [](int n) { return n == 2 ? QStringLiteral("/dev/ttyNONE9") : QString(); };
    c.setListenAccess(std::move(access));
    c.Listen()->click();
    QVERIFY(!c.listening());
    QVERIFY2(c.ListenStatus()->text().startsWith("Not listening: port 1 has no serial device"),
             qPrintable(c.ListenStatus()->text()));
    c.ListenPort()->setCurrentIndex(1);
    c.Listen()->click();
    QVERIFY(!c.listening());
    QVERIFY2(c.ListenStatus()->text().contains("/dev/ttyNONE9"), qPrintable(c.ListenStatus()->text()));
    QCOMPARE(c.Listen()->text(), QStringLiteral("Listen"));
}

// A hand-edited file may hold a rate no Kiv takes: there is no image to listen for, and the
// console says so instead of ending.
void TstSerialTestForm::listenRefusesAConfigurationWithoutAnImage() {
    ConsoleRig rig(0, 0, ConsoleRig::VirtualTime);
    SerialTestForm& c = rig.c();
    Pty pty;
    QVERIFY(pty.ok());
    SerialTestForm::ListenAccess access;
    access.devicePathOf = [&](int) { return pty.slave; };
    c.setListenAccess(std::move(access));
    rig.store.BaudIndex = 99;
    c.Listen()->click();
    QVERIFY(!c.listening());
    QVERIFY2(c.ListenStatus()->text().startsWith("Not listening: "), qPrintable(c.ListenStatus()->text()));
    QCOMPARE(c.Listen()->text(), QStringLiteral("Listen"));
}

// Diagnose, in the ports panel both device dialogs share: the doctor on each port used,
// through the console's own port and waits.
void TstSerialTestForm::diagnoseEachPortUsed() {
    ConsoleRig rig(0, 0, ConsoleRig::VirtualTime);
    SerialTestForm& c = rig.c();
    PortsAccess access;
    access.labels = [] {
        return std::array<QString, 4>{"1 Not used", "2 Emulated Kiv", "3 ttyS2", "4 Not used"};
    };
    access.value = [](int n) { return n == 2 || n == 3 ? QStringLiteral("emulator") : QString(); };
    c.setPortsAccess(std::move(access));
    QPushButton* diagnose = c.findChild<QPushButton*>("Diagnose");
    QVERIFY(diagnose);
    diagnose->click();
    const PortPanel* panel = c.findChild<PortPanel*>();
    QVERIFY(panel);
    const QString text = panel->diagnosis().join('\n');
    QVERIFY2(text.contains("Port 2 (Emulated Kiv):\n  ok: port 2 opens"), qPrintable(text));
    QVERIFY2(text.contains("  verdict: a Kiv 1.2 answers on port 2 at 9600 baud"), qPrintable(text));
    QVERIFY2(text.contains("Port 3 (Emulated Kiv):\n  ok: port 3 opens"), qPrintable(text));
    QVERIFY2(text.contains("  verdict: nothing comes back at any rate"), qPrintable(text));
    QVERIFY(!text.contains("Port 1"));
    QVERIFY(panel->diagnosisWindow());
    QCOMPARE(panel->diagnosisWindow()->windowTitle(), QStringLiteral("Diagnosis"));
    QVERIFY(c.isEnabled());
    QCOMPARE(rig.kiv->mode(), KivEmulator::Mode::Running); // restarted after its identification
}

QTEST_MAIN(TstSerialTestForm)
// During a search each port runs on a thread of its own, and an emulated Kiv hears the
// search there: the window must take what it shows on its own thread.
void TstSerialTestForm::emulatorWindowFollowsAKivDrivenElsewhere() {
    VirtualClock clock;
    auto kiv = std::make_shared<KivEmulator>();
    QByteArray image(KivImage::Size, '\0');
    image[KivImage::OnRecord(0)] = 1;
    image[KivImage::OnRecord(0) + 1] = 'A';
    image[KivImage::BaudCode] = char(BaudRowOfRate(9600)->kivCode);
    kiv->setImage(image);
    EmulatorWindow w(kiv, clock, std::make_unique<ManualRepeatTimer>(), 1);
    QCOMPARE(w.Lamp(0)->text(), QStringLiteral("Off"));
    QCOMPARE(w.ModeLabel()->text(), QStringLiteral("Running"));
    std::thread port([&] { kiv->receive('A', PortSettings{9600, 'n', 8, 1}, clock.nowUs()); });
    port.join();
    QCOMPARE(w.Lamp(0)->text(), QStringLiteral("Off")); // not drawn from the other thread
    QCoreApplication::processEvents();
    QCOMPARE(w.Lamp(0)->text(), QStringLiteral("On"));
    QCOMPARE(w.ReceivedLabel()->text(), QStringLiteral("41"));
}

#include "tst_serialtestform.moc"

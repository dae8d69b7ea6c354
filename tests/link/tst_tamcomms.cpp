#include "link/ui/tamcomms.h"
#include "support/fakeports.h"
#include "support/foreigngroupfile.h"
#include "support/linkrig.h"
#include "support/modaldialog.h"

#include "config/configstore.h"
#include "config/usersettings.h"
#include "link/devicetypes/machinestore.h"
#include "link/protocol/deviceports.h"
#include "link/protocol/productionlog.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <map>

namespace {

// Scripted answers, with something that happens while a question is on the screen, as the
// time a user takes to answer.
struct AskingPrompts : ScriptedPrompts {
    std::function<void()> whileAsked;
    PromptAnswer message(const QString& title, const QString& text, PromptIcon icon, PromptButtons buttons,
                         PromptAnswer defaultButton) override {
        if (buttons != PromptButtons::Ok && whileAsked) whileAsked();
        return ScriptedPrompts::message(title, text, icon, buttons, defaultButton);
    }
};

const QString longRestartMessage = QStringLiteral(
    "Program failed, Kiv will fail to operate correctly until reprogrammed, Try powering the kiv "
    "off/wait/on and reprogram again");

QByteArray testImage() {
    QByteArray image(256, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7 + 3);
    image[9] = 2; // keeps listening at 9600 after the restart
    return image;
}

// The dialog over four ports on the virtual clock, routed by a PortFactory: port 1 has no
// device name, ports 2 and 3 are emulated (a Kiv, and a relay board 3.14), port 4 names a
// device that does not exist.
struct DialogRig {
    VirtualClock clock;
    VirtualWaits waits{clock};
    std::vector<TamTypeRecord> types = TestTamTypes();
    AskingPrompts prompts;
    std::map<int, QString> names{{1, QString()},
                                 {2, QStringLiteral("emulator")},
                                 {3, QStringLiteral("emulator")},
                                 {4, QStringLiteral("/dev/no-such-kiv-port")}};
    PortFactory factory{[this](int n) { return names[n]; }, DevicePort, clock};
    std::vector<int> opened;
    std::function<void(int)> onOpen;
    RoutedCommPort port{[this](int n) {
        opened.push_back(n);
        if (onOpen) onOpen(n);
        return factory.create(n);
    }};
    QByteArray image = testImage();
    TamComms dialog{port, waits, types, prompts, image};
    QList<QPair<QString, int>> progress;

    DialogRig() {
        KivOptions& relay = factory.emulator(3)->options();
        relay.code = 0x55;
        relay.major = 3;
        relay.minor = 14;
        QObject::connect(&dialog, &TamComms::progressShown, &dialog, [this](const QString& label, int value) {
            progress.append({label, value});
        });
    }
    KivEmulator& kiv() { return *factory.emulator(2); }
    QString covers() const {
        QString c;
        for (int i = 0; i < 4; ++i)
            c += dialog.Blanking(i)->isVisible() ? QLatin1Char('B') : QLatin1Char('-');
        return c;
    }
    QStringList titles() const {
        QStringList out;
        for (const auto& s : prompts.shown)
            out << s.title;
        return out;
    }
    void searched() {
        dialog.show();
        dialog.Form_Activate();
    }
};

// What one programming of 32 blocks shows: 0%, then k/32 after block k, then 100%.
QList<QPair<QString, int>> oneDownload() {
    QList<QPair<QString, int>> p{{QStringLiteral("0%"), 0}};
    for (int k = 0; k < 32; ++k) {
        const int v = k * 1000 / 32;
        p.append({QString::number(v / 10.0, 'f', 1) + QLatin1Char('%'), v});
    }
    p.append({QStringLiteral("100%"), 1000});
    return p;
}

} // namespace

class TstTamComms : public QObject {
    Q_OBJECT
    QTemporaryDir m_settingsDir;

private slots:
    void initTestCase();
    void fullDownloadThroughTheModalDialog();
    void noPortOpens();
    void downloadFailures_data();
    void downloadFailures();
    void closingDuringSearch();
    void closingDuringDownload_data();
    void closingDuringDownload();
    void closingBeforeTheFirstBlock_data();
    void closingBeforeTheFirstBlock();
    void runShowsModallyAndDiscards();
    void runAppendsToTheProductionLog();
    void runRefusesALogThatWillNotOpen_data();
    void runRefusesALogThatWillNotOpen();
    void activationRunsOncePerShow();
    void rowsNameTheirDevices_data();
    void rowsNameTheirDevices();
    void portsDialogOkSearchesAgain_data();
    void portsDialogOkSearchesAgain();
    void permissionDeniedSaysHowToGetAccess();
    void portsThatDidNotOpenSayWhy();
    void coveredRowsKeepTheirPortLabels();
    void notOpenTexts_data();
    void notOpenTexts();
};

namespace {
PortsAccess scriptedLabels(int* edits = nullptr, bool ok = false) {
    PortsAccess a;
    a.labels = [] {
        return std::array<QString, 4>{"1 Not used", "2 Emulated Kiv", "3 ttyUSB0 (FT232R)", "4 ttyS3"};
    };
    a.edit = [edits, ok](QWidget*) {
        if (edits) ++*edits;
        return ok;
    };
    return a;
}
} // namespace

void TstTamComms::rowsNameTheirDevices_data() {
    QTest::addColumn<bool>("kiv");
    QTest::newRow("a Kiv on port 2") << true;
    QTest::newRow("no Kiv anywhere") << false;
}

void TstTamComms::rowsNameTheirDevices() {
    QFETCH(bool, kiv);
    DialogRig rig;
    if (!kiv) rig.names[2].clear();
    rig.dialog.setPortsAccess(scriptedLabels());
    rig.searched();
    QCOMPARE(rig.dialog.PortOption(1)->text(), QStringLiteral("2 Emulated Kiv"));
    QCOMPARE(rig.dialog.PortOption(2)->text(), QStringLiteral("3 ttyUSB0 (FT232R)"));
    QCOMPARE(rig.dialog.NoKivFound()->isVisible(), !kiv);
    QCOMPARE(rig.dialog.NoKivFound()->text(), QStringLiteral("No Kiv found on ports 1 to 4"));
    QVERIFY(rig.dialog.PortsButton()->isVisible());
}

void TstTamComms::portsThatDidNotOpenSayWhy() {
    DialogRig rig;
    rig.dialog.setPortsAccess(scriptedLabels());
    rig.searched();
    // Port 1 is not used, port 4's device is gone: a greyed row with the reason, no gap.
    QVERIFY(!rig.dialog.PortOption(0)->isVisible());
    QVERIFY(rig.dialog.NotOpen(0)->isVisible() && !rig.dialog.NotOpen(0)->isEnabled());
    // In the Ports dialog's words: not used, absent.
    QCOMPARE(rig.dialog.NotOpen(0)->text(), QStringLiteral("port 1: not used"));
    QVERIFY(rig.dialog.NotOpen(3)->isVisible());
    QCOMPARE(rig.dialog.NotOpen(3)->text(), QStringLiteral("port 4 /dev/no-such-kiv-port: absent"));
    // Ports that opened have their rows, and no reason.
    for (int i : {1, 2}) {
        QVERIFY(rig.dialog.PortOption(i)->isVisible());
        QVERIFY(!rig.dialog.NotOpen(i)->isVisible());
    }
    // The reason goes when the port opens at the next search.
    rig.names[1] = QStringLiteral("emulator");
    rig.dialog.SearchButton()->click();
    QVERIFY(rig.dialog.PortOption(0)->isVisible());
    QVERIFY(!rig.dialog.NotOpen(0)->isVisible());
}

void TstTamComms::coveredRowsKeepTheirPortLabels() {
    DialogRig rig;
    rig.dialog.setPortsAccess(scriptedLabels());
    QStringList seen;
    // While port 2 is probed, port 1 is done and says why it did not open; the rows still
    // to come are covered, the covers show the ports' labels and no reason.
    rig.clock.scheduleAt(100 * 1000, [&] {
        for (int i = 0; i < 4; ++i) {
            QFrame* cover = rig.dialog.Blanking(i);
            const auto* label = cover->findChild<QLabel*>(QStringLiteral("BlankingPort_%1").arg(i));
            seen << QStringLiteral("%1 %2 %3")
                        .arg(cover->isVisible() ? "covered" : "open", label ? label->text() : QString())
                        .arg(rig.dialog.NotOpen(i)->isVisible() ? "why" : "-");
        }
    });
    rig.searched();
    QCOMPARE(seen, (QStringList{"open 1 Not used why", "covered 2 Emulated Kiv -",
                                "covered 3 ttyUSB0 (FT232R) -", "covered 4 ttyS3 -"}));
}

// A row that did not open says its state in the Ports dialog's words, the system's
// reason kept where it tells more than the state.
void TstTamComms::notOpenTexts_data() {
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("not used") << 1 << "" << int(DeviceProbe::Missing) << "not available"
                              << "port 1: not used";
    QTest::newRow("absent, the device named in the error")
        << 3 << "/dev/ttyS2" << int(DeviceProbe::Missing) << "/dev/ttyS2: No such file or directory"
        << "port 3 /dev/ttyS2: absent";
    QTest::newRow("absent") << 2 << "/dev/ttyUSB7" << int(DeviceProbe::Missing) << "No such file or directory"
                            << "port 2 /dev/ttyUSB7: absent";
    QTest::newRow("busy, with its holder")
        << 4 << "/dev/ttyUSB0" << int(DeviceProbe::Busy) << "in use by another program (picocom, pid 1234)"
        << "port 4 /dev/ttyUSB0: busy: in use by another program (picocom, pid 1234)";
    // The port's own error names the device and the state already: neither comes twice.
    QTest::newRow("busy, as the port says it")
        << 4 << "/dev/ttyUSB0" << int(DeviceProbe::Busy)
        << "/dev/ttyUSB0: busy: in use by another program (picocom, pid 1234)"
        << "port 4 /dev/ttyUSB0: busy: in use by another program (picocom, pid 1234)";
    QTest::newRow("no access") << 1 << "/nonexistent/tty" << int(DeviceProbe::NoAccess) << "Permission denied"
                               << "port 1 /nonexistent/tty: no access: Permission denied";
    QTest::newRow("not a serial device")
        << 2 << "/dev/null" << int(DeviceProbe::NotSerial) << "not a serial device"
        << "port 2 /dev/null: not a serial device";
    QTest::newRow("another failure") << 3 << "/dev/ttyS0" << int(DeviceProbe::Failed) << "Input/output error"
                                     << "port 3 /dev/ttyS0: cannot open: Input/output error";
    QTest::newRow("network: no such host")
        << 4 << "rfc2217://nowhere.invalid:4001" << int(DeviceProbe::Missing)
        << "nowhere.invalid:4001: no such host"
        << "port 4 rfc2217://nowhere.invalid:4001: no such host";
    QTest::newRow("network: refused")
        << 4 << "rfc2217://127.0.0.1:9" << int(DeviceProbe::Failed) << "127.0.0.1:9: connection refused"
        << "port 4 rfc2217://127.0.0.1:9: refused: 127.0.0.1:9: connection refused";
    QTest::newRow("network: timed out") << 1 << "rfc2217://kiv7.site:4001" << int(DeviceProbe::TimedOut)
                                        << "kiv7.site:4001: no answer (timed out)"
                                        << "port 1 rfc2217://kiv7.site:4001: timed out";
}

void TstTamComms::notOpenTexts() {
    QFETCH(int, port);
    QFETCH(QString, device);
    QFETCH(int, result);
    QFETCH(QString, error);
    QFETCH(QString, text);
    QCOMPARE(NotOpenText(port, device, DeviceProbe::Result(result), error), text);
}

void TstTamComms::portsDialogOkSearchesAgain_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK: the search runs again") << true;
    QTest::newRow("Cancel: nothing more") << false;
}

void TstTamComms::portsDialogOkSearchesAgain() {
    QFETCH(bool, ok);
    DialogRig rig;
    rig.names[2].clear();
    int edits = 0;
    rig.dialog.setPortsAccess(scriptedLabels(&edits, ok));
    rig.searched();
    QVERIFY(rig.dialog.NoKivFound()->isVisible());
    const size_t opens = rig.opened.size();
    // The user maps port 2 to the emulated Kiv in the Ports dialog.
    rig.names[2] = QStringLiteral("emulator");
    rig.dialog.PortsButton()->click();
    QCOMPARE(edits, 1);
    QCOMPARE(rig.opened.size(), ok ? opens + 4 : opens);
    QCOMPARE(rig.dialog.NoKivFound()->isVisible(), !ok);
    QCOMPARE(rig.dialog.PortOption(1)->isEnabled(), ok);
}

void TstTamComms::permissionDeniedSaysHowToGetAccess() {
    // The hint names the group of the device, one this user is not in.
    const ForeignGroupFile device;
    if (device.path().isEmpty()) QSKIP("cannot give a file to a group this process is not in");
    VirtualClock clock;
    VirtualWaits waits{clock};
    std::vector<TamTypeRecord> types = TestTamTypes();
    ScriptedPrompts prompts;
    RoutedCommPort port{[&](int) {
        return std::make_unique<RefusedPort>(device.path() + QStringLiteral(": Permission denied"),
                                             device.path());
    }};
    TamComms dialog{port, waits, types, prompts, testImage()};
    dialog.show();
    dialog.Form_Activate();
    QVERIFY(dialog.NoKivFound()->isVisible());
    dialog.portSearch().choosePort(0);
    dialog.ProgramTam_Click();
    QCOMPARE(prompts.messageTexts(),
             QStringList{"Port not open: port 1, " + device.path() +
                         " (Permission denied). To get access on Debian, add your user to the " +
                         device.group() + " group (sudo adduser $USER " + device.group() +
                         "), then log out and log in again."});
}

void TstTamComms::fullDownloadThroughTheModalDialog() {
    DialogRig rig;
    rig.prompts.answers = {PromptAnswer::Yes, PromptAnswer::No};
    QStringList coversAtOpen;
    rig.onOpen = [&](int) { coversAtOpen << rig.covers(); };
    bool pleaseWaitCovered = true;
    QObject::connect(&rig.dialog, &TamComms::progressShown, &rig.dialog, [&] {
        pleaseWaitCovered = pleaseWaitCovered && rig.dialog.PleaseWait()->isVisible() &&
                            rig.dialog.PleaseWait()->geometry().contains(rig.dialog.rect());
    });

    bool checked = false;
    std::function<void()> pick = [&] {
        if (rig.opened.size() < 4) { // the search runs at the first activation
            QTimer::singleShot(1, pick);
            return;
        }
        checked = true;
        TamComms& d = rig.dialog;
        QVERIFY(!d.PleaseWait()->isVisible());
        for (int i = 0; i < 4; ++i)
            QVERIFY(!d.Blanking(i)->isVisible());
        QVERIFY(!d.PortOption(0)->isVisible());
        QVERIFY(!d.TamType(0)->isVisible());
        QVERIFY(d.PortOption(1)->isVisible() && d.PortOption(1)->isEnabled());
        QCOMPARE(d.TamType(1)->text(), QStringLiteral("Serial Kiv 1.2"));
        QVERIFY(d.TamType(1)->isEnabled());
        QVERIFY(d.PortOption(2)->isVisible() && !d.PortOption(2)->isEnabled());
        QCOMPARE(d.TamType(2)->text(), QStringLiteral("Relay board 3.14"));
        QVERIFY(!d.TamType(2)->isEnabled());
        QVERIFY(!d.PortOption(3)->isVisible());
        // The search found one Kiv: its row is chosen, and Program Kiv needs no click.
        QVERIFY(d.PortOption(1)->isChecked());
        QVERIFY(d.ProgramTam()->isEnabled());
        d.PortOption(1)->click();
        QVERIFY(d.PortOption(1)->isChecked());
        QVERIFY(d.ProgramTam()->isEnabled());
        d.ProgramTam()->click();
    };
    QTimer::singleShot(1, pick);
    QCOMPARE(rig.dialog.exec(), int(QDialog::Accepted));

    QVERIFY(checked);
    QCOMPARE(rig.dialog.windowTitle(), QStringLiteral("Kiv program"));
    // Each cover lifts when its port has been probed; the search opens every port once.
    QCOMPARE(coversAtOpen.mid(0, 4), QStringList({"BBBB", "-BBB", "--BB", "---B"}));
    QCOMPARE(rig.opened, (std::vector<int>{1, 2, 3, 4, 2, 2}));
    QCOMPARE(rig.progress, oneDownload() + oneDownload());
    QVERIFY(pleaseWaitCovered);
    QCOMPARE(rig.prompts.messageTexts(),
             QStringList({QStringLiteral("Program another kiv"), QStringLiteral("Program another kiv")}));
    for (const auto& s : rig.prompts.shown) {
        QCOMPARE(s.title, QStringLiteral("All sent ok"));
        QCOMPARE(s.icon, PromptIcon::Question);
        QCOMPARE(s.buttons, PromptButtons::YesNo);
        QCOMPARE(s.defaultButton, PromptAnswer::No);
    }
    QCOMPARE(rig.kiv().image(), rig.image);
    QCOMPARE(rig.kiv().restarts(), 3); // after the search's identification, then twice programmed
    QCOMPARE(rig.factory.emulator(3)->restarts(), 1);
    QCOMPARE(rig.dialog.programmed(), 2);
    QVERIFY(!rig.port.portOpen());
    QVERIFY(!rig.dialog.isVisible());
}

void TstTamComms::noPortOpens() {
    DialogRig rig;
    for (auto& n : rig.names)
        n.second.clear();
    rig.searched();
    rig.dialog.SearchButton()->click(); // search again
    QCOMPARE(rig.opened, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));
    for (int i = 0; i < 4; ++i) {
        QVERIFY(!rig.dialog.PortOption(i)->isVisible());
        QVERIFY(!rig.dialog.TamType(i)->isVisible());
        QVERIFY(!rig.dialog.Blanking(i)->isVisible());
    }
    QVERIFY(!rig.dialog.ProgramTam()->isEnabled());
    QVERIFY(rig.dialog.SearchButton()->isVisible());
    QVERIFY(rig.prompts.shown.empty());
}

void TstTamComms::downloadFailures_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("lastProgress");
    QTest::newRow("no Kiv answers") << "silent" << QStringList{"Kiv not responding"} << QStringList{"Error!"}
                                    << 0;
    // A download that fails says what it leaves the Kiv in, as a stop does.
    const QString unprogrammed = QStringLiteral(
        "port 2: the Kiv was left unprogrammed and will not work until it is programmed again");
    QTest::newRow("block 0 never acknowledged")
        << "lost-block-0" << QStringList{"No reply to download", unprogrammed}
        << QStringList{"Error!  0", "Warning!"} << 0;
    QTest::newRow("block 3 refused") << "nak-block-3" << QStringList{"Reply to download failed", unprogrammed}
                                     << QStringList{"Error!  3", "Warning!"} << 62;
    QTest::newRow("line lost at block 4")
        << "unplug-block-4" << QStringList{"Port lost: the device went away", unprogrammed}
        << QStringList{"Error!", "Warning!"} << 93;
    QTest::newRow("restart not acknowledged")
        << "restart-lost" << QStringList{"port 2: No reply to restart", longRestartMessage}
        << QStringList{"Error!", "Error!"} << 1000;
    QTest::newRow("port gone before programming")
        << "port-gone" << QStringList{"Port not open: port 2 (not available)"} << QStringList{"Error!"} << 0;
}

void TstTamComms::downloadFailures() {
    QFETCH(QString, fault);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, titles);
    QFETCH(int, lastProgress);
    DialogRig rig;
    rig.searched();
    QVERIFY(rig.prompts.shown.empty());
    KivFaults& f = rig.kiv().options().faults;
    if (fault == "silent") f.silent = true;
    if (fault == "lost-block-0") f.blocks[0] = {KivAckFault::Lost, -1};
    if (fault == "nak-block-3") f.blocks[3] = {KivAckFault::Nak, -1};
    if (fault == "restart-lost") f.restart = KivAckFault::Lost;
    if (fault == "unplug-block-4") f.unplugAtBlock = 4;
    if (fault == "port-gone") rig.names[2].clear();
    const QByteArray before = rig.kiv().image();

    rig.dialog.PortOption(1)->click();
    rig.dialog.ProgramTam()->click();

    QCOMPARE(rig.prompts.messageTexts(), messages);
    QCOMPARE(rig.titles(), titles);
    for (const auto& s : rig.prompts.shown) {
        QCOMPARE(s.icon, PromptIcon::Exclamation);
        QCOMPARE(s.buttons, PromptButtons::Ok);
    }
    QVERIFY(!rig.progress.isEmpty());
    QCOMPARE(rig.progress.last().second, lastProgress);
    QVERIFY(!rig.port.portOpen());
    QVERIFY(!rig.dialog.isVisible());
    QCOMPARE(rig.dialog.result(), int(QDialog::Rejected));
    QCOMPARE(rig.dialog.programmed(), 0);
    // Only a complete download followed by the restart takes the new image into use.
    if (fault == "restart-lost")
        QCOMPARE(rig.kiv().image(), rig.image);
    else
        QCOMPARE(rig.kiv().image(), before);
}

void TstTamComms::closingBeforeTheFirstBlock_data() {
    QTest::addColumn<int>("afterMs");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("running");
    // Set-active 100 ms, break 200 ms, the request's "M" at 360 ms, its pause to 370 ms,
    // block 0's command at 370 ms and its data at 380 ms.
    QTest::newRow("after the identify request") << 365 << false << true;
    QTest::newRow("between block 0's command and its data") << 375 << true << false;
}

// Stopped before any block went out, the Kiv is not "left unprogrammed": it keeps its image.
// It is restarted, or, where even that cannot reach it, the dialog says so with its port.
void TstTamComms::closingBeforeTheFirstBlock() {
    QFETCH(int, afterMs);
    QFETCH(bool, asked);
    QFETCH(bool, running);
    DialogRig rig;
    rig.searched();
    const QByteArray before = rig.kiv().image();
    rig.dialog.PortOption(1)->click();
    if (asked) rig.prompts.answers.push_back(PromptAnswer::Yes);
    rig.clock.scheduleAt(rig.clock.nowUs() + qint64(afterMs) * 1000, [&] { rig.dialog.close(); });
    rig.dialog.ProgramTam()->click();

    QVERIFY(!rig.port.portOpen());
    QVERIFY(!rig.dialog.isVisible());
    QCOMPARE(rig.kiv().image(), before);
    QCOMPARE(rig.kiv().mode() == KivEmulator::Mode::Running, running);
    QCOMPARE(rig.kiv().restarts(), running ? 2 : 1); // the search's, and the one after the stop
    const QStringList texts = rig.prompts.messageTexts();
    QVERIFY(!texts.contains(QString::fromLatin1(LeftUnprogrammedMessage)));
    if (asked)
        QCOMPARE(texts, (QStringList{QString::fromLatin1(StopProgrammingQuestion),
                                     TamProtocol::LeftInProgrammingText(QStringLiteral("port 2"))}));
    else
        QVERIFY(texts.isEmpty());
}

void TstTamComms::closingDuringSearch() {
    DialogRig rig;
    // Port 2's break runs from 0 to 200 ms; its identify request follows.
    rig.clock.scheduleAt(100 * 1000, [&] { rig.dialog.close(); });
    rig.searched();
    QVERIFY(rig.waits.Unloading());
    QVERIFY(!rig.dialog.isVisible());
    QVERIFY(!rig.port.portOpen());
    QVERIFY(rig.prompts.shown.empty());
    // The search still visits the remaining ports, each identification ending at once: no
    // byte goes out after the stop, so no device is put into programming mode.
    QCOMPARE(rig.opened, (std::vector<int>{1, 2, 3, 4}));
    QVERIFY2(rig.waits.nowMs() < 2 * 300, qPrintable(QString::number(rig.waits.nowMs())));
    for (int i = 0; i < 4; ++i) {
        QVERIFY(!rig.dialog.Blanking(i)->isVisible());
        QVERIFY(!rig.dialog.PortOption(i)->isEnabled());
    }
    QCOMPARE(rig.kiv().restarts(), 0);
    QCOMPARE(rig.factory.emulator(3)->identifications(), 0);
}

void TstTamComms::closingDuringDownload_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("afterMs");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<int>("answerMs");
    // Set-active 100 ms, break 200 ms, one rate of request about 70 ms: the blocks start
    // about 380 ms in and take about 25 ms each.
    for (const char* how : {"window frame", "Escape key", "Cancel"}) {
        QTest::addRow("%s during the download, Yes", how) << QString::fromLatin1(how) << 600 << true << 0;
        QTest::addRow("%s during the download, No", how) << QString::fromLatin1(how) << 600 << false << 0;
    }
    // The Kiv's answer comes while the question is up, and the wait's timer runs out.
    QTest::newRow("Escape key during the download, No after 5 s") << "Escape key" << 600 << false << 5000;
    QTest::newRow("Escape key during the download, Yes after 5 s") << "Escape key" << 600 << true << 5000;
    // The identification before it has written nothing to the Kiv: it closes quietly.
    QTest::newRow("window frame during the identification") << "window frame" << 250 << true << 0;
    QTest::newRow("Escape key during the identification") << "Escape key" << 250 << true << 0;
}

void TstTamComms::closingDuringDownload() {
    QFETCH(QString, how);
    QFETCH(int, afterMs);
    QFETCH(bool, stop);
    QFETCH(int, answerMs);
    DialogRig rig;
    rig.prompts.whileAsked = [&] { rig.clock.advanceTo(rig.clock.nowUs() + qint64(answerMs) * 1000); };
    rig.searched();
    const QByteArray before = rig.kiv().image();
    rig.dialog.PortOption(1)->click();
    const bool downloading = afterMs > 400;
    if (downloading) rig.prompts.answers.push_back(stop ? PromptAnswer::Yes : PromptAnswer::No);
    const qint64 closeAtUs = rig.clock.nowUs() + qint64(afterMs) * 1000;
    int progressAtClose = -1;
    rig.clock.scheduleAt(closeAtUs, [&] {
        progressAtClose = rig.progress.size();
        if (how == "Escape key")
            QTest::keyClick(&rig.dialog, Qt::Key_Escape);
        else if (how == "Cancel")
            rig.dialog.CancelButton()->click();
        else
            rig.dialog.close();
    });
    rig.dialog.ProgramTam()->click();

    QVERIFY(!rig.port.portOpen());
    QVERIFY(!rig.dialog.isVisible());
    QCOMPARE(rig.kiv().restarts(), stop ? 1 : 2); // the search's, and the download's after a No
    if (!downloading) {
        QVERIFY(rig.prompts.shown.empty());
        QCOMPARE(rig.kiv().image(), before);
        return;
    }
    const QString question =
        QStringLiteral("Stop programming? The Kiv will not work until it is programmed again.");
    QVERIFY(!rig.prompts.shown.empty());
    const auto& q = rig.prompts.shown.front();
    QCOMPARE(q.text, question);
    QCOMPARE(q.buttons, PromptButtons::YesNo);
    QCOMPARE(q.defaultButton, PromptAnswer::No);
    QVERIFY(progressAtClose > 2); // some blocks had gone
    if (stop) {
        QCOMPARE(rig.prompts.messageTexts(),
                 (QStringList{question, QString::fromLatin1(LeftUnprogrammedMessage)}));
        QCOMPARE(rig.prompts.shown.back().icon, PromptIcon::Exclamation);
        QCOMPARE(rig.dialog.programmed(), 0);
        QVERIFY(rig.progress.last().second < 1000);
        QVERIFY(rig.clock.nowUs() < closeAtUs + (answerMs + 20) * 1000); // ended at the next check
        QCOMPARE(rig.kiv().image(), before);
    } else {
        // Carried on from where it was, to the whole image in the Kiv and its restart.
        QCOMPARE(rig.prompts.messageTexts(), (QStringList{question, "Program another kiv"}));
        QCOMPARE(rig.dialog.programmed(), 1);
        QCOMPARE(rig.progress.last().second, 1000);
        QCOMPARE(rig.kiv().image(), rig.image);
        QCOMPARE(rig.kiv().identifications(), 2);
    }
}

// The user's settings in a folder of this test's own.
void TstTamComms::initTestCase() {
    QVERIFY(m_settingsDir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
}

// With Production/Log set, the "Program another kiv" loop writes a line per Kiv attempted.
void TstTamComms::runAppendsToTheProductionLog() {
    QTemporaryDir dir;
    const QString logPath = dir.filePath(QStringLiteral("bench.csv"));
    QSettings settings = UserSettings::Open();
    settings.setValue(QStringLiteral("Production/Log"), logPath);
    settings.sync();
    MachineStore machine(dir.filePath(QStringLiteral("types.json")));
    TamTypeTable table(machine);
    table.SetDefaultTamTypes();
    DevicePorts ports({}, [](int n) { return n == 1 ? QStringLiteral("emulator") : QString(); });
    ConfigStore store;
    ScriptedPrompts prompts;
    prompts.answers = {PromptAnswer::Yes, PromptAnswer::No}; // "Program another kiv"
    whenModal(
        [&](QWidget* w) {
            auto* dialog = qobject_cast<TamComms*>(w);
            if (!dialog) {
                w->close();
                return;
            }
            // The dialog shows up during its first search: program once that has ended.
            auto* poll = new QTimer(dialog);
            QObject::connect(poll, &QTimer::timeout, dialog, [dialog, poll] {
                if (dialog->busy()) return;
                poll->stop();
                if (!dialog->PortOption(0)->isEnabled()) {
                    dialog->close();
                    return;
                }
                dialog->PortOption(0)->click();
                dialog->ProgramTam_Click();
            });
            poll->start(10);
        },
        "TamComms");
    const int programmed = RunProgrammingDialog(nullptr, store, table, prompts, ports.factory);
    settings.remove(QStringLiteral("Production"));
    QCOMPARE(programmed, 2);
    QCOMPARE(prompts.messageTexts(), (QStringList{"Program another kiv", "Program another kiv"}));
    QFile f(logPath);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QString::fromLatin1(ProductionLog::Header));
    for (const QString& line : lines.mid(1))
        QVERIFY2(line.section(',', 1, 3) == QLatin1String("port 1,1.2,programmed"), qPrintable(line));
}

// A log that cannot be opened is said with its path and reason, and nothing is programmed.
void TstTamComms::runRefusesALogThatWillNotOpen_data() {
    QTest::addColumn<QString>("name"); // in a temporary folder holding "other.txt" and "folder"
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << "folder"
                              << "";
    QTest::newRow("another file") << "other.txt"
                                  << "not a production log";
    QTest::newRow("no such folder") << "missing/bench.csv"
                                    << "";
}

void TstTamComms::runRefusesALogThatWillNotOpen() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    {
        QFile other(dir.filePath(QStringLiteral("other.txt")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("shopping list\n");
    }
    const QString logPath = dir.filePath(name);
    QSettings settings = UserSettings::Open();
    settings.setValue(QStringLiteral("Production/Log"), logPath);
    settings.sync();
    MachineStore machine(dir.filePath(QStringLiteral("types.json")));
    TamTypeTable table(machine);
    table.SetDefaultTamTypes();
    DevicePorts ports({}, [](int n) { return n == 1 ? QStringLiteral("emulator") : QString(); });
    ConfigStore store;
    ScriptedPrompts prompts;
    // Closes a dialog that should not have come; a timer of this test alone, gone with it.
    bool sawDialog = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            sawDialog = true;
            w->close();
        }
    });
    closer.start(10);
    const int programmed = RunProgrammingDialog(nullptr, store, table, prompts, ports.factory);
    closer.stop();
    settings.remove(QStringLiteral("Production"));
    QCOMPARE(programmed, 0);
    QCOMPARE(prompts.shown.size(), size_t(1));
    QCOMPARE(prompts.shown[0].title, QStringLiteral("Error!"));
    QVERIFY2(prompts.shown[0].text.startsWith(logPath + ": "), qPrintable(prompts.shown[0].text));
    QVERIFY2(prompts.shown[0].text.size() > logPath.size() + 2, qPrintable(prompts.shown[0].text));
    QVERIFY2(prompts.shown[0].text.contains(reason), qPrintable(prompts.shown[0].text));
    QVERIFY(!sawDialog);
    // The other file is left as it was.
    QFile other(dir.filePath(QStringLiteral("other.txt")));
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), QByteArray("shopping list\n"));
}

// The DOWNLOAD command's entry: real waits, no port to open, closed by its frame.
void TstTamComms::runShowsModallyAndDiscards() {
    QTemporaryDir dir;
    MachineStore machine(dir.filePath(QStringLiteral("types.json")));
    TamTypeTable table(machine);
    table.SetDefaultTamTypes();
    DevicePorts ports(LogEmulatedKiv, [](int) { return QString(); });
    ConfigStore store;
    ScriptedPrompts prompts;
    bool sawDialog = false;
    whenModal(
        [&](QWidget* w) {
            sawDialog = w->isModal() && w->windowTitle() == QStringLiteral("Kiv program");
            w->close();
        },
        "TamComms");
    QCOMPARE(RunProgrammingDialog(nullptr, store, table, prompts, ports.factory), 0);
    QVERIFY(sawDialog);
    QVERIFY(ports.factory.emulator(1)->hooks().log); // emulated Kivs get their log
    QVERIFY(prompts.shown.empty());
}

// A show asks for one activation; one run by hand before it comes takes its place.
void TstTamComms::activationRunsOncePerShow() {
    DialogRig rig;
    rig.searched();
    QCoreApplication::processEvents();
    QCOMPARE(rig.opened, (std::vector<int>{1, 2, 3, 4}));
    rig.dialog.hide();
    rig.dialog.show();
    QCOMPARE(rig.opened.size(), size_t(4)); // it waits until the dialog is on the screen
    QCoreApplication::processEvents();
    QCOMPARE(rig.opened, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));
}

QTEST_MAIN(TstTamComms)
#include "tst_tamcomms.moc"

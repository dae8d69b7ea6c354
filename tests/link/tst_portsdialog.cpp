#include "link/ui/portsdialog.h"
#include "support/modaldialog.h"
#include "support/scripteddevicelist.h"
#include "support/scriptedprompts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// Compares the whole text, including the two spaces between path and model. A missing entry gives
// -1, which as a current index would leave the box with nothing chosen.
int indexOf(const QComboBox* box, const QString& text) {
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i) == text) return i;
    return -1;
}
// The dialog must contain a button box with this standard button, since callers click the result
// directly.
QPushButton* button(QWidget* dialog, QDialogButtonBox::StandardButton which) {
    return dialog->findChild<QDialogButtonBox*>()->button(which);
}
} // namespace

class TstPortsDialog : public QObject {
    Q_OBJECT
private slots:
    void showsTheMap();
    void chooseThenOkOrCancel_data();
    void chooseThenOkOrCancel();
    void deviceAppearsOnRefresh();
    void unchangedDevicesAreNotOpenedAgain();
    void networkPortIsConnectedToOnlyWhenAsked();
};

void TstPortsDialog::showsTheMap() {
    ScriptedDeviceList list;
    list.present = {FtdiAdapter()};
    // One port of each kind: a listed adapter, the emulator, an unused port, and a by-id name no
    // listed device has, which lands under "Other path" with its text kept.
    PortsDialog d(list, {FtdiAdapter().byId, "emulator", "", "/dev/serial/by-id/usb-gone"});
    QCOMPARE(d.windowTitle(), QStringLiteral("Ports"));
    QCOMPARE(d.choice(0)->currentText(), QStringLiteral("/dev/ttyUSB0  FT232R USB UART"));
    QCOMPARE(d.choice(1)->currentText(), QStringLiteral("Emulated Kiv"));
    QCOMPARE(d.choice(2)->currentText(), QStringLiteral("Not used"));
    QCOMPARE(d.choice(3)->currentText(), QStringLiteral("Other path"));
    QCOMPARE(d.otherPath(3)->text(), QStringLiteral("/dev/serial/by-id/usb-gone"));
    QVERIFY(!d.otherPath(0)->isEnabled());
    QVERIFY(d.otherPath(3)->isEnabled());
    QCOMPARE(d.state(0)->text(), QStringLiteral("present: /dev/ttyUSB0, FT232R USB UART (FTDI)"));
    QCOMPARE(d.state(1)->text(), QStringLiteral("the emulated Kiv"));
    QCOMPARE(d.state(2)->text(), QStringLiteral("not used"));
    QCOMPARE(d.state(3)->text(), QStringLiteral("absent: /dev/serial/by-id/usb-gone is not connected"));
    // An absent device stays in the map.
    QCOMPARE(d.map()[3], QStringLiteral("/dev/serial/by-id/usb-gone"));
    // The timer runs from construction on; the dialog is never shown here.
    QVERIFY(d.refreshTimer()->isActive());
    QCOMPARE(d.refreshTimer()->interval(), 1000);
}

void TstPortsDialog::chooseThenOkOrCancel_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK saves") << true;
    QTest::newRow("Cancel changes nothing") << false;
}

void TstPortsDialog::chooseThenOkOrCancel() {
    QFETCH(bool, ok);
    QTemporaryDir dir;
    QSettings settings(dir.filePath("ports.conf"), QSettings::IniFormat);
    ScriptedDeviceList list;
    list.present = {FtdiAdapter()};
    list.probes["/dev/ttyACM0"] = {DeviceProbe::NoAccess, "Permission denied", "dialout"};
    QString state3;
    // This has to be set up first, because EditPortMap does not return until the dialog is closed;
    // the lambda runs during that call.
    whenModal(
        [&](QWidget* w) {
            auto* d = qobject_cast<PortsDialog*>(w);
            d->choice(0)->setCurrentIndex(indexOf(d->choice(0), "/dev/ttyUSB0  FT232R USB UART"));
            d->choice(1)->setCurrentIndex(indexOf(d->choice(1), "Not used"));
            d->choice(2)->setCurrentIndex(indexOf(d->choice(2), "Emulated Kiv"));
            d->choice(3)->setCurrentIndex(indexOf(d->choice(3), "Other path"));
            QVERIFY(d->otherPath(3)->isEnabled());
            d->otherPath(3)->setText("/dev/ttyACM0");
            // Setting the text from code does not emit editingFinished, so the test sends the
            // signal that a user leaving the field would cause.
            emit d->otherPath(3)->editingFinished();
            state3 = d->state(3)->text();
            button(d, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        },
        "PortsDialog");
    QCOMPARE(EditPortMap(nullptr, list, settings), ok);
    QCOMPARE(state3, "no access: /dev/ttyACM0: Permission denied. " + SerialAccessHint("dialout"));
    const PortMap want = ok ? PortMap{FtdiAdapter().byId, "", "emulator", "/dev/ttyACM0"}
                            : PortMap{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
    QCOMPARE(ReadPortMap(settings), want);
    // Reading the map cannot tell missing keys from defaults written to the file, so the key
    // itself is checked: it exists only after OK.
    QCOMPARE(settings.contains("Ports/1"), ok);
}

void TstPortsDialog::deviceAppearsOnRefresh() {
    ScriptedDeviceList list;
    PortsDialog d(list, {FtdiAdapter().byId, "emulator", "", "/dev/ttyS3"});
    QCOMPARE(d.choice(0)->currentText(), QStringLiteral("Other path"));
    QCOMPARE(d.state(0)->text(), "absent: " + FtdiAdapter().byId + " is not connected");
    QCOMPARE(indexOf(d.choice(1), "/dev/ttyUSB0  FT232R USB UART"), -1);

    list.present = {FtdiAdapter()};
    d.refresh();
    // The port's value has not changed, only its place in the box: the by-id name moves from
    // "Other path" to the adapter's own entry once the list has it.
    QCOMPARE(d.choice(0)->currentText(), QStringLiteral("/dev/ttyUSB0  FT232R USB UART"));
    QCOMPARE(d.state(0)->text(), QStringLiteral("present: /dev/ttyUSB0, FT232R USB UART (FTDI)"));
    QVERIFY(indexOf(d.choice(1), "/dev/ttyUSB0  FT232R USB UART") >= 0);
    // What the other ports were set to survives the refresh.
    QCOMPARE(d.map(), (PortMap{FtdiAdapter().byId, "emulator", "", "/dev/ttyS3"}));

    // Unplugging must not clear the stored name, or a pulled cable would cost the port its
    // setting.
    list.present.clear();
    d.refresh();
    QCOMPARE(d.map()[0], FtdiAdapter().byId);
    QVERIFY(d.state(0)->text().startsWith("absent: "));
}

// Opening a device sets its modem lines and can reset what is plugged in: ticks that find
// the same devices open none of them.
void TstPortsDialog::unchangedDevicesAreNotOpenedAgain() {
    ScriptedDeviceList list;
    list.present = {FtdiAdapter()};
    PortsDialog d(list, {FtdiAdapter().byId, "", "", "/dev/ttyS3"});
    // Construction has already probed, so this count is the baseline; an equal total after three
    // ticks means that none of them probed.
    const int opened = list.probed;
    QVERIFY(opened > 0);
    for (int tick = 0; tick < 3; ++tick)
        d.refresh();
    QCOMPARE(list.probed, opened);
    QCOMPARE(d.state(0)->text(), QStringLiteral("present: /dev/ttyUSB0, FT232R USB UART (FTDI)"));

    // A new probe answer alone would go unnoticed, since a refresh that finds the same devices
    // does not probe. The second adapter changes the list, and that brings the busy state of the
    // first to light.
    list.probes.insert(FtdiAdapter().path, {DeviceProbe::Busy, QStringLiteral("in use by another program")});
    SerialDevice second = FtdiAdapter();
    second.path = QStringLiteral("/dev/ttyUSB1");
    second.byId.replace(QStringLiteral("A50285BI"), QStringLiteral("B7"));
    list.present.append(second); // a device plugged in: the ports are looked at again
    d.refresh();
    QVERIFY(list.probed > opened);
    QVERIFY(d.state(0)->text().startsWith(QStringLiteral("busy: ")));
}

void TstPortsDialog::networkPortIsConnectedToOnlyWhenAsked() {
    const QString kiv7 = QStringLiteral("rfc2217://kiv7.site:4001");
    ScriptedDeviceList list;
    list.networks.insert(kiv7, {NetworkProbe::Reachable, QString(), 31500});
    PortsDialog d(list, {kiv7, "rfc2217://kiv8.site", "", ""});
    QCOMPARE(d.choice(0)->currentText(), QStringLiteral("Other path"));
    QCOMPARE(d.otherPath(0)->text(), kiv7);
    QCOMPARE(d.state(0)->text(),
             QStringLiteral("a network serial port at kiv7.site:4001: Test connection connects to it"));
    QCOMPARE(d.state(1)->text(), QStringLiteral("not a network port: write it as rfc2217://HOST:PORT"));
    QVERIFY(d.testConnection(0)->isEnabled());
    QVERIFY(!d.testConnection(2)->isEnabled());
    d.refresh();
    QCOMPARE(list.connected, 0);
    d.testConnection(0)->click();
    QCOMPARE(list.connected, 1);
    QCOMPARE(d.state(0)->text(), QStringLiteral("reachable: kiv7.site:4001, round trip 31.5 ms"));
    // Another address is another test.
    d.otherPath(0)->setText(QStringLiteral("rfc2217://127.0.0.1:9"));
    emit d.otherPath(0)->editingFinished();
    QCOMPARE(d.state(0)->text(),
             QStringLiteral("a network serial port at 127.0.0.1:9: Test connection connects to it"));
    d.testConnection(0)->click();
    QCOMPARE(
        d.state(0)->text(),
        QStringLiteral("refused: rfc2217://127.0.0.1:9: connection refused: nothing listens on that port"));
    QCOMPARE(d.map()[0], QStringLiteral("rfc2217://127.0.0.1:9"));
}

QTEST_MAIN(TstPortsDialog)
#include "tst_portsdialog.moc"

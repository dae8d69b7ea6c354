/*
 * Runs the functions that look up serial devices, store one value per port and word a port's
 * condition for the user, and compares the results with expected values. A value is a string: a
 * device path or by-id name, "emulator", or empty for an unused port. Two tests work on files in a
 * temporary directory; the others are table-driven, a _data slot filling the rows and the slot of
 * the same name running once per row.
 */
#include "link/port/devicelist.h"
#include "link/port/portmap.h"
#include "link/port/portnames.h"
#include "support/foreigngroupfile.h"
#include "support/scripteddevicelist.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Makes the enum known to QVariant, so that a test table can hold it as a column and QFETCH can
// read it back.
Q_DECLARE_METATYPE(PortState::Kind)

class TstPortMap : public QObject {
    Q_OBJECT
private slots:
    void byIdNamesResolveTheirLinks();
    void mapThroughSettings();
    void storedValue_data();
    void storedValue();
    void portStates_data();
    void portStates();
    void rowLabels_data();
    void rowLabels();
    void portNotOpenText_data();
    void portNotOpenText();
};

// The map under test goes from a device's canonical path to its by-id link. An empty file plays
// the device, so the links have something to resolve to.
void TstPortMap::byIdNamesResolveTheirLinks() {
    QTemporaryDir dir;
    const QString dev = dir.filePath("ttyUSB3");
    QFile f(dev);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(QDir().mkdir(dir.filePath("by-id")));
    // Relative, as udev makes them.
    QVERIFY(QFile::link("../ttyUSB3", dir.filePath("by-id/usb-FTDI_X-if00-port0")));
    // The target does not exist, so the size of 1 below shows that a dangling link is left out.
    QVERIFY(QFile::link("../gone", dir.filePath("by-id/usb-dangling")));
    const QMap<QString, QString> names = ByIdNames(dir.filePath("by-id"));
    QCOMPARE(names.size(), 1);
    // The key is taken in canonical form because the temporary directory may itself be reached
    // through a symbolic link.
    QCOMPARE(names.value(QFileInfo(dev).canonicalFilePath()), dir.filePath("by-id/usb-FTDI_X-if00-port0"));
    QVERIFY(ByIdNames(dir.filePath("none")).isEmpty());
}

void TstPortMap::mapThroughSettings() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Serial Kiv Editor.conf");
    {
        // No file exists yet, so every port falls back to its default, ttyS0 for port 1 up to
        // ttyS3 for port 4.
        const QSettings empty(file, QSettings::IniFormat);
        QCOMPARE(ReadPortMap(empty), (PortMap{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"}));
    }
    const SerialDevice usb = FtdiAdapter();
    // Port 1 is given by its path but stored by its by-id name, which still fits when the adapter
    // is plugged in again and gets another ttyUSB number.
    const PortMap chosen{StoredDeviceValue("/dev/ttyUSB0", {usb}), "emulator", "", "/dev/ttyS3"};
    QCOMPARE(chosen[0], usb.byId);
    {
        // The scope matters: the destructor of QSettings writes pending changes to the file before
        // the next object reads it.
        QSettings s(file, QSettings::IniFormat);
        WritePortMap(s, chosen);
    }
    const QSettings again(file, QSettings::IniFormat);
    QCOMPARE(ReadPortMap(again), chosen);
    // An unused port stays unused: no default comes back for it.
    QCOMPARE(PortDeviceName(3, again), QString());
    // Port numbers in the keys start at 1 and PortMap indexes at 0, so Ports/1 holds chosen[0].
    QCOMPARE(again.value("Ports/1").toString(), usb.byId);
}

void TstPortMap::storedValue_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("stored");
    const QString byId = FtdiAdapter().byId;
    QTest::newRow("device path: its by-id name") << "/dev/ttyUSB0" << true << byId;
    QTest::newRow("by-id name as it is") << byId << true << byId;
    QTest::newRow("a device without one") << "/dev/ttyS0" << true << "/dev/ttyS0";
    QTest::newRow("absent device kept") << "/dev/ttyUSB9" << true << "/dev/ttyUSB9";
    // An empty string with valid true sets the port to unused; the blank input two rows down gives
    // no value at all, so the two cases stay apart.
    QTest::newRow("none") << "none" << true << "";
    QTest::newRow("emulator") << "emulator" << true << "emulator";
    QTest::newRow("nothing") << "  " << false << "";
}

void TstPortMap::storedValue() {
    QFETCH(QString, word);
    QFETCH(bool, valid);
    QFETCH(QString, stored);
    const QList<SerialDevice> present{FtdiAdapter(), {"/dev/ttyS0", "", "", "", ""}};
    const std::optional<QString> v = PortValueFromWord(word, present);
    QCOMPARE(v.has_value(), valid);
    if (valid) QCOMPARE(*v, stored);
}

void TstPortMap::portStates_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("probe"); // -1: as the list has it
    QTest::addColumn<PortState::Kind>("kind");
    QTest::addColumn<QString>("text");
    const QString byId = FtdiAdapter().byId;
    QTest::newRow("present by its by-id name")
        << byId << -1 << PortState::Present << "present: /dev/ttyUSB0, FT232R USB UART (FTDI)";
    QTest::newRow("present by its path")
        << "/dev/ttyUSB0" << -1 << PortState::Present << "present: /dev/ttyUSB0, FT232R USB UART (FTDI)";
    QTest::newRow("unplugged adapter") << "/dev/serial/by-id/usb-Prolific-port0" << -1 << PortState::Absent
                                       << "absent: /dev/serial/by-id/usb-Prolific-port0 is not connected";
    // The value is a by-id name while the busy answer is scripted under /dev/ttyUSB0, so this row
    // passes only if the name is resolved to its path before the probe.
    QTest::newRow("busy") << byId << int(DeviceProbe::Busy) << PortState::Busy
                          << "busy: /dev/ttyUSB0, FT232R USB UART (FTDI): in use by another program";
    // Neither ttyS0 nor ttyS1 is in the device list, yet the probe decides their state: a path is
    // tried even when unlisted. The hint follows only where the probe's answer names a group.
    QTest::newRow("no access, outside its group")
        << "/dev/ttyS0" << int(DeviceProbe::NoAccess) << PortState::NoAccess
        << "no access: /dev/ttyS0: Permission denied. " + SerialAccessHint("dialout");
    QTest::newRow("no access, no group to join")
        << "/dev/ttyS1" << int(DeviceProbe::NoAccess) << PortState::NoAccess
        << "no access: /dev/ttyS1: Permission denied";
    QTest::newRow("not a serial device") << "/dev/null" << int(DeviceProbe::NotSerial) << PortState::NotSerial
                                         << "not a serial device: /dev/null";
    QTest::newRow("emulator") << "emulator" << -1 << PortState::Emulated << "the emulated Kiv";
    QTest::newRow("not used") << "" << -1 << PortState::NotUsed << "not used";
}

void TstPortMap::portStates() {
    QFETCH(QString, value);
    QFETCH(int, probe);
    QFETCH(PortState::Kind, kind);
    QFETCH(QString, text);
    ScriptedDeviceList list;
    list.present = {FtdiAdapter()};
    // Answers are scripted only for the rows that ask for them; with -1 the probe table stays as
    // the list was created.
    if (probe == int(DeviceProbe::Busy))
        list.probes["/dev/ttyUSB0"] = {DeviceProbe::Busy, "in use by another program"};
    if (probe == int(DeviceProbe::NoAccess)) {
        list.probes["/dev/ttyS0"] = {DeviceProbe::NoAccess, "Permission denied", "dialout"};
        list.probes["/dev/ttyS1"] = {DeviceProbe::NoAccess, "Permission denied"};
    }
    if (probe == int(DeviceProbe::NotSerial))
        list.probes["/dev/null"] = {DeviceProbe::NotSerial, "not a serial device"};
    const PortState s = DescribePort(value, list.present, list);
    QCOMPARE(s.kind, kind);
    QCOMPARE(s.text, text);
}

void TstPortMap::rowLabels_data() {
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("label");
    QTest::newRow("adapter by its by-id name") << 1 << FtdiAdapter().byId << "1 ttyUSB0 (FT232R)";
    QTest::newRow("adapter by its path") << 2 << "/dev/ttyUSB0"
                                         << "2 ttyUSB0 (FT232R)";
    // The label is made from the device list without a probe. A path that matches nothing is shown
    // plainly, while the unmatched by-id name two rows down is marked absent.
    QTest::newRow("unlisted path") << 3 << "/dev/ttyS2"
                                   << "3 ttyS2";
    // Only the leading /dev/ is cut, not everything up to the last slash, or the label would be a
    // bare 3.
    QTest::newRow("pseudo-terminal") << 2 << "/dev/pts/3"
                                     << "2 pts/3";
    QTest::newRow("unplugged adapter") << 4 << "/dev/serial/by-id/usb-Prolific-port0"
                                       << "4 usb-Prolific-port0 (absent)";
    QTest::newRow("emulator") << 2 << "emulator"
                              << "2 Emulated Kiv";
    QTest::newRow("not used") << 3 << ""
                              << "3 Not used";
}

void TstPortMap::rowLabels() {
    QFETCH(int, port);
    QFETCH(QString, value);
    QFETCH(QString, label);
    QCOMPARE(PortRowLabel(port, value, {FtdiAdapter()}), label);
}

void TstPortMap::portNotOpenText_data() {
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("text");
    // The hint only where joining the device's group would help, and naming that group.
    static const ForeignGroupFile foreign;
    // The row is left out when the helper has no path to offer. The helper is static because the
    // rows run after this function has returned, and the group has to be found from the path then.
    if (!foreign.path().isEmpty())
        QTest::newRow("permission denied, outside its group: the hint")
            << 1 << foreign.path() << foreign.path() + ": Permission denied"
            << "Port not open: port 1, " + foreign.path() + " (Permission denied). " +
                   SerialAccessHint(foreign.group());
    // The reason starts with the device path, but the message names the device once: that prefix
    // is dropped and only "Permission denied" goes into the parentheses.
    QTest::newRow("permission denied, no such group: no hint")
        << 1 << "/dev/ttyUSB0"
        << "/dev/ttyUSB0: Permission denied"
        << "Port not open: port 1, /dev/ttyUSB0 (Permission denied)";
    QTest::newRow("permission denied, root's group: no hint")
        << 1 << QCoreApplication::applicationFilePath() << "Permission denied"
        << "Port not open: port 1, " + QCoreApplication::applicationFilePath() + " (Permission denied)";
    QTest::newRow("busy: no hint") << 2 << "/dev/ttyS1"
                                   << "/dev/ttyS1: busy: in use by another program"
                                   << "Port not open: port 2, /dev/ttyS1 (busy: in use by another program)";
    // An empty device takes its comma with it, and in the next row an empty reason takes its
    // parentheses.
    QTest::newRow("no device named") << 3 << ""
                                     << "not available"
                                     << "Port not open: port 3 (not available)";
    QTest::newRow("no reason") << 4 << "/dev/ttyS3"
                               << ""
                               << "Port not open: port 4, /dev/ttyS3";
}

void TstPortMap::portNotOpenText() {
    QFETCH(int, port);
    QFETCH(QString, device);
    QFETCH(QString, reason);
    QFETCH(QString, text);
    QCOMPARE(PortNotOpenText(port, device, reason), text);
}

QTEST_GUILESS_MAIN(TstPortMap)
#include "tst_portmap.moc"

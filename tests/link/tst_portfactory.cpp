#include "link/emulator/emulatedcommport.h"
#include "link/emulator/kivemulator.h"
#include "link/protocol/portfactory.h"
#include "link/protocol/waits.h"

#include <QTemporaryDir>
#include <QtTest>

// The port factory: port numbers to devices or emulated Kivs, and the routed port that
// opens whatever the factory makes for its number.
class TstPortFactory : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void factoryRoutesPortNumbers();
    void routedPortCarriesSettings();

private:
    QTemporaryDir m_home;
};

void TstPortFactory::initTestCase() {
    // Ports/1 is the emulator, Ports/2 a device, Ports/3 unset (the platform's default).
    qputenv("XDG_CONFIG_HOME", m_home.path().toLocal8Bit());
    QDir().mkpath(m_home.filePath("Trel"));
    QFile f(m_home.filePath("Trel/Serial Kiv Editor.conf"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Ports]\n1=emulator\n2=/dev/ttyUSB7\n");
}

void TstPortFactory::factoryRoutesPortNumbers() {
    QCOMPARE(ConfiguredPortName(1), QStringLiteral("emulator"));
    QCOMPARE(ConfiguredPortName(2), QStringLiteral("/dev/ttyUSB7"));
    QCOMPARE(ConfiguredPortName(3), QStringLiteral("/dev/ttyS2"));
    VirtualClock clock;
    QStringList asked;
    int made = 0;
    PortFactory factory(
        ConfiguredPortName,
        [&](const QString& device) -> std::unique_ptr<CommPort> {
            asked << device;
            return nullptr;
        },
        clock, KivOptions(),
        [&](int port) {
            made += port;
            return KivHooks();
        });
    QVERIFY(factory.emulated(1));
    QVERIFY(!factory.emulated(2));
    QVERIFY(!factory.emulatorIfEmulated(2));
    QCOMPARE(made, 0); // asking makes no emulator for a port that is not one
    auto a = factory.create(1);
    QVERIFY(dynamic_cast<EmulatedCommPort*>(a.get()));
    a.reset();
    auto b = factory.create(1);
    QVERIFY(b);
    QCOMPARE(made, 1); // one emulator a port number, kept between opens
    QCOMPARE(factory.emulatorIfEmulated(1), factory.emulator(1));
    QVERIFY(!factory.create(2));
    QCOMPARE(asked, QStringList{"/dev/ttyUSB7"});
}

void TstPortFactory::routedPortCarriesSettings() {
    VirtualClock clock;
    EmulatedCommPort* made = nullptr;
    RoutedCommPort port([&](int n) -> std::unique_ptr<CommPort> {
        if (n != 2) return nullptr;
        auto p = std::make_unique<EmulatedCommPort>(clock, nullptr);
        made = p.get();
        return p;
    });
    QVERIFY(!port.setSettings(PortSettings{9600, 'x', 8, 1}));
    QVERIFY(port.setSettings(PortSettings{2400, 'e', 7, 2}));
    port.setCommPort(1);
    port.setPortOpen(true);
    QVERIFY(!port.portOpen());
    QCOMPARE(port.errorString(), QStringLiteral("not available"));
    port.output("lost"); // ignored while closed
    QCOMPARE(port.inBufferCount(), 0);
    port.setCommPort(2);
    port.setPortOpen(true);
    QVERIFY(port.portOpen());
    QCOMPARE(made->settings().text(), QStringLiteral("2400,e,7,2"));
    QCOMPARE(made->commPort(), 2);
    port.output("x");
    QCOMPARE(made->trace().back().bytes, QByteArray("x"));
    port.setPortOpen(false);
    QVERIFY(!port.portOpen());
    QVERIFY(!port.backend());
}

QTEST_GUILESS_MAIN(TstPortFactory)
#include "tst_portfactory.moc"

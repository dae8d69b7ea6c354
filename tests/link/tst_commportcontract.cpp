// One contract for every CommPort backend, each with an emulated Kiv behind it: the serial
// backend on the Kiv's pseudo-terminal, the in-process emulated port, and the network serial
// port through ser2net in front of the same pseudo-terminal.
#include "link/emulator/emulatedcommport.h"
#include "link/emulator/kivemulator.h"
#include "link/emulator/kivemulatorpty.h"
#include "link/port/qtcommport.h"
#include "link/port/rfc2217commport.h"
#include "link/protocol/waits.h"
#include "support/ser2netrig.h"

#include <QTest>

namespace {
struct Backend {
    std::shared_ptr<KivEmulator> kiv = std::make_shared<KivEmulator>();
    std::unique_ptr<KivEmulatorPty> pty;
    std::unique_ptr<Ser2netServer> server;
    QtScheduler scheduler;
    std::unique_ptr<CommPort> port;
    QString why; // empty when it could be made
};

std::unique_ptr<Backend> make(const QString& kind) {
    auto b = std::make_unique<Backend>();
    if (kind == QLatin1String("emulated")) {
        auto p = std::make_unique<EmulatedCommPort>(b->scheduler, b->kiv);
        p->setModelLineTime(false);
        b->port = std::move(p);
        return b;
    }
    b->pty = std::make_unique<KivEmulatorPty>(b->kiv);
    b->pty->setCheckLine(kind == QLatin1String("network"));
    if (!b->pty->open()) {
        b->why = b->pty->errorString();
        return b;
    }
    if (kind == QLatin1String("pty")) {
        b->port = std::make_unique<QtCommPort>(b->pty->devicePath());
        return b;
    }
    if (Ser2netServer::Program().isEmpty()) {
        b->why = QStringLiteral("ser2net is not installed");
        return b;
    }
    b->server = std::make_unique<Ser2netServer>();
    if (!b->server->start(b->pty->devicePath())) {
        b->why = b->server->why();
        return b;
    }
    b->port = std::make_unique<Rfc2217CommPort>(b->server->url());
    return b;
}

// Waits with events until the port holds at least n bytes, or a second has gone.
int awaitBytes(CommPort& port, int n) {
    QtWaits waits;
    waits.startTimer(1000 + port.replyAllowanceMs());
    waits.replyWait(port, n, Waits::Threshold::Reaches);
    return port.inBufferCount();
}
} // namespace

class TestCommPortContract : public QObject {
    Q_OBJECT
private slots:
    void contract_data();
    void contract();
};

void TestCommPortContract::contract_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("serial backend on a pty") << "pty";
    QTest::newRow("emulated port") << "emulated";
    QTest::newRow("network port through ser2net") << "network";
}

void TestCommPortContract::contract() {
    QFETCH(QString, kind);
    const std::unique_ptr<Backend> b = make(kind);
    if (!b->port) QSKIP(qPrintable(b->why));
    CommPort& port = *b->port;

    // Closed: settings are kept, a malformed text changes nothing, output goes nowhere.
    QVERIFY(!port.portOpen());
    QVERIFY(port.setSettings(PortSettings{9600, 'n', 8, 2}));
    QVERIFY(!port.setSettings(PortSettings{9600, 'x', 8, 2}));
    QCOMPARE(port.settings().text(), QStringLiteral("9600,n,8,2"));
    port.output("\xFFSETTAM");
    QCOMPARE(port.inBufferCount(), 0);
    QCOMPARE(port.input(), QByteArray());

    port.setPortOpen(true);
    QVERIFY2(port.portOpen(), qPrintable(port.errorString()));
    QCOMPARE(port.errorString(), QString());
    QVERIFY(port.replyAllowanceMs() >= 0);

    // The identify request at the Kiv's rate is answered with its frame and one more byte.
    port.output(QByteArray("\xFFSETTAM", 7));
    QCOMPARE(awaitBytes(port, 5), 5);
    QCOMPARE(port.input(), QByteArray("\x16\x01\x02\xE6\x00", 5));
    QCOMPARE(port.inBufferCount(), 0);

    // A change of settings while open applies to what follows, not to what came before:
    // the odd command, then its even data, restart the Kiv.
    QVERIFY(port.setSettings(PortSettings{9600, 'o', 8, 1}));
    port.output(QByteArray(1, '3'));
    QVERIFY(port.setSettings(PortSettings{9600, 'e', 8, 1}));
    QCOMPARE(port.settings().text(), QStringLiteral("9600,e,8,1"));
    port.output(QByteArray(1, char(0xFF)));
    QCOMPARE(awaitBytes(port, 2), 2);
    QCOMPARE(port.input(), QByteArray("\xF0\x00", 2));
    QCOMPARE(b->kiv->mode(), KivEmulator::Mode::Running);

    port.setPortOpen(false);
    QVERIFY(!port.portOpen());
    // It opens again.
    port.setPortOpen(true);
    QVERIFY2(port.portOpen(), qPrintable(port.errorString()));
    port.setPortOpen(false);
}

QTEST_GUILESS_MAIN(TestCommPortContract)
#include "tst_commportcontract.moc"

// The network serial port against a real RFC 2217 server: ser2net in front of an emulated
// Kiv's pseudo-terminal, the Kiv reading the line settings ser2net gives the terminal, so a
// byte at a wrong rate or parity is lost as on a real line.
#include "link/emulator/kivemulator.h"
#include "link/emulator/kivemulatorpty.h"
#include "link/port/forwardingcommport.h"
#include "link/port/rfc2217commport.h"
#include "link/protocol/tamlink.h"
#include "link/protocol/waits.h"
#include "support/scriptedprompts.h"
#include "support/ser2netrig.h"

#include <QTest>

namespace {
const std::vector<TamTypeRecord> types = {{24, 0x16, "Serial Kiv ", "Serial Kiv "}};

QByteArray testImage() {
    QByteArray image(256, '\0');
    for (int i = 0; i < 256; ++i)
        image[i] = char(i * 7 + 3);
    image[9] = 2; // 9600: the Kiv listens there afterwards too
    return image;
}

// A server's port that lies about parity: odd commands go out even. A real Kiv hears them
// with a parity error; the checked pty drops them.
class EvenForOdd : public ForwardingCommPort {
public:
    using ForwardingCommPort::ForwardingCommPort;
    bool setSettings(const PortSettings& s) override {
        PortSettings t = s;
        if (t.parity == 'o') t.parity = 'e';
        return inner().setSettings(t);
    }
};

// Whether the Kiv heard anything of the protocol: a break or an identify request.
bool heardKivBytes(const KivEmulatorPty& pty) {
    for (const KivEmulatorPty::Heard& h : pty.heard())
        if ((h.byte == 0 && h.settings && h.settings->baud == 110) || h.byte == 'S') return true;
    return false;
}
} // namespace

class TestRfc2217 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void programs_data();
    void programs();
    void wrongParityFailsAtTheKiv();
    void refusedAtOpen_data();
    void refusedAtOpen();
    void refusedSettingSendsNothing();
    void settingTakenBeforeIsChecked_data();
    void settingTakenBeforeIsChecked();
    void serverStoppedMidDownload();
    void byteTransparency();

private:
    std::shared_ptr<KivEmulator> m_kiv;
    std::unique_ptr<KivEmulatorPty> m_pty;
    std::unique_ptr<Ser2netServer> m_server;
};

void TestRfc2217::init() {
    if (Ser2netServer::Program().isEmpty()) QSKIP("ser2net is not installed (scripts/install-deps.sh)");
    m_kiv = std::make_shared<KivEmulator>();
    m_pty = std::make_unique<KivEmulatorPty>(m_kiv);
    m_pty->setCheckLine(true);
    QVERIFY2(m_pty->open(), qPrintable(m_pty->errorString()));
    m_server = std::make_unique<Ser2netServer>();
    QVERIFY2(m_server->start(m_pty->devicePath()), qPrintable(m_server->why()));
}

void TestRfc2217::programs_data() {
    QTest::addColumn<int>("delayMs"); // each way
    QTest::addColumn<bool>("paced");  // the Kiv's line gives bytes their time
    QTest::newRow("ser2net on 127.0.0.1") << 0 << false;
    QTest::newRow("30 ms round trip") << 15 << false;
    QTest::newRow("paced line, 30 ms round trip") << 15 << true;
}

void TestRfc2217::programs() {
    QFETCH(int, delayMs);
    QFETCH(bool, paced);
    m_pty->setPaceLine(paced);
    std::unique_ptr<DelayRelay> relay;
    QString url = m_server->url();
    if (delayMs > 0) {
        relay = std::make_unique<DelayRelay>(m_server->port(), delayMs);
        url = relay->url();
    }
    Rfc2217CommPort port(url);
    QtWaits waits;
    ScriptedPrompts prompts;
    prompts.answers.push_back(PromptAnswer::No); // "Program another kiv"
    TamLink link(port, waits, types, prompts);
    link.protocol().setImage(testImage());
    port.setPortOpen(true);
    QVERIFY2(port.portOpen(), qPrintable(port.errorString()));
    QVERIFY(port.roundTripUs() >= 2 * delayMs * 1000);
    link.session().Configure_Tam();
    QCOMPARE(link.protocol().lastOutcome(), TamProtocol::Outcome::Programmed);
    QCOMPARE(m_kiv->image(), testImage());
    port.setPortOpen(false);
}

void TestRfc2217::wrongParityFailsAtTheKiv() {
    EvenForOdd port(std::make_shared<Rfc2217CommPort>(m_server->url()));
    QtWaits waits;
    ScriptedPrompts prompts;
    TamLink link(port, waits, types, prompts);
    const QByteArray before = m_kiv->image();
    link.protocol().setImage(testImage());
    port.setPortOpen(true);
    QVERIFY2(port.portOpen(), qPrintable(port.errorString()));
    link.session().Configure_Tam();
    QVERIFY(link.protocol().lastOutcome() != TamProtocol::Outcome::Programmed);
    QCOMPARE(m_kiv->image(), before);
}

void TestRfc2217::refusedAtOpen_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("words");
    QTest::newRow("plain tcp accepter")
        << "tcp" << int(Rfc2217CommPort::State::Refused)
        << "the server does not carry line settings (RFC 2217), which the Kiv needs";
    QTest::newRow("nobody listens") << "free" << int(Rfc2217CommPort::State::Refused)
                                    << "connection refused: nothing listens on that port";
    // A name no resolver can be asked for, so the test stays on this machine.
    QTest::newRow("no such host") << "badname" << int(Rfc2217CommPort::State::NoSuchHost) << "no such host";
}

void TestRfc2217::refusedAtOpen() {
    QFETCH(QString, fault);
    QFETCH(int, state);
    QFETCH(QString, words);
    Ser2netServer plain;
    std::unique_ptr<ShortAgreement> shortAgreement;
    QString url;
    QString where;
    if (fault == QLatin1String("tcp")) {
        shortAgreement = std::make_unique<ShortAgreement>();
        m_server->stop();
        QVERIFY2(plain.start(m_pty->devicePath(), QStringLiteral("tcp")), qPrintable(plain.why()));
        url = plain.url();
        where = QStringLiteral("127.0.0.1:%1").arg(plain.port());
    } else if (fault == QLatin1String("free")) {
        const quint16 p = FreeLoopbackPort();
        url = QStringLiteral("rfc2217://127.0.0.1:%1").arg(p);
        where = QStringLiteral("127.0.0.1:%1").arg(p);
    } else {
        // A label longer than DNS allows: the resolver refuses it without asking anyone.
        where = QString(64, QLatin1Char('k')) + QStringLiteral(".invalid:4001");
        url = QStringLiteral("rfc2217://") + where;
    }
    Rfc2217CommPort port(url);
    port.setSettings(PortSettings{9600, 'n', 8, 2});
    port.setPortOpen(true);
    QVERIFY(!port.portOpen());
    QCOMPARE(int(port.state()), state);
    QCOMPARE(port.errorString(), QStringLiteral("%1: %2").arg(where, words));
    QVERIFY(!heardKivBytes(*m_pty));
}

void TestRfc2217::refusedSettingSendsNothing() {
    RefusingComPortServer server(110, 9600);
    Rfc2217CommPort port(server.url());
    port.setPortOpen(true);
    QVERIFY2(port.portOpen(), qPrintable(port.errorString()));
    // The break's rate is refused: its zero byte must not go out at 9600.
    port.setSettings(PortSettings{110, 'n', 8, 2});
    port.output(QByteArray(1, '\0'));
    port.output("SETTAM");
    QTRY_VERIFY(!port.portOpen());
    QCOMPARE(port.errorString(), NoLineSettingsText(QStringLiteral("127.0.0.1:%1").arg(server.port())) +
                                     QStringLiteral(" (asked for 110 baud, it set 9600 baud)"));
    QCOMPARE(server.data(), QByteArray());
}

void TestRfc2217::settingTakenBeforeIsChecked_data() {
    QTest::addColumn<bool>("silent"); // the second answer does not come at all
    QTest::newRow("answers another rate the second time") << false;
    QTest::newRow("does not answer the second time") << true;
}

void TestRfc2217::settingTakenBeforeIsChecked() {
    QFETCH(bool, silent);
    // 110 baud is confirmed once, then answered as 9600 (or not at all).
    RefusingComPortServer server(110, 9600, 1, silent);
    Rfc2217CommPort port(server.url());
    port.setPortOpen(true);
    QVERIFY2(port.portOpen(), qPrintable(port.errorString()));
    port.setSettings(PortSettings{110, 'n', 8, 2});
    port.output(QByteArray(1, '\0'));
    QTRY_COMPARE(server.data(), QByteArray(1, '\0'));
    // Back to settings the server took before: the bytes follow them without waiting.
    port.setSettings(PortSettings{9600, 'n', 8, 1});
    port.output("S");
    port.setSettings(PortSettings{110, 'n', 8, 2});
    port.output(QByteArray(1, '\0'));
    QTRY_COMPARE(server.data(), QByteArray("\0S\0", 3));
    if (silent) {
        QVERIFY(port.portOpen());
        return;
    }
    // The answer that differs ends the connection with the refusal's words; nothing more goes.
    QTRY_VERIFY(!port.portOpen());
    QCOMPARE(port.errorString(), NoLineSettingsText(QStringLiteral("127.0.0.1:%1").arg(server.port())) +
                                     QStringLiteral(" (asked for 110 baud, it set 9600 baud)"));
    port.output("SETTAM");
    port.setSettings(PortSettings{9600, 'n', 8, 1});
    port.output("SETTAM");
    QTest::qWait(50);
    QCOMPARE(server.data(), QByteArray("\0S\0", 3));
}

void TestRfc2217::serverStoppedMidDownload() {
    Rfc2217CommPort port(m_server->url());
    QtWaits waits;
    ScriptedPrompts prompts;
    TamLink link(port, waits, types, prompts);
    link.protocol().setImage(testImage());
    // The server goes once the Kiv has stored a few blocks.
    QMetaObject::Connection watch;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (m_kiv->mode() == KivEmulator::Mode::Programming && m_pty->heard().size() > 60) {
            poll.stop();
            m_server->stop();
        }
    });
    poll.start(1);
    port.setPortOpen(true);
    QVERIFY2(port.portOpen(), qPrintable(port.errorString()));
    link.session().Configure_Tam();
    QCOMPARE(link.protocol().lastOutcome(), TamProtocol::Outcome::PortLost);
    const QStringList texts = prompts.messageTexts();
    QVERIFY(!texts.isEmpty());
    // As for a USB adapter pulled out: the port lost, then that the Kiv is left unprogrammed.
    QVERIFY2(texts.contains(
                 QStringLiteral("Port lost: 127.0.0.1:%1: the connection was lost").arg(m_server->port())),
             qPrintable(texts.join('\n')));
    QVERIFY2(
        texts.last().endsWith(QStringLiteral("the Kiv was left unprogrammed and will not work until it is "
                                             "programmed again")),
        qPrintable(texts.join('\n')));
    QVERIFY(!port.portOpen());
}

void TestRfc2217::byteTransparency() {
    // Every byte value, 0xFF (telnet's own) and CR NUL included, reaches the line as sent.
    Rfc2217CommPort port(m_server->url());
    port.setSettings(PortSettings{9600, 'n', 8, 1});
    port.setPortOpen(true);
    QVERIFY2(port.portOpen(), qPrintable(port.errorString()));
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    all.append("\xFF\xFF\r\n\r\0", 6);
    port.output(all);
    QTRY_COMPARE(int(m_pty->heard().size()), int(all.size()));
    QByteArray got;
    for (const KivEmulatorPty::Heard& h : m_pty->heard()) {
        got.append(char(h.byte));
        QVERIFY(h.settings);
        QCOMPARE(h.settings->baud, 9600);
    }
    QCOMPARE(got, all);
    port.setPortOpen(false);
}

QTEST_GUILESS_MAIN(TestRfc2217)
#include "tst_rfc2217.moc"

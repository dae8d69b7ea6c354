// kivtool on a network serial port: ser2net (started here, on 127.0.0.1) in front of an
// emulated Kiv's pseudo-terminal that reads the line settings ser2net gives it.
#include "link/emulator/kivemulator.h"
#include "link/emulator/kivemulatorpty.h"
#include "support/ser2netrig.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
struct Run {
    int status = -1;
    QString out, err;
};

// kivtool with settings of its own, run while this process's event loop serves the Kiv.
struct Kivtool {
    QTemporaryDir home;
    explicit Kivtool(const QStringList& ports = {}) {
        QDir().mkpath(home.filePath("Trel"));
        QFile f(home.filePath("Trel/Serial Kiv Editor.conf"));
        if (f.open(QIODevice::WriteOnly)) {
            f.write("[Ports]\n");
            for (int i = 0; i < ports.size(); ++i)
                f.write(QStringLiteral("%1=%2\n").arg(i + 1).arg(ports[i]).toUtf8());
        }
    }
    Run run(const QStringList& args, const std::function<void()>& during = {}) {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("XDG_CONFIG_HOME", home.path());
        e.insert("XDG_CONFIG_DIRS", home.filePath("machine"));
        e.remove("KIVTOOL_DEVICE");
        p.setProcessEnvironment(e);
        QEventLoop loop;
        QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&p, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        QTimer poll;
        if (during) {
            QObject::connect(&poll, &QTimer::timeout, &poll, during);
            poll.start(1);
        }
        p.start(KIVTOOL, args);
        p.closeWriteChannel();
        QTimer::singleShot(90000, &loop, &QEventLoop::quit);
        loop.exec();
        Run r;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        r.status =
            p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -3;
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
        }
        return r;
    }
    QString configuration() {
        const QString file = home.filePath("kiv.TRS");
        if (!QFileInfo::exists(file)) run({"new", file});
        return file;
    }
};
} // namespace

class TestKivtoolNetwork : public QObject {
    Q_OBJECT
private slots:
    void init();
    void programs();
    void refusals_data();
    void refusals();
    void serverStoppedMidDownload();
    void portsShowNetworkStates();
    void emulateHearsTheLineBehindSer2net();

private:
    std::shared_ptr<KivEmulator> m_kiv;
    std::unique_ptr<KivEmulatorPty> m_pty;
    std::unique_ptr<Ser2netServer> m_server;
    int m_restarts = 0;
};

void TestKivtoolNetwork::init() {
    if (Ser2netServer::Program().isEmpty()) QSKIP("ser2net is not installed (scripts/install-deps.sh)");
    m_restarts = 0;
    KivHooks hooks;
    hooks.restarted = [this](const QByteArray&) { ++m_restarts; };
    m_kiv = std::make_shared<KivEmulator>(KivOptions(), hooks);
    m_pty = std::make_unique<KivEmulatorPty>(m_kiv);
    m_pty->setCheckLine(true);
    QVERIFY2(m_pty->open(), qPrintable(m_pty->errorString()));
    m_server = std::make_unique<Ser2netServer>();
    QVERIFY2(m_server->start(m_pty->devicePath()), qPrintable(m_server->why()));
}

void TestKivtoolNetwork::programs() {
    Kivtool k;
    const QString file = k.configuration();
    const Run r = k.run({"program", file, "--device", m_server->url()});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    QCOMPARE(m_restarts, 1);
    // The port map takes it too, and the same Kiv is found and programmed there.
    Kivtool mapped({m_server->url(), "", "", ""});
    const Run again = mapped.run({"program", mapped.configuration(), "--port", "1"});
    QVERIFY2(again.status == 0, qPrintable(again.err));
    QCOMPARE(m_restarts, 2);
}

void TestKivtoolNetwork::refusals_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("words");
    QTest::newRow("plain tcp accepter")
        << "tcp"
        << "the server does not carry line settings (RFC 2217), which the Kiv needs";
    QTest::newRow("nobody listens") << "free"
                                    << "connection refused: nothing listens on that port";
    QTest::newRow("no such host") << "badname"
                                  << "no such host";
}

void TestKivtoolNetwork::refusals() {
    QFETCH(QString, fault);
    QFETCH(QString, words);
    Ser2netServer plain;
    std::unique_ptr<ShortAgreement> shortAgreement;
    QString url;
    if (fault == QLatin1String("tcp")) {
        shortAgreement = std::make_unique<ShortAgreement>();
        m_server->stop();
        QVERIFY2(plain.start(m_pty->devicePath(), QStringLiteral("tcp")), qPrintable(plain.why()));
        url = plain.url();
    } else if (fault == QLatin1String("free")) {
        url = QStringLiteral("rfc2217://127.0.0.1:%1").arg(FreeLoopbackPort());
    } else {
        url = QStringLiteral("rfc2217://") + QString(64, QLatin1Char('k')) + QStringLiteral(".invalid:4001");
    }
    Kivtool k;
    const Run r = k.run({"program", k.configuration(), "--device", url});
    QVERIFY2(r.status != 0, qPrintable(r.err));
    QVERIFY2(r.err.contains(words), qPrintable(r.err));
    QVERIFY2(r.err.contains("Port not open"), qPrintable(r.err));
    qInfo("%s: exit status %d", qPrintable(fault), r.status);
    QCOMPARE(m_restarts, 0);
    for (const KivEmulatorPty::Heard& h : m_pty->heard())
        QVERIFY(h.byte != 'S' && !(h.byte == 0 && h.settings && h.settings->baud == 110));
}

void TestKivtoolNetwork::serverStoppedMidDownload() {
    Kivtool k;
    const QString file = k.configuration();
    const Run r = k.run({"program", file, "--device", m_server->url()}, [this] {
        if (m_kiv->mode() == KivEmulator::Mode::Programming && m_pty->heard().size() > 60) m_server->stop();
    });
    QVERIFY(r.status != 0);
    QVERIFY2(r.err.contains(
                 QStringLiteral("Port lost: 127.0.0.1:%1: the connection was lost").arg(m_server->port())),
             qPrintable(r.err));
    qInfo("server stopped: exit status %d", r.status);
    QCOMPARE(m_restarts, 0);
}

void TestKivtoolNetwork::portsShowNetworkStates() {
    const QString free = QStringLiteral("rfc2217://127.0.0.1:%1").arg(FreeLoopbackPort());
    const QString bad =
        QStringLiteral("rfc2217://") + QString(64, QLatin1Char('k')) + QStringLiteral(".invalid:4001");
    Kivtool k({m_server->url(), free, bad, ""});
    const Run r = k.run({"ports", "--json"});
    QCOMPARE(r.status, 0);
    const QJsonArray ports = QJsonDocument::fromJson(r.out.toUtf8()).object()["ports"].toArray();
    QCOMPARE(ports.size(), 4);
    QCOMPARE(ports[0].toObject()["state"].toString(), QStringLiteral("reachable"));
    QCOMPARE(ports[0].toObject()["value"].toString(), m_server->url());
    QCOMPARE(ports[1].toObject()["state"].toString(), QStringLiteral("refused"));
    QCOMPARE(ports[2].toObject()["state"].toString(), QStringLiteral("no-such-host"));
    // Looking sends the Kiv nothing.
    QVERIFY(m_pty->heard().empty());
    // ports set takes the address as it is, and refuses one written wrongly.
    QCOMPARE(k.run({"ports", "set", "4", m_server->url()}).status, 0);
    const Run wrong = k.run({"ports", "set", "4", "rfc2217://127.0.0.1"});
    QVERIFY(wrong.status != 0);
    QVERIFY2(wrong.err.contains("rfc2217://HOST:PORT"), qPrintable(wrong.err));
    const Run text = k.run({"ports"});
    QVERIFY2(text.out.contains(
                 QStringLiteral("4 %1: reachable: 127.0.0.1:%2").arg(m_server->url()).arg(m_server->port())),
             qPrintable(text.out));
}

// kivtool emulate --check-line behind ser2net, as a site's Kiv on its serial server: it hears
// each byte at the setting the server put on its line, and is programmed and switched through it.
void TestKivtoolNetwork::emulateHearsTheLineBehindSer2net() {
    Kivtool k;
    const QString json = k.home.filePath("site.json");
    {
        QFile f(json);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"format": 1, "outputs": [{"output": 1, "on": {"text": "1n"}, "off": {"text": "1f"}}]})");
    }
    const QString file = k.home.filePath("site.TRS");
    QCOMPARE(k.run({"new", file, "--from", json}).status, 0);
    QProcess emulator;
    emulator.start(KIVTOOL, {"emulate", "--pty", "--check-line", "--show-outputs", "-q"});
    QVERIFY(emulator.waitForReadyRead(5000));
    const QString pty = QString::fromUtf8(emulator.readLine()).trimmed();
    Ser2netServer server;
    QVERIFY2(server.start(pty), qPrintable(server.why()));
    const Run programmed = k.run({"program", file, "--device", server.url()});
    QVERIFY2(programmed.status == 0, qPrintable(programmed.err));
    const Run sent = k.run({"send", "kiv", file, "1", "on", "--device", server.url()});
    QVERIFY2(sent.status == 0, qPrintable(sent.err));
    QString outputs;
    for (int i = 0; i < 100 && !outputs.contains("output 1 on"); ++i) {
        emulator.waitForReadyRead(20);
        outputs += QString::fromUtf8(emulator.readAll());
    }
    QVERIFY2(outputs.contains("output 1 on"), qPrintable(outputs));
    emulator.terminate();
    QVERIFY(emulator.waitForFinished(5000));
}

QTEST_GUILESS_MAIN(TestKivtoolNetwork)
#include "tst_kivtool_network.moc"

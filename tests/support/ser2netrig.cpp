#include "support/ser2netrig.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

quint16 FreeLoopbackPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QString Ser2netServer::Program() {
    QString p = QStandardPaths::findExecutable(QStringLiteral("ser2net"));
    if (p.isEmpty())
        p = QStandardPaths::findExecutable(QStringLiteral("ser2net"), {QStringLiteral("/usr/sbin")});
    return p;
}

bool Ser2netServer::start(const QString& device, const QString& accepter) {
    const QString program = Program();
    if (program.isEmpty()) {
        m_why = QStringLiteral("ser2net is not installed (scripts/install-deps.sh)");
        return false;
    }
    m_port = FreeLoopbackPort();
    const QString config = m_dir.filePath(QStringLiteral("ser2net.yaml"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly)) {
        m_why = f.errorString();
        return false;
    }
    f.write(QStringLiteral("%YAML 1.1\n---\n"
                           "connection: &kiv\n"
                           "  accepter: %1%2\n"
                           "  connector: serialdev,%3,9600n81,local\n"
                           "  options:\n"
                           "    kickolduser: true\n")
                .arg(accepter == QLatin1String("tcp") ? QStringLiteral("tcp,")
                                                      : accepter + QStringLiteral(",tcp(nodelay),"))
                .arg(QStringLiteral("127.0.0.1,%1").arg(m_port))
                .arg(device)
                .toUtf8());
    f.close();
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(program, {QStringLiteral("-d"), QStringLiteral("-c"), config, QStringLiteral("-P"),
                              m_dir.filePath(QStringLiteral("ser2net.pid"))});
    if (!m_process.waitForStarted(5000)) {
        m_why = m_process.errorString();
        return false;
    }
    // Up once it listens.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, m_port);
        if (s.waitForConnected(200)) {
            s.abort();
            // Let ser2net take the first connection's end before a real one comes.
            QThread::msleep(50);
            return true;
        }
        if (m_process.state() != QProcess::Running) break;
        QThread::msleep(20);
    }
    m_why = QStringLiteral("ser2net did not come up: %1").arg(QString::fromLocal8Bit(m_process.readAll()));
    stop();
    return false;
}

void Ser2netServer::stop() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

DelayRelay::DelayRelay(quint16 target, int delayMs)
    : m_server(new QTcpServer(this)), m_target(target), m_delayMs(delayMs) {
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, &DelayRelay::accept);
}

DelayRelay::~DelayRelay() = default;

quint16 DelayRelay::port() const {
    return m_server->serverPort();
}

void DelayRelay::accept() {
    while (QTcpSocket* in = m_server->nextPendingConnection()) {
        in->setParent(this);
        auto* out = new QTcpSocket(this);
        in->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        out->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        out->connectToHost(QHostAddress::LocalHost, m_target);
        auto forward = [this](QTcpSocket* from, QTcpSocket* to) {
            QPointer<QTcpSocket> dest(to);
            const QByteArray bytes = from->readAll();
            QTimer::singleShot(m_delayMs, Qt::PreciseTimer, this, [dest, bytes] {
                if (dest) dest->write(bytes);
            });
        };
        connect(in, &QTcpSocket::readyRead, this, [=] { forward(in, out); });
        connect(out, &QTcpSocket::readyRead, this, [=] { forward(out, in); });
        // An end travels with the same delay, after what came before it.
        auto closeLater = [this](QTcpSocket* other) {
            QPointer<QTcpSocket> o(other);
            QTimer::singleShot(m_delayMs + 1, Qt::PreciseTimer, this, [o] {
                if (o) o->disconnectFromHost();
            });
        };
        connect(in, &QTcpSocket::disconnected, this, [=] { closeLater(out); });
        connect(out, &QTcpSocket::disconnected, this, [=] { closeLater(in); });
    }
}

RefusingComPortServer::RefusingComPortServer(quint32 refusedBaud, quint32 baudAnswered, int honoured,
                                             bool silent)
    : m_server(new QTcpServer(this)), m_refused(refusedBaud), m_answered(baudAnswered), m_honoured(honoured),
      m_silent(silent) {
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = m_server->nextPendingConnection()) {
            s->setParent(this);
            // Speaks first, as ser2net does: binary both ways and the option.
            s->write(QByteArray("\xFF\xFB\x00\xFF\xFD\x00\xFF\xFD\x2C", 9));
            connect(s, &QTcpSocket::readyRead, this, [this, s] { readable(s); });
        }
    });
}

quint16 RefusingComPortServer::port() const {
    return m_server->serverPort();
}

void RefusingComPortServer::readable(QTcpSocket* s) {
    m_pending.append(s->readAll());
    // Telnet commands are answered; everything else is data for the line.
    while (!m_pending.isEmpty()) {
        const quint8 c = quint8(m_pending[0]);
        if (c != 0xFF) {
            m_data.append(m_pending[0]);
            m_pending.remove(0, 1);
            continue;
        }
        if (m_pending.size() < 2) return;
        const quint8 verb = quint8(m_pending[1]);
        if (verb == 0xFF) {
            m_data.append(char(0xFF));
            m_pending.remove(0, 2);
            continue;
        }
        if (verb >= 251 && verb <= 254) {
            if (m_pending.size() < 3) return;
            m_pending.remove(0, 3);
            continue;
        }
        if (verb != 250) {
            m_pending.remove(0, 2);
            continue;
        }
        const int end = int(m_pending.indexOf(QByteArray("\xFF\xF0", 2)));
        if (end < 0) return;
        QByteArray sb = m_pending.mid(2, end - 2);
        m_pending.remove(0, end + 2);
        sb.replace(QByteArray("\xFF\xFF", 2), QByteArray("\xFF", 1));
        if (sb.size() < 3 || quint8(sb[0]) != 44) continue;
        const quint8 command = quint8(sb[1]);
        QByteArray value = sb.mid(2);
        if (command == 1 && value.size() == 4) {
            const quint32 baud = (quint32(quint8(value[0])) << 24) | (quint32(quint8(value[1])) << 16) |
                                 (quint32(quint8(value[2])) << 8) | quint32(quint8(value[3]));
            if (baud == m_refused && m_honoured-- <= 0) {
                if (m_silent) continue;
                value.clear();
                for (int i = 3; i >= 0; --i)
                    value.append(char((m_answered >> (8 * i)) & 0xFF));
            }
        }
        QByteArray answer("\xFF\xFA\x2C", 3);
        answer.append(char(command + 100));
        for (char v : value) {
            answer.append(v);
            if (quint8(v) == 0xFF) answer.append(v);
        }
        answer.append("\xFF\xF0", 2);
        s->write(answer);
    }
}

#include "support/fakeports.h"

TracePort::TracePort(std::unique_ptr<CommPort> inner, std::vector<PortWrite>& log)
    : ForwardingCommPort(std::move(inner)), m_log(log) {}

void TracePort::output(const QByteArray& bytes) {
    m_log.push_back({inner().commPort(), inner().settings().text(), bytes});
    inner().output(bytes);
}

bool RecordingPort::setSettings(const PortSettings& s) {
    if (!s.valid()) return false;
    currentSettings = s;
    return true;
}

void RecordingPort::setPortOpen(bool o) {
    if (o && busy.contains(port)) return;
    open = o;
    log << (o ? QStringLiteral("open %1 %2").arg(port).arg(currentSettings.text()) : QStringLiteral("close"));
}

void RecordingPort::output(const QByteArray& b) {
    log << QStringLiteral("write ") + QString::fromLatin1(b.toHex(' '));
}

QString RecordingPort::errorString() const {
    // Follows the current port number, even before any open attempt.
    return busy.contains(port) ? QStringLiteral("busy") : QString();
}

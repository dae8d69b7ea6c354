#include "link/port/tracingcommport.h"

TracingCommPort::TracingCommPort(CommPort& inner, ClockFn nowMs, LineFn line)
    : ForwardingCommPort(inner), m_nowMs(std::move(nowMs)), m_line(std::move(line)), m_startMs(m_nowMs()) {}

QString TracingCommPort::Hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

void TracingCommPort::trace(const QString& what) {
    // An empty line function turns the trace off. With a start of 1000 and a clock at 1250 the
    // line begins "   250 ms", padded to six places.
    if (m_line) m_line(QStringLiteral("%1 ms  %2").arg(m_nowMs() - m_startMs, 6).arg(what));
}

void TracingCommPort::setPortOpen(bool open) {
    const bool was = inner().portOpen();
    inner().setPortOpen(open);
    const QString port = m_place.isEmpty() ? QStringLiteral("port %1").arg(inner().commPort()) : m_place;
    if (open && inner().portOpen() && !was)
        trace(QStringLiteral("%1 open").arg(port));
    else if (open && !inner().portOpen())
        trace(QStringLiteral("%1 not open: %2").arg(port, inner().errorString()));
    else if (!open && was)
        trace(QStringLiteral("%1 closed").arg(port));
}

void TracingCommPort::output(const QByteArray& bytes) {
    // Traced even while closed, where the port ignores it: the trace shows what was tried.
    trace(QStringLiteral("sent %1  %2%3")
              .arg(inner().settings().text(), Hex(bytes),
                   inner().portOpen() ? QString() : QStringLiteral(" (port closed)")));
    inner().output(bytes);
}

QByteArray TracingCommPort::input() {
    const QByteArray bytes = inner().input();
    // Polls that find nothing stay out of the trace.
    if (!bytes.isEmpty()) trace(QStringLiteral("received  %1").arg(Hex(bytes)));
    return bytes;
}

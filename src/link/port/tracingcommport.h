#pragma once

#include "link/port/forwardingcommport.h"

#include <functional>

// A port that passes everything to another one and tells a trace about each frame it
// writes and each it reads, with the time in ms and the settings a frame was written under.
// Opens and closes are traced too, with the reason of a failed open.
class TracingCommPort : public ForwardingCommPort {
public:
    using ClockFn = std::function<qint64()>;            // milliseconds, any start
    using LineFn = std::function<void(const QString&)>; // one trace line, no newline

    // Times are shown from the moment the port is made.
    TracingCommPort(CommPort& inner, ClockFn nowMs, LineFn line);

    // What the trace calls the port: the device the user named ("/dev/ttyUSB0"); empty, as
    // it starts: "port N".
    void setPlace(const QString& place) { m_place = place; }

    void setPortOpen(bool open) override;
    void output(const QByteArray& bytes) override;
    QByteArray input() override;

    // "FF 53 45": how the trace shows bytes.
    static QString Hex(const QByteArray& bytes);

private:
    void trace(const QString& what);

    ClockFn m_nowMs;
    LineFn m_line;
    qint64 m_startMs;
    QString m_place;
};

#pragma once

#include "link/port/commport.h"

#include <functional>

// A port that passes everything to another one and tells a trace about each frame it
// writes and each it reads, with the time in ms and the settings a frame was written under.
// Opens and closes are traced too, with the reason of a failed open.
class TracingCommPort : public CommPort {
public:
    using ClockFn = std::function<qint64()>;            // milliseconds, any start
    using LineFn = std::function<void(const QString&)>; // one trace line, no newline

    // Times are shown from the moment the port is made.
    TracingCommPort(CommPort& inner, ClockFn nowMs, LineFn line);

    void setCommPort(int port) override { m_inner.setCommPort(port); }
    int commPort() const override { return m_inner.commPort(); }
    bool setSettings(const QString& settings) override { return m_inner.setSettings(settings); }
    QString settings() const override { return m_inner.settings(); }
    void setPortOpen(bool open) override;
    bool portOpen() const override { return m_inner.portOpen(); }
    void output(const QByteArray& bytes) override;
    int inBufferCount() override { return m_inner.inBufferCount(); }
    QByteArray input() override;
    QString errorString() const override { return m_inner.errorString(); }
    DeviceProbe::Result openResult() const override { return m_inner.openResult(); }
    QString openWarning() const override { return m_inner.openWarning(); }
    QString deviceName() const override { return m_inner.deviceName(); }

    // "FF 53 45": how the trace shows bytes.
    static QString Hex(const QByteArray& bytes);

private:
    void trace(const QString& what);

    CommPort& m_inner;
    ClockFn m_nowMs;
    LineFn m_line;
    qint64 m_startMs;
};

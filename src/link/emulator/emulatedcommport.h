#pragma once

#include "link/emulator/kivemulator.h"
#include "link/port/commport.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class Scheduler;

// A serial port with an emulated Kiv at the other end of the line, or nothing at all
// (a silent line) when no emulator is given. Bytes take their line time at the baud
// they were written under, one after another, and reach the emulator with the settings
// in force when they were written; the answers come back the same way.
class EmulatedCommPort : public CommPort, private KivLine {
public:
    // One write or settings change, as the device saw the line.
    struct TraceEntry {
        qint64 timeUs = 0;
        QString settings;
        QByteArray bytes; // empty for a settings change
    };

    EmulatedCommPort(Scheduler& scheduler, std::shared_ptr<KivEmulator> emulator);
    ~EmulatedCommPort() override;

    void setCommPort(int port) override { m_port = port; }
    int commPort() const override { return m_port; }
    bool setSettings(const PortSettings& settings) override;
    PortSettings settings() const override { return m_settings; }
    void setPortOpen(bool open) override;
    bool portOpen() const override { return m_open && !m_lost; }
    void output(const QByteArray& bytes) override;
    int inBufferCount() override { return m_inbox.size(); }
    QByteArray input() override;
    QString errorString() const override { return m_error; }

    // The line goes away, as when an adapter is pulled out: the port reads as closed with
    // why as its error, answers on their way are lost, until it is closed and opened again.
    void lose(const QString& why);

    // Line time of one byte under these settings, in microseconds.
    static qint64 ByteTimeUs(const PortSettings& settings);

    // When false, bytes arrive at once (real-time use, where the OS carries the line).
    void setModelLineTime(bool on) { m_lineTime = on; }
    const std::vector<TraceEntry>& trace() const { return m_trace; }
    void clearTrace() { m_trace.clear(); }

private:
    // KivLine: the Kiv's answers and the loss of its line, while this port is attached.
    void kivTransmits(const QByteArray& bytes, int delayMs) override;
    void kivUnplugged() override;
    // A new session of the line: bytes of the old one still on their way are dropped.
    void newSession();

    Scheduler& m_scheduler;
    std::shared_ptr<KivEmulator> m_emulator;
    // The current session; bytes on their way in either direction hold it weakly.
    std::shared_ptr<bool> m_session;
    int m_port = 1;
    PortSettings m_settings;
    bool m_open = false;
    bool m_lost = false;
    QString m_error;
    bool m_lineTime = true;
    qint64 m_lineFreeUs = 0;  // when the last byte written has left
    qint64 m_replyFreeUs = 0; // when the last byte answered has arrived
    QByteArray m_inbox;
    std::vector<TraceEntry> m_trace;
};

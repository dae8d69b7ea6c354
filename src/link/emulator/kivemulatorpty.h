#pragma once

#include "link/emulator/kivemulator.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;

// Serves an emulated Kiv on a pseudo-terminal, on the Qt event loop. A pty carries
// neither baud nor parity, so by default the Kiv works by framing alone. With the line
// checked, it hears each byte at the settings the other side last gave the terminal (as
// ser2net sets them for an RFC 2217 client): a byte at a rate or parity the Kiv does not
// expect is lost, as on a real line. Off by default: a client that writes to the terminal
// without setting it (a test's raw writes, a terminal program) leaves it at the system's
// 38400. With the line paced, bytes take their time as on a real line at the rate the
// terminal is set to: the Kiv hears each byte once it would have arrived, and its answers
// reach the other side one byte time after another (a pty alone moves them at once).
// The server keeps its own handle on the terminal side open, so a client may close and
// reopen it at will.
class KivEmulatorPty : public QObject, private KivLine {
    Q_OBJECT
public:
    explicit KivEmulatorPty(std::shared_ptr<KivEmulator> emulator, QObject* parent = nullptr);
    ~KivEmulatorPty() override;

    // Creates the pty; false with errorString() when that fails.
    bool open();
    // The terminal side, e.g. "/dev/pts/3", for a client to open.
    QString devicePath() const { return m_path; }
    QString errorString() const { return m_error; }
    KivEmulator& emulator() { return *m_emulator; }
    // Reads the terminal's settings with every byte and hands them to the Kiv.
    void setCheckLine(bool check) { m_checkLine = check; }
    // Gives each byte, both ways, its time on the line at the terminal's rate.
    void setPaceLine(bool pace) { m_paceLine = pace; }
    // Every byte received on a checked line with the settings it came at, oldest first.
    struct Heard {
        uint8_t byte;
        std::optional<PortSettings> settings;
    };
    const std::vector<Heard>& heard() const { return m_heard; }

private:
    // KivLine: the Kiv's answers go out on the pty; its scripted unplugging closes it.
    void kivTransmits(const QByteArray& bytes, int delayMs) override;
    void kivUnplugged() override;
    void readable();
    void send(const QByteArray& bytes);
    // A byte taken from the terminal: handed to the Kiv now, or once it would have arrived.
    void arrive(uint8_t byte, const std::optional<PortSettings>& line, qint64 atUs);
    // Hands the Kiv the bytes that have arrived by now and sends the answer bytes due.
    void paced();
    // Sets the timer for the next byte due either way.
    void schedule();
    // Closes the pty for good.
    void unplug();

    std::shared_ptr<KivEmulator> m_emulator;
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    QString m_error;
    QSocketNotifier* m_notifier = nullptr;
    QTimer m_quiet; // a burst has ended when it fires
    bool m_checkLine = false;
    std::vector<Heard> m_heard;
    // The paced line: bytes on their way each way, with the time each arrives.
    struct OnLine {
        uint8_t byte;
        std::optional<PortSettings> settings;
        qint64 atUs;
    };
    bool m_paceLine = false;
    std::deque<OnLine> m_toKiv, m_fromKiv;
    qint64 m_toKivFreeUs = 0, m_fromKivFreeUs = 0; // when each way's last byte has arrived
    QTimer m_pace;
};

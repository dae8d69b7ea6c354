#pragma once

#include "link/emulator/kivemulator.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class QSocketNotifier;

// Serves an emulated Kiv on a pseudo-terminal, on the Qt event loop. A pty carries
// neither baud nor parity, so the Kiv works by framing alone. The server keeps its own
// handle on the terminal side open, so a client may close and reopen it at will.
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

private:
    // KivLine: the Kiv's answers go out on the pty; its scripted unplugging closes it.
    void kivTransmits(const QByteArray& bytes, int delayMs) override;
    void kivUnplugged() override;
    void readable();
    void send(const QByteArray& bytes);
    // Closes the pty for good.
    void unplug();

    std::shared_ptr<KivEmulator> m_emulator;
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    QString m_error;
    QSocketNotifier* m_notifier = nullptr;
    QTimer m_quiet; // a burst has ended when it fires
};

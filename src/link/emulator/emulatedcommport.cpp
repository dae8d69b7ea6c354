#include "link/emulator/emulatedcommport.h"

#include <QCoreApplication>

#include "config/linesettings.h"
#include "link/emulator/kivemulator.h"
#include "link/protocol/waits.h"

EmulatedCommPort::EmulatedCommPort(Scheduler& scheduler, std::shared_ptr<KivEmulator> emulator)
    : m_scheduler(scheduler), m_emulator(std::move(emulator)), m_session(std::make_shared<bool>(true)) {}

EmulatedCommPort::~EmulatedCommPort() {
    // The Kiv is shared and may outlive the port, and it keeps a bare pointer to it.
    if (m_emulator) m_emulator->detach(*this);
}

void EmulatedCommPort::newSession() {
    m_session = std::make_shared<bool>(true);
}

// Ten bits at 9600 baud give 1041 us, the fraction dropped. The floor of 1 keeps a zero baud from
// dividing by zero.
qint64 EmulatedCommPort::ByteTimeUs(const PortSettings& s) {
    return qint64(s.bitsPerByte()) * 1000000 / qMax(1, s.baud);
}

bool EmulatedCommPort::setSettings(const PortSettings& settings) {
    if (!settings.valid()) return false;
    m_settings = settings;
    m_trace.push_back({m_scheduler.nowUs(), m_settings.text(), QByteArray()});
    return true;
}

void EmulatedCommPort::setPortOpen(bool open) {
    if (open == m_open) {
        if (!m_lost) return;
        m_open = false; // a lost port opens afresh
    }
    m_open = open;
    m_lost = false;
    if (open) m_error.clear();
    m_inbox.clear();
    newSession(); // bytes still on the line belong to the old session
    // An open port hears the Kiv; a closed one lets go of it.
    if (!m_emulator) return;
    if (open)
        m_emulator->attach(*this);
    else
        m_emulator->detach(*this);
}

void EmulatedCommPort::lose(const QString& why) {
    if (!m_open || m_lost) return;
    // m_open stays set and bytes already in the inbox stay readable; setPortOpen() is what clears
    // the loss.
    m_lost = true;
    m_error = why;
    newSession();
    if (m_emulator) m_emulator->detach(*this);
}

void EmulatedCommPort::kivUnplugged() {
    lose(QCoreApplication::translate("CommPort", "the device went away"));
}

void EmulatedCommPort::output(const QByteArray& bytes) {
    if (!portOpen() || bytes.isEmpty()) return;
    const qint64 now = m_scheduler.nowUs();
    m_trace.push_back({now, m_settings.text(), bytes});
    if (!m_emulator) return;
    const PortSettings settings = m_settings;
    const qint64 byteTime = m_lineTime ? ByteTimeUs(settings) : 0;
    qint64 t = qMax(now, m_lineFreeUs);
    std::weak_ptr<bool> session = m_session;
    std::weak_ptr<KivEmulator> emulator = m_emulator;
    for (char c : bytes) {
        t += byteTime;
        m_scheduler.scheduleAt(t, [session, emulator, settings, c, this] {
            auto e = emulator.lock();
            if (!session.expired() && e) e->receive(uint8_t(c), settings, m_scheduler.nowUs());
        });
    }
    // The line is quiet after the last byte of the write, unless another write follows. It
    // is as quiet when the port has been closed meanwhile (the test console closes it as
    // soon as its bytes are out), and the port itself may be gone by then.
    Scheduler& scheduler = m_scheduler;
    m_scheduler.scheduleAt(t + KivEmulator::QuietUs, [emulator, &scheduler] {
        if (auto e = emulator.lock()) e->endOfBurst(scheduler.nowUs());
    });
    m_lineFreeUs = t;
}

void EmulatedCommPort::kivTransmits(const QByteArray& bytes, int delayMs) {
    // The Kiv answers at 9600 or its own rate; the host reads whatever comes.
    const qint64 byteTime = m_lineTime ? ByteTimeUs(PortSettings{ProgrammingRate, 'n', 8, 1}) : 0;
    qint64 t = qMax(m_scheduler.nowUs() + qint64(delayMs) * 1000, m_replyFreeUs);
    std::weak_ptr<bool> session = m_session;
    for (char c : bytes) {
        t += byteTime;
        m_scheduler.scheduleAt(t, [session, c, this] {
            if (!session.expired()) m_inbox.append(c);
        });
    }
    m_replyFreeUs = t;
}

QByteArray EmulatedCommPort::input() {
    QByteArray out;
    out.swap(m_inbox);
    return out;
}

#include "link/emulator/emulatedcommport.h"

#include "link/emulator/kivemulator.h"
#include "link/protocol/waits.h"

EmulatedCommPort::EmulatedCommPort(Scheduler& scheduler, std::shared_ptr<KivEmulator> emulator)
    : m_scheduler(scheduler), m_emulator(std::move(emulator)), m_alive(std::make_shared<bool>(true)) {}

EmulatedCommPort::~EmulatedCommPort() {
    *m_alive = false;
}

qint64 EmulatedCommPort::ByteTimeUs(const LineSettings& s) {
    return qint64(s.bitsPerByte()) * 1000000 / qMax(1, s.baud);
}

bool EmulatedCommPort::setSettings(const QString& text) {
    const auto parsed = ParseLineSettings(text);
    if (!parsed) return false;
    m_settings = *parsed;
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
    *m_alive = false; // bytes still on the line belong to the old session
    m_alive = std::make_shared<bool>(true);
    // The Kiv answers the port opened last. A closed or destroyed port's callback stays
    // behind as a no-op rather than being cleared, which could cut off another port that
    // has taken the Kiv over meanwhile.
    if (open && m_emulator) {
        std::weak_ptr<bool> alive = m_alive;
        m_emulator->transmit = [this, alive](const QByteArray& bytes, int delayMs) {
            if (auto a = alive.lock(); a && *a) answer(bytes, delayMs);
        };
        m_emulator->unplugged = [this, alive] {
            if (auto a = alive.lock(); a && *a) lose(QStringLiteral("the device went away"));
        };
    }
}

void EmulatedCommPort::lose(const QString& why) {
    if (!m_open || m_lost) return;
    m_lost = true;
    m_error = why;
    *m_alive = false;
    m_alive = std::make_shared<bool>(true);
}

void EmulatedCommPort::output(const QByteArray& bytes) {
    if (!portOpen() || bytes.isEmpty()) return;
    const qint64 now = m_scheduler.nowUs();
    m_trace.push_back({now, m_settings.text(), bytes});
    if (!m_emulator) return;
    const LineSettings settings = m_settings;
    const qint64 byteTime = m_lineTime ? ByteTimeUs(settings) : 0;
    qint64 t = qMax(now, m_lineFreeUs);
    std::weak_ptr<bool> alive = m_alive;
    std::weak_ptr<KivEmulator> emulator = m_emulator;
    for (char c : bytes) {
        t += byteTime;
        m_scheduler.scheduleAt(t, [alive, emulator, settings, c, this] {
            auto a = alive.lock();
            auto e = emulator.lock();
            if (a && *a && e) e->receive(uint8_t(c), settings, m_scheduler.nowUs());
        });
    }
    m_lineFreeUs = t;
}

void EmulatedCommPort::answer(const QByteArray& bytes, int delayMs) {
    // The Kiv answers at 9600 or its own rate; the host reads whatever comes.
    const qint64 byteTime = m_lineTime ? ByteTimeUs(LineSettings{9600, 'n', 8, 1}) : 0;
    qint64 t = qMax(m_scheduler.nowUs() + qint64(delayMs) * 1000, m_replyFreeUs);
    std::weak_ptr<bool> alive = m_alive;
    for (char c : bytes) {
        t += byteTime;
        m_scheduler.scheduleAt(t, [alive, c, this] {
            if (auto a = alive.lock(); a && *a) m_inbox.append(c);
        });
    }
    m_replyFreeUs = t;
}

QByteArray EmulatedCommPort::input() {
    QByteArray out;
    out.swap(m_inbox);
    return out;
}

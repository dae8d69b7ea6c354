#include "link/protocol/waits.h"

#include "link/port/commport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>

void Waits::timedWait(int ms) {
    startTimer(ms);
    while (timerEnabled())
        processEvents();
}

bool Waits::timedWaitUnlessUnloading(int ms) {
    startTimer(ms);
    while (timerEnabled()) {
        if (Unloading()) return false;
        processEvents();
    }
    return !Unloading();
}

bool Waits::replyWait(CommPort& port, int k, Threshold threshold) {
    auto enough = [&] {
        const int n = port.inBufferCount();
        return threshold == Threshold::Exceeds ? n > k : n >= k;
    };
    while (timerEnabled() && !enough()) {
        processEvents();
        if (Unloading() || !port.portOpen()) return false;
    }
    return true;
}

QtWaits::QtWaits() : m_timer1(new QTimer) {
    m_timer1->setSingleShot(true);
    // The waits are 10 ms and up; a coarse timer would be off by up to 5 %.
    m_timer1->setTimerType(Qt::PreciseTimer);
}

QtWaits::~QtWaits() {
    delete m_timer1;
}

void QtWaits::startTimer(int ms) {
    m_timer1->stop();
    m_timer1->setInterval(ms);
    m_timer1->start();
}

bool QtWaits::timerEnabled() const {
    return m_timer1->isActive();
}

void QtWaits::processEvents() {
    // Sleeps until an event arrives: the timer firing, received bytes, a click.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
}

qint64 QtWaits::nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

namespace {
// One time base for every scheduler of the process: a search runs each port on a thread
// with a scheduler of its own, and times an emulated Kiv keeps (a Pulse's end) must mean
// the same on all of them.
qint64 processStartNs() {
    static const qint64 start = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count();
    return start;
}
} // namespace

QtScheduler::QtScheduler() : m_startNs(processStartNs()), m_context(std::make_unique<QObject>()) {}

QtScheduler::~QtScheduler() = default;

qint64 QtScheduler::nowUs() const {
    const qint64 ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count();
    return (ns - m_startNs) / 1000;
}

void QtScheduler::scheduleAt(qint64 atUs, std::function<void()> fn) {
    const qint64 delayUs = atUs - nowUs();
    const int ms = delayUs <= 0 ? 0 : int((delayUs + 999) / 1000);
    QTimer::singleShot(ms, Qt::PreciseTimer, m_context.get(), std::move(fn));
}

void VirtualClock::scheduleAt(qint64 atUs, std::function<void()> fn) {
    m_events.emplace(std::make_pair(qMax(atUs, m_now), m_seq++), std::move(fn));
}

qint64 VirtualClock::nextEventUs() const {
    return m_events.empty() ? -1 : m_events.begin()->first.first;
}

void VirtualClock::advanceTo(qint64 t) {
    while (!m_events.empty() && m_events.begin()->first.first <= t) {
        auto it = m_events.begin();
        m_now = qMax(m_now, it->first.first);
        auto fn = std::move(it->second);
        m_events.erase(it);
        fn();
    }
    m_now = qMax(m_now, t);
}

void VirtualWaits::startTimer(int ms) {
    m_enabled = true;
    m_deadline = m_clock.nowUs() + qint64(ms) * 1000;
}

void VirtualWaits::processEvents() {
    ++m_rounds;
    qint64 target = m_enabled ? m_deadline : m_clock.nowUs() + 1000;
    const qint64 next = m_clock.nextEventUs();
    if (next >= 0 && next < target) target = next;
    m_clock.advanceTo(target);
    if (m_enabled && m_clock.nowUs() >= m_deadline) m_enabled = false;
}

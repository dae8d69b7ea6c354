/*
 * Runs a repeating timer on a counter of virtual milliseconds that moves only inside advance().
 */
#include "support/manualrepeattimer.h"

void ManualRepeatTimer::start(int intervalMs) {
    m_interval = intervalMs;
    m_active = true;
    m_due = m_now + m_interval;
}

void ManualRepeatTimer::setInterval(int intervalMs) {
    m_interval = intervalMs;
    if (m_active) m_due = m_now + m_interval;
}

void ManualRepeatTimer::advance(int64_t ms) {
    const int64_t end = m_now + ms;
    while (m_active && m_due <= end) {
        m_now = m_due;
        // Moved on before fire(), so a handler's setInterval() or stop() holds; interval 0 steps 1
        // ms, which ends the loop.
        m_due = m_now + (m_interval > 0 ? m_interval : 1);
        fire();
    }
    m_now = end;
}

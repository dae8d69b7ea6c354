/*
 * Drives the repeat timer interface from a precise QTimer: its timeout calls fire(), which runs
 * the installed tick handler.
 */
#include "seams/repeattimer.h"

QtRepeatTimer::QtRepeatTimer() {
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { fire(); });
}

void QtRepeatTimer::start(int intervalMs) {
    m_timer.start(intervalMs);
}

void QtRepeatTimer::setInterval(int intervalMs) {
    m_timer.setInterval(intervalMs);
}

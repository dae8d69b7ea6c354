#pragma once

#include "app/core/repeattimer.h"

#include <cstdint>

// A RepeatTimer on a virtual clock: time moves only through advance(), and every tick
// due in that span fires at its own virtual time, in order.
class ManualRepeatTimer : public RepeatTimer {
public:
    void start(int intervalMs) override {
        m_interval = intervalMs;
        m_active = true;
        m_due = m_now + m_interval;
    }
    void setInterval(int intervalMs) override {
        m_interval = intervalMs;
        if (m_active) m_due = m_now + m_interval;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    int interval() const { return m_interval; }
    int64_t now() const { return m_now; }

    void advance(int64_t ms) {
        const int64_t end = m_now + ms;
        while (m_active && m_due <= end) {
            m_now = m_due;
            m_due = m_now + (m_interval > 0 ? m_interval : 1);
            fire();
        }
        m_now = end;
    }

private:
    int64_t m_now = 0;
    int64_t m_due = 0;
    int m_interval = 0;
    bool m_active = false;
};

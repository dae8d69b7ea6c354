#pragma once

#include "seams/repeattimer.h"

#include <cstdint>

// A RepeatTimer on a virtual clock: time moves only through advance(), and every tick
// due in that span fires at its own virtual time, in order.
class ManualRepeatTimer : public RepeatTimer {
public:
    void start(int intervalMs) override;
    void setInterval(int intervalMs) override;
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    int interval() const { return m_interval; }
    int64_t now() const { return m_now; }

    void advance(int64_t ms);

private:
    int64_t m_now = 0;
    int64_t m_due = 0;
    int m_interval = 0;
    bool m_active = false;
};

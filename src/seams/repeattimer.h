#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// The stepping timer of a held button. The widget uses a QTimer; tests drive a
// ManualRepeatTimer on a virtual clock.
class RepeatTimer {
public:
    virtual ~RepeatTimer() = default;
    // Starts ticking every intervalMs, the first tick intervalMs from now.
    virtual void start(int intervalMs) = 0;
    // Changes the interval; a running timer restarts its count from now.
    virtual void setInterval(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    void setTickHandler(std::function<void()> handler) { m_onTick = std::move(handler); }

protected:
    void fire() {
        if (m_onTick) m_onTick();
    }

private:
    std::function<void()> m_onTick;
};

class QtRepeatTimer : public RepeatTimer {
public:
    QtRepeatTimer();
    void start(int intervalMs) override;
    void setInterval(int intervalMs) override;
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

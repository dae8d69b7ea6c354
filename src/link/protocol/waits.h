#pragma once

#include <QtGlobal>

#include <atomic>
#include <functional>
#include <map>
#include <memory>

class CommPort;
class QObject;
class QTimer;

// Something that runs callbacks at a later time: the Qt event loop in real time, or a
// virtual clock in tests. Times are in microseconds from an arbitrary start.
class Scheduler {
public:
    virtual ~Scheduler() = default;
    virtual qint64 nowUs() const = 0;
    // Runs fn once, no earlier than atUs.
    virtual void scheduleAt(qint64 atUs, std::function<void()> fn) = 0;
};

// The waits every device operation is built from. The primitives are the dialog's
// one-shot Timer1 and one round of event processing; the timed wait and the reply wait
// are composed from them. Unloading is the dialog's flag: set while a wait runs, it
// makes the waits that check it end at the next round.
class Waits {
public:
    virtual ~Waits() = default;

    // Timer1: disable, set the interval, enable. It disables itself when it fires.
    virtual void startTimer(int ms) = 0;
    virtual bool timerEnabled() const = 0;
    // One round of event processing; blocks until something happens in real time.
    virtual void processEvents() = 0;
    // Milliseconds since an arbitrary start, for logs and measurements.
    virtual qint64 nowMs() const = 0;

    // May be set from another thread: a side-by-side run passes the caller's on.
    bool Unloading() const { return m_unloading.load(); }
    void setUnloading(bool unloading) { m_unloading.store(unloading); }

    // Runs the timer out; does not look at Unloading.
    void timedWait(int ms);
    // Runs the timer out or ends at the first round after Unloading is set; false then.
    bool timedWaitUnlessUnloading(int ms);

    enum class Threshold {
        Exceeds, // ends when more than k bytes are waiting (identification)
        Reaches  // ends when k or more bytes are waiting (restart and download)
    };
    // Continues the running timer until it fires or the port holds enough bytes. False
    // when Unloading or the loss of the port ended it (checked after each round of event
    // processing).
    bool replyWait(CommPort& port, int k, Threshold threshold);

    // The time a device is given to answer (an acknowledgement, an identification), ms
    // divided by the reply divisor: 1 (as it is) unless a test sets it for a device that
    // never answers, so that its silence is heard sooner. Breaks and pauses never change.
    int replyMs(int ms) const { return qMax(1, ms / m_replyDivisor); }
    void setReplyDivisor(int divisor) { m_replyDivisor = qBound(1, divisor, 100); }

private:
    std::atomic<bool> m_unloading{false};
    int m_replyDivisor = 1;
};

// The real waits: a single-shot precise QTimer and the Qt event loop. Between events the
// thread sleeps, so a wait costs no CPU and the window stays responsive.
class QtWaits : public Waits {
public:
    QtWaits();
    ~QtWaits() override;

    void startTimer(int ms) override;
    bool timerEnabled() const override;
    void processEvents() override;
    qint64 nowMs() const override;

private:
    QTimer* m_timer1;
};

// The real scheduler, on the Qt event loop of the thread that made it; what is still
// pending when it goes never runs.
class QtScheduler : public Scheduler {
public:
    QtScheduler();
    ~QtScheduler() override;
    qint64 nowUs() const override;
    void scheduleAt(qint64 atUs, std::function<void()> fn) override;

private:
    qint64 m_startNs;
    std::unique_ptr<QObject> m_context;
};

// A clock that only moves when told to. Events run in time order, equal times in the
// order they were scheduled.
class VirtualClock : public Scheduler {
public:
    qint64 nowUs() const override { return m_now; }
    void scheduleAt(qint64 atUs, std::function<void()> fn) override;

    // The time of the earliest pending event, or -1 when there is none.
    qint64 nextEventUs() const;
    // Runs every event due up to t and leaves the clock at t (never moves backwards).
    void advanceTo(qint64 t);

private:
    qint64 m_now = 0;
    quint64 m_seq = 0;
    std::multimap<std::pair<qint64, quint64>, std::function<void()>> m_events;
};

// Waits on a virtual clock: each round of event processing jumps to the next event or to
// the timer's deadline, whichever comes first. A 3000 ms wait takes no real time.
class VirtualWaits : public Waits {
public:
    explicit VirtualWaits(VirtualClock& clock) : m_clock(clock) {}

    void startTimer(int ms) override;
    bool timerEnabled() const override { return m_enabled; }
    void processEvents() override;
    qint64 nowMs() const override { return m_clock.nowUs() / 1000; }

    int rounds() const { return m_rounds; }

private:
    VirtualClock& m_clock;
    bool m_enabled = false;
    qint64 m_deadline = 0;
    int m_rounds = 0;
};

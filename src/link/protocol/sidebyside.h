#pragma once

#include "seams/prompts.h"

#include <QtGlobal>

#include <functional>
#include <memory>

class CommPort;
class Scheduler;
class VirtualClock;
class Waits;

// Several lines worked at the same time, each by the same blocking protocol code as a
// line worked alone. The protocol's waits are loops of event processing, which cannot
// interleave on one stack, so every line runs its task on a thread of its own, with its
// own port object and its own waits:
// - ThreadedLines: real time. Each thread has its own Qt event loop, its own Timer1
//   (QtWaits) and its own scheduler for an emulated port; a port is made in the thread
//   that uses it, so QSerialPort's notifiers live there. The lines run truly in parallel.
// - VirtualLines: on one shared VirtualClock, for tests and the protocol-time benchmark.
//   The threads take turns, one at a time, handing over at each round of event
//   processing, in a fixed order; so the run is deterministic and every line sees its
//   own events at the times it would see them alone.
// The calling thread meanwhile keeps its own event processing going (the window stays
// live), runs what the lines hand to it (prompts, progress, rows), and passes its
// Unloading on to every line.

// What a line's task works with. All of it belongs to the line's own thread, except what
// it hands to onCaller.
struct SideLine {
    int index = 0;
    CommPort& port;
    Waits& waits;
    // The caller's prompts, shown on the caller's thread one at a time.
    Prompts& prompts;
    // Runs fn on the calling thread and returns when it has run.
    std::function<void(const std::function<void()>& fn)> onCaller;
};

class SideBySide {
public:
    using TaskFn = std::function<void(SideLine& line)>;
    // On the calling thread, as soon as the line's task has returned.
    using DoneFn = std::function<void(int index)>;

    virtual ~SideBySide() = default;

    // Runs task for lines 0 .. count-1 at the same time and returns when every one has
    // ended. caller is the calling thread's waits: its event processing keeps running,
    // and once its Unloading is set every line's waits are unloading too. A task's port
    // is closed when it returns.
    virtual void run(int count, Waits& caller, Prompts& prompts, const TaskFn& task, const DoneFn& done) = 0;
};

// Real time: a thread per line. The maker gives line i's port, in that line's thread,
// with the line's own scheduler for an emulated port.
class ThreadedLines : public SideBySide {
public:
    using MakerFn = std::function<std::unique_ptr<CommPort>(int index, Scheduler& scheduler)>;
    explicit ThreadedLines(MakerFn maker) : m_maker(std::move(maker)) {}

    void run(int count, Waits& caller, Prompts& prompts, const TaskFn& task, const DoneFn& done) override;

private:
    MakerFn m_maker;
};

// The virtual clock: the lines take turns on one shared clock. The maker gives line i's
// port on that clock.
class VirtualLines : public SideBySide {
public:
    using MakerFn = std::function<std::unique_ptr<CommPort>(int index)>;
    VirtualLines(VirtualClock& clock, MakerFn maker) : m_clock(clock), m_maker(std::move(maker)) {}

    void run(int count, Waits& caller, Prompts& prompts, const TaskFn& task, const DoneFn& done) override;

private:
    VirtualClock& m_clock;
    MakerFn m_maker;
};

#include "link/protocol/sidebyside.h"

#include "link/port/commport.h"
#include "link/port/forwardingcommport.h"
#include "link/protocol/portfactory.h"
#include "link/protocol/waits.h"

#include <QObject>
#include <QThread>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A line's prompts: shown by the caller's prompts on the caller's thread.
class CallerPrompts : public Prompts {
public:
    CallerPrompts(Prompts& inner, std::function<void(const std::function<void()>&)> onCaller)
        : m_inner(inner), m_onCaller(std::move(onCaller)) {}

    PromptAnswer message(const QString& title, const QString& text, PromptIcon icon, PromptButtons buttons,
                         PromptAnswer defaultButton) override {
        PromptAnswer a = defaultButton;
        m_onCaller([&] { a = m_inner.message(title, text, icon, buttons, defaultButton); });
        return a;
    }
    QString openFileName(const FileDialogRequest& request) override {
        QString name;
        m_onCaller([&] { name = m_inner.openFileName(request); });
        return name;
    }
    QString saveFileName(const FileDialogRequest& request) override {
        QString name;
        m_onCaller([&] { name = m_inner.saveFileName(request); });
        return name;
    }

private:
    Prompts& m_inner;
    std::function<void(const std::function<void()>&)> m_onCaller;
};

// A line's port. Once its waits are unloading it opens no more; what is open stays open
// for the link to end its exchange (a Kiv that answered is restarted before the line ends)
// and is closed when the task returns.
class LinePort : public ForwardingCommPort {
public:
    LinePort(RoutedCommPort::MakerFn maker, Waits& waits)
        : ForwardingCommPort(std::make_shared<RoutedCommPort>(std::move(maker))), m_waits(waits) {}

    void setPortOpen(bool open) override {
        if (open && m_waits.Unloading()) return;
        inner().setPortOpen(open);
    }

private:
    Waits& m_waits;
};

void runTask(const SideBySide::TaskFn& task, SideLine& line) {
    // A line must not take the others down: whatever goes wrong, it ends and closes.
    try {
        task(line);
    } catch (const std::exception&) {
    }
    if (line.port.portOpen()) line.port.setPortOpen(false);
}

} // namespace

void ThreadedLines::run(int count, Waits& caller, Prompts& prompts, const TaskFn& task, const DoneFn& done) {
    if (count <= 0) return;
    // What the lines hand over runs here, on the calling thread.
    QObject context;
    std::mutex callMutex; // one handed-over call at a time: one prompt on the screen
    std::mutex waitsMutex;
    std::vector<Waits*> lineWaits(count, nullptr);
    bool unloading = false;
    int left = count;

    auto onCaller = [&](const std::function<void()>& fn) {
        const std::lock_guard<std::mutex> one(callMutex);
        QMetaObject::invokeMethod(&context, fn, Qt::BlockingQueuedConnection);
    };

    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back(QThread::create([&, i] {
            {
                // Everything of the line is made here, so its timers and notifiers belong to
                // this thread's event loop.
                QtWaits waits;
                QtScheduler scheduler;
                LinePort port([&](int) { return m_maker(i, scheduler); }, waits);
                {
                    const std::lock_guard<std::mutex> lock(waitsMutex);
                    lineWaits[i] = &waits;
                    if (unloading) waits.setUnloading(true);
                }
                CallerPrompts linePrompts(prompts, onCaller);
                SideLine line{i, port, waits, linePrompts, onCaller};
                runTask(task, line);
                const std::lock_guard<std::mutex> lock(waitsMutex);
                lineWaits[i] = nullptr;
            }
            QMetaObject::invokeMethod(
                &context,
                [&, i] {
                    --left;
                    if (done) done(i);
                },
                Qt::QueuedConnection);
        }));
        threads.back()->start();
    }
    while (left > 0) {
        if (caller.Unloading() && !unloading) {
            const std::lock_guard<std::mutex> lock(waitsMutex);
            unloading = true;
            for (Waits* w : lineWaits)
                if (w) w->setUnloading(true);
        }
        // Wakes for the lines' hand-overs and endings as for anything else.
        caller.processEvents();
    }
    for (auto& t : threads)
        t->wait();
}

namespace {

// The lines of a VirtualLines run take turns: exactly one thread runs at any time, the
// caller's (turn -1) or a line's.
struct Turns {
    std::mutex mutex;
    std::condition_variable changed;
    int turn = -1;
    const std::function<void()>* call = nullptr; // handed over by the line whose turn it is

    // From the thread holding the turn: hands it to `to` and waits until it is back.
    void handTo(int to, int me) {
        std::unique_lock<std::mutex> lock(mutex);
        turn = to;
        changed.notify_all();
        changed.wait(lock, [&] { return turn == me; });
    }
    void waitFor(int me) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return turn == me; });
    }
    void release() {
        const std::lock_guard<std::mutex> lock(mutex);
        turn = -1;
        changed.notify_all();
    }
};

// A line's waits on the shared clock: each round of event processing gives the turn back
// with the time the line wakes at, the timer's deadline when it runs.
class TurnWaits : public Waits {
public:
    TurnWaits(VirtualClock& clock, Turns& turns, int index)
        : m_clock(clock), m_turns(turns), m_index(index) {}

    void startTimer(int ms) override {
        m_enabled = true;
        m_deadline = m_clock.nowUs() + qint64(ms) * 1000;
    }
    bool timerEnabled() const override { return m_enabled; }
    void processEvents() override {
        wakeUs = m_enabled ? m_deadline : m_clock.nowUs() + 1000;
        m_turns.handTo(-1, m_index);
        if (m_enabled && m_clock.nowUs() >= m_deadline) m_enabled = false;
    }
    qint64 nowMs() const override { return m_clock.nowUs() / 1000; }

    qint64 wakeUs = 0;

private:
    VirtualClock& m_clock;
    Turns& m_turns;
    int m_index;
    bool m_enabled = false;
    qint64 m_deadline = 0;
};

} // namespace

void VirtualLines::run(int count, Waits& caller, Prompts& prompts, const TaskFn& task, const DoneFn& done) {
    if (count <= 0) return;
    Turns turns;
    std::vector<std::unique_ptr<TurnWaits>> waits;
    std::vector<std::unique_ptr<LinePort>> ports;
    std::vector<char> finished(count, 0);
    for (int i = 0; i < count; ++i) {
        waits.push_back(std::make_unique<TurnWaits>(m_clock, turns, i));
        ports.push_back(std::make_unique<LinePort>([this, i](int) { return m_maker(i); }, *waits.back()));
    }
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            turns.waitFor(i);
            auto onCaller = [&turns, i](const std::function<void()>& fn) {
                turns.call = &fn;
                turns.handTo(-1, i);
            };
            CallerPrompts linePrompts(prompts, onCaller);
            SideLine line{i, *ports[i], *waits[i], linePrompts, onCaller};
            runTask(task, line);
            finished[i] = 1;
            turns.release();
        });
    }
    // One turn of line i: until its next round of event processing, or its end.
    auto turnOf = [&](int i) {
        turns.handTo(i, -1);
        while (turns.call) {
            const std::function<void()>* call = turns.call;
            turns.call = nullptr;
            (*call)();
            turns.handTo(i, -1);
        }
        if (finished[i]) {
            threads[i].join();
            ports[i].reset();
            if (done) done(i);
        }
    };
    auto passUnloading = [&] {
        if (!caller.Unloading()) return;
        for (int i = 0; i < count; ++i)
            if (!finished[i]) waits[i]->setUnloading(true);
    };
    passUnloading();
    for (int i = 0; i < count; ++i)
        turnOf(i);
    for (;;) {
        qint64 t = -1;
        for (int i = 0; i < count; ++i)
            if (!finished[i] && (t < 0 || waits[i]->wakeUs < t)) t = waits[i]->wakeUs;
        if (t < 0) break;
        const qint64 next = m_clock.nextEventUs();
        if (next >= 0 && next < t) t = next;
        // The events due run here, on the calling thread: the lines' own line events, and
        // the caller's (a click, a close).
        m_clock.advanceTo(t);
        passUnloading();
        // Every line gets a turn at every step: one woken by another line's event finds
        // nothing new and waits on, just as it would have waited alone.
        for (int i = 0; i < count; ++i)
            if (!finished[i]) turnOf(i);
    }
}

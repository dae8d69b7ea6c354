#pragma once

#include "config/wholefile.h"
#include "link/port/commport.h"
#include "message/serialeditordata.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class RepeatTimer;

// One Send as the console's log keeps it.
struct SendRecord {
    QDateTime time;
    int port = 0;          // 1..4; 0 for a device given by its path
    QString device;        // what the port number opened, or that path: "/dev/ttyUSB0", "emulator"
    PortSettings settings; // written "9600,n,8,1"
    QByteArray bytes;
    SerialEditorData shown; // the message shown; its leading bytes are those sent
};

// "14:03:07.215  port 2 (/dev/ttyUSB0)  9600,n,8,1  41 42 43  A,B,C": the time to the
// millisecond, the port and its device, the settings, the bytes in hex and as the message
// writes them in its own notation.
QString SendLogLine(const SendRecord& sent);
// "14:03:07.215  Nothing sent: no port is chosen".
QString NothingSentLogLine(const QDateTime& time, const QString& reason);

// The console's record: lines in the order they happened, kept until cleared.
class TestLog {
public:
    void add(const QString& line) { m_lines << line; }
    void clear() { m_lines.clear(); }
    const QStringList& lines() const { return m_lines; }
    // The whole log as a text file: one line each, every line ended.
    QByteArray text() const;
    // Writes text() as the whole of path; the previous file stays when that fails.
    FileResult save(const QString& path) const { return WriteWholeFile(path, text()); }

private:
    QStringList m_lines;
};

// A repeat of the composed message: count sends, the first at once, the next ones a gap
// apart on the timer. The gap is never shorter than the line time of what the last send
// wrote, so a repeat cannot outrun the line.
class TestRepeat {
public:
    static constexpr int MinCount = 1, MaxCount = 1000;
    static constexpr int MinGapMs = 10, MaxGapMs = 60000;

    // One send: the line time in ms of what went out, -1 when nothing went out (which ends
    // the repeat), or Busy when the console cannot send now (the tick is skipped).
    using SendFn = std::function<int()>;
    static constexpr int Busy = -2;

    // Progress is called after each send, and once more when the repeat ends (running()
    // false then).
    using ProgressFn = std::function<void()>;
    explicit TestRepeat(RepeatTimer& timer, ProgressFn progress = {});
    ~TestRepeat();

    // Starts a repeat (count and gap brought within their bounds) and sends the first at once.
    void start(int count, int gapMs, SendFn send);
    void stop();
    bool running() const { return m_running; }
    int sent() const { return m_sent; }
    int count() const { return m_count; }
    // The gap the timer keeps now: the asked one, or the line time when that is longer.
    int gapMs() const { return m_gap; }

private:
    void sendOne();

    RepeatTimer& m_timer;
    ProgressFn m_progress;
    SendFn m_send;
    bool m_running = false;
    int m_count = 0;
    int m_sent = 0;
    int m_askedGap = MinGapMs;
    int m_gap = MinGapMs;
};

#pragma once

// kivtool's console: the stop signals, the message boxes as lines on stderr and questions
// read from stdin, and the progress of a download.

#include "link/protocol/tamlink.h"
#include "seams/prompts.h"

#include <QIODevice>
#include <QString>
#include <QTimer>

#include <functional>

class QSocketNotifier;

namespace kivtool {

// The stop signals and stdout, set up first thing in main: SIGINT and SIGTERM are caught
// from then on (a byte on a socket pair, read by the event loop while a StopSignals lives;
// one that came earlier is waiting there for it), SIGPIPE is ignored so that a closed pipe
// is a failed write, and stdout is written through write(2), keeping errno of the first
// write that failed. A write to stdout that fails (a reader gone, a full disk) stops the
// command as a stop signal does.
void startConsole();
// The stop signal that came (SIGINT, SIGTERM), 0 for none.
int stopSignalReceived();
// Whether a StopSignals has acted on it: the command then ended as it ends on a stop.
bool stopSignalHandled();
// errno of the first write to stdout that failed, 0 while none did. Flushes first.
int stdoutFailure();
// Flushes and closes stdout, as the last thing before the exit status; its errno or 0.
int closeStdout();

// SIGINT and SIGTERM call stop, on the event loop, while it lives.
class StopSignals {
public:
    explicit StopSignals(std::function<void()> stop);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    std::function<void()> m_stop;
    QSocketNotifier* m_notifier = nullptr;
};

// stdout as kivtool writes it, unbuffered: every byte goes to write(2), whose first failure
// is kept (QFile would say "Unknown error" for a disk that took part of a write).
class StdoutDevice : public QIODevice {
public:
    StdoutDevice();
    int failure() const { return m_errno; }
    void close() override;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    int m_errno = 0;
};

// Message boxes as lines on stderr, "kivtool: WHERE: reason": the device once, then the
// reason. Questions are answered from stdin when asking is wanted, otherwise with their
// default button.
class ConsolePrompts : public Prompts {
public:
    // where names the device or port the messages are about (empty: none); before runs
    // before each message, asked or not, e.g. to end a progress bar's line.
    explicit ConsolePrompts(bool ask, const QString& where = QString(),
                            std::function<void(PromptButtons)> before = {});

    PromptAnswer message(const QString& title, const QString& text, PromptIcon, PromptButtons buttons,
                         PromptAnswer defaultButton) override;
    QString openFileName(const FileDialogRequest&) override { return QString(); }
    QString saveFileName(const FileDialogRequest&) override { return QString(); }

private:
    QString line(const QString& title, const QString& text) const;

    bool m_ask;
    QString m_where;
    std::function<void(PromptButtons)> m_before;
};

// The messages of several lines at once: an error shown on a line goes into that line's
// summary (ProgramKivsSideBySide notes it), "Program another kiv" is answered No (each
// Kiv is programmed once), anything else is shown on stderr as ConsolePrompts shows it.
class SideBySidePrompts : public Prompts {
public:
    PromptAnswer message(const QString& title, const QString& text, PromptIcon icon, PromptButtons buttons,
                         PromptAnswer defaultButton) override;
    QString openFileName(const FileDialogRequest&) override { return QString(); }
    QString saveFileName(const FileDialogRequest&) override { return QString(); }
};

// How long kivtool lets a slow moment last before it says so: ms, the time a person at
// the bench is given (the progress line off a terminal, the note that a Kiv stays plugged
// in). Divided by KIVTOOL_TEST_NOTE_DIVISOR (1 to 1000) where that is set: only the tests
// set it, to hear those lines in a fraction of the time. It changes nothing else, none of
// the link's own waits, and users never set it.
int noteAfterMs(int ms);

// The progress of a download: a bar on stderr when it is a terminal; otherwise, besides
// the caller's line at the start and the one at the end, "WHERE: 40.6%" every 5 s while a
// download runs longer than that; nothing with -q. Answers that come late are said once.
class ConsoleProgress : public LinkView {
public:
    static constexpr int LineEveryMs = 5000; // through noteAfterMs

    explicit ConsoleProgress(const QString& where = QString());
    void answersLate(int block, int lateMs) override;
    void progressChanged(const QString& label, int value) override;
    // Ends a bar that a failure left open, and the lines off a terminal.
    void finish();

private:
    bool m_bar;
    bool m_open = false;
    QString m_where;
    QString m_label;
    QTimer m_lines;
    bool m_lateSaid = false;
};

} // namespace kivtool

#include "cli/console.h"

#include "cli/kivtool.h"
#include "seams/testsetting.h"

#include "cli/core/render.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kivtool {

namespace {

// The socket pair of the stop signals: the handler writes to [1], the event loop reads [0].
int signalFds[2] = {-1, -1};
volatile sig_atomic_t receivedSignal = 0;
bool handled = false;

void onSignal(int sig) {
    const int saved = errno;
    receivedSignal = sig;
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalFds[1], &c, 1);
    errno = saved;
}

// A stop without a signal: the reader of stdout has gone.
void stopAsIfSignalled() {
    const char c = 1;
    if (signalFds[1] >= 0) [[maybe_unused]]
        const ssize_t n = ::write(signalFds[1], &c, 1);
}

StdoutDevice& stdoutDevice() {
    static StdoutDevice d;
    return d;
}

// One line of stdin, read a byte at a time so that nothing is held in a buffer while
// the link runs. nullopt at the end of the input, and when a stop signal comes first:
// the signal's handler has run then, and the caller sees Unloading.
std::optional<QByteArray> readAnswer() {
    QByteArray line;
    for (;;) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signalFds[0], POLLIN, 0}};
        if (::poll(fds, signalFds[0] >= 0 ? 2 : 1, -1) < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (fds[1].revents & POLLIN) {
            QCoreApplication::processEvents();
            return std::nullopt;
        }
        char c = 0;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return line.isEmpty() ? std::nullopt : std::optional<QByteArray>(line);
        if (c == '\n') return line;
        if (line.size() < 64) line.append(c);
    }
}

// An answer typed or piped: yes, no, or neither (the default). The English words always;
// the user's language's too ("j", "ja"; "o", "oui").
std::optional<PromptAnswer> answerOf(const QString& a) {
    auto is = [&a](const char* letter, const char* word) {
        return a == QLatin1String(letter) || a == QLatin1String(word) || a == Text::tr(letter).toLower() ||
               a == Text::tr(word).toLower();
    };
    if (is(QT_TRANSLATE_NOOP("kivtool", "y"), QT_TRANSLATE_NOOP("kivtool", "yes"))) return PromptAnswer::Yes;
    if (is(QT_TRANSLATE_NOOP("kivtool", "n"), QT_TRANSLATE_NOOP("kivtool", "no"))) return PromptAnswer::No;
    return std::nullopt;
}

// A message box as kivtool's one line on stderr: "kivtool: WHERE: reason".
QString promptLine(const QString& where, const QString& title, const QString& text) {
    // The kinds of the link's message boxes, which a line on stderr does not need, in the
    // link's words (its catalogue has them).
    auto linkWord = [](const char* source) { return QCoreApplication::translate("TamLink", source); };
    static const QStringList kinds{linkWord("Error!"), linkWord("Warning!")};
    return Printable(QStringLiteral("kivtool: ") + messageLine(where, title, text, kinds));
}

} // namespace

void startConsole() {
    if (signalFds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalFds) == 0) {
        // The handler must never block, and a waiting byte must not make a read hang.
        for (const int fd : signalFds)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
    // Whoever started kivtool may have left them blocked; one already pending is taken now,
    // by the handler, as any later one is.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    ::sigprocmask(SIG_UNBLOCK, &stops, nullptr);
    // A closed pipe is then a failed write, ended in order, rather than a death mid-download
    // (a progress line on a stderr piped to a pager that quit would do that).
    ::signal(SIGPIPE, SIG_IGN);
    stdoutDevice();
}

int stopSignalReceived() {
    return int(receivedSignal);
}

bool stopSignalHandled() {
    return handled;
}

int stdoutFailure() {
    out().flush();
    return stdoutDevice().failure();
}

int closeStdout() {
    const int failure = stdoutFailure();
    stdoutDevice().close();
    return failure ? failure : stdoutDevice().failure();
}

StdoutDevice::StdoutDevice() {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 StdoutDevice::writeData(const char* data, qint64 size) {
    if (m_errno) return -1;
    for (qint64 done = 0; done < size;) {
        const ssize_t n = ::write(STDOUT_FILENO, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            m_errno = n < 0 ? errno : EIO;
            // What the command is for can no longer be told: it stops, as on SIGPIPE for a
            // reader gone, but through its own stop, so a Kiv is never left half programmed.
            stopAsIfSignalled();
            return -1;
        }
        done += n;
    }
    return size;
}

void StdoutDevice::close() {
    if (!isOpen()) return;
    QIODevice::close();
    // A file system that reports a full disk late (NFS) says so at the close.
    if (::close(STDOUT_FILENO) != 0 && errno != EINTR && !m_errno) m_errno = errno;
}

StopSignals::StopSignals(std::function<void()> stop) : m_stop(std::move(stop)) {
    if (signalFds[0] < 0) startConsole();
    if (signalFds[0] < 0) return;
    m_notifier = new QSocketNotifier(signalFds[0], QSocketNotifier::Read);
    QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this] {
        char c;
        while (::read(signalFds[0], &c, 1) > 0) {
        }
        handled = true;
        m_stop();
    });
    // A signal that came before this lived is waiting on the socket: the notifier sees it
    // as soon as the event loop runs.
}

StopSignals::~StopSignals() {
    delete m_notifier;
}

QTextStream& out() {
    static QTextStream s(&stdoutDevice());
    return s;
}

bool writeStdout(const QByteArray& bytes) {
    out().flush();
    // A failure is said once, at the end of the run, with the reason of the write that failed.
    return stdoutDevice().write(bytes) == bytes.size();
}

std::shared_ptr<void> onStopSignals(std::function<void()> stop) {
    return std::make_shared<StopSignals>(std::move(stop));
}

ConsolePrompts::ConsolePrompts(bool ask, const QString& where, std::function<void(PromptButtons)> before)
    : m_ask(ask), m_where(where), m_before(std::move(before)) {}

QString ConsolePrompts::line(const QString& title, const QString& text) const {
    return promptLine(m_where, title, text);
}

PromptAnswer ConsolePrompts::message(const QString& title, const QString& text, PromptIcon,
                                     PromptButtons buttons, PromptAnswer defaultButton) {
    if (m_before) m_before(buttons);
    if (buttons == PromptButtons::Ok) {
        err() << line(title, text) << Qt::endl;
        return PromptAnswer::Ok;
    }
    if (!m_ask) return defaultButton;
    err() << line(title, text)
          << (defaultButton == PromptAnswer::Yes ? Text::tr(" [Y/n] ") : Text::tr(" [y/N] ")) << Qt::flush;
    const std::optional<QByteArray> line = readAnswer();
    if (!line) return defaultButton;
    const QString a = QString::fromLocal8Bit(*line).trimmed().toLower();
    if (!::isatty(STDIN_FILENO))
        err() << Printable(a) << Qt::endl; // show the piped answer where a typed one would be
    return answerOf(a).value_or(defaultButton);
}

PromptAnswer SideBySidePrompts::message(const QString& title, const QString& text, PromptIcon icon,
                                        PromptButtons buttons, PromptAnswer defaultButton) {
    if (buttons == PromptButtons::YesNo) return PromptAnswer::No;
    if (icon != PromptIcon::Exclamation) err() << promptLine(QString(), title, text) << Qt::endl;
    return buttons == PromptButtons::Ok ? PromptAnswer::Ok : defaultButton;
}

int noteAfterMs(int ms) {
    static const int divisor = TestSetting("KIVTOOL_TEST_NOTE_DIVISOR", 1, 1000, 1);
    return ms / divisor;
}

ConsoleProgress::ConsoleProgress(const QString& where)
    : m_bar(::isatty(STDERR_FILENO) && !quiet()), m_where(where) {
    m_lines.setInterval(noteAfterMs(LineEveryMs));
    // The waits run the event loop, so this fires while a block waits for its answer.
    QObject::connect(&m_lines, &QTimer::timeout, &m_lines, [this] {
        if (!quiet()) note(QStringLiteral("%1: %2").arg(m_where, m_label));
    });
}

void ConsoleProgress::answersLate(int block, int lateMs) {
    if (m_lateSaid) return;
    m_lateSaid = true;
    if (m_bar && m_open) err() << Qt::endl; // the bar is drawn again at the next block
    m_open = false;
    note(Text::tr("%1: the Kiv answers late (%2, %3 ms)")
             .arg(m_where, block < 0 ? Text::tr("restart") : Text::tr("block %1").arg(block),
                  QString::number(lateMs)));
}

void ConsoleProgress::progressChanged(const QString& label, int value) {
    m_label = label;
    if (!m_bar) {
        if (value >= 1000)
            m_lines.stop();
        else if (!m_lines.isActive() && !m_where.isEmpty())
            m_lines.start();
        return;
    }
    const int width = 40;
    const int filled = qBound(0, value * width / 1000, width);
    err() << "\r[" << QString(filled, QLatin1Char('#')) << QString(width - filled, QLatin1Char('.')) << "] "
          << label.rightJustified(6) << Qt::flush;
    m_open = value < 1000;
    if (!m_open) err() << Qt::endl;
}

void ConsoleProgress::finish() {
    if (m_bar && m_open) err() << Qt::endl;
    m_open = false;
    m_lines.stop();
}

} // namespace kivtool

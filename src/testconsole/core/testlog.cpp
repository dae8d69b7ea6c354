#include "testconsole/core/testlog.h"

#include <QCoreApplication>

#include "editor/core/bytetext.h"
#include "seams/repeattimer.h"

#include <algorithm>

namespace {
QString stamp(const QDateTime& time) {
    return time.toString(QStringLiteral("HH:mm:ss.zzz"));
}
} // namespace

QString SendLogLine(const SendRecord& sent) {
    // The notation of the bytes that went out: the shown message cut to their number.
    SerialEditorData out = sent.shown;
    const int n = std::clamp(int(sent.bytes.size()), 0, int(SerialEditorData::Slots));
    out.setNumberOfBytesInMessage(int16_t(std::min<int>(n, out.NumberOfBytesInMessage())));
    // A device named by its path has no port number: the line names the device alone.
    if (sent.port <= 0)
        return QCoreApplication::translate("TestLog", "%1  %2  %3  %4  %5")
            .arg(stamp(sent.time), sent.device, sent.settings.text(),
                 QString::fromLatin1(sent.bytes.toHex(' ').toUpper()), ShownMessageText(out));
    const QString device = sent.device.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(sent.device);
    return QCoreApplication::translate("TestLog", "%1  port %2%3  %4  %5  %6")
        .arg(stamp(sent.time))
        .arg(sent.port)
        .arg(device, sent.settings.text(), QString::fromLatin1(sent.bytes.toHex(' ').toUpper()),
             ShownMessageText(out));
}

QString NothingSentLogLine(const QDateTime& time, const QString& reason) {
    return QStringLiteral("%1  %2").arg(stamp(time), reason);
}

QByteArray TestLog::text() const {
    QByteArray bytes;
    for (const QString& line : m_lines)
        bytes += line.toUtf8() + '\n';
    return bytes;
}

TestRepeat::TestRepeat(RepeatTimer& timer, ProgressFn progress)
    : m_timer(timer), m_progress(std::move(progress)) {
    m_timer.setTickHandler([this] { sendOne(); });
}

TestRepeat::~TestRepeat() {
    m_timer.stop();
    m_timer.setTickHandler({});
}

void TestRepeat::start(int count, int gapMs, SendFn send) {
    stop();
    m_send = std::move(send);
    m_count = std::clamp(count, MinCount, MaxCount);
    m_askedGap = std::clamp(gapMs, MinGapMs, MaxGapMs);
    m_gap = m_askedGap;
    m_sent = 0;
    m_running = true;
    sendOne();
}

void TestRepeat::stop() {
    m_timer.stop();
    if (!m_running) return;
    m_running = false;
    if (m_progress) m_progress();
}

void TestRepeat::sendOne() {
    if (!m_running) return;
    const int lineMs = m_send ? m_send() : -1;
    // What went out counts, also when Stop was clicked during the send's wait: the bytes
    // reached the line all the same.
    if (lineMs >= 0) ++m_sent;
    if (!m_running) {
        if (lineMs >= 0 && m_progress) m_progress();
        return;
    }
    if (lineMs == Busy) return;
    if (lineMs < 0) {
        stop();
        return;
    }
    if (m_sent >= m_count) {
        stop();
        return;
    }
    const int gap = std::max(m_askedGap, lineMs);
    if (gap != m_gap || !m_timer.isActive()) {
        m_gap = gap;
        m_timer.start(m_gap);
    }
    if (m_progress) m_progress();
}

#include "link/emulator/kivemulator.h"

#include "config/linesettings.h"

#include <algorithm>

namespace {
const char identifyTail[] = "SETTAM";
// Leaves out the terminating zero. The whole request is FF followed by these letters.
constexpr int identifyTailLength = 6;

QString hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}
} // namespace

KivEmulator::KivEmulator(const Options& options, Hooks hooks)
    : m_options(options), m_hooks(std::move(hooks)), m_image(ImageSize, '\0') {
    m_image[KivImage::BaudCode] = char(options.baudCode);
    for (int i = 0; i < 8; ++i)
        m_image[KivImage::Periods + i] = 1;
    m_pending = m_image;
    m_matcher.setImage(m_image);
}

void KivEmulator::setImage(const QByteArray& image) {
    m_image = image.left(ImageSize);
    m_image.append(QByteArray(ImageSize - m_image.size(), '\0'));
    m_pending = m_image;
    m_matcher.setImage(m_image);
    changed();
}

void KivEmulator::attach(KivLine& line) {
    if (std::find(m_lines.begin(), m_lines.end(), &line) == m_lines.end()) m_lines.push_back(&line);
}

void KivEmulator::detach(KivLine& line) {
    m_lines.erase(std::remove(m_lines.begin(), m_lines.end(), &line), m_lines.end());
}

void KivEmulator::eachLine(const std::function<void(KivLine&)>& fn) {
    // Over a copy, skipping lines gone meanwhile: a line may detach itself, or another one,
    // while it is called.
    const std::vector<KivLine*> lines = m_lines;
    for (KivLine* line : lines)
        if (std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end()) fn(*line);
}

int KivEmulator::BaudOfCode(int code) {
    const BaudRow* row = BaudRowOfKivCode(code);
    return row ? row->rate : BaudRowAt(DefaultBaudIndex)->rate;
}

// For 16 01 02 the sum is 19 and the result E6, all in hex; adding the two gives FF. The sum wraps
// at 8 bits.
uint8_t KivEmulator::CheckByte(const QByteArray& bytes) {
    uint8_t sum = 0;
    for (char c : bytes)
        sum = uint8_t(sum + uint8_t(c));
    return uint8_t(0xFF - sum);
}

// Read from the image in use on each call, so a restart with a new baud code changes the accepted
// rate from the next byte on.
int KivEmulator::listeningBaud() const {
    return m_mode == Mode::Programming ? ProgrammingRate : BaudOfCode(uint8_t(m_image[KivImage::BaudCode]));
}

void KivEmulator::note(const QString& line) {
    if (m_hooks.log) m_hooks.log(line);
}

// An empty answer stands for a lost one: it is logged but not sent. ackDelayMs replaces the
// general delay for acknowledgements alone, and only when it is 0 or more.
void KivEmulator::say(const QByteArray& bytes, const QString& what, bool acknowledgement) {
    if (bytes.isEmpty() || m_options.faults.silent) {
        note(what + QStringLiteral(", no answer"));
        return;
    }
    note(what + QStringLiteral(", answer ") + hex(bytes));
    const Faults& f = m_options.faults;
    const int delayMs = acknowledgement && f.ackDelayMs >= 0 ? f.ackDelayMs : f.replyDelayMs;
    eachLine([&](KivLine& line) { line.kivTransmits(bytes, delayMs); });
}

// Forgets a half-received request only. The mode, the pending image and the send counts survive,
// so a download can go on after a bad frame.
void KivEmulator::resetRequest() {
    m_expect = Expect::Command;
    m_frame.clear();
    m_identifyPos = 0;
}

bool KivEmulator::benchEmpty(qint64 nowUs) {
    if (!m_swapping) return false;
    if (m_nextUnitUs < 0 || nowUs < m_nextUnitUs) return true;
    // The next unit: as it left the factory, and running.
    m_swapping = false;
    ++m_unit;
    const KivOptions options = m_options;
    setImage(QByteArray());
    m_image[9] = char(options.baudCode);
    for (int i = 0; i < 8; ++i)
        m_image[i] = 1;
    m_pending = m_image;
    m_mode = Mode::Running;
    resetRequest();
    m_blockSends.clear();
    m_downloaded = false;
    m_matcher.setImage(m_image);
    m_onUntil.fill(0);
    note(QStringLiteral("unit %1 plugged in").arg(m_unit));
    return false;
}

void KivEmulator::receive(uint8_t byte, const std::optional<PortSettings>& settings, qint64 nowUs) {
    m_nowUs = nowUs;
    if (benchEmpty(nowUs)) return;
    if (settings) {
        // A zero byte at 110 baud holds the line low long enough to be a break.
        if (settings->baud == 110) {
            if (byte == 0) resetRequest();
            return;
        }
        if (settings->baud != listeningBaud()) return; // garbage at this rate
    }
    // Bytes for an empty bench, at 110 baud or at another rate have returned by now, so they are
    // neither kept here nor announced to listeners.
    m_received.append(char(byte));
    if (m_received.size() > ReceivedKept) m_received.remove(0, m_received.size() - ReceivedKept);
    // Listeners hear of the byte once it has had its effect, whichever way receiving ends.
    struct Notify {
        KivEmulator* kiv;
        ~Notify() { kiv->changed(); }
    } notify{this};

    if (m_mode == Mode::Running) {
        // Must come before feedIdentify(), because it reads m_identifyPos as it stood before this
        // byte moves it.
        serviceByte(byte, nowUs);
        feedIdentify(byte);
        return;
    }

    // Programming mode: with settings known, odd parity marks a command byte and even
    // parity the bytes that follow it; a command byte always starts a new command.
    const bool command = !settings || settings->parity == 'o';
    const bool data = !settings || settings->parity == 'e';
    // An odd 11 arriving after three bytes of a block drops those three and begins a new block.
    if (settings && settings->parity == 'o' && m_expect != Expect::Command) resetRequest();

    switch (m_expect) {
    case Expect::Command:
        if (command && byte == 0x11) {
            m_expect = Expect::Block;
            m_frame.clear();
        } else if (command && byte == 0x33) {
            m_expect = Expect::RestartTail;
        } else if (!settings || settings->parity == 'n') {
            feedIdentify(byte);
        }
        break;
    case Expect::Block:
        if (!data) break;
        m_frame.append(char(byte));
        // Two bytes of block number, eight of data and one check byte.
        if (m_frame.size() == 11) blockReceived();
        break;
    case Expect::RestartTail:
        if (!data) break;
        if (byte == 0xFF)
            restartReceived();
        else
            resetRequest();
        break;
    case Expect::Identify:
        feedIdentify(byte);
        break;
    }
}

// FF begins the request afresh at any point, so FF FF followed by the tail still matches. No
// letter of the tail is FF, so a mismatch can simply drop the request.
void KivEmulator::feedIdentify(uint8_t byte) {
    if (byte == 0xFF) {
        m_expect = Expect::Identify;
        m_identifyPos = 0;
        return;
    }
    if (m_expect != Expect::Identify) return;
    if (uint8_t(identifyTail[m_identifyPos]) != byte) {
        resetRequest();
        return;
    }
    if (++m_identifyPos == identifyTailLength) {
        // Reset first, so that the next byte is taken as the start of a command.
        resetRequest();
        answerIdentify();
    }
}

void KivEmulator::answerIdentify() {
    const Faults& f = m_options.faults;
    QByteArray frame;
    frame.append(char(m_options.code)).append(char(m_options.major)).append(char(m_options.minor));
    uint8_t check = CheckByte(frame);
    if (f.badCheck) check = uint8_t(check + 1);
    frame.append(char(check));
    QByteArray reply = QByteArray(qMax(0, f.leadingBytes), char(0x55)) + frame;
    if (f.trailingBytes >= 0)
        reply += QByteArray(f.trailingBytes, '\0');
    else
        reply.chop(-f.trailingBytes);
    ++m_identifications;
    m_pending = m_image;
    m_mode = Mode::Programming;
    m_blockSends.clear();
    if (f.lostIdentifies.count(m_identifications)) {
        note(QStringLiteral("identify request, answer lost"));
        return;
    }
    say(reply, QStringLiteral("identify request"), false);
}

QByteArray KivEmulator::ackFor(AckFault fault) const {
    switch (fault) {
    case AckFault::None:
        return QByteArray::fromHex("F000");
    case AckFault::Nak:
        return QByteArray::fromHex("0000");
    case AckFault::Lost:
        return QByteArray();
    case AckFault::OneByte:
        return QByteArray::fromHex("F0");
    }
    return QByteArray();
}

void KivEmulator::blockReceived() {
    const QByteArray block = m_frame;
    resetRequest();
    const int k = (uint8_t(block[0]) << 8) | uint8_t(block[1]);
    const bool good = CheckByte(block.left(10)) == uint8_t(block[10]) && k < ImageSize / 8;
    const QString what =
        QStringLiteral("block %1 %2%3")
            .arg(QString::number(k), hex(block), good ? QString() : QStringLiteral(" (bad)"));
    if (k == m_options.faults.unplugAtBlock) {
        note(what + QStringLiteral(", line unplugged"));
        eachLine([](KivLine& line) { line.kivUnplugged(); });
        return;
    }

    m_downloaded = true;
    AckFault fault = AckFault::None;
    auto it = m_options.faults.blocks.find(k);
    const int send = ++m_blockSends[k];
    if (it != m_options.faults.blocks.end() && (it->second.times < 0 || send <= it->second.times))
        fault = it->second.kind;

    if (!good) {
        say(fault == AckFault::Lost ? QByteArray() : QByteArray::fromHex("0000"), what, true);
        return;
    }
    m_pending.replace(8 * k, 8, block.mid(2, 8));
    say(ackFor(fault), what, true);
}

void KivEmulator::restartReceived() {
    resetRequest();
    if (m_options.faults.restart == AckFault::Nak) {
        // Refused: it stays in programming mode with the old image in use.
        say(ackFor(AckFault::Nak), QStringLiteral("restart refused"), true);
        return;
    }
    ++m_restarts;
    m_image = m_pending;
    m_mode = Mode::Running;
    m_matcher.setImage(m_image);
    m_onUntil.fill(0);
    say(ackFor(m_options.faults.restart), QStringLiteral("restart"), true);
    if (m_hooks.restarted) m_hooks.restarted(m_image);
    if (m_options.units > 0 && m_downloaded) {
        m_swapping = true;
        const bool last = m_unit >= m_options.units;
        m_nextUnitUs = last ? -1 : m_nowUs + qint64(m_options.swapMs) * 1000;
        note(last ? QStringLiteral("unit %1 unplugged, the last of %2").arg(m_unit).arg(m_options.units)
                  : QStringLiteral("unit %1 unplugged for %2 ms").arg(m_unit).arg(m_options.swapMs));
    }
}

void KivEmulator::serviceByte(uint8_t byte, qint64 nowUs) {
    if (m_matcher.quietBefore(nowUs)) m_burstInIdentify = m_identifyPos > 0;
    m_matcher.setLoneByteIsMask(m_options.oneByte == KivOneByte::Mask);
    // The one matching rule, shared with the code checker and the listener (docs/matching.md).
    for (const KivAction& a : m_matcher.receive(byte, nowUs))
        switchOutput(a, nowUs);
}

void KivEmulator::switchOutput(const KivAction& a, qint64 nowUs) {
    if (a.on) {
        m_onUntil[size_t(a.output)] = a.pulseMs > 0 ? nowUs + qint64(a.pulseMs) * 1000 : -1;
        note(QStringLiteral("output %1 on").arg(a.output + 1));
    } else {
        m_onUntil[size_t(a.output)] = 0;
        note(QStringLiteral("output %1 off").arg(a.output + 1));
    }
}

namespace {
QString hexByte(uint8_t b) {
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
}
} // namespace

void KivEmulator::endOfBurst(qint64 nowUs) {
    const std::optional<KivReading> reading = m_matcher.endOfBurst(nowUs);
    if (!reading || m_mode != Mode::Running || m_burstInIdentify) return;
    using As = KivReading::As;
    if (reading->as != As::Map && reading->as != As::Mask && reading->as != As::Bit) return;
    m_nowUs = nowUs;
    const uint8_t first = uint8_t(reading->bytes[0]);
    if (reading->as == As::Map)
        note(QStringLiteral("map %1").arg(hexByte(first)));
    else if (reading->as == As::Mask)
        note(QStringLiteral("mask %1").arg(hexByte(first)));
    else
        note(QStringLiteral("bit %1 %2").arg(first == 255 ? "on" : "off").arg(uint8_t(reading->bytes[1])));
    for (const KivAction& a : reading->actions)
        // A Map switches only the outputs it changes: one already on keeps its pulse running.
        if (reading->as != As::Map || a.on != outputOn(a.output, nowUs)) switchOutput(a, nowUs);
    changed();
}

// The end time itself no longer counts as on. The stored 0 therefore reads as off for any time
// from 0 up, and -1 as on.
bool KivEmulator::outputOn(int output, qint64 nowUs) const {
    if (output < 0 || output >= 8) return false;
    const qint64 until = m_onUntil[output];
    return until < 0 || nowUs < until;
}

void KivEmulator::changed() {
    // Held while the listeners run, so removeListener() on another thread waits for the round to
    // end. The mutex is recursive so that a listener can add or remove listeners from within its
    // call.
    const std::lock_guard<std::recursive_mutex> lock(m_listenersLock);
    // Over a copy: a listener may remove itself, or another one.
    const auto listeners = m_listeners;
    for (const auto& [id, fn] : listeners)
        if (m_listeners.count(id) && fn) fn();
}

int KivEmulator::addListener(std::function<void()> listener) {
    const std::lock_guard<std::recursive_mutex> lock(m_listenersLock);
    // Ids are not handed out twice, so an old id cannot remove a newer listener.
    const int id = m_nextListener++;
    m_listeners[id] = std::move(listener);
    return id;
}

void KivEmulator::removeListener(int id) {
    const std::lock_guard<std::recursive_mutex> lock(m_listenersLock);
    m_listeners.erase(id);
}

KivView KivEmulator::view(qint64 nowUs) const {
    KivView v;
    v.mode = m_mode;
    if (m_mode == Mode::Programming) {
        v.lineSettings = QStringLiteral("%1,o/e,8,1").arg(ProgrammingRate);
    } else {
        const ParityRow* parity = nullptr;
        for (const ParityRow& r : ParityRows)
            if (r.kivCode == uint8_t(m_image[KivImage::ParityCode])) parity = &r;
        // A parity code that matches no row is shown as n.
        v.lineSettings =
            QStringLiteral("%1,%2,8,1").arg(listeningBaud()).arg(QLatin1Char(parity ? parity->letter : 'n'));
    }
    v.lastReceived = m_received;
    v.code = m_options.code;
    v.major = m_options.major;
    v.minor = m_options.minor;
    const uint8_t pulseMask = uint8_t(m_image[KivImage::PulseMask]);
    for (int i = 0; i < 8; ++i) {
        KivOutputView& o = v.outputs[size_t(i)];
        o.pulse = pulseMask & (1u << i);
        const int period = uint8_t(m_image[KivImage::Periods + i]);
        o.periodMs = o.pulse ? (period == 0 ? 100 : period * 1000) : 0;
        o.on = outputOn(i, nowUs);
        const qint64 until = m_onUntil[size_t(i)];
        // Rounded up, so a pulse with 1 us to go shows 1 ms and not 0. An output that is on
        // without an end has -1 here and keeps 0 remaining.
        if (o.on && until > 0) o.remainingMs = int((until - nowUs + 999) / 1000);
    }
    return v;
}

QString KivModeText(KivEmulator::Mode mode) {
    return mode == KivEmulator::Mode::Programming ? QStringLiteral("Programming") : QStringLiteral("Running");
}

QString KivVersionText(const KivView& view) {
    return QStringLiteral("%1.%2").arg(view.major).arg(view.minor);
}

// A pulse that ran out between the views is reported as off, although nothing switched it. Periods
// are printed in seconds, so 100 ms reads 0.1.
QStringList OutputChangeLines(const KivView& before, const KivView& now) {
    QStringList lines;
    for (int i = 0; i < 8; ++i) {
        const KivOutputView& a = before.outputs[size_t(i)];
        const KivOutputView& b = now.outputs[size_t(i)];
        // A Pulse output started again while on is a change too: its countdown restarts.
        const bool restarted = a.on && b.on && b.pulse && b.remainingMs > a.remainingMs;
        if (a.on == b.on && !restarted) continue;
        if (!b.on)
            lines << QStringLiteral("output %1 off").arg(i + 1);
        else if (b.pulse)
            lines
                << QStringLiteral("output %1 on (pulse %2 s)").arg(i + 1).arg(b.periodMs / 1000.0, 0, 'f', 1);
        else
            lines << QStringLiteral("output %1 on").arg(i + 1);
    }
    return lines;
}

#include "config/codematch.h"

#include <QCoreApplication>

#include "config/configimage.h"

namespace {

QByteArray recordCode(const QByteArray& image, int offset) {
    auto at = [&](int i) { return i < image.size() ? image[i] : '\0'; };
    const int n = uint8_t(at(offset));
    QByteArray code;
    if (n > KivCodeLength) return code; // a count the record cannot hold never matches
    for (int j = 0; j < n; ++j)
        code.append(at(offset + 1 + j));
    return code;
}

} // namespace

bool CodeMatches(const QByteArray& code, const QByteArray& received) {
    const int n = int(code.size());
    if (n == 0 || n > KivCodeLength || n > received.size()) return false;
    const int start = int(received.size()) - n;
    for (int j = 0; j < n; ++j) {
        const uint8_t want = uint8_t(code[j]);
        if (want != KivIgnoreByte && want != uint8_t(received[start + j])) return false;
    }
    return true;
}

KivCodes CodesOfImage(const QByteArray& image) {
    KivCodes codes;
    const uint8_t pulseMask = image.size() > KivImage::PulseMask ? uint8_t(image[KivImage::PulseMask]) : 0;
    for (int i = 0; i < ConfigStore::Outputs; ++i) {
        codes.On[i] = recordCode(image, KivImage::OnRecord(i));
        if (!(pulseMask & (1u << i))) codes.Off[i] = recordCode(image, KivImage::OffRecord(i));
    }
    return codes;
}

std::array<KivSwitch, ConfigStore::Outputs> MatchCodes(const KivCodes& codes, const QByteArray& received) {
    std::array<KivSwitch, ConfigStore::Outputs> acts{};
    for (int i = 0; i < ConfigStore::Outputs; ++i) {
        if (CodeMatches(codes.On[i], received))
            acts[i] = KivSwitch::On;
        else if (CodeMatches(codes.Off[i], received))
            acts[i] = KivSwitch::Off;
    }
    return acts;
}

QString KivActionText(const KivAction& a) {
    if (a.on && a.pulseMs > 0)
        return QCoreApplication::translate("CodeMatch", "output %1 pulse %2 s")
            .arg(a.output + 1)
            .arg(a.pulseMs / 1000.0, 0, 'f', 1);
    return a.on ? QCoreApplication::translate("CodeMatch", "output %1 on").arg(a.output + 1)
                : QCoreApplication::translate("CodeMatch", "output %1 off").arg(a.output + 1);
}

KivMatcher::KivMatcher(const QByteArray& image, bool loneByteIsMask) : m_loneByteIsMask(loneByteIsMask) {
    setImage(image);
}

void KivMatcher::setImage(const QByteArray& image) {
    m_image = image.left(KivImage::Size);
    m_image.append(QByteArray(KivImage::Size - m_image.size(), '\0'));
    m_codes = CodesOfImage(m_image);
    clear();
}

void KivMatcher::clear() {
    m_history.clear();
    m_burst.clear();
    m_burstMatched = false;
    m_inBurst = false;
    m_lastUs = -QuietUs;
}

bool KivMatcher::pulse(int output) const {
    return uint8_t(m_image[KivImage::PulseMask]) & (1u << output);
}

int KivMatcher::periodMs(int output) const {
    // A period of 0 is the shortest pulse, 0.1 s.
    const int period = uint8_t(m_image[KivImage::Periods + output]);
    return period == 0 ? 100 : period * 1000;
}

KivAction KivMatcher::action(int output, bool on) const {
    KivAction a;
    a.output = output;
    a.on = on;
    if (on && pulse(output)) a.pulseMs = periodMs(output);
    return a;
}

std::vector<KivAction> KivMatcher::receive(uint8_t byte, qint64 nowUs) {
    m_history.append(char(byte));
    if (m_history.size() > KivCodeLength) m_history.remove(0, m_history.size() - KivCodeLength);
    if (quietBefore(nowUs)) {
        m_burst.clear();
        m_burstMatched = false;
    }
    m_inBurst = true;
    m_lastUs = nowUs;
    if (m_burst.size() < BurstKept) m_burst.append(char(byte));
    std::vector<KivAction> actions;
    const std::array<KivSwitch, ConfigStore::Outputs> acts = MatchCodes(m_codes, m_history);
    for (int i = 0; i < ConfigStore::Outputs; ++i)
        if (acts[size_t(i)] != KivSwitch::None)
            actions.push_back(action(i, acts[size_t(i)] == KivSwitch::On));
    if (!actions.empty()) m_burstMatched = true;
    return actions;
}

std::optional<KivReading> KivMatcher::endOfBurst(qint64 nowUs) {
    if (!m_inBurst || nowUs - m_lastUs < QuietUs) return std::nullopt; // none, or more came meanwhile
    const QByteArray burst = m_burst;
    const bool matched = m_burstMatched;
    m_burst.clear();
    m_burstMatched = false;
    m_inBurst = false;
    if (matched) {
        KivReading r;
        r.as = KivReading::As::Codes;
        r.bytes = burst;
        return r;
    }
    std::optional<KivReading> r = TestMessageOf(burst);
    if (!r) {
        r = KivReading();
        r->bytes = burst;
    }
    return r;
}

std::optional<KivReading> KivMatcher::TestMessageOf(const QByteArray& burst) const {
    if (burst.isEmpty() || burst.size() > 2) return std::nullopt;
    KivReading r;
    r.bytes = burst;
    const uint8_t first = uint8_t(burst[0]);
    if (burst.size() == 1 && !m_loneByteIsMask) {
        r.as = KivReading::As::Map;
        for (int i = 0; i < ConfigStore::Outputs; ++i)
            r.actions.push_back(action(i, first & (1u << i)));
        return r;
    }
    if (burst.size() == 1) {
        const int set = qPopulationCount(first);
        if (set != 1 && set != 7) return std::nullopt;
        const uint8_t bit = set == 1 ? first : uint8_t(~first);
        int i = 0;
        while (!(bit & (1u << i)))
            ++i;
        r.as = KivReading::As::Mask;
        r.actions.push_back(action(i, set == 1));
        return r;
    }
    const uint8_t n = uint8_t(burst[1]);
    if ((first != 0 && first != 255) || n < 1 || n > 8) return std::nullopt;
    r.as = KivReading::As::Bit;
    r.actions.push_back(action(n - 1, first == 255));
    return r;
}

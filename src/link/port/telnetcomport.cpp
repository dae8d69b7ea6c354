#include "link/port/telnetcomport.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace {
constexpr quint8 IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;
constexpr quint8 OptBinary = 0, OptSga = 3, OptComPort = 44;

QString parityWord(quint32 code) {
    switch (code) {
    case 1:
        return QCoreApplication::translate("Rfc2217CommPort", "no parity");
    case 2:
        return QCoreApplication::translate("Rfc2217CommPort", "odd parity");
    case 3:
        return QCoreApplication::translate("Rfc2217CommPort", "even parity");
    default:
        return QCoreApplication::translate("Rfc2217CommPort", "parity %1").arg(code);
    }
}
} // namespace

namespace ComPort {
quint32 ParityCode(char parity) {
    return parity == 'o' ? 2 : parity == 'e' ? 3 : 1;
}

QByteArray Command(quint8 command, quint32 value, int width) {
    QByteArray sb;
    sb.append(char(IAC)).append(char(SB)).append(char(OptComPort)).append(char(command));
    for (int i = width - 1; i >= 0; --i) {
        const char c = char((value >> (8 * i)) & 0xFF);
        sb.append(c);
        if (quint8(c) == IAC) sb.append(c);
    }
    sb.append(char(IAC)).append(char(SE));
    return sb;
}

QByteArray Data(const QByteArray& bytes) {
    QByteArray escaped;
    escaped.reserve(bytes.size() + 4);
    for (char c : bytes) {
        escaped.append(c);
        if (quint8(c) == IAC) escaped.append(c);
    }
    return escaped;
}

quint32 Value(const QByteArray& value) {
    quint32 v = 0;
    for (char c : value)
        v = (v << 8) | quint8(c);
    return v;
}

QString RefusalText(quint8 answerCode, quint32 asked, quint32 answered) {
    auto words = [answerCode](quint32 v) {
        switch (answerCode - ServerOffset) {
        case SetBaudrate:
            return QCoreApplication::translate("Rfc2217CommPort", "%1 baud").arg(v);
        case SetParity:
            return parityWord(v);
        case SetDatasize:
            return QCoreApplication::translate("Rfc2217CommPort", "%1 data bits").arg(v);
        default:
            return QCoreApplication::translate("Rfc2217CommPort", "%1 stop bits").arg(v);
        }
    };
    return QCoreApplication::translate("Rfc2217CommPort", "asked for %1, it set %2")
        .arg(words(asked), words(answered));
}
} // namespace ComPort

void TelnetClient::reset() {
    m_rx = Rx::Data;
    m_sb.clear();
    m_heard = m_comPort = m_comPortRefused = false;
    std::fill(std::begin(m_weWill), std::end(m_weWill), false);
    std::fill(std::begin(m_weDo), std::end(m_weDo), false);
}

QByteArray TelnetClient::offer() {
    QByteArray offer;
    for (const auto& [verb, option] :
         {std::pair{WILL, OptComPort}, {WILL, OptBinary}, {DO, OptBinary}, {WILL, OptSga}, {DO, OptSga}}) {
        bool& done = (verb == WILL ? m_weWill : m_weDo)[option];
        if (done) continue;
        done = true;
        offer.append(char(IAC)).append(char(verb)).append(char(option));
    }
    return offer;
}

void TelnetClient::receive(const QByteArray& bytes, QByteArray& data, const std::function<bool()>& goOn) {
    if (!bytes.isEmpty()) m_heard = true;
    for (char ch : bytes) {
        const quint8 c = quint8(ch);
        switch (m_rx) {
        case Rx::Data:
            if (c == IAC)
                m_rx = Rx::Iac;
            else
                data.append(ch);
            break;
        case Rx::Iac:
            if (c == IAC) {
                data.append(ch);
                m_rx = Rx::Data;
            } else if (c == WILL || c == WONT || c == DO || c == DONT) {
                m_verb = c;
                m_rx = Rx::Verb;
            } else if (c == SB) {
                m_sb.clear();
                m_rx = Rx::Sb;
            } else {
                m_rx = Rx::Data; // NOP, GA and the like carry nothing for us
            }
            break;
        case Rx::Verb:
            m_rx = Rx::Data;
            command(m_verb, c);
            break;
        case Rx::Sb:
            if (c == IAC)
                m_rx = Rx::SbIac;
            else
                m_sb.append(ch);
            break;
        case Rx::SbIac:
            if (c == IAC) {
                m_sb.append(ch);
                m_rx = Rx::Sb;
            } else {
                m_rx = Rx::Data;
                if (c == SE) subnegotiation(m_sb);
            }
            break;
        }
        if (!goOn()) return;
    }
}

void TelnetClient::command(quint8 verb, quint8 option) {
    const bool ours = option == OptComPort || option == OptBinary || option == OptSga;
    auto reply = [this](quint8 v, quint8 o) {
        send(QByteArray().append(char(IAC)).append(char(v)).append(char(o)));
    };
    switch (verb) {
    case DO:
        if (option == OptComPort) m_comPort = true;
        if (ours && !m_weWill[option]) {
            m_weWill[option] = true;
            reply(WILL, option);
        } else if (!ours) {
            reply(WONT, option);
        }
        break;
    case DONT:
        if (option == OptComPort) m_comPortRefused = true;
        if (m_weWill[option]) {
            m_weWill[option] = false;
            reply(WONT, option);
        }
        break;
    case WILL:
        if ((option == OptBinary || option == OptSga) && !m_weDo[option]) {
            m_weDo[option] = true;
            reply(DO, option);
        } else if (option != OptBinary && option != OptSga && option != OptComPort) {
            reply(DONT, option); // no echo, nothing else
        }
        break;
    case WONT:
        if (m_weDo[option]) {
            m_weDo[option] = false;
            reply(DONT, option);
        }
        break;
    default:
        break;
    }
}

void TelnetClient::subnegotiation(const QByteArray& sb) {
    if (sb.size() < 2 || quint8(sb[0]) != OptComPort) return;
    comPortAnswer(quint8(sb[1]), sb.mid(2));
}

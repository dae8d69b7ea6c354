// The doctor's probes of the line: it opens, a restart command that a Kiv left in
// programming mode acknowledges (and that a line that echoes returns), and identification
// at every rate.
#include "link/protocol/doctorprobes.h"

#include "config/linesettings.h"
#include "link/port/forwardingcommport.h"
#include "link/protocol/tamlink.h"
#include "link/protocol/waits.h"

#include <QSerialPortInfo>

namespace {

// Everything the probes read, kept for the evidence.
class RecordingPort : public ForwardingCommPort {
public:
    using ForwardingCommPort::ForwardingCommPort;
    QByteArray input() override {
        const QByteArray got = ForwardingCommPort::input();
        read += got;
        return got;
    }
    QByteArray read;
};

} // namespace

bool Doctor::line() {
    RecordingPort tap(m_port);
    tap.setPortOpen(true);
    if (!tap.portOpen()) {
        add("open-failed", DoctorText::tr("%1 does not open").arg(where()), tap.errorString(),
            DoctorText::tr("unplug the adapter and plug it in again"));
        return false;
    }
    const QSerialPortInfo info(m_path);
    add("opens", DoctorText::tr("%1 opens").arg(where()),
        info.description().isEmpty()
            ? DoctorText::tr("opened for reading and writing")
            : DoctorText::tr("%1 %2").arg(info.manufacturer(), info.description()).trimmed());
    TamLink link(tap, m_waits, m_types);
    TamProtocol& protocol = link.protocol();
    protocol.setPortName(where());
    protocol.send_break();
    // A Kiv left in programming mode acknowledges a restart; a line that echoes returns it.
    const bool restarted = protocol.restart_unit();
    protocol.takeNotices();
    const QByteArray afterRestart = tap.read;
    if (!restartProbe(afterRestart, restarted)) {
        tap.setPortOpen(false);
        return false;
    }
    int32_t value = 0;
    PortSettings answeredAt;
    QByteArray answer;
    for (const PortSettings& settings : TamProtocol::IdentifySettings()) {
        const BaudRow* row = BaudRowOfRate(settings.baud);
        if (!row) continue;
        const int before = int(tap.read.size());
        value = protocol.IdentifyAt(row->index);
        if (value) {
            answeredAt = settings;
            answer = tap.read.mid(before, 5); // the reply, not the restart's answer after it
            break;
        }
        if (m_waits.Unloading()) break;
    }
    tap.setPortOpen(false);
    identified(value, answeredAt, answer, tap.read.mid(afterRestart.size()));
    return true;
}

bool Doctor::restartProbe(const QByteArray& afterRestart, bool restarted) {
    if (afterRestart.contains(QByteArray("\x33\xFF", 2))) {
        add("echo",
            DoctorText::tr("the line returns what is sent: a loop-back plug, or a wiring fault that joins "
                           "transmit and receive"),
            DoctorText::tr("sent 33 FF, got back %1").arg(DoctorHex(afterRestart)),
            DoctorText::tr("take the loop-back plug off and connect the Kiv; otherwise check the cable's "
                           "transmit and receive wires"));
        return false;
    }
    if (restarted)
        add("programming-mode",
            DoctorText::tr("a Kiv was in programming mode, as an interrupted download leaves it, and has "
                           "been restarted"),
            DoctorText::tr("it acknowledged the restart command: %1").arg(DoctorHex(afterRestart)),
            DoctorText::tr("program it again: that repairs it"));
    return true;
}

void Doctor::identified(int32_t value, const PortSettings& at, const QByteArray& answer,
                        const QByteArray& heard) {
    if (value) {
        const uint8_t code = uint8_t(value & 0xFF);
        const TamTypeRecord* type = TamTypeTable::findByReply(m_types, code);
        const QString version = TamProtocol::VersionText(value);
        if (code == TamTypeTable::KivReply) {
            m_report.kivFound = true;
            add("kiv", DoctorText::tr("a Kiv answers at %1 baud, version %2").arg(at.baud).arg(version),
                DoctorText::tr("identified at %1: %2").arg(at.text(), DoctorHex(answer)));
            m_kivRate = at.baud;
            m_kivVersion = version;
        } else {
            const QString name = type ? type->Name.trimmed() : QStringLiteral("?");
            add("other-device", DoctorText::tr("%1 %2 answers, not a Kiv").arg(name, version),
                DoctorText::tr("identified at %1: %2").arg(at.text(), DoctorHex(answer)),
                DoctorText::tr("connect the Kiv, or choose the port it is on"));
        }
    } else if (!heard.isEmpty()) {
        add("garbage", DoctorText::tr("bytes come back, but no frame checks at any rate"),
            DoctorText::tr("%1 bytes to the identification at 7 rates: %2")
                .arg(heard.size())
                .arg(DoctorHex(heard)),
            DoctorText::tr("noise on the line or an adapter of the wrong level: use an RS-232 adapter (not a "
                           "TTL one), check the ground wire and keep the cable away from mains"));
    } else {
        add("silent", DoctorText::tr("nothing comes back at any rate"),
            DoctorText::tr("no byte to the restart command or to the identification at 7 rates"),
            DoctorText::tr("check first that the Kiv has power, then that the cable is seated at both ends, "
                           "then the kind of cable: a null-modem one where a straight one is needed, or the "
                           "reverse"));
    }
}

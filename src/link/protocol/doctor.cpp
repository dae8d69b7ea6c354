#include "link/protocol/doctor.h"
#include "link/protocol/doctorprobes.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// Every kind of finding, in the order the probes come to them.
const std::vector<DoctorFindingRow> kinds{
    {"absent", DoctorLevel::Problem},
    {"brltty-took-adapter", DoctorLevel::Problem},
    {"usb-adapter-seen", DoctorLevel::Note},
    {"no-usb-adapter", DoctorLevel::Note},
    {"not-serial", DoctorLevel::Problem},
    {"no-access", DoctorLevel::Problem},
    {"busy", DoctorLevel::Problem},
    {"open-failed", DoctorLevel::Problem},
    {"opens", DoctorLevel::Good},
    {"open-elsewhere", DoctorLevel::Warning},
    {"echo", DoctorLevel::Problem},
    {"programming-mode", DoctorLevel::Warning},
    {"kiv", DoctorLevel::Good},
    {"other-device", DoctorLevel::Problem},
    {"garbage", DoctorLevel::Problem},
    {"silent", DoctorLevel::Problem},
};

} // namespace

QString DoctorHex(const QByteArray& bytes, int max) {
    QString s = QString::fromLatin1(bytes.left(max).toHex(' ').toUpper());
    if (bytes.size() > max) s += QStringLiteral(" …");
    return s;
}

DoctorReport Doctor::run() {
    if (!m_path.isEmpty() && !deviceFile()) return finish();
    if (!line()) return finish();
    return finish();
}

QString Doctor::where() const {
    return !m_path.isEmpty() ? m_path : !m_name.isEmpty() ? m_name : DoctorText::tr("the port");
}

DoctorReport Doctor::finish() {
    const DoctorFinding* worst = nullptr;
    for (const DoctorFinding& f : m_report.findings)
        if (f.level() == DoctorLevel::Problem) {
            worst = &f;
            break;
        }
    if (m_report.kivFound) {
        m_report.verdictName = QStringLiteral("kiv");
        m_report.verdict =
            DoctorText::tr("a Kiv %1 answers on %2 at %3 baud").arg(m_kivVersion, where()).arg(m_kivRate);
    } else if (worst) {
        m_report.verdictName = worst->name;
        m_report.verdict = worst->text + QStringLiteral(": ") + worst->fix;
    } else {
        m_report.verdictName = QStringLiteral("silent");
        m_report.verdict = DoctorText::tr("no Kiv answers on %1").arg(where());
    }
    return m_report;
}

namespace {

const char* levelWord(DoctorLevel level) {
    switch (level) {
    case DoctorLevel::Good:
        return "ok";
    case DoctorLevel::Note:
        return "note";
    case DoctorLevel::Warning:
        return "warning";
    case DoctorLevel::Problem:
        break;
    }
    return "problem";
}

// The same, in the user's language, at the start of a finding's line.
QString levelText(DoctorLevel level) {
    switch (level) {
    case DoctorLevel::Good:
        return DoctorText::tr("ok");
    case DoctorLevel::Note:
        return DoctorText::tr("note");
    case DoctorLevel::Warning:
        return DoctorText::tr("warning");
    case DoctorLevel::Problem:
        break;
    }
    return DoctorText::tr("problem");
}

} // namespace

const std::vector<DoctorFindingRow>& DoctorFindingKinds() {
    return kinds;
}

const DoctorFindingRow* DoctorFindingKind(const QString& name) {
    for (const DoctorFindingRow& r : kinds)
        if (name == QLatin1String(r.name)) return &r;
    return nullptr;
}

DoctorLevel DoctorFinding::level() const {
    const DoctorFindingRow* row = DoctorFindingKind(name);
    return row ? row->level : DoctorLevel::Problem;
}

bool DoctorReport::has(const QString& name) const {
    return std::any_of(findings.begin(), findings.end(),
                       [&](const DoctorFinding& f) { return f.name == name; });
}

QStringList DoctorReport::lines() const {
    QStringList out;
    for (const DoctorFinding& f : findings) {
        QString line = QStringLiteral("%1: %2 (%3)").arg(levelText(f.level()), f.text, f.evidence);
        if (!f.fix.isEmpty()) line += DoctorText::tr("; fix: %1").arg(f.fix);
        out << line;
    }
    out << DoctorText::tr("verdict: %1").arg(verdict);
    return out;
}

QJsonObject DoctorReport::json() const {
    QJsonArray list;
    for (const DoctorFinding& f : findings)
        list.append(QJsonObject{{QStringLiteral("name"), f.name},
                                {QStringLiteral("level"), QString::fromLatin1(levelWord(f.level()))},
                                {QStringLiteral("text"), f.text},
                                {QStringLiteral("evidence"), f.evidence},
                                {QStringLiteral("fix"), f.fix}});
    return QJsonObject{{QStringLiteral("device"), device},
                       {QStringLiteral("findings"), list},
                       {QStringLiteral("verdict"), QJsonObject{{QStringLiteral("name"), verdictName},
                                                               {QStringLiteral("text"), verdict},
                                                               {QStringLiteral("kiv"), kivFound}}}};
}

DoctorReport DiagnoseDevice(const QString& path, CommPort& port, Waits& waits,
                            const std::vector<TamTypeRecord>& types, const DoctorPlaces& places,
                            const QString& name) {
    if (port.portOpen()) port.setPortOpen(false);
    return Doctor(path, port, waits, types, places, name).run();
}

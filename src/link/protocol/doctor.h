#pragma once

#include "link/devicetypes/tamtypes.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <vector>

class CommPort;
class Waits;

// Why a Kiv does not answer: a fixed sequence of harmless probes of one device, each
// finding with its evidence and its fix, and a one-line verdict. It never downloads: it
// looks at the device file, opens the line, sends a restart command (which a Kiv left in
// programming mode acknowledges, and which comes back unchanged on a line that echoes) and
// the identification request at every rate; a device that answers is restarted, as after
// every identification. On a silent line it is done in under 5 s.

enum class DoctorLevel { Good, Note, Warning, Problem };

// One kind of finding: its stable name (for --json and scripts) and its level.
struct DoctorFindingRow {
    const char* name;
    DoctorLevel level;
};
// Every kind of finding, one table.
const std::vector<DoctorFindingRow>& DoctorFindingKinds();
const DoctorFindingRow* DoctorFindingKind(const QString& name);

struct DoctorFinding {
    QString name;     // a row of DoctorFindingKinds
    QString text;     // what was found
    QString evidence; // what shows it
    QString fix;      // what to do; empty when nothing is to be done
    DoctorLevel level() const;
};

struct DoctorReport {
    QString device;
    std::vector<DoctorFinding> findings;
    QString verdict; // one line
    // The finding the verdict rests on (its name), e.g. "kiv", "silent".
    QString verdictName;
    bool kivFound = false;

    // One line a finding, "problem: TEXT (EVIDENCE); fix: FIX", then "verdict: ...".
    QStringList lines() const;
    QJsonObject json() const;
    bool has(const QString& name) const;
};

// Where the doctor looks on this machine; tests give folders of their own.
struct DoctorPlaces {
    QString usbDevices = QStringLiteral("/sys/bus/usb/devices");
    QString proc = QStringLiteral("/proc");
    QString groupFile = QStringLiteral("/etc/group");
};

// Diagnoses the device at path (a serial device, or empty for a port that is no device,
// such as the emulated Kiv, which name then names: "port 2") through port, which is closed
// and opens that device. The port is closed again at the end.
DoctorReport DiagnoseDevice(const QString& path, CommPort& port, Waits& waits,
                            const std::vector<TamTypeRecord>& types,
                            const DoctorPlaces& places = DoctorPlaces(), const QString& name = QString());

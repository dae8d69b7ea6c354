#pragma once

#include "config/configstore.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The sheet a technician leaves with a programmed Kiv: what the configuration file holds, in
// the editor's notation and in hex, what the code checker says of it, the image's SHA-256,
// and, where a commissioning log is given, when each output was switched on and off.

struct SheetOutput {
    int number = 1; // 1..8
    bool pulse = false;
    QString mode;    // "On/Off", "Pulse"
    QString period;  // "2 s", "0.1 s" for a Pulse output; empty for On/Off
    QString onCode;  // as the editor shows it; "(none)" when empty
    QString onHex;   // "41 4C 0D"; empty when there is no code
    QString offCode; // empty for a Pulse output, whose Off code the Kiv never gets
    QString offHex;
};

// When a commissioning walk switched one output: the times as the log gave them.
struct SheetWalk {
    int number = 1; // 1..8
    QString onTime;
    QString offTime; // empty: no Off step was logged (a Pulse output, or a walk that stopped)
};

struct ConfigSheet {
    QString fileName; // as given, e.g. "site/ALARM.TRS"
    QString fileDate; // the file's last change, local time, "2027-01-03 12:00"
    QString settings; // "9600, baud, No parity, 8 Bit data, 1 Stop bit"
    std::vector<SheetOutput> outputs;
    QStringList findings;                       // "Error: ...", "Warning: ..."; empty: none
    QString imageSha256;                        // hex, lower case; empty when the image cannot be built
    QString imageProblem;                       // why it cannot, else empty
    std::optional<std::vector<SheetWalk>> walk; // present when a commissioning log was given
};

// The sheet of a configuration as read from a file: the codes, the checker's findings and the
// image (built on a copy, so store is not changed).
ConfigSheet BuildConfigSheet(const QString& fileName, const QDateTime& modified, const ConfigStore& store);

// A line of the commissioning log kivtool test writes: the time and the step as test prints
// it, "2027-01-03T12:00:01.250+01:00 output 3 on".
QString WalkLogLine(const QDateTime& when, const QString& stepLine);
// The outputs a commissioning log switched, in the order they were first switched on; for an
// output switched more than once, its last on and off. nullopt, with the line and the reason
// in error, for a line that is not a log line (blank lines are skipped).
std::optional<std::vector<SheetWalk>> ReadWalkLog(const QByteArray& text, QString& error);

// The sheet's words in the user's language: SheetText::tr("..."), catalogue "report".
struct SheetText {
    Q_DECLARE_TR_FUNCTIONS(ConfigSheet)
};

// The sheet's title, for the page and the PDF's document title.
QString SheetTitle();

#pragma once

#include "configstore.h"

#include <QByteArray>
#include <QString>

// The configuration file (.TRS): 35 text lines, CR LF, 8-bit text.
//   1        "Serial Kiv" followed by the program version, e.g. "Serial Kiv1.0.0"
//   2+4i     output i's On code, packed
//   3+4i     output i's Off code, packed (also in Pulse mode)
//   4+4i     output i's period
//   5+4i     output i's mode: -1 Pulse, 0 On/Off
//   34, 35   BaudIndex, ParityIndex

constexpr int ConfigFileLines = 35;
extern const char* const ConfigFileFilter; // for the open and save dialogs

struct ConfigFileResult {
    enum Kind { Ok, OpenFailed, ParseFailed, WriteFailed };
    Kind kind = Ok;
    int line = 0;   // the line that failed to parse (1-based), 0 otherwise
    QString reason; // what went wrong, for a message

    bool ok() const { return kind == Ok; }
    // "FILE: line N: reason" or "FILE: reason".
    QString describe(const QString& path) const;
};

// Line 1 as written.
QString ConfigFileHeader();

// The whole file as written, CR LF after every line. Throws std::out_of_range when a
// message cannot be packed (a count of 15 or more).
QByteArray ConfigFileText(const ConfigStore& store);

// Writes through a temporary file in the same folder and replaces the old file only once
// the new one is complete, so a failed save leaves the previous file as it was.
ConfigFileResult WriteConfigFile(const QString& path, const ConfigStore& store);

// Reads the outputs and serial settings into the store, all or nothing: on any failure the
// store is unchanged and the result names the line and the reason. A code line that does
// not unpack leaves that message as it was. ConfigChanged and the image are not touched.
ConfigFileResult ReadConfigFile(const QString& path, ConfigStore& store);

// Parses file text (lines ended by CR LF or LF alone) the same way.
ConfigFileResult ParseConfigText(const QByteArray& text, ConfigStore& store);

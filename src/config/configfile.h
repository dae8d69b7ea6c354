#pragma once

#include "config/configstore.h"
#include "config/wholefile.h"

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
// A real file is under 3 KB; anything larger than this is refused before it is read.
constexpr qint64 ConfigFileMaxSize = 64 * 1024;
// For the open and save dialogs; its description is translated as "FileFilter".
extern const char* const ConfigFileFilter;

// Where the extension of the path's file name (the part after its last slash or backslash)
// starts: the index of its last dot, or -1 when it has none. A dot that begins the name
// starts no extension, so ".TRS" has none.
int ExtensionDot(const QString& path);
// The path, with "." and the extension added when its file name has none.
QString WithExtension(const QString& path, const QString& extension);
// The path, with ".TRS" added when its file name has no extension.
QString WithConfigExtension(const QString& path);

// The reader's and the writers' result is the one FileResult; the name stays for callers.
using ConfigFileResult = FileResult;

// Line 1 as written.
QString ConfigFileHeader();

// The whole file as written, CR LF after every line. Throws std::out_of_range naming the
// output and the code when a message cannot be packed (a count of 15 or more).
QByteArray ConfigFileText(const ConfigStore& store);

// Writes through WriteWholeFile: a failed save leaves the previous file as it was.
FileResult WriteConfigFile(const QString& path, const ConfigStore& store);

// How many bytes a code line may hold. Packed: all that a packed text carries (15), so that
// kivtool shows and checks a hand-edited file as it stands. Editable: what the editor and a
// Kiv's record hold (14); the window refuses a longer code rather than lose its last byte.
enum class CodeLimit { Packed, Editable };

// Reads the outputs and serial settings into the store, all or nothing: on any failure,
// a code line that does not unpack or holds more than the limit included, the store is
// unchanged and the result names the line and the reason. Anything but a regular file of
// at most ConfigFileMaxSize bytes is refused before it is read. ConfigChanged and the
// image are not touched.
FileResult ReadConfigFile(const QString& path, ConfigStore& store, CodeLimit limit = CodeLimit::Packed);

// Parses file text (lines ended by CR LF or LF alone) the same way.
FileResult ParseConfigText(const QByteArray& text, ConfigStore& store, CodeLimit limit = CodeLimit::Packed);

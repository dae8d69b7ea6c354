#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// Every file the programs read or write whole goes through these two: the configuration
// file, the export, the machine store and the emulator's saved image.

// What a whole-file read or write came to. The reason is the system's own words where it
// gave any ("No space left on device", "Permission denied"), never empty on a failure.
struct FileResult {
    QString reason;

    bool ok() const { return reason.isEmpty(); }
    static FileResult failure(const QString& why);
};

// Writes bytes as the whole new content of path. The bytes go to a temporary file beside
// it, which replaces the old file only once every byte has reached the disk; on any
// failure the temporary is removed and the old file stays as it was. Where the folder
// refuses the temporary file but the file itself may be written, it is written in place.
// permissions, when given, are set exactly, whatever the umask; otherwise an existing
// file keeps its own and a new one gets the usual ones.
FileResult WriteWholeFile(const QString& path, const QByteArray& bytes,
                          QFileDevice::Permissions permissions = {});

// Reads the whole of a regular file of at most maxSize bytes into out. A folder, a device,
// a FIFO or a larger file is refused before anything is read from it; out is then empty.
FileResult ReadWholeFile(const QString& path, qint64 maxSize, QByteArray& out);

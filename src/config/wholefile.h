#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// Every file the programs read or write whole goes through these two: the configuration
// file, the export, the machine store and the emulator's saved image.

// What a file read or write came to: the one result type of every file writer and reader
// (whole files, the configuration file, the export). The reason is the system's own words
// where it gave any ("No space left on device", "Permission denied"), never empty on a failure.
struct FileResult {
    enum Kind {
        Ok,
        OpenFailed,  // the file could not be read
        ParseFailed, // its text is not what was expected: line says where
        WriteFailed, // it could not be written; a previous file stays as it was
        CodeFailed,  // a code has more bytes than a file line can carry; nothing was written
    };
    Kind kind = Ok;
    int line = 0;   // the line that failed to parse (1-based), 0 otherwise
    QString reason; // what went wrong, for a message

    bool ok() const { return kind == Ok; }
    // "FILE: line N: reason" or "FILE: reason".
    QString describe(const QString& path) const;
    static FileResult failure(Kind kind, const QString& why);
};

// Why a folder's name cannot be written as a file: "a folder, not a file".
QString FolderNotFileText();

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

// Why path cannot even be looked at, in the system's words, where it is not simply missing:
// "Too many levels of symbolic links", "Not a directory", "Permission denied". Empty when
// something is there or nothing is (a dangling link's target is missing).
QString PathLookupFailure(const QString& path);

// Whether both names lead to one existing file: the same device and inode, so a symbolic
// or hard link to it counts, whatever the names say. False when either is missing.
bool SameFile(const QString& a, const QString& b);

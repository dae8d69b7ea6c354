#pragma once

#include "link/protocol/tamprotocol.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

#include <cstdint>

// The production log: a CSV file with one line per Kiv that programming was tried on.
// Lines are appended and flushed one at a time, so a log that is cut short by a stop or a
// crash holds every attempt that ended before it. A new (or empty) file gets the header.
//
//   time,port,version,outcome,seconds,image_sha256
//   2024-05-02T14:03:11+02:00,port 1,1.2,programmed,2.315,5f1d...
class ProductionLog {
public:
    struct Entry {
        QDateTime time;             // when the attempt started; written in ISO 8601 with its offset
        QString port;               // "port 1" or the device path
        int32_t identification = 0; // what Find_tam returned; 0 when nothing answered
        TamProtocol::Outcome outcome = TamProtocol::Outcome::None;
        double seconds = 0;
        QByteArray image; // the configuration image sent
    };

    static const char* const Header;

    explicit ProductionLog(const QString& path) : m_file(path) {}

    // Opens the file for appending. Refuses a file that has lines but not this header, so
    // that a wrong name never writes into another file; false with errorString() then.
    bool open();
    bool isOpen() const { return m_file.isOpen(); }
    // Writes one line and flushes it; false with errorString() when it could not.
    bool append(const Entry& entry);
    QString errorString() const { return m_error; }
    QString path() const { return m_file.fileName(); }

    // The outcome as the log's word: "programmed", "port-not-open", "port-lost",
    // "not-responding", "download-failed", "restart-failed", "interrupted", "none".
    static QString OutcomeWord(TamProtocol::Outcome outcome);
    // The line for an entry, without its newline; fields that need it are quoted.
    static QByteArray Line(const Entry& entry);

private:
    QFile m_file;
    QString m_error;
};

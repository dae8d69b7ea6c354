#pragma once

#include "link/port/commport.h"
#include "link/port/devicelist.h"
#include "link/port/paritymarkdecoder.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QSocketNotifier;

// A serial device opened for reading only, as a listen-only tap: the descriptor cannot
// write, so not a byte reaches the line. It honours the locks of the other serial programs
// (a device they hold is busy) but takes none, since a tap shares the line it watches.
// Every read is handed on with the time it came and which bytes had parity or framing
// errors. POSIX only.
class ReadOnlyLine : public QObject {
public:
    // bytes read at atUs (a steady clock's microseconds), errors one entry a byte
    using ReadFn = std::function<void(const QByteArray& bytes, const QByteArray& errors, qint64 atUs)>;
    explicit ReadOnlyLine(ReadFn read, std::function<void(const QString& why)> lost = {},
                          QObject* parent = nullptr);
    ~ReadOnlyLine() override;

    // Opens the device at the settings; the probe says why it did not open.
    DeviceProbe open(const QString& device, const PortSettings& settings);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    // The microseconds of the clock the reads are stamped with.
    static qint64 NowUs();

private:
    void readable();

    ReadFn m_read;
    std::function<void(const QString&)> m_lost;
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    ParityMarkDecoder m_decoder;
};

#pragma once

#include "link/port/commport.h"
#include "link/protocol/doctor.h"

#include <QCoreApplication>
#include <QList>

struct DeviceUser;

// The doctor's inside, for its own files: the texts' context, the probes of the device
// file and of the line, and the report they fill.

// The texts of the doctor, in the context DoctorText.
struct DoctorText {
    Q_DECLARE_TR_FUNCTIONS(DoctorText)
};

// "33 FF …": bytes as evidence shows them, at most max of them.
QString DoctorHex(const QByteArray& bytes, int max = 12);

// One diagnosis: the probes in order, each adding its findings, then the verdict.
class Doctor {
public:
    Doctor(const QString& path, CommPort& port, Waits& waits, const std::vector<TamTypeRecord>& types,
           const DoctorPlaces& places, const QString& name)
        : m_path(path), m_name(name), m_port(port), m_waits(waits), m_types(types), m_places(places) {
        m_report.device = path.isEmpty() ? name : path;
    }

    DoctorReport run();

private:
    void add(const char* name, const QString& text, const QString& evidence, const QString& fix = QString()) {
        m_report.findings.push_back({QString::fromLatin1(name), text, evidence, fix});
    }

    // The device file (doctordevice.cpp): there, of this user's, free, serial.
    bool deviceFile();
    void noAccess(const DeviceProbe& p);
    void openElsewhere(const QList<DeviceUser>& others);
    void usbList();

    // The line (doctorline.cpp): open, the restart probe, identification at every rate.
    bool line();
    // What the restart command brought back: false for a line that echoes, which ends the
    // diagnosis.
    bool restartProbe(const QByteArray& afterRestart, bool restarted);
    // What identification at every rate found, given what came back to it.
    void identified(int32_t value, const PortSettings& at, const QByteArray& answer, const QByteArray& heard);

    QString where() const;
    DoctorReport finish();

    QString m_path;
    QString m_name;
    CommPort& m_port;
    Waits& m_waits;
    const std::vector<TamTypeRecord>& m_types;
    DoctorPlaces m_places;
    DoctorReport m_report;
    int m_kivRate = 0;
    QString m_kivVersion;
};

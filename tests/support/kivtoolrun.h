#pragma once

// kivtool run as a user runs it, for the tests that start it as a process: a settings home and
// a machine store of the test's own, and no KIVTOOL_DEVICE from the test's own environment.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct KivtoolRun {
    int status = -1; // the exit status; -1 when it did not end normally within its time
    QString out;
    QString err;
};

// The system's environment with home as the settings home and the machine-wide folder.
QProcessEnvironment KivtoolEnvironment(const QString& home);
// Runs program with args to its end (30 s at most), input on its stdin.
KivtoolRun RunKivtool(const QString& program, const QStringList& args, const QString& home,
                      const QByteArray& input = QByteArray());

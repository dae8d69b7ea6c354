#pragma once

// What kivtool send and test share: where they send, the output and on/off words, and why
// nothing went out.

#include "cli/kivtool.h"

#include <QCommandLineParser>
#include <QString>

#include <optional>

struct TestMessageSent;

namespace kivtool {

// Where a command sends: port N of the map, or a device (--device, KIVTOOL_DEVICE) as port 1.
struct Target {
    int port = 0; // 1..4 of the map, or 1 for a device
    QString device;
    QString where() const { return device.isEmpty() ? Text::tr("port %1").arg(port) : device; }
};

// --port N or --device PATH (or KIVTOOL_DEVICE), exactly one; false after a usage error.
bool targetOf(const Command& cmd, const QCommandLineParser& args, Target& t, int& status);
// An output 1..8 as a word; 0..7, or -1.
int outputOf(const QString& word);
// "on" or "off"; nullopt for another word.
std::optional<bool> onOffOf(const QString& word);
// Why nothing went out, as one line naming the port; the exit status it gives.
int sendFailure(const TestMessageSent& sent, const Target& t, CommPort& port);

} // namespace kivtool

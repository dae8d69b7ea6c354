#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include <optional>

namespace kivtool {

// -h, --help: every command has it, before its own options.
QCommandLineOption helpOption();
QCommandLineOption jsonOption();
// -v, --verbose: the frame trace of the commands that use a port.
QCommandLineOption verboseOption();
// -q, --quiet, with what it silences.
QCommandLineOption quietOption(const QString& what);

// Every option of a command but -h/--help, in the order its --help lists them.
QList<QCommandLineOption> newOptions();
QList<QCommandLineOption> imageOptions();
QList<QCommandLineOption> exportOptions();
QList<QCommandLineOption> showOptions();
QList<QCommandLineOption> checkOptions();
QList<QCommandLineOption> portsOptions();
QList<QCommandLineOption> searchOptions();
QList<QCommandLineOption> programOptions();
QList<QCommandLineOption> emulateOptions();
QList<QCommandLineOption> sendOptions();
QList<QCommandLineOption> testOptions();
QList<QCommandLineOption> reportOptions();
// A command that takes no option but -h/--help.
QList<QCommandLineOption> noOptions();
// Port N of --port, 1 to 4; nullopt, with the one line that says why in refusal, for any other
// value. A value that names a device ("/dev/ttyUSB0", "COM3", "ttyS0") is pointed to --device.
std::optional<int> portNumberOf(const QString& value, QString& refusal);
QList<QCommandLineOption> listenOptions();
QList<QCommandLineOption> doctorOptions();
// --port N and --device PATH, as send and test take them.
QList<QCommandLineOption> portOptions();

// The lines a command's --help adds after its options (untranslated; Text::tr them).
extern const char* const newNotes;
extern const char* const showNotes;
extern const char* const checkNotes;
extern const char* const portsNotes;
extern const char* const searchNotes;
extern const char* const programNotes;
extern const char* const emulateNotes;
extern const char* const sendNotes;
extern const char* const testNotes;
extern const char* const reportNotes;
extern const char* const completionNotes;
extern const char* const listenNotes;
extern const char* const doctorNotes;

} // namespace kivtool

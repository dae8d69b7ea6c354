// What the shells complete for kivtool, drawn from the command table: the commands, what each
// argument and each option's value is. The scripts are written in completion_bash.cpp,
// completion_zsh.cpp and completion_fish.cpp.
#include "cli/core/completion.h"
#include "cli/core/completiontable.h"

#include "cli/core/emulatorargs.h"
#include "cli/core/options.h"
#include "config/linesettings.h"
#include "testconsole/core/testmodes.h"

namespace kivtool {

namespace {

QStringList range(int from, int to) {
    QStringList words;
    for (int i = from; i <= to; ++i)
        words << QString::number(i);
    return words;
}

Completion words(const QStringList& w) {
    return {CompletionKind::Words, w};
}

QStringList baudWords() {
    QStringList w;
    for (const BaudRow& r : BaudRows)
        w << QString::number(r.rate);
    return w;
}

} // namespace

namespace completion {

QStringList commandNames(const std::vector<Command>& commands) {
    QStringList names;
    for (const Command& c : commands)
        names << QLatin1String(c.name);
    return names << QStringLiteral("help");
}

std::map<QString, Arguments> argumentTable(const std::vector<Command>& commands) {
    const Completion trs{CompletionKind::TrsFiles, {}};
    const Completion outputs = words(range(1, 8));
    const Completion onOff = words({QStringLiteral("on"), QStringLiteral("off")});
    QStringList modeWords;
    for (const TestModeRow& m : TestModes())
        modeWords << QLatin1String(m.word);
    const Completion messages = words(modeWords);
    std::map<QString, Arguments> t;
    for (const char* c : {"new", "image", "show", "check", "program", "test", "report", "listen"})
        t[QLatin1String(c)] = {{trs}};
    t[QStringLiteral("export")] = {{trs, {CompletionKind::KexFiles, {}}}};
    t[QStringLiteral("ports")] = {
        {words({QStringLiteral("set")}),
         words(range(1, 4)),
         {CompletionKind::Devices, {QStringLiteral("emulator"), QStringLiteral("none")}}}};
    QStringList helpWords = commandNames(commands);
    helpWords.removeAll(QStringLiteral("help"));
    t[QStringLiteral("help")] = {{words(helpWords)}};
    t[QStringLiteral("completion")] = {
        {words({QStringLiteral("bash"), QStringLiteral("zsh"), QStringLiteral("fish")})}};
    t[QStringLiteral("send")] = {{messages}};
    // What follows each mode's word, as send reads it: FILE for a stored code, then OUTPUTS
    // (only "none" is a word) or OUTPUT on|off.
    for (const TestModeRow& m : TestModes()) {
        Arguments& a = t[QStringLiteral("send ") + QLatin1String(m.word)];
        a.byPosition = {messages};
        if (m.source == TestSource::Configuration) a.byPosition.push_back(trs);
        if (m.choice == TestChoice::Outputs)
            a.byPosition.push_back(words({QStringLiteral("none")}));
        else
            a.byPosition.insert(a.byPosition.end(), {outputs, onOff});
    }
    return t;
}

QList<QCommandLineOption> optionsOf(const Command& c) {
    QList<QCommandLineOption> o = c.options();
    o.prepend(helpOption());
    return o;
}

QString dashed(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString quoted(const QStringList& words) {
    return QLatin1Char('"') + words.join(QLatin1Char(' ')) + QLatin1Char('"');
}

} // namespace completion

Completion OptionValue(const QString& command, const QCommandLineOption& option) {
    if (option.valueName().isEmpty()) return {};
    const QString name = option.names().last();
    if (name == QLatin1String("port")) return words(range(1, 4));
    if (name == QLatin1String("device")) return {CompletionKind::Devices, {}};
    if (name == QLatin1String("output"))
        return command == QLatin1String("report") ? Completion{CompletionKind::PdfFiles, {}}
                                                  : words(range(1, 8));
    if (name == QLatin1String("log") || name == QLatin1String("save-image") ||
        name == QLatin1String("test-log"))
        return {CompletionKind::Files, {}};
    if (name == QLatin1String("from")) return {CompletionKind::JsonFiles, {}};
    if (name == QLatin1String("baud")) return words(baudWords());
    if (name == QLatin1String("fault")) return words(faultWords());
    if (name == QLatin1String("lone-byte")) return words({QStringLiteral("map"), QStringLiteral("mask")});
    return {};
}

} // namespace kivtool

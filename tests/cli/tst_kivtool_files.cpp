#include "config/configfile.h"
#include "config/configimage.h"
#include "config/exportfile.h"
#include "version.h"

#include "support/fulldisk.h"
#include "support/ptyread.h"

#include "support/codetable.h"

#include <QtTest>

#include <algorithm>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Status stays -1 unless the child exits normally, so a crash can't match an expected exit status,
// all of which are 0 or more.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// configDirs: where the machine store lives; by default a folder of the test's own, should a
// command get as far as the device table.
Run kivtool(const QStringList& args, const QString& configDirs = QString()) {
    QProcess p;
    // Static, so all calls share one empty folder, which is deleted when the test program ends.
    static QTemporaryDir machine;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Replaces the machine's own configuration folders, so a device table installed there can't
    // change a result.
    env.insert("XDG_CONFIG_DIRS", configDirs.isEmpty() ? machine.path() : configDirs);
    p.setProcessEnvironment(env);
    p.start(KIVTOOL, args);
    p.waitForFinished(30000);
    // After a crash the exit code means nothing, so it is replaced by -1. Both streams are decoded
    // as UTF-8.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// A file that is missing or can't be opened gives the same empty array as an empty file. Tests for
// which the difference matters check existence separately.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QVERIFY here records the failure but returns from this helper only; the calling test
// goes on to its next statement.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The fixture with Output 1's On code holding fifteen bytes, as only a hand can write it.
QByteArray fifteenByteCode() {
    // The leading 15 is the byte count. The loop adds one "value,0," pair per byte, from 65 for k
    // = 0 to 79 for k = 14, which are the letters A to O.
    QByteArray line = "15,0,0,0,";
    for (int k = 0; k < 15; ++k)
        line += QByteArray::number(65 + k) + ",0,";
    QList<QByteArray> lines = readAll(FIXTURES "/handwritten.TRS").split('\n');
    // Splitting on the line feed leaves a carriage return at the end of each line, so the new line
    // needs its own to keep the CRLF endings. Index 1 is the second line of the file.
    lines[1] = line + '\r';
    return lines.join('\n');
}

} // namespace

class TestKivtoolFiles : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a command line, its exit status and a piece of text that stderr must contain.
    // Status 2 is the answer to a wrong command line.
    void usage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("stderrPart");
        QTest::newRow("no arguments") << QStringList{} << 2 << "no command given";
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << "unknown command 'frobnicate'";
        QTest::newRow("image without file") << QStringList{"image"} << 2 << "usage: kivtool image FILE";
        QTest::newRow("export with one file")
            << QStringList{"export", "a.TRS"} << 2 << "expected 2 arguments, got 1";
        QTest::newRow("unknown option")
            << QStringList{"image", "--hex", "a.TRS"} << 2 << "unknown option '--hex'";
        QTest::newRow("help") << QStringList{"--help"} << 0 << "";
        QTest::newRow("command help") << QStringList{"export", "--help"} << 0 << "";
    }
    void usage() {
        QFETCH(QStringList, args);
        QFETCH(QString, stderrPart);
        const Run r = kivtool(args);
        QTEST(r.status, "status");
        // An empty stderrPart is contained in any string, so the two help rows test the status
        // alone. The stricter look at both streams is in commandLines.
        QVERIFY2(r.err.contains(stderrPart), qPrintable(r.err));
    }

    // Command lines as a user types them: status, what stdout holds and the one line of
    // stderr. "@" in an argument is a folder holding "-dash.TRS", a copy of the fixture.
    void commandLines_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("stdoutPart"); // empty: stdout is empty
        QTest::addColumn<QString>("stderrLine"); // empty: stderr is empty; else its one line starts so
        const QString fix = FIXTURES "/handwritten.TRS";
        const QString top = "usage: kivtool COMMAND";
        // The three spellings of the general help must give the same status and the same usage
        // line.
        for (const char* h : {"--help", "-h", "help"})
            QTest::newRow(h) << QStringList{h} << 0 << top << "";
        QTest::newRow("help COMMAND")
            << QStringList{"help", "export"} << 0 << "usage: kivtool export FILE OUT"
            << "";
        QTest::newRow("COMMAND --help") << QStringList{"export", "--help"} << 0 << "usage: kivtool export"
                                        << "";
        QTest::newRow("COMMAND -h") << QStringList{"new", "-h"} << 0 << "usage: kivtool new"
                                    << "";
        QTest::newRow("program -h") << QStringList{"program", "-h"} << 0 << "--count N"
                                    << "";
        // Here the help option follows the help command, so the answer is the usage of help
        // itself, not the general page.
        for (const char* h : {"--help", "-h"})
            QTest::newRow(qPrintable(QStringLiteral("help %1").arg(h)))
                << QStringList{"help", h} << 0 << "usage: kivtool help [COMMAND]"
                << "";
        QTest::newRow("help with an unknown option") << QStringList{"help", "--frob"} << 2 << ""
                                                     << "kivtool: unknown option '--frob'";
        QTest::newRow("help for an unknown command") << QStringList{"help", "frob"} << 2 << ""
                                                     << "kivtool: unknown command 'frob'";
        // The version macro is a string literal, which the compiler joins to the text before it.
        QTest::newRow("-V") << QStringList{"-V"} << 0 << "kivtool " SKE_VERSION_STRING << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "kivtool " SKE_VERSION_STRING << "";
        QTest::newRow("unknown top option") << QStringList{"--frob"} << 2 << ""
                                            << "kivtool: unknown option '--frob'";
        // The port is named inside the temporary folder, so it can't exist on any machine and the
        // row needs no hardware. Status 3 is a port that can't be opened, as distinct from 2 for
        // usage and 1 for files.
        QTest::newRow("--opt=value") << QStringList{"program", fix, "--device=@/no-such-tty"} << 3 << ""
                                     << "kivtool: Port not open: @/no-such-tty (";
        QTest::newRow("--opt value") << QStringList{"program", fix, "--device", "@/no-such-tty"} << 3 << ""
                                     << "kivtool: Port not open: @/no-such-tty (";
        // 5 is the first value above the range. The result is status 2 and a usage line, so the
        // range is checked as part of the command line, not when the port is opened.
        QTest::newRow("--opt=value out of range") << QStringList{"program", fix, "--port=5"} << 2 << ""
                                                  << "kivtool: --port takes 1 to 4; usage: kivtool program";
        QTest::newRow("-- ends the options")
            << QStringList{"show", "--", "@/-dash.TRS"} << 0 << "19200, baud, Odd parity"
            << "";
        // The word starts with a single dash, so it is taken as short options, and the message
        // names the first letter, -d, instead of the whole word.
        QTest::newRow("a dash name without --") << QStringList{"show", "-dash.TRS"} << 2 << ""
                                                << "kivtool: unknown option '-d'";
        QTest::newRow("- as stdout (new)")
            << QStringList{"new", "-"} << 0 << "Serial Kiv" SKE_VERSION_STRING << "";
        QTest::newRow("unknown option") << QStringList{"image", "--hex", fix} << 2 << ""
                                        << "kivtool: unknown option '--hex'; usage: kivtool image FILE";
        // The value makes the command line wrong before any file is touched, which matters because
        // x.TRS would land in the working directory.
        QTest::newRow("value on a flag") << QStringList{"new", "--force=yes", "x.TRS"} << 2 << ""
                                         << "kivtool: unexpected value after '--force'";
        QTest::newRow("missing value") << QStringList{"program", fix, "--port"} << 2 << ""
                                       << "kivtool: missing value after '--port'";
        QTest::newRow("missing argument") << QStringList{"show"} << 2 << ""
                                          << "kivtool: expected 1 argument, got 0; usage: kivtool show FILE";
        QTest::newRow("one too many") << QStringList{"show", fix, "x"} << 2 << ""
                                      << "kivtool: unexpected argument 'x'";
        // The expected text stops after the colon, which leaves the wording of the system's reason
        // open.
        QTest::newRow("missing file") << QStringList{"show", "@/missing.TRS"} << 1 << ""
                                      << "kivtool: @/missing.TRS: ";
        // The device does not exist either, yet the status is 2 and not 3: the log argument is
        // refused before the port is tried.
        QTest::newRow("--log -") << QStringList{"program", fix, "--device", "@/no-such-tty", "--log", "-"}
                                 << 2 << ""
                                 << "kivtool: --log takes a file, not -; usage: kivtool program";
        // A folder is never written, --force or not.
        const QString folder = "kivtool: @: a folder, not a file\n";
        // The expected text includes the closing line feed. Together with the check for a single
        // line feed, this makes the prefix comparison an exact one for the four folder rows.
        QTest::newRow("new DIR") << QStringList{"new", "@"} << 1 << "" << folder;
        QTest::newRow("new --force DIR") << QStringList{"new", "--force", "@"} << 1 << "" << folder;
        QTest::newRow("export FILE DIR") << QStringList{"export", fix, "@"} << 1 << "" << folder;
        QTest::newRow("export --force FILE DIR")
            << QStringList{"export", "--force", fix, "@"} << 1 << "" << folder;
    }
    void commandLines() {
        QFETCH(QStringList, args);
        QFETCH(QString, stdoutPart);
        QFETCH(QString, stderrLine);
        QTemporaryDir dir;
        // The copy is made afresh for each row, in a folder of its own, because QFile::copy
        // refuses to overwrite.
        QVERIFY(QFile::copy(FIXTURES "/handwritten.TRS", dir.filePath("-dash.TRS")));
        // QFETCH gives a local copy, so the row's own data is not changed. The sign is replaced
        // anywhere in an argument, as in "--device=@/no-such-tty".
        for (QString& a : args)
            a.replace('@', dir.path());
        // The expected line gets the same folder as the arguments, since the tool repeats the path
        // it was given.
        stderrLine.replace('@', dir.path());
        const Run r = kivtool(args);
        // QTEST compares with the "status" column of the current row, so no QFETCH is needed for
        // it.
        QTEST(r.status, "status");
        if (stdoutPart.isEmpty())
            QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
        else
            QVERIFY2(r.out.contains(stdoutPart), qPrintable(r.out));
        if (stderrLine.isEmpty()) {
            QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        } else {
            // The count also proves that the line is ended by a line feed. A second message or a
            // wrapped one would raise it above 1.
            QCOMPARE(r.err.count('\n'), 1);
            QVERIFY2(r.err.startsWith(stderrLine), qPrintable(r.err));
        }
    }

    // Every option of a command is in its help, every line fits 80 columns, and
    // "kivtool help COMMAND" says the same as "kivtool COMMAND --help".
    void helpNamesEveryOption_data() {
        // An option is written as the help prints it, with its short form and the name of its
        // value. A new option of a command needs an entry here, since the test finds missing
        // options but not extra ones.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("top") << "" << QStringList{"-h, --help", "-V, --version"};
        QTest::newRow("new") << "new" << QStringList{"--force"};
        QTest::newRow("image") << "image" << QStringList{"--json"};
        QTest::newRow("export") << "export" << QStringList{"--force"};
        QTest::newRow("show") << "show" << QStringList{"--json"};
        QTest::newRow("check") << "check" << QStringList{"--json"};
        QTest::newRow("search") << "search" << QStringList{"--json", "-v, --verbose"};
        QTest::newRow("program") << "program"
                                 << QStringList{"--port N",  "--device PATH", "--repeat",     "--count N",
                                                "--log LOG", "-q, --quiet",   "-v, --verbose"};
        QTest::newRow("emulate") << "emulate" << QStringList{"--pty",         "--baud B",
                                                             "--version M.m", "--save-image FILE",
                                                             "--fault F",     "--units N",
                                                             "--swap-ms MS",  "-q, --quiet"};
    }
    void helpNamesEveryOption() {
        QFETCH(QString, command);
        QFETCH(QStringList, options);
        // An empty command stands for the general help page, which has no command name to put
        // before --help.
        const Run help = command.isEmpty() ? kivtool({"--help"}) : kivtool({command, "--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(help.err.isEmpty());
        const QStringList lines = help.out.split('\n');
        for (const QString& line : lines)
            QVERIFY2(line.size() <= 80, qPrintable(line));
        // The row "top" lists the help option itself; for the commands it is added here, so that
        // their rows hold just what differs.
        if (!command.isEmpty()) options << "-h, --help";
        for (const QString& o : options) {
            // An entry must start its line after two spaces and be followed by a space. The final
            // space keeps "--force" from being satisfied by a longer option that begins the same
            // way, and a mention in running text does not count.
            const bool listed = std::any_of(lines.begin(), lines.end(),
                                            [&](const QString& l) { return l.startsWith("  " + o + ' '); });
            QVERIFY2(listed, qPrintable(o));
        }
        if (!command.isEmpty()) QCOMPARE(kivtool({"help", command}).out, help.out);
        // The table of exit statuses belongs to each help page, not just the general one.
        QVERIFY2(help.out.contains("exit status:\n  0    ok"), qPrintable(help.out));
    }

    // README's table of exit statuses is the one --help prints.
    void readmeHasTheExitStatuses() {
        const QString help = kivtool({"--help"}).out;
        const QString readme = QString::fromUtf8(readAll(SOURCE_DIR "/README.md"));
        const QStringList rows = help.section("exit status:\n", 1).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 10);
        for (const QString& row : rows) {
            const QStringList f = row.trimmed().split(QRegularExpression(" {2,}"));
            QCOMPARE(f.size(), 3);
            const QString line = QStringLiteral("| %1 | `%2` | %3 |").arg(f[0], f[1], f[2]);
            QVERIFY2(readme.contains(line), qPrintable(line));
        }
    }

    // --json gives the same content as the text.
    void jsonMatchesTheText() {
        const QString fix = FIXTURES "/handwritten.TRS";
        const QStringList rows = kivtool({"image", fix}).out.split('\n', Qt::SkipEmptyParts);
        const Run image = kivtool({"image", "--json", fix});
        QCOMPARE(image.status, 0);
        QJsonParseError e;
        const QJsonObject doc = QJsonDocument::fromJson(image.out.toUtf8(), &e).object();
        QCOMPARE(e.error, QJsonParseError::NoError);
        QCOMPARE(doc["file"].toString(), fix);
        const QJsonArray bytes = doc["image"].toArray();
        // Checked before the loop, because the loop relies on 256 entries.
        QCOMPARE(bytes.size(), 256);
        // Value i stands in row i / 16 and column i % 16 of the text, in hexadecimal. For i = 130
        // that is row 8, column 2, which the fixture prints as 09, and the JSON number must be 9.
        for (int i = 0; i < 256; ++i)
            QCOMPARE(bytes[i].toInt(), rows[i / 16].split(' ')[i % 16].toInt(nullptr, 16));

        const QStringList text = kivtool({"show", fix}).out.split('\n', Qt::SkipEmptyParts);
        // The option follows the file name here and comes before it in the image call above, so
        // both orders are exercised.
        const Run show = kivtool({"show", fix, "--json"});
        QCOMPARE(show.status, 0);
        const QJsonObject s = QJsonDocument::fromJson(show.out.toUtf8(), &e).object();
        QCOMPARE(e.error, QJsonParseError::NoError);
        QCOMPARE(s["settings"]["text"].toString(), text[0]);
        // The numeric baud and the parity are separate JSON fields. Put together again they must
        // give the start of the text line, "19200, baud, Odd parity".
        QVERIFY(text[0].startsWith(QString::number(s["settings"]["baud"].toInt()) + ", baud, " +
                                   s["settings"]["parity"].toString() + " parity"));
        const QJsonArray outputs = s["outputs"].toArray();
        QCOMPARE(outputs.size(), 8);
        // The text marks a code without bytes as "(none)", while JSON leaves the string empty. The
        // lambda turns the second form into the first.
        auto code = [](const QJsonValue& c) {
            const QString t = c["text"].toString();
            return t.isEmpty() ? QStringLiteral("(none)") : t;
        };
        for (int i = 0; i < 8; ++i) {
            const QJsonObject o = outputs[i].toObject();
            QCOMPARE(o["output"].toInt(), i + 1);
            const bool pulse = o["mode"].toString() == "Pulse";
            // The mode is padded to 11 characters, the length of "Pulse 0.1 s", so that the On
            // codes line up; "On/Off" gets five spaces more.
            const QString mode = pulse ? QStringLiteral("Pulse %1 s").arg(o["period"].toDouble()) : "On/Off";
            QString line =
                QStringLiteral("%1  %2  On: %3").arg(i + 1).arg(mode.leftJustified(11), code(o["on"]));
            // A Pulse output is printed without an Off part.
            if (!pulse) line += "  Off: " + code(o["off"]);
            // Row 0 of the text is the settings line, so output i, counted from 0, is on row i +
            // 1.
            QCOMPARE(line, text[i + 1]);
        }
    }

    // Export to stdout: the same bytes as the file; a stdout that cannot take them is one line.
    void exportToStdout() {
        // The expected bytes come from the library in the same steps as in the other export tests:
        // read the file, build the image, prepare the export, then take the bytes.
        ConfigStore s;
        QVERIFY(ReadConfigFile(FIXTURES "/handwritten.TRS", s).ok());
        BuildConfigImage(s);
        PrepareKivExport(s);
        QProcess p;
        p.start(KIVTOOL, {"export", FIXTURES "/handwritten.TRS", "-"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        // Compared as raw bytes, not through the Run helper, whose conversion from UTF-8 could
        // alter them.
        QCOMPARE(p.readAllStandardOutput(), ExportFileBytes(s));
        // The dash must mean stdout and not a file of that name in the working directory.
        QVERIFY(!QFile::exists("-"));

        QProcess full;
        // On Linux this device accepts being opened but fails each write with "no space left",
        // which gives a write error without filling a disk.
        full.setStandardOutputFile("/dev/full");
        full.start(KIVTOOL, {"export", FIXTURES "/handwritten.TRS", "-"});
        QVERIFY(full.waitForFinished(30000));
        QCOMPARE(full.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(full.readAllStandardError()),
                 "kivtool: stdout: No space left on device\n");
    }

    // Every command's stdout is checked once it is written: a full disk is a failure with the
    // system's words; a reader that went away ends the run quietly, with 128 + SIGPIPE.
    // "@json" is the fixture as show --json prints it.
    // Every JSON document kivtool prints says its shape first, as show --json always did.
    void everyJsonSaysItsFormat_data() {
        QTest::addColumn<QStringList>("args");
        const QString fix = FIXTURES "/handwritten.TRS";
        QTest::newRow("show") << QStringList{"show", "--json", fix};
        QTest::newRow("check") << QStringList{"check", "--json", fix};
        QTest::newRow("image") << QStringList{"image", "--json", fix};
        QTest::newRow("ports") << QStringList{"ports", "--json"};
        QTest::newRow("search") << QStringList{"search", "--json", "--device", "/dev/null"};
    }
    void everyJsonSaysItsFormat() {
        QFETCH(QStringList, args);
        const Run r = kivtool(args);
        QJsonParseError e;
        const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &e);
        QVERIFY2(e.error == QJsonParseError::NoError && doc.isObject(), qPrintable(r.out + r.err));
        QCOMPARE(doc.object().value("format"), QJsonValue(1));
    }

    void everyOutputIsChecked_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("stdoutTo"); // "full" (/dev/full) or "gone" (a pipe without reader)
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        const QString fix = FIXTURES "/handwritten.TRS";
        const QString full = "kivtool: stdout: No space left on device\n";
        const QList<QStringList> commands{{"show", fix},
                                          {"show", "--json", fix},
                                          {"image", fix},
                                          {"image", "--json", fix},
                                          {"check", fix},
                                          {"ports"},
                                          {"new", "-", "--from", "@json"},
                                          {"export", fix, "-"},
                                          {"--help"},
                                          {"emulate", "--pty"}};
        for (const QStringList& c : commands) {
            QTest::addRow("%s, full disk", qPrintable(c.join(' ').remove(FIXTURES "/")))
                << c << "full" << 1 << full;
            QTest::addRow("%s, reader gone", qPrintable(c.join(' ').remove(FIXTURES "/")))
                << c << "gone" << 141 << "";
        }
        // A failure that came first keeps its status; the lost output is said all the same.
        QTest::newRow("check finding an error, full disk")
            << QStringList{"check", "@error"} << "full" << 1 << full;
    }
    void everyOutputIsChecked() {
        QFETCH(QStringList, args);
        QFETCH(QString, stdoutTo);
        QFETCH(QString, err);
        QTemporaryDir dir;
        const QString json = dir.filePath("site.json");
        writeAll(json, kivtool({"show", "--json", FIXTURES "/handwritten.TRS"}).out.toUtf8());
        const QString error = dir.filePath("error.TRS");
        QVERIFY(WriteConfigFile(error, storeFromText("1 AB/AB")).ok());
        args.replaceInStrings("@json", json);
        args.replaceInStrings("@error", error);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", dir.path());
        env.insert("XDG_CONFIG_DIRS", dir.path());
        p.setProcessEnvironment(env);
        int gone[2] = {-1, -1};
        if (stdoutTo == "full") {
            p.setStandardOutputFile("/dev/full");
        } else {
            // A pipe whose read end is closed before the command starts: its first write fails.
            QCOMPARE(::pipe(gone), 0);
            ::close(gone[0]);
            p.setChildProcessModifier([&gone] { ::dup2(gone[1], STDOUT_FILENO); });
        }
        p.start(KIVTOOL, args);
        QVERIFY(p.waitForFinished(30000));
        if (gone[1] >= 0) ::close(gone[1]);
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QTEST(p.exitCode(), "status");
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), err);
    }

    // "-" is stdin wherever a configuration is read, and says "stdin" where it fails.
    void dashReadsStdin_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("input"); // "fixture" or "garbage"
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("stdoutPart");
        QTest::addColumn<QString>("err");
        QTest::newRow("show") << QStringList{"show", "-"} << "fixture" << 0 << "19200, baud, Odd parity"
                              << "";
        QTest::newRow("show --json") << QStringList{"show", "--json", "-"} << "fixture" << 0
                                     << "\"file\": \"-\""
                                     << "";
        QTest::newRow("image") << QStringList{"image", "-"} << "fixture" << 0
                               << "05 0A 02 00 01 FF 04 01 2C 04 01 00 00 00 00 00"
                               << "";
        QTest::newRow("check") << QStringList{"check", "-"} << "fixture" << 0
                               << "warning: Output 2 has no Off code"
                               << "";
        QTest::newRow("export") << QStringList{"export", "-", "@/out.KEX"} << "fixture" << 0 << ""
                                << "";
        QTest::newRow("send kiv, before any port")
            << QStringList{"send", "kiv", "-", "2", "off", "--device", "@/no-such-tty"} << "fixture" << 1
            << ""
            << "kivtool: stdin: output 2's Off code is empty: nothing to send\n";
        QTest::newRow("show, not a configuration")
            << QStringList{"show", "-"} << "garbage" << 1 << ""
            << "kivtool: stdin: line 2: the file ends after line 1 of 35\n";
        QTest::newRow("image, not a configuration")
            << QStringList{"image", "-"} << "garbage" << 1 << ""
            << "kivtool: stdin: line 2: the file ends after line 1 of 35\n";
    }
    void dashReadsStdin() {
        QFETCH(QStringList, args);
        QFETCH(QString, input);
        QFETCH(QString, stdoutPart);
        QTemporaryDir dir;
        args.replaceInStrings("@", dir.path());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", dir.path());
        env.insert("XDG_CONFIG_DIRS", dir.path());
        p.setProcessEnvironment(env);
        p.setStandardInputFile(input == "fixture" ? QStringLiteral(FIXTURES "/handwritten.TRS")
                                                  : dir.filePath("garbage"));
        if (input == "garbage") writeAll(dir.filePath("garbage"), "not a configuration\n");
        p.start(KIVTOOL, args);
        QVERIFY(p.waitForFinished(30000));
        QTEST(p.exitCode(), "status");
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        if (stdoutPart.isEmpty())
            QVERIFY2(out.isEmpty(), qPrintable(out));
        else
            QVERIFY2(out.contains(stdoutPart), qPrintable(out));
        QTEST(QString::fromUtf8(p.readAllStandardError()), "err");
        if (args.first() == "export") {
            ConfigStore s;
            QVERIFY(ReadConfigFile(FIXTURES "/handwritten.TRS", s).ok());
            BuildConfigImage(s);
            PrepareKivExport(s);
            QCOMPARE(readAll(dir.filePath("out.KEX")), ExportFileBytes(s));
        }
    }

    // new never writes over the JSON it is made from, under any name, --force or not.
    void newRefusesToReplaceItsOwnInput_data() {
        QTest::addColumn<QString>("target"); // beside "site.json"
        QTest::newRow("the same name") << "site.json";
        QTest::newRow("a link to it") << "link.json";
    }
    void newRefusesToReplaceItsOwnInput() {
        QFETCH(QString, target);
        QTemporaryDir dir;
        const QString json = dir.filePath("site.json");
        const QByteArray text = kivtool({"show", "--json", FIXTURES "/handwritten.TRS"}).out.toUtf8();
        writeAll(json, text);
        QVERIFY(QFile::link(json, dir.filePath("link.json")));
        const Run r = kivtool({"new", dir.filePath(target), "--force", "--from", json});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, "kivtool: " + dir.filePath(target) + ": the same file as " + json +
                            "; the configuration would replace its JSON (name another FILE)\n");
        QCOMPARE(readAll(json), text);
    }

    // What a binary file holds reaches the terminal escaped, never raw.
    void unprintableBytesAreEscaped() {
        QTemporaryDir dir;
        const QString path = dir.filePath("bin.TRS");
        QByteArray text = readAll(FIXTURES "/handwritten.TRS");
        // The search text includes the line ends on both sides, so it matches a whole line holding
        // " 10 " and not a 10 inside another line. The new bytes are a terminal colour sequence, a
        // bell and 0x9B, none of which is a number.
        text.replace("\r\n 10 \r\n", "\r\n\x1b[31m\x07\x9b\r\n");
        writeAll(path, text);
        const Run r = kivtool({"show", path});
        QCOMPARE(r.status, 1);
        // The doubled backslashes stand for single ones: the message must hold the visible
        // characters \x1b, not the byte itself. Printable characters such as "[31m" are left as
        // they are.
        QCOMPARE(r.err, "kivtool: " + path +
                            ": line 8: period of output 2: '\\x1b[31m\\x07\\x9b' is not a number\n");
    }

    // Output 1's On code as show prints it: a control byte typed as a character by its
    // control name, what has no glyph as \xNN; never a raw DEL or control byte.
    void showPrintsEveryByteVisibly_data() {
        // Values and types run in parallel, one entry of each per byte of the code.
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QList<int>>("types"); // 0 ASCII, 4 Control
        QTest::addColumn<QString>("shown");
        QTest::newRow("ESC typed as a character") << QList<int>{27} << QList<int>{0} << "ESC";
        QTest::newRow("NUL typed as a character") << QList<int>{0} << QList<int>{0} << "NUL";
        // A control name in the middle is set apart by commas, while neighbouring characters are
        // joined without any, as "Hi" in the last row shows.
        QTest::newRow("between characters") << QList<int>{65, 13, 66} << QList<int>{0, 0, 0} << "A,CR,B";
        QTest::newRow("DEL typed as a character") << QList<int>{127} << QList<int>{0} << "\\x7f";
        // 155 is 0x9B. Unlike 27 or 0 it is shown by its number and not by a name, as is 127.
        QTest::newRow("a C1 control") << QList<int>{155} << QList<int>{0} << "\\x9b";
        QTest::newRow("ESC typed as a control") << QList<int>{27} << QList<int>{4} << "ESC";
        QTest::newRow("characters") << QList<int>{72, 105} << QList<int>{0, 0} << "Hi";
    }
    void showPrintsEveryByteVisibly() {
        QFETCH(QList<int>, values);
        QFETCH(QList<int>, types);
        QFETCH(QString, shown);
        ConfigStore s;
        // A reference into the store, so the calls below change what WriteConfigFile saves.
        SerialEditorData& on = s.OnMessage[0];
        on.setNumberOfBytesInMessage(int16_t(values.size()));
        for (int k = 0; k < values.size(); ++k) {
            on.setByteValue(k, int16_t(values[k]));
            on.setByteType(k, int16_t(types[k]));
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("codes.TRS");
        QVERIFY(WriteConfigFile(path, s).ok());

        const Run text = kivtool({"show", path});
        QCOMPARE(text.status, 0);
        QCOMPARE(text.out.split('\n').value(1), "1  On/Off       On: " + shown + "  Off: (none)");
        // Goes over the whole output and not just output 1's line. The line feed is the one
        // control character allowed.
        for (const QChar c : text.out)
            QVERIFY2(c == '\n' || (c.unicode() >= 0x20 && c.unicode() != 0x7F), qPrintable(text.out));
        // JSON must carry the visible form too: for the byte 27 the text is the three letters ESC.
        const Run json = kivtool({"show", "--json", path});
        QCOMPARE(json.status, 0);
        const QJsonObject doc = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(doc["outputs"][0]["on"]["text"].toString(), shown);
    }

    void newWritesTheEmptyConfiguration() {
        QTemporaryDir dir;
        const QString path = dir.filePath("new.TRS");
        QCOMPARE(kivtool({"new", path}).status, 0);
        ConfigStore empty;
        // The expected file is built from a store reset in this process, so the test follows the
        // library if the defaults change.
        empty.NewConfiguration();
        QCOMPARE(readAll(path), ConfigFileText(empty));

        QFile::remove(path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Content that is no configuration, so that any overwriting shows at once.
        f.write("precious");
        f.close();
        const Run again = kivtool({"new", path});
        QCOMPARE(again.status, 1);
        QVERIFY(again.err.contains("exists already"));
        QCOMPARE(readAll(path), QByteArray("precious"));
        // The same command with --force must replace the old content entirely, not add to it.
        QCOMPARE(kivtool({"new", "--force", path}).status, 0);
        QCOMPARE(readAll(path), ConfigFileText(empty));
    }

    // Compares against fixed bytes, so it also catches a change in the library that the tests
    // comparing tool and library would follow without a sign.
    void imagePrintsSixteenRows() {
        const Run r = kivtool({"image", FIXTURES "/handwritten.TRS"});
        QCOMPARE(r.status, 0);
        const QStringList rows = r.out.split('\n', Qt::SkipEmptyParts);
        // 16 rows of 16 bytes make the 256 of the image; row 8 therefore starts at byte 128.
        QCOMPARE(rows.size(), 16);
        QCOMPARE(rows[0], QStringLiteral("05 0A 02 00 01 FF 04 01 2C 04 01 00 00 00 00 00"));
        QCOMPARE(rows[8], QStringLiteral("07 08 09 0A 0B 0C 0D 0E 01 FF 00 00 00 00 00 00"));
        QCOMPARE(rows[15], QStringLiteral("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
    }

    void showPrintsSettingsAndOutputs() {
        const Run r = kivtool({"show", FIXTURES "/handwritten.TRS"});
        QCOMPARE(r.status, 0);
        const QStringList rows = r.out.split('\n', Qt::SkipEmptyParts);
        // One line for the settings and one for each of the 8 outputs.
        QCOMPARE(rows.size(), 9);
        QCOMPARE(rows[0], QStringLiteral("19200, baud, Odd parity, 8 Bit data, 1 Stop bit"));
        QCOMPARE(rows[1], QStringLiteral("1  On/Off       On: Hi  Off: FFh"));
        QCOMPARE(rows[4], QStringLiteral("4  Pulse 0.1 s  On: A,?"));
        // A missing argument is a usage error, status 2, whereas a file that can't be read gives
        // 1.
        QCOMPARE(kivtool({"show"}).status, 2);
        const Run missing = kivtool({"show", "/nonexistent/x.TRS"});
        QCOMPARE(missing.status, 1);
        QVERIFY(missing.err.startsWith("kivtool: /nonexistent/x.TRS: "));
    }

    void exportMatchesTheLibrary() {
        QTemporaryDir dir;
        const QString out = dir.filePath("hall.KEX");
        // The output name is new in this folder, so the export needs no --force.
        QCOMPARE(kivtool({"export", FIXTURES "/handwritten.TRS", out}).status, 0);
        ConfigStore s;
        QVERIFY(ReadConfigFile(FIXTURES "/handwritten.TRS", s).ok());
        BuildConfigImage(s);
        PrepareKivExport(s);
        QCOMPARE(readAll(out), ExportFileBytes(s));
    }

    // Export never destroys a file: an OUT that exists needs --force, and an OUT that is
    // FILE itself, under any name, is refused even then. FILE is "a.TRS" in a folder that
    // also holds "other.KEX", "link.TRS" (to a.TRS), "hard.TRS" (a hard link to it) and
    // "dangling.KEX" (a link to nothing).
    void exportNeverDestroysAFile_data() {
        QTest::addColumn<QString>("out");
        QTest::addColumn<bool>("force");
        QTest::addColumn<QString>("stderrPart"); // empty: exported
        const QString same = "the same file as ";
        const QString exists = "the file exists already (use --force to replace it)";
        // Even without --force the reason is that both are the same file, not that the name is
        // taken: advising --force would be of no use here.
        QTest::newRow("FILE itself") << "a.TRS" << false << same;
        QTest::newRow("FILE itself, --force") << "a.TRS" << true << same;
        // The path is different as text but leads to the same file, so comparing names would not
        // be enough. It needs the folder "sub" to exist.
        QTest::newRow("FILE by another path, --force") << "./sub/../a.TRS" << true << same;
        QTest::newRow("symbolic link to FILE, --force") << "link.TRS" << true << same;
        QTest::newRow("hard link to FILE, --force") << "hard.TRS" << true << same;
        QTest::newRow("another file") << "other.KEX" << false << exists;
        // Nothing exists behind the link, but the name is taken. Opening it for writing would
        // create the file it points to.
        QTest::newRow("a dangling link") << "dangling.KEX" << false << exists;
        QTest::newRow("another file, --force") << "other.KEX" << true << "";
        QTest::newRow("a new name") << "new.KEX" << false << "";
    }
    void exportNeverDestroysAFile() {
        QFETCH(QString, out);
        QFETCH(bool, force);
        QFETCH(QString, stderrPart);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        const QString file = dir.filePath("a.TRS");
        QVERIFY(QFile::copy(FIXTURES "/handwritten.TRS", file));
        writeAll(dir.filePath("other.KEX"), "precious");
        QVERIFY(QFile::link(file, dir.filePath("link.TRS")));
        QVERIFY(QFile::link(dir.filePath("nowhere.KEX"), dir.filePath("dangling.KEX")));
        // On Unix QFile::link makes a symbolic link, so the hard link needs the system call. It
        // shares the file's data, and writing to it would change a.TRS.
        QCOMPARE(::link(file.toLocal8Bit().constData(), dir.filePath("hard.TRS").toLocal8Bit().constData()),
                 0);
        const QByteArray config = readAll(file);
        // Taken before the run. For a dangling link or a new name there is nothing to read, and it
        // is empty.
        const QByteArray before = readAll(dir.filePath(out));
        // filePath does not tidy the path, so "./sub/../a.TRS" reaches the tool as written, and
        // the message must repeat it that way.
        const QString outPath = dir.filePath(out);

        QStringList args{"export", file, outPath};
        if (force) args << "--force";
        const Run r = kivtool(args);
        // Checked before the rows part, so it holds for a successful export as much as for a
        // refusal.
        QCOMPARE(readAll(file), config);
        if (stderrPart.isEmpty()) {
            QCOMPARE(r.status, 0);
            QCOMPARE(r.err, QString());
            ConfigStore s;
            QVERIFY(ReadConfigFile(file, s).ok());
            BuildConfigImage(s);
            PrepareKivExport(s);
            QCOMPARE(readAll(outPath), ExportFileBytes(s));
            return;
        }
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY2(r.err.startsWith("kivtool: " + outPath + ": " + stderrPart), qPrintable(r.err));
        // For "other.KEX" this is still "precious", and for the names of FILE it is the
        // configuration.
        QCOMPARE(readAll(outPath), before);
        // A write through the dangling link would show up here. The comparison of contents can
        // also fail then, but this one names the cause.
        QVERIFY(!QFileInfo::exists(dir.filePath("nowhere.KEX")));
    }

    void badFilesGiveOneLine_data() {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("codesRead"); // check reads the codes alone
        QByteArray badPeriod = readAll(FIXTURES "/handwritten.TRS");
        badPeriod.replace("\r\n 10 \r\n", "\r\nten\r\n");
        QByteArray badBaud = readAll(FIXTURES "/handwritten.TRS");
        badBaud.replace("\r\n4\r\n2\r\n", "\r\n9\r\n2\r\n");
        QTest::newRow("missing") << QByteArray() << "cfg.TRS: " << false;
        QTest::newRow("bad period") << badPeriod
                                    << "cfg.TRS: line 8: period of output 2: 'ten' is not a number" << false;
        // The file can be read, but its baud setting, 9, is unknown. Since check looks at the
        // codes alone, it is left out for this row.
        QTest::newRow("unknown baud") << badBaud << "cfg.TRS: The baud rate setting is 9" << true;
    }
    void badFilesGiveOneLine() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QFETCH(bool, codesRead);
        QTemporaryDir dir;
        const QString path = dir.filePath("cfg.TRS");
        // For the row "missing" the path is left without a file.
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // Both commands need the whole configuration, settings included, so each of the rows must
        // stop them.
        QList<QStringList> commands{{"image", path}, {"export", path, dir.filePath("o.KEX")}};
        if (!codesRead) commands << QStringList{"check", path};
        for (const QStringList& args : commands) {
            const Run r = kivtool(args);
            QCOMPARE(r.status, 1);
            QVERIFY(r.out.isEmpty());
            QCOMPARE(r.err.count('\n'), 1);
            QVERIFY2(r.err.startsWith("kivtool: ") && r.err.contains(message), qPrintable(r.err));
        }
        // The failed export must not leave an output file behind, not even an empty one.
        QVERIFY(!QFile::exists(dir.filePath("o.KEX")));
    }

    // Without --force, a name taken by a link of any kind is refused, a dangling one too.
    void newRefusesAnyLink_data() {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("dangling link") << false;
        QTest::newRow("link to a file") << true;
    }
    void newRefusesAnyLink() {
        QFETCH(bool, targetExists);
        QTemporaryDir dir;
        const QString target = dir.filePath("target.TRS"), link = dir.filePath("link.TRS");
        if (targetExists) writeAll(target, "precious");
        QVERIFY(QFile::link(target, link));
        const Run r = kivtool({"new", link});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("exists already"), qPrintable(r.err));
        // Catches a write that goes through the dangling link and creates its target.
        QCOMPARE(QFileInfo::exists(target), targetExists);
        if (targetExists) QCOMPARE(readAll(target), QByteArray("precious"));
    }

    // A full disk fails the write with its reason and leaves the old file.
    void fullDiskFailsTheWrite_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("new --force") << "new";
        QTest::newRow("export --force") << "export";
    }
    void fullDiskFailsTheWrite() {
        QFETCH(QString, command);
        FullDisk disk;
        SKIP_WITHOUT_TMPFS(disk);
        // The old file has to be stored before the disk is filled, as there would be no room for
        // it afterwards.
        QVERIFY(disk.put("old.file", "the previous file"));
        QVERIFY(disk.fill());
        const QString out = disk.path("old.file");
        const Run r = command == "new" ? kivtool({"new", "--force", out})
                                       : kivtool({"export", "--force", FIXTURES "/handwritten.TRS", out});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, "kivtool: " + out + ": No space left on device\n");
        QCOMPARE(readAll(out), QByteArray("the previous file"));
        // The old file must be the sole one left: a partly written temporary file beside it would
        // be listed here.
        QCOMPARE(disk.files(), QStringList{"old.file"});
    }

    // The emulator's saved image is written the same way.
    void emulatorImageOnAFullDisk() {
        FullDisk disk;
        SKIP_WITHOUT_TMPFS(disk);
        QVERIFY(disk.put("image.bin", "old image"));
        QVERIFY(disk.fill());
        QProcess p;
        p.start(KIVTOOL, {"emulate", "--pty", "--save-image", disk.path("image.bin")});
        // The emulator keeps running, so the Run helper, which waits for the end, can't be used.
        // Its first line of output is the path of the terminal to open.
        QVERIFY(p.waitForReadyRead(5000));
        const QString path = QString::fromUtf8(p.readLine()).trimmed();
        // O_NOCTTY keeps the terminal from becoming this process's controlling one, and O_NONBLOCK
        // keeps a read from hanging when no answer comes.
        const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        QVERIFY(fd >= 0);
        // In its default mode the terminal may echo bytes, translate them and hold input until a
        // line ends. Raw mode passes the binary exchange through unchanged.
        termios t{};
        ::tcgetattr(fd, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(fd, TCSANOW, &t);
        // The escape \xFF is one byte and is followed by six letters, hence the length 7.
        QCOMPARE(::write(fd, "\xFFSETTAM", 7), ssize_t(7)); // identify: into programming mode
        QVERIFY(!readFor(fd, 300).isEmpty());
        QCOMPARE(::write(fd, "3\xFF", 2), ssize_t(2)); // restart: the image is saved
        // The answer comes although the image can't be saved; the failure shows in stderr and in
        // the exit status.
        QCOMPARE(readFor(fd, 300).toHex(), QByteArray("f000"));
        ::close(fd);
        p.terminate();
        QVERIFY(p.waitForFinished(5000));
        // terminate() sends SIGTERM, which by itself would give 130, as the next test shows. A
        // failed save takes precedence and gives 1.
        QCOMPARE(p.exitCode(), 1);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.contains("kivtool: " + disk.path("image.bin") + ": No space left on device"),
                 qPrintable(err));
        QCOMPARE(readAll(disk.path("image.bin")), QByteArray("old image"));
    }

    // The emulator runs until a signal stops it, its normal end: it says so and exits 0.
    void emulatorStoppedBySignalEndsCleanly_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("Ctrl-C") << int(SIGINT) << QStringList();
        QTest::newRow("SIGTERM") << int(SIGTERM) << QStringList();
        QTest::newRow("SIGTERM, quiet") << int(SIGTERM) << QStringList{"-q"};
    }
    void emulatorStoppedBySignalEndsCleanly() {
        QFETCH(int, signal);
        QFETCH(QStringList, options);
        QProcess p;
        p.start(KIVTOOL, QStringList{"emulate", "--pty"} + options);
        QVERIFY(p.waitForReadyRead(5000));
        QVERIFY(p.readLine().startsWith("/dev/"));
        QCOMPARE(::kill(pid_t(p.processId()), signal), 0);
        QVERIFY(p.waitForFinished(5000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardError(),
                 options.isEmpty() ? QByteArray("kivtool: stopped\n") : QByteArray());
    }

    // Nothing but a regular file of at most 64 KiB is read, and the refusal comes at once.
    void readsAreBounded_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // Reading this device would not end, so a limit on size alone, taken from the file's
        // reported length, would not be enough.
        QTest::newRow("endless device") << "/dev/zero"
                                        << "not a regular file";
        // Opening a FIFO for reading normally blocks until a writer appears, and here none does.
        QTest::newRow("FIFO") << "fifo"
                              << "not a regular file";
        QTest::newRow("too large") << "large"
                                   << "the file is 70000 bytes, more than the 65536 bytes allowed";
    }
    void readsAreBounded() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString path = dir.filePath("cfg.TRS");
        if (kind == "fifo")
            QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
        else if (kind == "large")
            writeAll(path, readAll(FIXTURES "/handwritten.TRS").leftJustified(70000, ' '));
        else
            path = kind;
        // Both commands are tried, so the limit is shown to hold for more than one way into the
        // reader.
        for (const char* command : {"show", "image"}) {
            const Run r = kivtool({command, path});
            QCOMPARE(r.status, 1);
            QCOMPARE(r.err, "kivtool: " + path + ": " + reason + '\n');
        }
    }

    // A machine store that cannot be read is kept byte for byte, and said once: the search
    // runs with the built-in device types.
    void damagedDeviceStoreIsKept() {
        QTemporaryDir dir;
        // The folder of this test takes the place of the shared one through the second argument of
        // kivtool(), so the tool finds this store.
        const QString store = dir.filePath("Trel/tamules-types.json");
        QVERIFY(QDir(dir.path()).mkdir("Trel"));
        const QByteArray text = "{\"keys\": {\"Software\\\\Trel\\\\Tamules\\\\Types\": {\"Version\": 8},\n"
                                "  \"Software\\\\Trel\\\\Tamules\\\\Types\\\\24\": {\"Type\": 77,}}}\n";
        writeAll(store, text);
        // The port doesn't exist, so nothing can be found. The test looks at the messages and the
        // store, not at the status.
        const Run r = kivtool({"search", "--device", dir.filePath("no-such-tty")}, dir.path());
        const QStringList lines = r.err.split('\n', Qt::SkipEmptyParts);
        QVERIFY2(!lines.isEmpty() &&
                     lines[0].startsWith("kivtool: cannot read the device types: " + store + ": line 2: ") &&
                     lines[0].endsWith("; using the built-in ones"),
                 qPrintable(r.err));
        // The table may be needed more than once in a run, but the complaint must not be repeated.
        QCOMPARE(r.err.count("device types"), 1);
        QCOMPARE(readAll(store), text);
        // Hidden files are listed too, so a temporary or backup copy with a dot name would be
        // noticed.
        QCOMPARE(QDir(dir.filePath("Trel")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"tamules-types.json"});
    }

    // The device types are read by the commands that identify what answers, and only by
    // them: a store that cannot be read is said by search and program, never by send and
    // test, which only write to the port.
    void damagedDeviceStoreSaidWhereItIsUsed_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("said");
        const QString fix = FIXTURES "/handwritten.TRS";
        QTest::newRow("search") << QStringList{"search", "--device", "@/no-such-tty"} << true;
        QTest::newRow("program") << QStringList{"program", fix, "--device", "@/no-such-tty"} << true;
        QTest::newRow("send") << QStringList{"send", "map", "1", "--device", "@/no-such-tty"} << false;
        QTest::newRow("test") << QStringList{"test", fix, "--device", "@/no-such-tty"} << false;
    }
    void damagedDeviceStoreSaidWhereItIsUsed() {
        QFETCH(QStringList, args);
        QFETCH(bool, said);
        QTemporaryDir machine, other;
        QVERIFY(QDir(machine.path()).mkdir("Trel"));
        writeAll(machine.filePath("Trel/tamules-types.json"), "{\"keys\": {\"Software\": [}\n");
        args.replaceInStrings("@", other.path());
        const Run r = kivtool(args, machine.path());
        // Each gets as far as the device that is not there, after the link was made.
        QVERIFY2((r.out + r.err).contains("no-such-tty"), qPrintable(r.out + r.err));
        QCOMPARE(r.err.count("kivtool: cannot read the device types: "), said ? 1 : 0);
    }

    // The device types are read, never written: no command leaves a store behind, whoever
    // runs it (root here), and one that is there stays as it was.
    void commandsLeaveNoDeviceStore_data() {
        QTest::addColumn<QStringList>("args");
        const QString fix = FIXTURES "/handwritten.TRS";
        QTest::newRow("search") << QStringList{"search", "--device", "@/no-such-tty"};
        QTest::newRow("send") << QStringList{"send", "map", "1", "--device", "@/no-such-tty"};
        QTest::newRow("show") << QStringList{"show", fix};
        QTest::newRow("program") << QStringList{"program", fix, "--device", "@/no-such-tty"};
        QTest::newRow("test") << QStringList{"test", fix, "--device", "@/no-such-tty"};
    }
    void commandsLeaveNoDeviceStore() {
        QFETCH(QStringList, args);
        QTemporaryDir machine, other;
        args.replaceInStrings("@", other.path());
        kivtool(args, machine.path());
        QCOMPARE(QDir(machine.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    // A count of 15 never reaches an image: image, export and program stop with one line,
    // program before it opens any port.
    void codeTooLongForTheKiv() {
        QTemporaryDir dir;
        const QString path = dir.filePath("long.TRS");
        writeAll(path, fifteenByteCode());
        const QString line =
            "kivtool: " + path +
            ": Output 1 On code: the byte count is 15, more than the 14 bytes a code can hold\n";
        // The device named for program does not exist. Had the port been tried first, the message
        // would be about the port and the status 3 instead of 1.
        for (const QStringList& args :
             {QStringList{"image", path}, QStringList{"export", path, dir.filePath("o.KEX")},
              QStringList{"program", path, "--device", dir.filePath("no-such-tty")}}) {
            const Run r = kivtool(args);
            QCOMPARE(r.status, 1);
            QCOMPARE(r.err, line);
            QVERIFY(r.out.isEmpty());
        }
        QVERIFY(!QFile::exists(dir.filePath("o.KEX")));
    }

    // kivtool check says what the checker says of the file, in lines and in JSON, and its
    // status follows the errors.
    void checkAgreesWithTheChecker_data() {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("new configuration") << QString() << QStringList();
        QTest::newRow("On equals Off") << "1 AB/AB" << QStringList{"E on-equals-off 1On+1Off"};
        QTest::newRow("two outputs, same On code")
            << "1 AB/CD, 2 AB/EF" << QStringList{"W same-code 1On+2On"};
        QTest::newRow("code inside another") << "1 AB/CD, 2 XABY/EF" << QStringList{"W inside 2On+1On"};
        QTest::newRow("Ignore byte in the longer code")
            << "1 AB/CD, 2 X?B/EF" << QStringList{"W inside 2On+1On"};
        QTest::newRow("Ignore bytes that cannot line up") << "1 AB/CD, 2 X?C/EF" << QStringList();
        QTest::newRow("On code ends the Off code") << "1 AB/CAB" << QStringList{"E inside 1Off+1On"};
        QTest::newRow("no Off code") << "1 AB/" << QStringList{"W empty-code 1Off+1On"};
        QTest::newRow("no On code") << "1 /AB" << QStringList{"E empty-code 1On+1Off"};
        QTest::newRow("Pulse output with an Off code") << "1p AB/CD" << QStringList{"W pulse-off-code 1Off"};
        QTest::newRow("typed question mark") << "1 A#/CD" << QStringList{"W question-mark 1On"};
        QTest::newRow("Ignore mark on another value") << "1 A!/CD" << QStringList{"E ignore-value 1On"};
        QTest::newRow("value beyond a byte") << "1 A%/CD, 2 A/X" << QStringList{"E not-a-byte 1On"};
        QTest::newRow("an error and a warning")
            << "1 AB/AB, 2 CD/, 3 EF/GH" << QStringList{"W empty-code 2Off+2On", "E on-equals-off 1On+1Off"};
    }
    void checkAgreesWithTheChecker() {
        QFETCH(QString, config);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("codes.TRS");
        QVERIFY(WriteConfigFile(path, storeFromText(config)).ok());
        ConfigStore read;
        QVERIFY(ReadConfigFile(path, read).ok());
        const std::vector<CodeFinding> findings = CheckCodes(read);
        QCOMPARE(signatures(findings), expected);

        QString lines;
        for (const CodeFinding& f : findings)
            lines += FindingLine(f) + '\n';
        const bool hasError =
            std::any_of(expected.begin(), expected.end(), [](const QString& e) { return e.startsWith('E'); });
        const Run text = kivtool({"check", path});
        QCOMPARE(text.out, lines);
        QCOMPARE(text.err, QString());
        QCOMPARE(text.status, hasError ? 1 : 0);

        const Run json = kivtool({"check", "--json", path});
        QCOMPARE(json.status, text.status);
        QJsonParseError e;
        const QJsonDocument doc = QJsonDocument::fromJson(json.out.toUtf8(), &e);
        QCOMPARE(e.error, QJsonParseError::NoError);
        QCOMPARE(doc.object().value("format"), QJsonValue(1));
        QCOMPARE(doc.object().value("file"), QJsonValue(path));
        QCOMPARE(doc.object().value("findings").toArray(), FindingsJson(findings));
    }

    // "%1" and "%2" in a file name and in a line are shown as they are.
    void percentSignsInNamesStay() {
        QTemporaryDir dir;
        // Text built by repeated calls of QString::arg could take these signs for places to fill
        // and put other text there.
        const QString path = dir.filePath("odd%1name%2.TRS");
        QByteArray text = readAll(FIXTURES "/handwritten.TRS");
        text.replace("\r\n 10 \r\n", "\r\n%2x\r\n");
        writeAll(path, text);
        const Run r = kivtool({"show", path});
        QCOMPARE(r.status, 1);
        // The expected line is joined with plus signs for the same reason, so the percent signs
        // are not touched on this side.
        QCOMPARE(r.err, "kivtool: " + path + ": line 8: period of output 2: '%2x' is not a number\n");
    }
};

// Runs the slots with a QCoreApplication, which QProcess can work with and which needs no display.
// The moc output is included below because the class with Q_OBJECT is defined in a source file and
// not in a header.
QTEST_GUILESS_MAIN(TestKivtoolFiles)
#include "tst_kivtool_files.moc"

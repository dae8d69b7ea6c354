#include "config/configfile.h"
#include "version.h"

#include <QtTest>

#include <unistd.h>

namespace {

// A configuration that uses every field in a way a reader could get wrong.
ConfigStore variedStore() {
    // The On codes grow by two bytes per output, from 0 for the first to 14 for the last, so both
    // ends of the editable length occur. Byte values wrap at 256: for i = 7 and k = 13 the sum 217
    // + 91 = 308 gives 52. Types run through 0 to 6.
    ConfigStore s;
    for (int i = 0; i < ConfigStore::Outputs; ++i) {
        SerialEditorData& on = s.OnMessage[i];
        on.setNumberOfBytesInMessage(int16_t(i * 2));
        for (int k = 0; k < i * 2; ++k) {
            on.setByteValue(k, int16_t((i * 31 + k * 7) % 256));
            on.setByteType(k, int16_t((i + k) % 7));
        }
        on.setCurrentByte(int16_t(i));
        on.setCanDoIgnore(i % 2);
        s.OffMessage[i].setNumberOfBytesInMessage(1);
        s.OffMessage[i].setByteValue(0, int16_t(255 - i));
        // The periods 300 (i = 5) and 7 * 37 = 259 (i = 7) do not fit in one byte. The text file
        // has to carry them all the same; it is BuildConfigImage that refuses them.
        s.OutputPeriod[i] = int16_t(i == 5 ? 300 : i * 37);
        s.PulseMode[i] = i % 3 == 0;
    }
    s.OnMessage[7].setNumberOfBytesInMessage(14);
    s.BaudIndex = 5;
    s.ParityIndex = 1;
    return s;
}

// Compares codes, periods, modes and serial settings but not ConfigChanged, so a test that cares
// about that flag checks it separately. The cursor is compared for the On codes, which are the
// ones variedStore gives a cursor.
bool sameOutputs(const ConfigStore& a, const ConfigStore& b) {
    for (int i = 0; i < ConfigStore::Outputs; ++i) {
        if (!a.OnMessage[i].IsTheSameAs(b.OnMessage[i]) || !a.OffMessage[i].IsTheSameAs(b.OffMessage[i]))
            return false;
        if (a.OnMessage[i].CurrentByte() != b.OnMessage[i].CurrentByte()) return false;
        if (a.OutputPeriod[i] != b.OutputPeriod[i] || a.PulseMode[i] != b.PulseMode[i]) return false;
    }
    return a.BaudIndex == b.BaudIndex && a.ParityIndex == b.ParityIndex;
}

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with a
// non-empty text fails in both cases.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// When the open fails, QVERIFY leaves just this helper: the test counts as failed, but the caller
// runs on. Closing f at the end of the scope flushes the bytes, so a read after the call finds
// them.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Relies on CR LF after each fixture line, the last too. Splitting at LF leaves an empty piece at
// the end, which removeLast drops, and a CR on the other pieces, which chop(1) takes off. Line n
// of the file is then at index n - 1.
QList<QByteArray> fixtureLines() {
    QList<QByteArray> lines = readAll(FIXTURES "/handwritten.TRS").split('\n');
    lines.removeLast();
    for (QByteArray& l : lines)
        l.chop(1);
    return lines;
}

// A packed code line of n bytes, the letters A, B, C...
QByteArray lettersLine(int n) {
    // The count and three zeros come first, then pairs of byte value and type 0: n = 2 gives
    // "2,0,0,0,65,0,66,0,". The count is not held to 14 here, because codeLimit needs a line of 15
    // bytes.
    QByteArray line = QByteArray::number(n) + ",0,0,0,";
    for (int k = 0; k < n; ++k)
        line += QByteArray::number(65 + k) + ",0,";
    return line;
}

// The last line gets its line end as well, so the default CR LF restores what fixtureLines took
// apart. An empty list gives an empty text.
QByteArray joinLines(const QList<QByteArray>& lines, const char* end = "\r\n") {
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + end;
    return out;
}

} // namespace

class TestConfigFile : public QObject {
    Q_OBJECT
private slots:
    void newConfigurationFile() {
        ConfigStore s;
        s.NewConfiguration();
        const QList<QByteArray> lines = ConfigFileText(s).split('\n');
        QCOMPARE(lines.size(), ConfigFileLines + 1); // every line ends with CR LF, the last too
        QVERIFY(lines.last().isEmpty());
        QCOMPARE(lines[0], QByteArray("Serial Kiv" SKE_VERSION_STRING "\r"));
        // An output takes four lines: On code, Off code, period, mode. In this zero-based list,
        // output i starts at index 1 + 4 * i, so the eighth uses 29 to 32, and 33 and 34 are left
        // for baud and parity. The other tests count lines from 1, one higher.
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(lines[1 + 4 * i], QByteArray("0,0,0,0,0,0,\r"));
            QCOMPARE(lines[2 + 4 * i], QByteArray("0,0,0,0,0,0,\r"));
            QCOMPARE(lines[3 + 4 * i], QByteArray("1\r"));
            QCOMPARE(lines[4 + 4 * i], QByteArray("0\r"));
        }
        QCOMPARE(lines[33], QByteArray("0\r"));
        QCOMPARE(lines[34], QByteArray("0\r"));
    }

    void saveThenOpenGivesTheSameStore() {
        QTemporaryDir dir;
        const QString path = dir.filePath("varied.TRS");
        const ConfigStore saved = variedStore();
        QVERIFY(WriteConfigFile(path, saved).ok());
        QVERIFY(readAll(path).contains("-1\r\n")); // Pulse mode as -1

        ConfigStore opened;
        // Set before the read, so that a read which cleared the flag would be noticed.
        opened.ConfigChanged = true;
        QVERIFY(ReadConfigFile(path, opened).ok());
        QVERIFY(sameOutputs(saved, opened));
        QVERIFY(opened.ConfigChanged); // opening leaves the modified flag alone
    }

    void readsWhatHandsWrite() {
        ConfigStore s;
        QVERIFY(ReadConfigFile(FIXTURES "/handwritten.TRS", s).ok());
        const int periods[] = {5, 10, 2, 0, 1, 255, 4, 1};
        const bool pulse[] = {false, false, true, true, false, true, false, false};
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(s.OutputPeriod[i], int16_t(periods[i]));
            QCOMPARE(s.PulseMode[i], pulse[i]);
        }
        QCOMPARE(s.OnMessage[0].NumberOfBytesInMessage(), int16_t(2));
        QCOMPARE(s.OnMessage[3].ByteType(1), int16_t(6));
        QVERIFY(s.OnMessage[3].CanDoIgnore());
        QCOMPARE(s.BaudIndex, int16_t(4));
        QCOMPARE(s.ParityIndex, int16_t(2));

        // The same file with LF line ends, and with no line end after the last line.
        ConfigStore lf;
        QVERIFY(ParseConfigText(joinLines(fixtureLines(), "\n"), lf).ok());
        QVERIFY(sameOutputs(s, lf));
        ConfigStore bare;
        // Cutting the list to 35 lines makes the parity line the last one, and chop(2) then
        // removes its CR LF.
        QByteArray noFinalEnd = joinLines(fixtureLines().mid(0, 35));
        noFinalEnd.chop(2);
        QVERIFY(ParseConfigText(noFinalEnd, bare).ok());
        QVERIFY(sameOutputs(s, bare));
    }

    void lineVariants_data() {
        QTest::addColumn<int>("line"); // 1-based line to replace
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("period1");
        QTest::addColumn<bool>("pulse1");
        QTest::addColumn<int>("parity");
        QTest::newRow("empty header") << 1 << QByteArray() << 5 << false << 2;
        QTest::newRow("mode 1") << 5 << QByteArray("1") << 5 << true << 2;
        QTest::newRow("mode tRuE") << 5 << QByteArray("tRuE") << 5 << true << 2;
        QTest::newRow("mode 0") << 5 << QByteArray(" 0 ") << 5 << false << 2;
        QTest::newRow("period 300") << 4 << QByteArray("300") << 300 << false << 2;
        QTest::newRow("period -2") << 4 << QByteArray("-2") << -2 << false << 2;
        // Halves go to the even neighbour, so 4.5 becomes 4 while 5.5 becomes 6. Both rows are
        // needed: rounding down would pass the first, rounding up the second.
        QTest::newRow("period 4.5 to even") << 4 << QByteArray("4.5") << 4 << false << 2;
        QTest::newRow("period 5.5 to even") << 4 << QByteArray("5.5") << 6 << false << 2;
        QTest::newRow("parity with tabs") << 35 << QByteArray("\t1 ") << 5 << false << 1;
    }
    void lineVariants() {
        QFETCH(int, line);
        QFETCH(QByteArray, text);
        QList<QByteArray> lines = fixtureLines();
        lines[line - 1] = text;
        ConfigStore s;
        const FileResult r = ParseConfigText(joinLines(lines), s);
        QVERIFY2(r.ok(), qPrintable(r.reason));
        QTEST(int(s.OutputPeriod[0]), "period1");
        QTEST(s.PulseMode[0], "pulse1");
        QTEST(int(s.ParityIndex), "parity");
    }

    // A refused code no longer keeps the old one beside the new file's other lines.
    void refusedCodeFailsTheRead() {
        QList<QByteArray> lines = fixtureLines();
        lines[1] = "not a packed text";
        ConfigStore s;
        s.OnMessage[0].setNumberOfBytesInMessage(1);
        s.OnMessage[0].setByteValue(0, 42);
        const FileResult r = ParseConfigText(joinLines(lines), s);
        QCOMPARE(r.kind, FileResult::ParseFailed);
        QCOMPARE(r.describe("x.TRS"),
                 QStringLiteral(
                     "x.TRS: line 2: Output 1 On code: the code cannot be read: field 1 (the byte count) "
                     "'not a packed text' has no comma after it; every field ends with one"));
        QCOMPARE(s.OnMessage[0].ByteValue(0), int16_t(42));
        QCOMPARE(s.OffMessage[0].NumberOfBytesInMessage(), int16_t(0)); // nothing else was read either
    }

    void failedReadChangesNothing_data() {
        QTest::addColumn<int>("keep"); // lines kept from the fixture
        QTest::addColumn<int>("badLine");
        QTest::addColumn<QByteArray>("badText");
        QTest::addColumn<int>("reportedLine");
        QTest::addColumn<QString>("reasonPart");
        QTest::newRow("20 lines") << 20 << 0 << QByteArray() << 21 << "ends after line 20";
        QTest::newRow("empty file") << 0 << 0 << QByteArray() << 2 << "ends after line 0";
        QTest::newRow("period not a number")
            << 35 << 12 << QByteArray("twelve") << 12 << "period of output 3";
        QTest::newRow("period empty") << 35 << 12 << QByteArray("  ") << 12 << "empty";
        QTest::newRow("period beyond 16 bits") << 35 << 8 << QByteArray("32768") << 8 << "outside";
        QTest::newRow("mode word") << 35 << 29 << QByteArray("Yes") << 29 << "mode of output 7";
        QTest::newRow("baud") << 35 << 34 << QByteArray("fast") << 34 << "baud setting";
        QTest::newRow("parity") << 35 << 35 << QByteArray("Odd") << 35 << "parity setting";
        QTest::newRow("code overflows")
            << 35 << 26 << QByteArray("1,0,0,0,70000,0,") << 26 << "code cannot be read";
        QTest::newRow("On code with a bad type")
            << 35 << 6 << QByteArray("1,0,0,0,65,9,0,0,") << 6
            << "Output 2 On code: the code cannot be read: field 6 (byte 1's type) is 9, not 0 to 6";
        QTest::newRow("Off code cut short") << 35 << 31 << QByteArray("2,0,0,0,65,0,") << 31
                                            << "Output 8 Off code: the code cannot be read: the line ends "
                                               "after field 6; field 7 (byte 2's value) "
                                               "is missing";
        QTest::newRow("empty code line") << 35 << 3 << QByteArray("") << 3 << "Output 1 Off code";
    }
    void failedReadChangesNothing() {
        QFETCH(int, keep);
        QFETCH(int, badLine);
        QFETCH(QByteArray, badText);
        QFETCH(int, reportedLine);
        QFETCH(QString, reasonPart);
        QList<QByteArray> lines = fixtureLines().mid(0, keep);
        if (badLine) lines[badLine - 1] = badText;

        ConfigStore s = variedStore();
        const ConfigStore before = s;
        const FileResult r = ParseConfigText(joinLines(lines), s);
        QCOMPARE(r.kind, FileResult::ParseFailed);
        QCOMPARE(r.line, reportedLine);
        QVERIFY2(r.reason.contains(reasonPart), qPrintable(r.reason));
        QVERIFY(sameOutputs(s, before));
        QVERIFY(r.describe("x.TRS").startsWith(QStringLiteral("x.TRS: line %1: ").arg(reportedLine)));
    }

    // The window's editors hold 14 bytes: it reads with the editable limit and refuses a
    // longer code as a whole; kivtool reads what a packed text carries.
    void codeLimit_data() {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("reason"); // empty: the file is read
        QTest::newRow("14 bytes, editable") << true << 2 << 14 << QString();
        QTest::newRow("15 bytes, packed") << false << 2 << 15 << QString();
        QTest::newRow("15 bytes in Output 1's On code")
            << true << 2 << 15
            << "Output 1 On code: the byte count is 15, more than the 14 bytes a code can hold";
        QTest::newRow("15 bytes in Output 8's Off code")
            << true << 31 << 15
            << "Output 8 Off code: the byte count is 15, more than the 14 bytes a code can hold";
    }
    void codeLimit() {
        QFETCH(bool, editable);
        QFETCH(int, line);
        QFETCH(int, bytes);
        QFETCH(QString, reason);
        QList<QByteArray> lines = fixtureLines();
        lines[line - 1] = lettersLine(bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("long.TRS");
        writeAll(path, joinLines(lines));

        ConfigStore s = variedStore();
        const FileResult r = ReadConfigFile(path, s, editable ? CodeLimit::Editable : CodeLimit::Packed);
        if (reason.isEmpty()) {
            QVERIFY2(r.ok(), qPrintable(r.reason));
            const SerialEditorData& code =
                line % 4 == 2 ? s.OnMessage[(line - 2) / 4] : s.OffMessage[(line - 3) / 4];
            QCOMPARE(int(code.NumberOfBytesInMessage()), bytes);
            QCOMPARE(int(code.ByteValue(bytes - 1)), 65 + bytes - 1);
            return;
        }
        QCOMPARE(r.kind, FileResult::ParseFailed);
        QCOMPARE(r.describe(path), QStringLiteral("%1: line %2: %3").arg(path).arg(line).arg(reason));
        QVERIFY(sameOutputs(s, variedStore()));
    }

    void missingFileIsAnOpenFailure() {
        ConfigStore s = variedStore();
        const FileResult r = ReadConfigFile("/nonexistent/none.TRS", s);
        QCOMPARE(r.kind, FileResult::OpenFailed);
        QVERIFY(!r.reason.isEmpty());
        QVERIFY(sameOutputs(s, variedStore()));
    }

    void failedSaveKeepsThePreviousFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("keep.TRS");
        const QByteArray old = "the previous file\r\n";
        writeAll(path, old);

        // A message that cannot be packed: nothing may be written, and the reason says which.
        ConfigStore bad;
        // Index 4 is Output 5 in the message. The count is one above the 14 a code can hold, so
        // packing fails before the file is touched.
        bad.OffMessage[4].setNumberOfBytesInMessage(15);
        FileResult r = WriteConfigFile(path, bad);
        QCOMPARE(r.kind, FileResult::CodeFailed);
        QVERIFY2(r.reason.contains("Output 5 Off code: the byte count is 15"), qPrintable(r.reason));
        QCOMPARE(readAll(path), old);

        // A folder that does not exist.
        QVERIFY(!WriteConfigFile(dir.filePath("missing/x.TRS"), ConfigStore()).ok());

        // A name that is a folder cannot be replaced, and stays as it was.
        QVERIFY(QDir(dir.path()).mkpath("folder.TRS/inside"));
        QVERIFY(!WriteConfigFile(dir.filePath("folder.TRS"), ConfigStore()).ok());
        // The inner folder is the witness: a save that removed or replaced folder.TRS would have
        // lost it.
        QVERIFY(QFileInfo(dir.filePath("folder.TRS/inside")).isDir());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList{"keep.TRS"}); // no temporary left behind
    }

    // A read-only file in a read-only folder: neither the safe save nor writing in place.
    void saveIntoReadOnlyFolderKeepsThePreviousFile() {
        // Root may write whatever the permission bits say, so the save would succeed and the test
        // would have nothing to show.
        if (geteuid() == 0) QSKIP("permissions do not bind root");
        QTemporaryDir dir;
        const QString path = dir.filePath("keep.TRS");
        writeAll(path, "old\r\n");
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        // Without write permission no new file can be made in the folder or renamed into place.
        // The execute bit stays because keep.TRS could not be reached, nor read back below,
        // without it.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const FileResult r = WriteConfigFile(path, variedStore());
        // Write permission comes back before the checks, since a failing QVERIFY returns at once
        // and QTemporaryDir could not then delete its contents.
        QFile::setPermissions(dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!r.ok());
        QCOMPARE(readAll(path), QByteArray("old\r\n"));
    }

    void settingsDescription_data() {
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("parity");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << 0 << 0 << "9600, baud, No parity, 8 Bit data, 1 Stop bit";
        QTest::newRow("2400 even") << 1 << 1 << "2400, baud, Even parity, 8 Bit data, 1 Stop bit";
        QTest::newRow("38400 odd") << 6 << 2 << "38400, baud, Odd parity, 8 Bit data, 1 Stop bit";
        // An index with no row leaves its word empty and the rest of the sentence stands: baud 9
        // starts with the comma, parity -1 leaves two spaces before "parity".
        QTest::newRow("unknown baud") << 9 << 0 << ", baud, No parity, 8 Bit data, 1 Stop bit";
        QTest::newRow("unknown parity") << 3 << -1 << "14400, baud,  parity, 8 Bit data, 1 Stop bit";
    }
    void settingsDescription() {
        QFETCH(int, baud);
        QFETCH(int, parity);
        ConfigStore s;
        s.BaudIndex = int16_t(baud);
        s.ParityIndex = int16_t(parity);
        QTEST(s.SettingsDescription(), "text");
    }

    void newConfigurationKeepsSerialSettings() {
        ConfigStore s = variedStore();
        s.ConfigChanged = true;
        s.NewConfiguration();
        QVERIFY(!s.ConfigChanged);
        QCOMPARE(s.BaudIndex, int16_t(5));
        QCOMPARE(s.ParityIndex, int16_t(1));
        // No period in variedStore is 1, so finding 1 for all eight shows that they were reset and
        // not left over.
        for (int i = 0; i < 8; ++i) {
            QVERIFY(s.OnMessage[i].IsTheSameAs(SerialEditorData()));
            QVERIFY(s.OffMessage[i].IsTheSameAs(SerialEditorData()));
            QCOMPARE(s.OutputPeriod[i], int16_t(1));
            QVERIFY(!s.PulseMode[i]);
        }
    }
};

QTEST_APPLESS_MAIN(TestConfigFile)
#include "tst_configfile.moc"

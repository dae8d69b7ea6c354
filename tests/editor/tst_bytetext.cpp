/*
 * Checks the text side of the editor: how a byte value and its type become the text a user sees,
 * how typed digits become a value again, and how whole messages and output summaries are put
 * together from those texts. Single bytes come first, as text, suffix, parsed value, colour and
 * name; then come message lines, with their separators and digit widths, and last the summary line
 * that holds such message lines. Most tests are table-driven: a function ending in _data fills
 * rows, and its namesake runs once for each row. The tests share no state, so each can run alone.
 */
#include "editor/core/bytetext.h"
#include "editor/core/outputsummary.h"
#include "editortestutil.h"

#include <QtTest>

#include <initializer_list>
#include <utility>

// Qt Test finds the tests through the private slots and pairs X with X_data by name alone, so both
// must be renamed together. QFETCH looks a column up by its name and needs the very type given to
// addColumn.
class TestByteText : public QObject {
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void everyValueRoundTrips_data();
    void everyValueRoundTrips();
    void everyValueAsciiControlIgnore();
    void parse_data();
    void parse();
    void coloursAndNames();
    void shownLine_data();
    void shownLine();
    void widths_data();
    void widths();
    void separators();
    void outputSummary_data();
    void outputSummary();
};

// Columns plain and zeros hold the text without and with leading zeros. The suffix has a column of
// its own because FormatByteText leaves it out: 42 in decimal gives "42", and the "d" comes from
// SuffixOfType.
void TestByteText::texts_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("zeros");
    QTest::addColumn<QString>("suffix");
    const QString del(QChar(127));
    // ASCII codes below 32 have no glyph and show as character 127. The rows for 31 and 32 sit on
    // both sides of that limit, 32 being the space.
    QTest::newRow("ascii 0") << 0 << 0 << del << del << "";
    QTest::newRow("ascii 31") << 31 << 0 << del << del << "";
    QTest::newRow("ascii 32") << 32 << 0 << " "
                              << " "
                              << "";
    QTest::newRow("ascii 65") << 65 << 0 << "A"
                              << "A"
                              << "";
    QTest::newRow("ascii 233") << 233 << 0 << QString(QChar(233)) << QString(QChar(233)) << "";
    QTest::newRow("dec 0") << 0 << 1 << "0"
                           << "000"
                           << "d";
    QTest::newRow("dec 7") << 7 << 1 << "7"
                           << "007"
                           << "d";
    QTest::newRow("dec 42") << 42 << 1 << "42"
                            << "042"
                            << "d";
    QTest::newRow("dec 255") << 255 << 1 << "255"
                             << "255"
                             << "d";
    QTest::newRow("hex 0") << 0 << 2 << "0"
                           << "00"
                           << "h";
    QTest::newRow("hex 10") << 10 << 2 << "A"
                            << "0A"
                            << "h";
    QTest::newRow("hex 255") << 255 << 2 << "FF"
                             << "FF"
                             << "h";
    QTest::newRow("bin 0") << 0 << 3 << "0"
                           << "00000000"
                           << "b";
    QTest::newRow("bin 5") << 5 << 3 << "101"
                           << "00000101"
                           << "b";
    QTest::newRow("bin 128") << 128 << 3 << "10000000"
                             << "10000000"
                             << "b";
    QTest::newRow("bin 200") << 200 << 3 << "11001000"
                             << "11001000"
                             << "b";
    // 0x105 is 1 0000 0101 in binary; the ninth bit is dropped and the low eight give 101, or
    // 00000101 when padded.
    QTest::newRow("bin only low byte") << 0x105 << 3 << "101"
                                       << "00000101"
                                       << "b";
    QTest::newRow("control 2") << 2 << 4 << "STX"
                               << "STX"
                               << "";
    QTest::newRow("control 10") << 10 << 4 << "LF"
                                << "LF"
                                << "";
    QTest::newRow("control 32") << 32 << 4 << "???"
                                << "???"
                                << "";
    QTest::newRow("control negative") << -1 << 4 << "???"
                                      << "???"
                                      << "";
    QTest::newRow("ignore") << 200 << 6 << "?"
                            << "?"
                            << "";
    // A type number without a text form gives an empty text and an empty suffix, even for a
    // printable value such as 65.
    QTest::newRow("type 5") << 65 << 5 << ""
                            << ""
                            << "";
    QTest::newRow("type 9") << 65 << 9 << ""
                            << ""
                            << "";
}

void TestByteText::texts() {
    QFETCH(int, value);
    QFETCH(int, type);
    QFETCH(QString, plain);
    QFETCH(QString, zeros);
    QFETCH(QString, suffix);
    QCOMPARE(FormatByteText(value, type, false), plain);
    QCOMPARE(FormatByteText(value, type, true), zeros);
    QCOMPARE(SuffixOfType(type), suffix);
}

// The lengths are those of the smallest and largest byte: 0 to 255 takes 1 to 3 decimal digits, 1
// to 2 hex digits and 1 to 8 bits. With leading zeros the length is fixed, so both limits are
// equal.
void TestByteText::everyValueRoundTrips_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("zeros");
    QTest::addColumn<int>("minLength");
    QTest::addColumn<int>("maxLength");
    QTest::newRow("dec") << 1 << false << 1 << 3;
    QTest::newRow("dec zeros") << 1 << true << 3 << 3;
    QTest::newRow("hex") << 2 << false << 1 << 2;
    QTest::newRow("hex zeros") << 2 << true << 2 << 2;
    QTest::newRow("bin") << 3 << false << 1 << 8;
    QTest::newRow("bin zeros") << 3 << true << 8 << 8;
}

// Every byte value written in a numeric type reads back as itself, within the text lengths
// the digit cursor relies on, and without leading zeros unless they are asked for.
void TestByteText::everyValueRoundTrips() {
    QFETCH(int, type);
    QFETCH(bool, zeros);
    QFETCH(int, minLength);
    QFETCH(int, maxLength);
    for (int v = 0; v < 256; ++v) {
        const QString text = FormatByteText(v, type, zeros);
        QVERIFY2(text.size() >= minLength && text.size() <= maxLength, qPrintable(text));
        QCOMPARE(int(ParseByteText(text, type)), v);
        // Hex digits are accepted in either case: "ff" must parse to the same 255 as "FF".
        QCOMPARE(ParseByteText(text.toLower(), type), ParseByteText(text, type));
        // Zero is left out because its unpadded text is itself "0".
        if (!zeros && v != 0) QVERIFY(!text.startsWith(QLatin1Char('0')));
        if (type == ByteTypes::Binary)
            QCOMPARE(BinaryText(v, true), QString::number(v, 2).rightJustified(8, QLatin1Char('0')));
    }
}

// These three types ignore the leading-zeros setting, so both settings must give the same text.
// They are kept out of the round trip, as their texts do not lead back to the value: ASCII 0 to 31
// all show as character 127, and an ignored byte is "?" whatever it holds.
void TestByteText::everyValueAsciiControlIgnore() {
    for (int v = 0; v < 256; ++v) {
        for (bool zeros : {false, true}) {
            QCOMPARE(FormatByteText(v, ByteTypes::Ascii, zeros), QString(QChar(v < 32 ? 127 : v)));
            QCOMPARE(FormatByteText(v, ByteTypes::Control, zeros),
                     v < 32 ? ControlNames()[size_t(v)] : QStringLiteral("???"));
            QCOMPARE(FormatByteText(v, ByteTypes::Ignore, zeros), QStringLiteral("?"));
        }
    }
}

void TestByteText::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("value");
    QTest::newRow("dec 012") << "012" << 1 << 12;
    // The parser does not hold the result to one byte: 2560 comes back whole, as do FFF (4095) and
    // nine ones (511). A caller that needs 0 to 255 has to check the range itself.
    QTest::newRow("dec 2560") << "2560" << 1 << 2560;
    QTest::newRow("hex 1a") << "1a" << 2 << 26;
    QTest::newRow("hex FFF") << "FFF" << 2 << 4095;
    // Any character but "1" is a clear bit: 1, 0, clear.
    QTest::newRow("bin 102") << "102" << 3 << 4;
    QTest::newRow("bin nine ones") << "111111111" << 3 << 511;
    // Types without digits parse to 0 whatever the text says, and so does an empty text in a
    // numeric type.
    QTest::newRow("ascii") << "12" << 0 << 0;
    QTest::newRow("control") << "12" << 4 << 0;
    QTest::newRow("empty") << "" << 1 << 0;
    // The result stops at 32767, the largest signed 16-bit value, instead of overflowing.
    QTest::newRow("too long stays defined") << "99999999" << 1 << 32767;
}

void TestByteText::parse() {
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(int, value);
    QCOMPARE(int(ParseByteText(text, code)), value);
}

void TestByteText::coloursAndNames() {
    QCOMPARE(TypeColour(0), EditorColour(0x000000));
    QCOMPARE(TypeColour(1), EditorColour(0x0000FF));
    QCOMPARE(TypeColour(2), EditorColour(0xFF0000));
    QCOMPARE(TypeColour(3), EditorColour(0xFF00FF));
    QCOMPARE(TypeColour(4), EditorColour(0x008000));
    // Type 5 and the negative type fall back to black, the same colour as ASCII.
    QCOMPARE(TypeColour(5), EditorColour(0x000000));
    QCOMPARE(TypeColour(6), EditorColour(0xFF8000));
    QCOMPARE(TypeColour(-1), EditorColour(0x000000));
    QCOMPARE(ControlNames()[2], QStringLiteral("STX"));
    QCOMPARE(ControlNames()[31], QStringLiteral("US"));
    // Captions are compared with their spacing, including the trailing space here, so tidying the
    // blanks in the table fails this test.
    QCOMPARE(MenuControlChars()[0], QStringLiteral("NUL   Null "));
    QCOMPARE(MenuControlChars()[2], QStringLiteral("SOT  Start of text"));
    QCOMPARE(MenuControlChars()[10], QStringLiteral("LF     Linefeed"));
    QCOMPARE(MenuControlChars()[24], QStringLiteral("CAN Cancel"));
    QCOMPARE(MenuControlChars()[30], QStringLiteral("RS   Record Separator"));
    for (int v = 0; v < 32; ++v) // each caption starts with the short name, apart from the odd one
        if (v != 2) QVERIFY(MenuControlChars()[size_t(v)].startsWith(ControlNames()[size_t(v)]));
    QCOMPARE(ModeLabelText(4), QStringLiteral("CNT"));
    QCOMPARE(ModeMenuCaptions()[0], QStringLiteral("&ASCII"));
    QCOMPARE(DisplayMenuCaptions()[0], QStringLiteral("Individual"));
}

// A forced value of -1 shows each byte in its own type; 0 and above shows the message in that one
// type.
void TestByteText::shownLine_data() {
    QTest::addColumn<SerialEditorData>("message");
    QTest::addColumn<int>("forced");
    QTest::addColumn<bool>("zeros");
    QTest::addColumn<QString>("line");
    // Each pair is value, then type. The final true lets the message hold ignored bytes, which is
    // what makes the last pair, 63 of type 6, show as "?".
    const SerialEditorData sample =
        makeMessage({{72, 0}, {105, 0}, {13, 4}, {255, 2}, {5, 1}, {63, 6}}, true);
    // Neighbouring ASCII bytes run together as "Hi"; the other bytes are set apart by commas.
    QTest::newRow("sample") << sample << -1 << false << "Hi,CR,FFh,5d,?";
    QTest::newRow("sample zeros") << sample << -1 << true << "Hi,CR,FFh,005d,?";
    // Forcing decimal turns H and i into 72d and 105d, now separated, but the ignored byte stays
    // "?".
    QTest::newRow("sample forced dec keeps ignore") << sample << 1 << false << "72d,105d,13d,255d,5d,?";
    QTest::newRow("forced hex") << sample << 2 << false << "48h,69h,Dh,FFh,5h,?";
    QTest::newRow("forced ascii") << makeMessage({{65, 1}, {66, 2}}) << 0 << false << "AB";
    SerialEditorData noIgnore = sample;
    // With the permission withdrawn, the stored type 6 no longer counts and the byte appears in
    // the forced type, as 63d.
    noIgnore.setCanDoIgnore(false);
    QTest::newRow("stored ignore without permission") << noIgnore << 1 << false << "72d,105d,13d,255d,5d,63d";
    QTest::newRow("ascii after decimal") << makeMessage({{5, 1}, {65, 0}, {66, 0}}) << -1 << false << "5d,AB";
    QTest::newRow("ab,5d") << makeMessage({{97, 0}, {98, 0}, {5, 1}}) << -1 << false << "ab,5d";
    QTest::newRow("empty") << SerialEditorData() << -1 << false << "";
    SerialEditorData tooMany = sample;
    // A count of 40 is read as 14: the six bytes of the sample, then the eight slots it never
    // filled. Those show as character 127 and, being ASCII, stand together after a single comma.
    tooMany.setNumberOfBytesInMessage(40);
    QTest::newRow("count past the slots reads 14")
        << tooMany << -1 << false << QStringLiteral("Hi,CR,FFh,5d,?,") + QString(8, QChar(127));
}

void TestByteText::shownLine() {
    QFETCH(SerialEditorData, message);
    QFETCH(int, forced);
    QFETCH(bool, zeros);
    QFETCH(QString, line);
    QCOMPARE(ShownMessageText(message, forced, zeros), line);
}

// Widths count digits without the suffix, so decimal 200 is 3 and not 4. A control name counts as
// 1 although "NUL" has three letters, and a type without text counts as 0.
void TestByteText::widths_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("plain");
    QTest::addColumn<int>("zeros");
    QTest::newRow("control NUL") << 0 << 4 << 1 << 1;
    QTest::newRow("control ???") << 40 << 4 << 1 << 1;
    QTest::newRow("dec 200") << 200 << 1 << 3 << 3;
    QTest::newRow("dec 5") << 5 << 1 << 1 << 3;
    QTest::newRow("hex 5") << 5 << 2 << 1 << 2;
    QTest::newRow("bin 5") << 5 << 3 << 3 << 8;
    QTest::newRow("ascii") << 65 << 0 << 1 << 1;
    QTest::newRow("ignore") << 65 << 6 << 1 << 1;
    QTest::newRow("type 5") << 65 << 5 << 0 << 0;
}

void TestByteText::widths() {
    QFETCH(int, value);
    QFETCH(int, type);
    QFETCH(int, plain);
    QFETCH(int, zeros);
    // Second byte, so that a separator stands before it: it is not counted.
    const SerialEditorData m = makeMessage({{1, 1}, {value, type}}, true);
    QCOMPARE(ByteTextWidthOf(m, 1, -1, false), plain);
    QCOMPARE(ByteTextWidthOf(m, 1, -1, true), zeros);
}

// The message reads "AB,5d,CD". A separator is needed where either neighbour is not ASCII, so only
// before indexes 2 and 3, and never before the first byte. Forced to decimal, each byte after the
// first needs one.
void TestByteText::separators() {
    const SerialEditorData m = makeMessage({{65, 0}, {66, 0}, {5, 1}, {67, 0}, {68, 0}});
    QVERIFY(!NeedsSeparatorOf(m, 0, -1));
    QVERIFY(!NeedsSeparatorOf(m, 1, -1));
    QVERIFY(NeedsSeparatorOf(m, 2, -1));
    QVERIFY(NeedsSeparatorOf(m, 3, -1));
    QVERIFY(!NeedsSeparatorOf(m, 4, -1));
    QVERIFY(!NeedsSeparatorOf(m, 0, 1));
    for (int i = 1; i < 5; ++i)
        QVERIFY(NeedsSeparatorOf(m, i, 1));
}

void TestByteText::outputSummary_data() {
    QTest::addColumn<bool>("pulse");
    QTest::addColumn<int>("period");
    QTest::addColumn<QString>("line");
    // The kind is padded to 13 characters, so "On:" starts in the same column in all three rows.
    // The period of 5 is passed here too but must not appear for an on/off output.
    QTest::newRow("on/off") << false << 5 << "3  On/Off       On: Hi,CR,FFh,5d,?  Off: A";
    QTest::newRow("pulse") << true << 5 << "3  Pulse 5 s    On: Hi,CR,FFh,5d,?";
    // A period of 0 stands for a tenth of a second.
    QTest::newRow("pulse 0.1") << true << 0 << "3  Pulse 0.1 s  On: Hi,CR,FFh,5d,?";
}

// The off message "A" is handed over in each row, so the pulse rows also prove that it is left out
// there.
void TestByteText::outputSummary() {
    QFETCH(bool, pulse);
    QFETCH(int, period);
    QFETCH(QString, line);
    const SerialEditorData on = makeMessage({{72, 0}, {105, 0}, {13, 4}, {255, 2}, {5, 1}, {63, 6}}, true);
    QCOMPARE(OutputSummaryLine(3, pulse, period, on, makeMessage({{65, 0}})), line);
    // Empty messages read "(none)". The expected line is the on/off one, hence the condition.
    if (!pulse)
        QCOMPARE(OutputSummaryLine(3, false, period, SerialEditorData(), SerialEditorData()),
                 QStringLiteral("3  On/Off       On: (none)  Off: (none)"));
}

// The main function made here creates no application object, so the code under test must not need
// one. The moc file has to be included after it because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_APPLESS_MAIN(TestByteText)
#include "tst_bytetext.moc"

/*
 * Drives SerialEditorModel with keys, mouse positions, menu calls and clipboard text, and checks
 * what comes out: the shown line, cursor and anchor, the figures to draw, the labels, the undo
 * history and the number of Changed signals. No window takes part; blink and flash steps are made
 * by calling DrawCursor and FlashTimerFired. The larger tests are tables: a _data slot gives the
 * rows, and the slot of the same name builds a new EditorFixture for each row, brings it to a
 * starting state, acts and compares. Pixel positions follow from 8-pixel cells.
 */
#include "editortestutil.h"

#include <QHash>
#include <QtTest>

#include <functional>

// Qt Test pairs a slot named x_data with the slot x and runs x once for each row, so the two names
// must stay in step. The slots share no fields: a test builds its own fixtures, and their order
// here does not matter.
class TestSerialEditorModel : public QObject {
    Q_OBJECT
private slots:
    // layout, drawing figures, labels
    void layoutOfMixedBytes();
    void trailingSeparator();
    void fourteenBytesHaveNoTrailingComma();
    void scrollRange_data();
    void scrollRange();
    void cursorIntoView();
    void cursorIntoViewAfterTheTextShrinks();
    void oneRedrawWhenACommandScrolls_data();
    void oneRedrawWhenACommandScrolls();
    void cursorFigures_data();
    void cursorFigures();
    void labels();
    // keyboard
    void typing_data();
    void typing();
    void typedNumbersEnd_data();
    void typedNumbersEnd();
    void digitWalk();
    void overwriteDigits_data();
    void overwriteDigits();
    void deleteInsideNumbers_data();
    void deleteInsideNumbers();
    void typeAfterDeletingWithLeadingZeros();
    void shiftSelectionAndBackspace();
    void deleteAtCursorRanges_data();
    void deleteAtCursorRanges();
    void upDown_data();
    void upDown();
    void modeKeys();
    void modeKeysUnderForcedMode();
    void fullMessage();
    void readOnlyEditor();
    void commands_data();
    void commands();
    // mouse and focus
    void clicks_data();
    void clicks();
    void clickWhenScrolled();
    void dragging();
    void focus();
    // clipboard, undo, menu
    void copy_data();
    void copy();
    void cut();
    void paste_data();
    void paste();
    void pasteOtherText_data();
    void pasteOtherText();
    void undoRedo();
    void modeKeysAloneAreNoUndoStep();
    void undoAfterUseThisMessage();
    void menuStates();
    void insertControlWithDigitCursor();
    void menuModeSetsTheEntryMode();
    // interface
    void useThisMessage();
    void useThisMessageOutOfRange_data();
    void useThisMessageOutOfRange();
    void hostChanges();
};

// ---------------------------------------------------------------- layout

void TestSerialEditorModel::layoutOfMixedBytes() {
    // A character takes one 8-pixel cell and a number carries its separator in front. So a starts
    // at 0, b at 8, and ",5d" fills three cells from 16 to 40, where the slot after the last byte
    // begins.
    EditorFixture f(makeMessage({{'a', 0}, {'b', 0}, {5, 1}}));
    SerialEditorModel& m = f.model;
    QCOMPARE(f.line(), QStringLiteral("ab,5d"));
    QCOMPARE(m.ByteStart(0), int16_t(0));
    QCOMPARE(m.ByteStart(1), int16_t(8));
    QCOMPARE(m.ByteStart(2), int16_t(16));
    QCOMPARE(m.ByteStart(3), int16_t(40));
    QCOMPARE(m.TextWidth(), 56); // with the two cells the append slot's comma and cursor need
    // Select byte 2 with the cursor in the append slot: its box covers the comma too.
    f.key(EditorKey::Right, false, true);
    // Ctrl+Right goes by whole bytes. Two presses reach byte 2 without entering its digits, as
    // plain Right would once it stood there.
    f.key(EditorKey::Right, false, true);
    // Shift leaves the anchor on byte 2 while the cursor goes on to slot 3, so byte 2 alone is
    // selected.
    f.key(EditorKey::Right, true);
    QCOMPARE(m.AnchorByte(), int16_t(2));
    QCOMPARE(f.cursor(), 3);
    QCOMPARE(int(m.Picture().boxes.size()), 1);
    QCOMPARE(m.Picture().boxes[0], (EditorBox{16, 0, 40, 14, EditorColours::Blue, true}));
    QCOMPARE(m.Picture().texts[2].text, QStringLiteral(",5d"));
    QCOMPARE(m.Picture().texts[2].colour, EditorColours::White);
}

void TestSerialEditorModel::trailingSeparator() {
    // Two ASCII bytes need no separator between them. It is the Decimal entry mode that asks for
    // one here, because the next byte typed would be a number.
    EditorFixture f(asciiMessage("ab"));
    f.model.FocusGained();
    f.entryMode(ByteTypes::Decimal);
    f.key(EditorKey::End);
    const EditorPicture& p = f.model.Picture();
    QCOMPARE(p.texts.back().text, QStringLiteral(","));
    QCOMPARE(p.texts.back().x, 16);
    QCOMPARE(p.texts.back().colour, EditorColours::Blue);
    // The cursor bar stands right after that comma, 8 pixels after the last character.
    QCOMPARE(f.model.ByteStart(2), int16_t(24));
    // CursorX is one cell to the right of the bar's left edge: the bar stands at 24, so 24 + 8 =
    // 32. That is also the text width: two characters, the comma and one cell for the cursor.
    QCOMPARE(f.model.CursorX(), 32);
    QCOMPARE(f.model.TextWidth(), 32);
    const auto figures = f.model.CursorFigures();
    QCOMPARE(int(figures.size()), 1);
    QCOMPARE(figures[0], (EditorBox{24, 0, 25, 14, EditorColours::Blue, false}));
}

// In Decimal entry the append slot after an ASCII byte gets a comma, as trailingSeparator shows. A
// message of fourteen bytes is full, nothing can be appended, and so no comma may be drawn.
void TestSerialEditorModel::fourteenBytesHaveNoTrailingComma() {
    EditorFixture f(asciiMessage("abcdefghijklmn"));
    f.entryMode(ByteTypes::Decimal);
    for (const EditorText& t : f.model.Picture().texts)
        QVERIFY(t.text != QStringLiteral(","));
    // Its width still counts the two cells of the separator the append slot would need.
    QCOMPARE(f.model.TextWidth(), 14 * 8 + 16);
}

// The expected numbers fit extra / 8 + 1 for the maximum, with halves rounded to the even number:
// 10 gives 2.25 and so 2, 56 gives 8, 72 gives 10. largeChange fits a quarter of the maximum and
// at least 1: 8 / 4 = 2, and 10 / 4 = 2.5 gives 2. A text that just fits has maximum 0 and a
// disabled bar.
void TestSerialEditorModel::scrollRange_data() {
    QTest::addColumn<int>("extra"); // text width minus surface width
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("largeChange");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("fits exactly") << 0 << 0 << 1 << false;
    QTest::newRow("10 wider") << 10 << 2 << 1 << true;
    QTest::newRow("4 wider") << 4 << 2 << 1 << true;   // 1.5 rounds to 2
    QTest::newRow("12 wider") << 12 << 2 << 1 << true; // 2.5 rounds to 2
    QTest::newRow("56 wider") << 56 << 8 << 2 << true;
    QTest::newRow("72 wider") << 72 << 10 << 2 << true; // 2.5 rounds to 2
}

void TestSerialEditorModel::scrollRange() {
    QFETCH(int, extra);
    QFETCH(int, maximum);
    QFETCH(int, largeChange);
    QFETCH(bool, enabled);
    const int text = 14 * 8; // 14 ASCII characters, ASCII entry: no separators
    // The text stays at 112 pixels and the surface is made narrower by extra, so the row "10
    // wider" runs on a surface of 102 pixels.
    EditorFixture f(asciiMessage("abcdefghijklmn"), true, text - extra);
    QCOMPARE(f.model.TextWidth(), text);
    QCOMPARE(f.model.ScrollMaximum(), maximum);
    QCOMPARE(f.model.ScrollLargeChange(), largeChange);
    QCOMPARE(f.model.ScrollEnabled(), enabled);
}

namespace {
// Fourteen bytes of 200 shown as decimals: wider than a 100-pixel editor.
SerialEditorData fourteenDecimals() {
    // The first number, "200d", is 32 pixels wide and each later one, ",200d", is 40. Byte n from
    // 1 on therefore starts at 32 + 40 * (n - 1): byte 5 at 192, byte 13 at 512.
    SerialEditorData m;
    for (int i = 0; i < 14; ++i) {
        m.setByteValue(i, 200);
        m.setByteType(i, ByteTypes::Decimal);
    }
    m.setNumberOfBytesInMessage(14);
    return m;
}
} // namespace

void TestSerialEditorModel::cursorIntoView() {
    EditorFixture f(fourteenDecimals(), true, 100);
    QCOMPARE(f.model.ScrollValue(), 0);
    // Display(false) never follows the cursor.
    f.model.ReturnCurrentMessage().setCurrentByte(13);
    f.model.Display(false);
    QCOMPARE(f.model.ScrollValue(), 0);
    f.model.Display(true);
    const int onScreen = f.model.CursorX() - f.model.ScrollOffset();
    // Coming from the left, the cursor has to land near the right edge of the 100 pixels, 8 to 24
    // pixels from it. A range is checked because the bar moves in steps of one 8-pixel cell.
    QVERIFY2(onScreen >= 100 - 24 && onScreen <= 100 - 8, qPrintable(QString::number(onScreen)));
    // One step of the bar is one cell. Clicks, the cursor and the drawn texts all rely on this
    // relation between value and offset.
    QCOMPARE(f.model.ScrollOffset(), int16_t(8 * f.model.ScrollValue()));
    // Home scrolls back to the start.
    f.key(EditorKey::Home);
    QCOMPARE(f.model.ScrollValue(), 0);
    // Shrinking the text below the width resets and disables the bar.
    f.key(EditorKey::End);
    QVERIFY(f.model.ScrollValue() > 0);
    // From the append slot thirteen Backspaces leave one byte, "200d". Its 32 pixels and the two
    // cells of the append slot fit well within 100, so nothing is left to scroll.
    for (int i = 0; i < 13; ++i)
        f.key(EditorKey::Backspace);
    QCOMPARE(f.model.ScrollEnabled(), false);
    QCOMPARE(f.model.ScrollValue(), 0);
    QCOMPARE(f.model.ScrollOffset(), int16_t(0));
}

// The bar is scrolled to the end, away from the cursor on byte 5; Delete shortens the text,
// the bar's value drops to the new maximum, and the cursor is brought in from the left
// against that new offset: it ends at the left edge, not one deleted byte inside it.
void TestSerialEditorModel::cursorIntoViewAfterTheTextShrinks() {
    EditorFixture f(fourteenDecimals(), true, 100);
    // Ctrl is needed: with plain Right the cursor would stop at the digits of byte 0 and not reach
    // byte 5 in five presses.
    for (int i = 0; i < 5; ++i)
        f.key(EditorKey::Right, false, true);
    f.model.ScrollBarChanged(f.model.ScrollMaximum());
    QVERIFY(f.model.CursorX() < f.model.ScrollOffset()); // off the left edge
    f.key(EditorKey::Delete);
    QCOMPARE(f.count(), 13);
    QCOMPARE(f.model.CursorX(), 5 * 40 - 8); // "200d" then ",200d" four times
    // The cursor stands at 192, the start of byte 5, and 192 / 8 = 24. With that value the offset
    // equals the cursor's position, which is what the next check for 0 says.
    QCOMPARE(f.model.ScrollValue(), 24);
    QCOMPARE(f.model.CursorX() - f.model.ScrollOffset(), 0);
}

// A command that moves the bar draws once: the scroll value is settled before anything
// is drawn, and the picture stands at the offset that results.
void TestSerialEditorModel::oneRedrawWhenACommandScrolls_data() {
    QTest::addColumn<QString>("scene");
    QTest::newRow("End follows the cursor") << "End";
    QTest::newRow("Home comes back") << "Home";
    QTest::newRow("the text shrinks under the bar") << "shrink";
    QTest::newRow("the text fits again") << "fit";
}

// Each scene first brings the bar to a place the command must move it from, then runs one key with
// the spies attached. The spies are made after the preparation so that its redraws are not
// counted.
void TestSerialEditorModel::oneRedrawWhenACommandScrolls() {
    QFETCH(QString, scene);
    EditorFixture f(fourteenDecimals(), true, 100);
    // BlinkRestarted comes with a redraw only while the editor has the focus, as focus() shows, so
    // without this the blink count would stay 0.
    f.model.FocusGained();
    if (scene == QLatin1String("Home")) {
        f.key(EditorKey::End);
    } else if (scene == QLatin1String("shrink")) {
        for (int i = 0; i < 5; ++i)
            f.key(EditorKey::Right, false, true);
        // Leaves the cursor on byte 5 and the bar at its end, as in
        // cursorIntoViewAfterTheTextShrinks. Delete then changes both the maximum and the value,
        // and that must still give one redraw.
        f.model.ScrollBarChanged(f.model.ScrollMaximum());
    } else if (scene == QLatin1String("fit")) {
        f.key(EditorKey::End);
        f.key(EditorKey::Home, true); // the whole code selected
        // Shift+Home took the cursor to byte 0 and the view with it. The bar is put back to its
        // end so that emptying the code has something to reset.
        f.model.ScrollBarChanged(f.model.ScrollMaximum());
    }
    const int before = f.model.ScrollValue();
    QSignalSpy redrawn(&f.model, &SerialEditorModel::Redrawn);
    QSignalSpy blink(&f.model, &SerialEditorModel::BlinkRestarted);

    if (scene == QLatin1String("End"))
        f.key(EditorKey::End);
    else if (scene == QLatin1String("Home"))
        f.key(EditorKey::Home);
    else
        f.key(EditorKey::Delete);

    // Guards the scene itself: if the bar had not moved, a single redraw would prove nothing about
    // scrolling.
    QVERIFY(f.model.ScrollValue() != before);
    QCOMPARE(redrawn.count(), 1);
    QCOMPARE(blink.count(), 1);
    // With the bar disabled the offset has to be 0, whatever it was before. This is the case in
    // the scene "fit", where the code ends up empty.
    QCOMPARE(f.model.ScrollOffset(), int16_t(f.model.ScrollEnabled() ? 8 * f.model.ScrollValue() : 0));
    // A text drawn before the scroll value was settled would still stand at the old offset. So the
    // x of each text must equal the start of some byte less the offset that holds now.
    for (const EditorText& t : f.model.Picture().texts) {
        bool atItsSlot = false;
        for (int i = 0; i <= f.count(); ++i)
            atItsSlot = atItsSlot || f.model.ByteStart(i) - f.model.ScrollOffset() == t.x;
        QVERIFY2(atItsSlot, qPrintable(t.text));
    }
    // The loop above passes when there are no texts. This line allows that for an empty code and
    // for no other.
    QCOMPARE(f.model.Picture().texts.empty(), f.count() == 0);
}

void TestSerialEditorModel::cursorFigures_data() {
    QTest::addColumn<SerialEditorData>("message");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<int>("rights");       // Right presses after placing the cursor (digit cursor)
    QTest::addColumn<QList<int>>("boxes"); // x0, y0, x1, y1, filled per figure
    // The mixed message lies at 0 to 8 for a, 8 to 16 for b and 16 to 56 for ",123d", so digit
    // position n of the number is at 16 + 8 * n: position 2, before the 2, at 32, and position 4,
    // after the 3, at 48.
    const SerialEditorData mixed = makeMessage({{'a', 0}, {'b', 0}, {123, 1}});
    QTest::newRow("empty: bar at 0") << SerialEditorData() << 0 << false << 0 << QList<int>{0, 0, 1, 14, 0};
    QTest::newRow("ascii insert: thin bar") << mixed << 1 << false << 0 << QList<int>{8, 0, 9, 14, 0};
    QTest::newRow("decimal insert: frame and inner bar")
        << mixed << 2 << false << 0 << QList<int>{17, 1, 18, 13, 0, 16, 0, 56, 14, 0};
    QTest::newRow("ascii overwrite: inverted") << mixed << 1 << true << 0 << QList<int>{8, 0, 16, 14, 1};
    QTest::newRow("digit insert: 2-pixel bar") << mixed << 2 << false << 2 << QList<int>{32, 0, 33, 14, 1};
    QTest::newRow("digit overwrite: one cell") << mixed << 2 << true << 2 << QList<int>{32, 0, 40, 14, 1};
    QTest::newRow("digit after last: bar") << mixed << 2 << true << 4 << QList<int>{48, 0, 49, 14, 1};
    // The append slot begins at 56 with its comma, and the bar follows one cell later at 64.
    // Overwrite mode still gives a bar here, since there is no byte to cover.
    QTest::newRow("append slot, after its comma") << mixed << 3 << true << 0 << QList<int>{64, 0, 65, 14, 1};
}

// Places the cursor in three steps whose order matters: the Insert key for the mode, Ctrl+Right to
// the byte, then plain Right into its digits. The figures are flattened to five numbers each, so
// their order in the list is checked too.
void TestSerialEditorModel::cursorFigures() {
    QFETCH(SerialEditorData, message);
    QFETCH(int, cursor);
    QFETCH(bool, overwrite);
    QFETCH(int, rights);
    QFETCH(QList<int>, boxes);
    EditorFixture f(message);
    if (overwrite) f.key(EditorKey::Insert);
    // Whole-byte steps keep the digit cursor at 0. Plain Right would enter 123 and never get to
    // the append slot in three presses.
    for (int i = 0; i < cursor; ++i)
        f.key(EditorKey::Right, false, true);
    for (int i = 0; i < rights; ++i)
        f.key(EditorKey::Right);
    const auto figures = f.model.CursorFigures();
    QList<int> got;
    for (const EditorBox& b : figures)
        got << b.x0 << b.y0 << b.x1 << b.y1 << int(b.filled);
    QCOMPARE(got, boxes);
}

// Follows the two labels through focus, entry mode, overwrite, forced display and flash. The state
// is carried from one step to the next, so a new step has to leave mode and cursor as the later
// ones expect.
void TestSerialEditorModel::labels() {
    EditorFixture f(makeMessage({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}));
    SerialEditorModel& m = f.model;
    // Without focus the label gives just the number of bytes. With focus the cursor's place,
    // counted from 1, goes in front: 1/5 on the first byte and 6/5 in the append slot.
    QCOMPARE(m.ByteCountsLabel().caption, QStringLiteral("5"));
    QCOMPARE(m.ByteModeLabel().caption, QString());
    m.FocusGained();
    QCOMPARE(m.ByteCountsLabel().caption, QStringLiteral("1/5"));
    QCOMPARE(m.ByteModeLabel().caption, QStringLiteral("ASC"));
    f.key(EditorKey::End);
    QCOMPARE(m.ByteCountsLabel().caption, QStringLiteral("6/5"));
    f.entryMode(ByteTypes::Hexadecimal);
    QCOMPARE(m.ByteModeLabel().caption, QStringLiteral("HEX"));
    // Insert mode is red on white; the Insert key swaps the two colours for overwrite.
    QCOMPARE(m.ByteModeLabel().foreground, EditorColours::Red);
    QCOMPARE(m.ByteModeLabel().background, EditorColours::White);
    f.key(EditorKey::Insert);
    QCOMPARE(m.ByteModeLabel().foreground, EditorColours::White);
    QCOMPARE(m.ByteModeLabel().background, EditorColours::Red);
    m.DisplayAsThisMode(2);
    // The F in front marks a forced display mode. It shows the forced mode, 2 being Hexadecimal,
    // and goes away again with -1.
    QCOMPARE(m.ByteModeLabel().caption, QStringLiteral("FHEX"));
    m.DisplayAsThisMode(-1);
    f.entryMode(ByteTypes::Decimal); // starts the flash
    // Ends the flash by hand. While it runs, the label would stay visible inside a number and the
    // next check for an empty caption would fail.
    m.FlashTimerFired();
    // The digit cursor hides the mode, except while the flash runs.
    f.key(EditorKey::Home);
    f.key(EditorKey::Right);
    QCOMPARE(m.DigitPosition(), int16_t(1));
    QCOMPARE(m.ByteModeLabel().caption, QString());
    // Left goes from before the first digit back to the whole byte, so the mode key that follows
    // is not pressed inside a number and does not move the cursor on.
    f.key(EditorKey::Left);
    f.entryMode(ByteTypes::Binary);
    f.key(EditorKey::Right);
    // Entering the number did not stop the flash, so the mode stays readable until the timer
    // fires.
    QVERIFY(m.FlashRunning());
    QCOMPARE(m.ByteModeLabel().caption, QStringLiteral("BIN"));
    m.FlashTimerFired();
    QCOMPARE(m.ByteModeLabel().caption, QString());
    // A mode key inside the number ends it: the cursor goes past the byte, the mode shows.
    f.entryMode(ByteTypes::Hexadecimal);
    m.FlashTimerFired();
    QCOMPARE(f.cursor(), 1);
    QCOMPARE(m.DigitPosition(), int16_t(0));
    QCOMPARE(m.ByteModeLabel().caption, QStringLiteral("HEX"));
    m.FocusLost();
    QCOMPARE(m.ByteModeLabel().caption, QString());
    // Overwrite mode gave the label a red background. Without focus it goes back to white together
    // with the empty caption.
    QCOMPARE(m.ByteModeLabel().background, EditorColours::White);
    QCOMPARE(m.ByteCountsLabel().caption, QStringLiteral("5"));
}

// ---------------------------------------------------------------- keyboard

void TestSerialEditorModel::typing_data() {
    // Modes and byte types use the same numbers throughout these tables: 0 ASCII, 1 Decimal, 2
    // Hexadecimal, 3 Binary, 4 Control, 6 Ignore.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("zeros");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("line");
    // Digit position 0 is the whole byte, 1 is before the first digit, and one more than the
    // number of digits is after the last one. So "12d" with the cursor at its end has 3, and
    // "012d" has 4.
    QTest::addColumn<int>("digit");
    QTest::addColumn<int>("changes"); // characters that changed the code
    // 123 has the three digits a decimal byte can take, so the 4 starts a new byte and the cursor
    // stands after its only digit, at 2.
    QTest::newRow("dec 1 2 3 4: the 4 starts a byte") << 1 << false << "1234"
                                                      << "123d,4d" << 2 << 4;
    // 256 does not fit in a byte, so the 6 is refused. It starts no new byte either, because 25
    // has just two digits; two of the three characters count as changes.
    QTest::newRow("dec 2 5 6") << 1 << false << "256"
                               << "25d" << 3 << 2;
    QTest::newRow("dec letter refused") << 1 << false << "x"
                                        << "" << 0 << 0;
    QTest::newRow("hex f f") << 2 << false << "ff"
                             << "FFh" << 3 << 2;
    QTest::newRow("hex 1 a") << 2 << false << "1a"
                             << "1Ah" << 3 << 2;
    QTest::newRow("hex F F F: the third starts a byte") << 2 << false << "FFF"
                                                        << "FFh,Fh" << 2 << 3;
    QTest::newRow("hex g refused") << 2 << false << "g"
                                   << "" << 0 << 0;
    QTest::newRow("hex P to Y refused") << 2 << false << "PQY"
                                        << "" << 0 << 0;
    QTest::newRow("bin 0 1") << 3 << false << "01"
                             << "1b" << 2 << 2;
    QTest::newRow("bin eight ones") << 3 << false << "11111111"
                                    << "11111111b" << 9 << 8;
    QTest::newRow("bin ninth starts a byte") << 3 << false << "111111111"
                                             << "11111111b,1b" << 2 << 9;
    QTest::newRow("bin 2 refused") << 3 << false << "2"
                                   << "" << 0 << 0;
    QTest::newRow("ascii") << 0 << false << "Hi!"
                           << "Hi!" << 0 << 3;
    QTest::newRow("control ignores typing") << 4 << false << "a1"
                                            << "" << 0 << 0;
    QTest::newRow("two decimal bytes") << 1 << false << "12"
                                       << "12d" << 3 << 2;
    // With leading zeros shown, digits extend the number instead of landing in its zeros.
    QTest::newRow("zeros dec 1") << 1 << true << "1"
                                 << "001d" << 4 << 1;
    QTest::newRow("zeros dec 1 2") << 1 << true << "12"
                                   << "012d" << 4 << 2;
    // The zeros on screen do not count as typed digits. 1, 2 and 3 fill the first byte, although
    // its text was three digits long from the first key on, and the 4 opens the second byte.
    QTest::newRow("zeros dec 1 2 3 4") << 1 << true << "1234"
                                       << "123d,004d" << 4 << 4;
    QTest::newRow("zeros hex f f") << 2 << true << "ff"
                                   << "FFh" << 3 << 2;
    QTest::newRow("zeros bin 1 0 1") << 3 << true << "101"
                                     << "00000101b" << 9 << 3;
}

void TestSerialEditorModel::typing() {
    QFETCH(int, mode);
    QFETCH(bool, zeros);
    QFETCH(QString, keys);
    QFETCH(QString, line);
    QFETCH(int, digit);
    QFETCH(int, changes);
    EditorFixture f;
    // The zeros are switched on before typing because they decide where the digit cursor stands
    // after each character.
    if (zeros) f.model.MenuZeros();
    f.entryMode(mode);
    f.type(keys);
    QCOMPARE(f.line(), line);
    QCOMPARE(int(f.model.DigitPosition()), digit);
    QCOMPARE(f.changed.count(), changes); // a refused character raises nothing
}

// Where a typed number ends, from an empty code (keys as EditorFixture::keys writes them).
void TestSerialEditorModel::typedNumbersEnd_data() {
    // In this notation ^H is Ctrl with a letter, {Home} a named key and {Zeros} the menu item for
    // leading zeros; other characters are typed as they are.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QList<int>>("bytes");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("digit");
    using L = QList<int>;
    // The notation's most digits make a byte; the next digit starts the next one.
    QTest::newRow("hex 0D0A") << "^H0D0A" << L{13, 10} << "Dh,Ah" << 1 << 2;
    QTest::newRow("hex 1B5B41") << "^H1B5B41" << L{27, 91, 65} << "1Bh,5Bh,41h" << 2 << 3;
    QTest::newRow("hex lower case abc") << "^Habc" << L{171, 12} << "ABh,Ch" << 1 << 2;
    QTest::newRow("hex capital after Shift alone") << "^H1{Shift}B5" << L{27, 5} << "1Bh,5h" << 1 << 2;
    QTest::newRow("dec 255 then 7") << "^D2557" << L{255, 7} << "255d,7d" << 1 << 2;
    QTest::newRow("dec 012 is three digits") << "^D0125" << L{12, 5} << "12d,5d" << 1 << 2;
    // The first eight digits, 00001101, make 13. The ninth starts a byte of its own with the value
    // 1.
    QTest::newRow("bin 000011011") << "^B000011011" << L{13, 1} << "1101b,1b" << 1 << 2;
    QTest::newRow("zeros hex 0D0A") << "{Zeros}^H0D0A" << L{13, 10} << "0Dh,0Ah" << 1 << 3;
    QTest::newRow("zeros dec 0125") << "{Zeros}^D0125" << L{12, 5} << "012d,005d" << 1 << 4;
    // A refused digit is not counted: the byte still takes digits.
    QTest::newRow("dec 25 then 6 refused") << "^D256" << L{25} << "25d" << 0 << 3;
    // The refused 6 leaves the count at two digits, so the 3 still goes into the same byte: 25
    // becomes 253.
    QTest::newRow("dec 25, 6 refused, then 3") << "^D2563" << L{253} << "253d" << 0 << 4;
    // 300 and 301 are both above 255. After two refusals the byte is still 30 and no second byte
    // has appeared.
    QTest::newRow("dec 30, 0 refused, 1 refused") << "^D3001" << L{30} << "30d" << 0 << 3;
    // A comma or a space ends the number and stores nothing.
    QTest::newRow("dec 13,10 65") << "^D13,10 65" << L{13, 10, 65} << "13d,10d,65d" << 2 << 3;
    QTest::newRow("dec 1, 2: the space after a comma is nothing") << "^D1, 2" << L{1, 2} << "1d,2d" << 1 << 2;
    QTest::newRow("dec comma first: nothing") << "^D,5" << L{5} << "5d" << 0 << 2;
    // The comma moves the cursor past the 7 into slot 1, with no digit position, and adds no byte.
    // The next digit would start one there.
    QTest::newRow("dec comma at the end: past the byte") << "^D7," << L{7} << "7d" << 1 << 0;
    QTest::newRow("hex F,F") << "^HF,F" << L{15, 15} << "Fh,Fh" << 1 << 2;
    QTest::newRow("bin 1 1") << "^B1 1" << L{1, 1} << "1b,1b" << 1 << 2;
    // In ASCII entry comma and space are ordinary bytes, since there is no number for them to end.
    QTest::newRow("ascii 1, 2: characters") << "1, 2" << L{'1', ',', ' ', '2'} << "1, 2" << 4 << 0;
    // A mode key inside a number ends it first.
    QTest::newRow("dec 12 ctrl+A z") << "^D12^Az" << L{12, 'z'} << "12d,z" << 2 << 0;
    QTest::newRow("dec 1 ctrl+H 2") << "^D1^H2" << L{1, 2} << "1d,2h" << 1 << 2;
    QTest::newRow("hex A ctrl+H B: a new byte") << "^HA^HB" << L{10, 11} << "Ah,Bh" << 1 << 2;
    // Any other key ends the run: digits then follow the digit cursor as before.
    QTest::newRow("dec 1 Enter 234") << "^D1{Enter}234" << L{123} << "123d" << 0 << 4;
    // Left puts the digit cursor between 1 and 2. The 3 goes in there and makes 132; the 4 would
    // make 1342 and is refused.
    QTest::newRow("dec 12 Left 34") << "^D12{Left}34" << L{132} << "132d" << 0 << 3;
    // The refused x ends the run as well. 2 still fits after the 1, giving 12h; the 3 would be a
    // third hexadecimal digit and does not start a new byte.
    QTest::newRow("hex 1 x 2 3") << "^H1x23" << L{18} << "12h" << 0 << 3;
    QTest::newRow("dec moved into 123, then 4")
        << "^D123{Right}{Home}{Right}{Right}4" << L{123} << "123d" << 0 << 2;
    // Overwrite: the next byte is replaced, as a typed first digit replaces it.
    QTest::newRow("overwrite hex over two bytes")
        << "^H11,22{Home}{Insert}3344" << L{0x33, 0x44} << "33h,44h" << 1 << 3;
    // A full code: the digit that would start a fifteenth byte is refused where it stands.
    QTest::newRow("full: fifteenth byte refused")
        << "^H1111111111111111111111111111" + QString("2") << QList<int>(14, 0x11)
        << "11h,11h,11h,11h,11h,11h,11h,11h,11h,11h,11h,11h,11h,11h" << 13 << 3;
}

// Values and shown line are compared separately because the line depends on the entry mode and on
// leading zeros: the bytes 13 and 10 read "Dh,Ah" in one row and "0Dh,0Ah" in another.
void TestSerialEditorModel::typedNumbersEnd() {
    QFETCH(QString, keys);
    QFETCH(QList<int>, bytes);
    QFETCH(QString, line);
    QFETCH(int, cursor);
    QFETCH(int, digit);
    EditorFixture f;
    f.keys(keys);
    QCOMPARE(f.values(), bytes);
    QCOMPARE(f.line(), line);
    QCOMPARE(f.cursor(), cursor);
    QCOMPARE(int(f.model.DigitPosition()), digit);
}

// The pairs are byte and digit position. Right stops before the 1, before the 2, before the 3 and
// after the 3, then goes to the ASCII byte, which has no digits, and to the append slot, where a
// further Right changes nothing.
void TestSerialEditorModel::digitWalk() {
    EditorFixture f(makeMessage({{123, 1}, {'x', 0}}));
    SerialEditorModel& m = f.model;
    const QList<QPair<int, int>> rightSteps = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {2, 0}, {2, 0}};
    for (const auto& step : rightSteps) {
        f.key(EditorKey::Right);
        QCOMPARE(f.cursor(), step.first);
        QCOMPARE(int(m.DigitPosition()), step.second);
    }
    f.key(EditorKey::Left); // from the append slot onto the ASCII byte
    QCOMPARE(f.cursor(), 1);
    f.key(EditorKey::Left); // back into the number, after the 3
    QCOMPARE(f.cursor(), 0);
    // Entering a number from the right puts the cursor after its last digit, so Left retraces the
    // path that Right took.
    QCOMPARE(int(m.DigitPosition()), 4);
    // Ctrl+Left on the first byte has no byte to go to. What it must also do is leave the digits,
    // as the next steps rely on whole-byte moves.
    f.key(EditorKey::Left, false, true); // Ctrl: whole bytes; at 0 nothing moves
    QCOMPARE(f.cursor(), 0);
    f.key(EditorKey::Right, false, true);
    QCOMPARE(f.cursor(), 1);
    QCOMPARE(int(m.DigitPosition()), 0);
    f.key(EditorKey::Left, false, true);
    QCOMPARE(int(m.DigitPosition()), 0);
    // Navigation never raises Changed.
    QCOMPARE(f.changed.count(), 0);
}

// The number of Right presses is the digit position before typing. An accepted digit replaces the
// one after the cursor and moves the cursor by one; a refused digit changes neither.
void TestSerialEditorModel::overwriteDigits_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("zeros");
    QTest::addColumn<int>("rights");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("digit");
    QTest::newRow("7 over the 5 of 5") << 5 << false << 1 << "7" << 7 << 2;
    // The 1 of 100 becomes a 2, giving 200, which still fits in a byte.
    QTest::newRow("2 over the 1 of 100") << 100 << false << 1 << "2" << 200 << 2;
    QTest::newRow("9 over the 2 of 25") << 25 << false << 2 << "9" << 29 << 3;
    // A 9 over the 1 would make 923, above 255. The value stays 123 and the cursor stays before
    // the 1.
    QTest::newRow("9 over the 1 of 123: refused, 1 back") << 123 << false << 1 << "9" << 123 << 1;
    QTest::newRow("after the last digit inserts: refused") << 123 << false << 4 << "4" << 123 << 4;
    // The first key makes 223 and moves on, the second makes 243. The cursor ends before the 3, at
    // position 3.
    QTest::newRow("two digits over 123") << 123 << false << 1 << "24" << 243 << 3;
    QTest::newRow("zeros: 7 over the 5 of 005") << 5 << true << 3 << "7" << 7 << 4;
    // A shown zero can be overwritten like any other digit: 005 becomes 105 and the cursor goes to
    // position 2.
    QTest::newRow("zeros: 1 over the first 0 of 005") << 5 << true << 1 << "1" << 105 << 2;
}

void TestSerialEditorModel::overwriteDigits() {
    QFETCH(int, value);
    QFETCH(bool, zeros);
    QFETCH(int, rights);
    QFETCH(QString, typed);
    QFETCH(int, result);
    QFETCH(int, digit);
    EditorFixture f(makeMessage({{value, 1}}));
    if (zeros) f.model.MenuZeros();
    // The Insert key comes before the Rights so that the digit cursor is entered in overwrite
    // mode, as a user would do it.
    f.key(EditorKey::Insert);
    for (int i = 0; i < rights; ++i)
        f.key(EditorKey::Right);
    f.type(typed);
    QCOMPARE(f.value(0), result);
    QCOMPARE(int(f.model.DigitPosition()), digit);
}

void TestSerialEditorModel::deleteInsideNumbers_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("zeros"); // Show Leading zeros
    QTest::addColumn<int>("rights");
    QTest::addColumn<bool>("back");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("digit");
    // Without leading zeros the cursor moves back with the digit it removes: from after the 3 of
    // 123, position 4, to after the 2 of 12, position 3.
    QTest::newRow("backspace after 3 of 123") << 123 << false << 4 << true << "12d,A" << 3;
    QTest::newRow("backspace between 1 and 2") << 123 << false << 2 << true << "23d,A" << 1;
    QTest::newRow("backspace before 1: nothing") << 123 << false << 1 << true << "123d,A" << 1;
    QTest::newRow("delete after 3: nothing") << 123 << false << 4 << false << "123d,A" << 4;
    QTest::newRow("delete before 2") << 123 << false << 2 << false << "13d,A" << 2;
    // A number cannot be left without digits, so the whole byte goes and the cursor stands on the
    // A that follows, with no digit position.
    QTest::newRow("delete the only digit removes the byte") << 5 << false << 1 << false << "A" << 0;
    QTest::newRow("backspace the only digit removes the byte") << 5 << false << 2 << true << "A" << 0;
    // On the first byte as a whole Backspace looks for a byte before it. There is none, so 123
    // stays.
    QTest::newRow("whole byte backspace at 0: nothing") << 123 << false << 0 << true << "123d,A" << 0;
    QTest::newRow("whole byte delete removes it") << 123 << false << 0 << false << "A" << 0;
    // With leading zeros shown the text keeps its length, so the digit cursor stays beside
    // the digits it stood beside, as it does when digits are typed.
    QTest::newRow("zeros: backspace after the 2 of 012") << 12 << true << 4 << true << "001d,A" << 4;
    // Removing the 1 leaves the 2 to the right of the cursor. In 002 that is the third digit,
    // hence position 3.
    QTest::newRow("zeros: delete the 1 of 012") << 12 << true << 2 << false << "002d,A" << 3;
    QTest::newRow("zeros: backspace the 1 of 012") << 12 << true << 3 << true << "002d,A" << 3;
    QTest::newRow("zeros: delete the 0 of 012, it comes back in front")
        << 12 << true << 1 << false << "012d,A" << 2;
    QTest::newRow("zeros: backspace the 5 of 255") << 255 << true << 4 << true << "025d,A" << 4;
}

void TestSerialEditorModel::deleteInsideNumbers() {
    QFETCH(int, value);
    QFETCH(bool, zeros);
    QFETCH(int, rights);
    QFETCH(bool, back);
    QFETCH(QString, line);
    QFETCH(int, digit);
    // The A after the number shows that an edit inside the digits leaves the neighbouring byte
    // alone, and that removing the last digit takes away one byte and not two.
    EditorFixture f(makeMessage({{value, 1}, {'A', 0}}));
    if (zeros) f.model.MenuZeros();
    for (int i = 0; i < rights; ++i)
        f.key(EditorKey::Right);
    const QString before = f.line();
    f.key(back ? EditorKey::Backspace : EditorKey::Delete);
    QCOMPARE(f.line(), line);
    QCOMPARE(int(f.model.DigitPosition()), digit);
    QCOMPARE(f.changed.count(), line != before ? 1 : 0); // a key that removes nothing raises nothing
}

void TestSerialEditorModel::typeAfterDeletingWithLeadingZeros() {
    // Typing 1 and 2, taking the 2 back and typing 5 gives 15.
    EditorFixture t;
    // Depends on where Backspace leaves the digit cursor. 012 becomes 001 with the cursor still
    // after the 1, so the 5 is added behind it and gives 015.
    t.model.MenuZeros();
    t.entryMode(ByteTypes::Decimal);
    t.type(QStringLiteral("12"));
    t.key(EditorKey::Backspace);
    t.type(QStringLiteral("5"));
    QCOMPARE(t.line(), QStringLiteral("015d"));
}

// The two directions select differently. To the right, the byte under the cursor belongs to the
// selection; to the left, the anchor's byte does not.
void TestSerialEditorModel::shiftSelectionAndBackspace() {
    EditorFixture f(asciiMessage("abcdef"));
    SerialEditorModel& m = f.model;
    f.key(EditorKey::Right);
    f.key(EditorKey::Right);
    f.key(EditorKey::Right, true);
    f.key(EditorKey::Right, true);
    QCOMPARE(f.cursor(), 4);
    QCOMPARE(m.AnchorByte(), int16_t(2));
    QList<int> selected;
    // Anchor 2 and cursor 4 select bytes 2, 3 and 4, so the two Shift+Right presses take in three
    // bytes.
    for (int i = 0; i < 6; ++i)
        if (m.IsSelected(i)) selected << i;
    QCOMPARE(selected, (QList<int>{2, 3, 4}));
    f.key(EditorKey::Backspace);
    QCOMPARE(f.line(), QStringLiteral("abf"));
    QCOMPARE(f.cursor(), 2);
    // The anchor must come down to the cursor after the removal. If it stayed behind, the next
    // Shift+Left would select from the wrong place.
    QCOMPARE(m.AnchorByte(), int16_t(2));
    // Shift+Left from there selects leftwards: cursor 1, anchor 2, byte 1 selected.
    f.key(EditorKey::Left, true);
    QVERIFY(m.IsSelected(1));
    QVERIFY(!m.IsSelected(2));
    // Typing over a selection removes it first: b goes and X takes its place between a and f.
    f.type(QStringLiteral("X"));
    QCOMPARE(f.line(), QStringLiteral("aXf"));
}

// The last two flags are what DeleteAtCursor is given. Back removes the byte before the cursor,
// forward the one under it, and neither is the call made before a typed byte goes in. A selection
// goes as a whole, whichever flag is set.
void TestSerialEditorModel::deleteAtCursorRanges_data() {
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("back");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("after");
    QTest::newRow("insert back") << 3 << 3 << false << true << false << "abdef" << 2;
    QTest::newRow("insert back at 0") << 0 << 0 << false << true << false << "abcdef" << 0;
    QTest::newRow("insert forward") << 3 << 3 << false << false << true << "abcef" << 3;
    // In insert mode typing removes nothing, so both flags off leave the code whole.
    QTest::newRow("insert typing") << 3 << 3 << false << false << false << "abcdef" << 3;
    // In overwrite mode typing first removes the byte it replaces, here the d at 3. The caller
    // then puts the new byte into the gap.
    QTest::newRow("overwrite typing") << 3 << 3 << true << false << false << "abcef" << 3;
    // In overwrite mode Backspace takes the byte under the cursor when there is none before it, so
    // the a at 0 goes.
    QTest::newRow("overwrite back at 0") << 0 << 0 << true << true << false << "bcdef" << 0;
    // Cursor 4 and anchor 1 take bytes 1 to 4, the byte under the cursor included, and leave a and
    // f.
    QTest::newRow("selection right") << 4 << 1 << false << true << false << "af" << 1;
    // The same two places the other way round take bytes 1 to 3, because the anchor's byte is left
    // out, and so the e stays.
    QTest::newRow("selection left") << 1 << 4 << false << false << true << "aef" << 1;
    QTest::newRow("forward at append slot") << 6 << 6 << false << false << true << "abcdef" << 6;
}

void TestSerialEditorModel::deleteAtCursorRanges() {
    QFETCH(int, cursor);
    QFETCH(int, anchor);
    QFETCH(bool, overwrite);
    QFETCH(bool, back);
    QFETCH(bool, forward);
    QFETCH(QString, line);
    QFETCH(int, after);
    EditorFixture f(asciiMessage("abcdef"));
    if (overwrite) f.key(EditorKey::Insert);
    // Plain Rights carry the anchor along to its place, then Shift moves the cursor alone. At most
    // one of the two Shift loops runs; with cursor and anchor equal neither does.
    for (int i = 0; i < anchor; ++i)
        f.key(EditorKey::Right);
    for (int i = anchor; i < cursor; ++i)
        f.key(EditorKey::Right, true);
    for (int i = cursor; i < anchor; ++i)
        f.key(EditorKey::Left, true);
    QCOMPARE(f.cursor(), cursor);
    QCOMPARE(int(f.model.AnchorByte()), anchor);
    // The result is true in these rows even where nothing is removed, so it does not tell a caller
    // whether the code changed.
    QVERIFY(f.model.DeleteAtCursor(back, forward));
    QCOMPARE(f.line(), line);
    QCOMPARE(f.cursor(), after);
    QCOMPARE(int(f.model.AnchorByte()), after);
}

// Up and Down wrap at the ends of the type's range: 0 to 255 for Decimal and ASCII, 0 to 31 for
// Control. An Ignore byte has no next value and raises no event.
void TestSerialEditorModel::upDown_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("events");
    QTest::newRow("dec 255 up") << 255 << 1 << true << 0 << 1;
    QTest::newRow("dec 0 down") << 0 << 1 << false << 255 << 1;
    QTest::newRow("dec 7 up") << 7 << 1 << true << 8 << 1;
    QTest::newRow("ascii 255 up") << 255 << 0 << true << 0 << 1;
    QTest::newRow("control 31 up") << 31 << 4 << true << 0 << 1;
    QTest::newRow("control 0 down") << 0 << 4 << false << 31 << 1;
    // 200 lies beyond the control characters. Up does not go to 201 but starts again at 0.
    QTest::newRow("control 200 up") << 200 << 4 << true << 0 << 1;
    QTest::newRow("ignore up: nothing") << 63 << 6 << true << 63 << 0;
    QTest::newRow("ignore down: nothing") << 63 << 6 << false << 63 << 0;
}

void TestSerialEditorModel::upDown() {
    QFETCH(int, value);
    QFETCH(int, type);
    QFETCH(bool, up);
    QFETCH(int, result);
    QFETCH(int, events);
    EditorFixture f(makeMessage({{value, type}}, true));
    f.key(up ? EditorKey::Up : EditorKey::Down);
    QCOMPARE(f.value(0), result);
    QCOMPARE(f.changed.count(), events);
    // In the append slot Up changes nothing and raises nothing.
    f.key(EditorKey::End);
    f.changed.clear();
    f.key(EditorKey::Up);
    QCOMPARE(f.value(0), result);
    QCOMPARE(f.count(), 1);
    QCOMPARE(f.changed.count(), 0);
}

void TestSerialEditorModel::modeKeys() {
    EditorFixture f(asciiMessage("abc"));
    SerialEditorModel& m = f.model;
    QSignalSpy flash(&m, &SerialEditorModel::FlashStarted);
    // Nothing selected in insert mode: only the entry mode changes.
    f.ctrl(EditorKey::D, 4);
    QCOMPARE(m.message().CurrentMode(), int16_t(1));
    QCOMPARE(f.line(), QStringLiteral("abc"));
    QCOMPARE(f.changed.count(), 0);
    QCOMPARE(flash.count(), 1);
    QCOMPARE(m.ShowContextMenu().modeChecked, 1);
    // Select a and b; Ctrl+H gives them type Hexadecimal and raises Changed once.
    f.key(EditorKey::Home);
    // Shift+Right from byte 0 puts the cursor on 1, and both bytes are selected. c stays outside
    // and must keep its type.
    f.key(EditorKey::Right, true);
    f.ctrl(EditorKey::H, 8);
    // The values do not change, just the types: a is 97, which is 61 in hexadecimal.
    QCOMPARE(f.line(), QStringLiteral("61h,62h,c"));
    QCOMPARE(f.changed.count(), 1);
    // Ctrl+A gives them back type ASCII: one change, one Changed.
    f.changed.clear();
    f.ctrl(EditorKey::A, 1);
    QCOMPARE(f.line(), QStringLiteral("abc"));
    QCOMPARE(f.changed.count(), 1);
    QCOMPARE(m.message().CurrentMode(), int16_t(0));
    // Ctrl+O: type Control, the entry mode stays and no flash.
    f.changed.clear();
    f.ctrl(EditorKey::O, 15);
    QCOMPARE(f.typeOf(0), 4);
    QCOMPARE(m.message().CurrentMode(), int16_t(0));
    // D, H and A have each started a flash. Ctrl+O starts none, because it retypes the selection
    // and leaves the entry mode alone.
    QCOMPARE(flash.count(), 3);
    QCOMPARE(f.changed.count(), 1);
}

// A forced display mode takes the mode keys out of use. The key press then arrives as an ordinary
// character, and the forced mode decides whether that character is taken.
void TestSerialEditorModel::modeKeysUnderForcedMode() {
    EditorFixture f(asciiMessage("ab"));
    f.model.DisplayAsThisMode(2);
    f.ctrl(EditorKey::D, 4); // not a command: character 4 is refused in hex entry
    // An unhandled key is left for the character that follows it. Were it reported as handled, the
    // second half of this test could not type the byte 1.
    QVERIFY(!f.model.KeyHandled());
    QCOMPARE(f.model.message().CurrentMode(), int16_t(0));
    QCOMPARE(f.count(), 2);
    QCOMPARE(f.changed.count(), 0);
    f.model.DisplayAsThisMode(0);
    f.key(EditorKey::End);
    f.ctrl(EditorKey::A, 1); // forced ASCII: Ctrl+A types the byte 1
    QCOMPARE(f.count(), 3);
    QCOMPARE(f.value(2), 1);
    QCOMPARE(f.typeOf(2), 0);
    QVERIFY(!f.model.ShowContextMenu().modeEnabled);
}

// A full code refuses a byte only when it would grow. Where a byte is removed first, by a
// selection or in overwrite mode, the count stays at 14 and the new byte goes in.
void TestSerialEditorModel::fullMessage() {
    EditorFixture f(asciiMessage("abcdefghijklmn"));
    f.key(EditorKey::End);
    f.type(QStringLiteral("z"));
    QCOMPARE(f.count(), 14);
    QCOMPARE(f.changed.count(), 0); // refused: nothing changed
    // With a selection the typed byte replaces what was removed.
    f.key(EditorKey::Left, true);
    f.type(QStringLiteral("z"));
    QCOMPARE(f.line(), QStringLiteral("abcdefghijklmz"));
    // Overwrite on a byte too.
    f.key(EditorKey::Home);
    f.key(EditorKey::Insert);
    f.type(QStringLiteral("Q"));
    QCOMPARE(f.line(), QStringLiteral("Qbcdefghijklmz"));
    // End stays at 14, and the append slot is slot 14.
    f.key(EditorKey::End);
    QCOMPARE(f.cursor(), 14);
}

// Runs the editing keys on an editor that may not edit. Moving and copying still work; selecting,
// typing, pasting, mode keys and Escape leave no trace in the code, the entry mode or the signals.
void TestSerialEditorModel::readOnlyEditor() {
    EditorFixture f(asciiMessage("abc"), false);
    f.clipboard.SetText(QStringLiteral("TRELBYTES1,65,0,"));
    f.key(EditorKey::Right);
    f.key(EditorKey::Right, true);
    QCOMPARE(f.cursor(), 2);
    // The anchor follows the cursor even with Shift, so there is never a range that a later
    // command could act on.
    QCOMPARE(f.model.AnchorByte(), int16_t(2)); // Shift does not select
    f.key(EditorKey::End);
    QCOMPARE(f.cursor(), 3);
    f.key(EditorKey::Home);
    QCOMPARE(f.cursor(), 0);
    f.key(EditorKey::Escape);
    f.key(EditorKey::Enter);
    f.key(EditorKey::Delete);
    f.key(EditorKey::Up);
    f.ctrl(EditorKey::V, 22);
    f.type(QStringLiteral("x"));
    f.ctrl(EditorKey::D, 4);
    QCOMPARE(f.line(), QStringLiteral("abc"));
    QCOMPARE(f.model.message().CurrentMode(), int16_t(0));
    QCOMPARE(f.changed.count(), 0);
    QCOMPARE(f.cancelled.count(), 0);
    // Copy All still works.
    f.model.CopyBytes(false);
    QCOMPARE(f.clipboard.Text(), QStringLiteral("TRELBYTES3,97,0,98,0,99,0,"));
}

// The commands of the editor, each run once on "abc" (cursor on b, insert mode, the
// clipboard holding an editor copy of "A") after a preparation:
//   ""      nothing more
//   all     Home, Shift+End: the whole code selected
//   end     the cursor in the append slot
//   home    the cursor on the first byte
//   edited  "x" typed first (so there is something to undo)
//   undone  "x" typed and taken back (so there is something to redo)
//   decimal the entry mode Decimal
using EditorCommand = std::function<void(EditorFixture&)>;

static const QHash<QString, EditorCommand>& editorCommands() {
    // Built once and shared by the rows. The key is the exact text that commands_data puts in its
    // command column; a lambda gets the fixture already prepared and does one thing to it.
    static const QHash<QString, EditorCommand> commands = {
        {"type x", [](EditorFixture& f) { f.type(QStringLiteral("x")); }},
        {"Enter", [](EditorFixture& f) { f.key(EditorKey::Enter); }},
        {"Escape", [](EditorFixture& f) { f.key(EditorKey::Escape); }},
        {"Tab", [](EditorFixture& f) { f.key(EditorKey::Tab); }},
        {"Left", [](EditorFixture& f) { f.key(EditorKey::Left); }},
        {"Shift+Right", [](EditorFixture& f) { f.key(EditorKey::Right, true); }},
        {"Insert", [](EditorFixture& f) { f.key(EditorKey::Insert); }},
        {"Up", [](EditorFixture& f) { f.key(EditorKey::Up); }},
        {"Down", [](EditorFixture& f) { f.key(EditorKey::Down); }},
        {"Delete", [](EditorFixture& f) { f.key(EditorKey::Delete); }},
        {"Backspace", [](EditorFixture& f) { f.key(EditorKey::Backspace); }},
        {"Ctrl+A", [](EditorFixture& f) { f.ctrl(EditorKey::A, 1); }},
        {"Ctrl+D", [](EditorFixture& f) { f.ctrl(EditorKey::D, 4); }},
        {"Ctrl+H", [](EditorFixture& f) { f.ctrl(EditorKey::H, 8); }},
        {"Ctrl+O", [](EditorFixture& f) { f.ctrl(EditorKey::O, 15); }},
        {"Ctrl+I", [](EditorFixture& f) { f.ctrl(EditorKey::I, 9); }},
        {"Ctrl+C", [](EditorFixture& f) { f.ctrl(EditorKey::C, 3); }},
        {"Ctrl+X", [](EditorFixture& f) { f.ctrl(EditorKey::X, 24); }},
        {"Ctrl+V", [](EditorFixture& f) { f.ctrl(EditorKey::V, 22); }},
        {"Shift+Insert", [](EditorFixture& f) { f.key(EditorKey::Insert, true); }},
        {"Ctrl+Z", [](EditorFixture& f) { f.ctrl(EditorKey::Z, 26); }},
        {"Ctrl+R", [](EditorFixture& f) { f.ctrl(EditorKey::R, 18); }},
        {"menu Mode Hexadecimal", [](EditorFixture& f) { f.model.MenuMode(ByteTypes::Hexadecimal); }},
        {"menu Insert Control CR", [](EditorFixture& f) { f.model.MenuInsertControl(13); }},
        {"menu Insert Ignore", [](EditorFixture& f) { f.model.MenuIgnore(); }},
        {"menu Undo", [](EditorFixture& f) { f.model.Undo(); }},
        {"menu Redo", [](EditorFixture& f) { f.model.Redo(); }},
        {"menu Copy", [](EditorFixture& f) { f.model.CopyBytes(true); }},
        {"menu Copy All", [](EditorFixture& f) { f.model.CopyBytes(false); }},
        {"menu Cut", [](EditorFixture& f) { f.model.CutBytes(); }},
        {"menu Paste", [](EditorFixture& f) { f.model.PasteBytes(); }},
        {"menu Delete", [](EditorFixture& f) { f.model.MenuDelete(); }},
        {"menu Display as Hexadecimal", [](EditorFixture& f) { f.model.MenuDisplayAs(3); }},
        {"menu Show Leading zeros", [](EditorFixture& f) { f.model.MenuZeros(); }},
        {"click", [](EditorFixture& f) { f.model.MouseDown(2); }},
        {"drag",
         [](EditorFixture& f) {
             // Presses on byte 0 and moves to x 18, which is in byte 2, since 18 / 8 = 2. The
             // press, the move and the release together count as one command that must change
             // nothing.
             f.model.MouseDown(2);
             f.model.MouseMove(18);
             f.model.MouseUp();
         }},
    };
    return commands;
}

void TestSerialEditorModel::commands_data() {
    QTest::addColumn<QString>("prep");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("line"); // the code afterwards
    // Names a row after its preparation and command, so a failure can be read without looking it
    // up. The comma is left out when there is no preparation.
    const auto row = [](const char* prep, const char* command, const char* line) {
        QTest::addRow("%s%s%s", prep, *prep ? ", " : "", command) << prep << command << line;
    };
    // Commands that change the code.
    row("", "type x", "axbc");
    // b is 98 and becomes 99, which is c. Down in the next row gives 97, which is a.
    row("", "Up", "acc");
    row("", "Down", "aac");
    row("", "Delete", "ac");
    row("", "Backspace", "bc");
    row("all", "Ctrl+H", "61h,62h,63h");
    row("all", "Ctrl+O", "???,???,???");
    // The Ignore byte is shown as "?" and goes in at the cursor. It is possible here because the
    // message is made with Ignore allowed.
    row("", "Ctrl+I", "a,?,bc");
    row("all", "Ctrl+X", "");
    row("", "Ctrl+V", "aAbc");
    row("all", "Ctrl+V", "A");
    row("", "Shift+Insert", "aAbc");
    // The typed x is the single entry to take back, so one Ctrl+Z gives the starting code.
    row("edited", "Ctrl+Z", "abc");
    row("undone", "Ctrl+R", "axbc");
    row("all", "menu Mode Hexadecimal", "61h,62h,63h");
    row("", "menu Insert Control CR", "a,CR,bc");
    row("", "menu Insert Ignore", "a,?,bc");
    row("edited", "menu Undo", "abc");
    row("undone", "menu Redo", "axbc");
    row("all", "menu Cut", "");
    row("", "menu Paste", "aAbc");
    row("all", "menu Delete", "");
    // Commands that change nothing.
    row("", "Enter", "abc");
    row("", "Escape", "abc");
    row("", "Tab", "abc");
    row("", "Left", "abc");
    row("", "Shift+Right", "abc");
    row("", "Insert", "abc");
    row("end", "Up", "abc");
    row("end", "Delete", "abc");
    row("home", "Backspace", "abc");
    // In Decimal entry x is no digit. The row shows that a refused character is neither an event
    // nor an undo step.
    row("decimal", "type x", "abc"); // refused
    row("", "Ctrl+D", "abc");        // a mode key alone
    row("", "Ctrl+H", "abc");
    // The bytes already have the type that the key gives, so retyping them must not count as an
    // edit.
    row("all", "Ctrl+A", "abc"); // ASCII already
    row("", "Ctrl+C", "abc");
    row("all", "Ctrl+C", "abc");
    row("", "Ctrl+X", "abc"); // nothing selected
    row("", "Ctrl+Z", "abc"); // nothing to undo
    row("", "Ctrl+R", "abc"); // nothing to redo
    row("", "menu Mode Hexadecimal", "abc");
    row("", "menu Undo", "abc");
    row("", "menu Copy All", "abc");
    row("", "menu Cut", "abc");
    row("", "menu Delete", "abc");
    // The shown line differs but the code does not. That is why commands() decides on a change
    // from the message's own text and not from this column.
    row("", "menu Display as Hexadecimal", "61h,62h,63h"); // only shown differently
    row("", "menu Show Leading zeros", "abc");
    row("", "click", "abc");
    row("", "drag", "abc");
}

// Changed follows the code: one event for a command that changed it, none for one that
// did not. Every change is one undo entry: Undo gives back exactly what was there, Redo
// brings the change again.
void TestSerialEditorModel::commands() {
    QFETCH(QString, prep);
    QFETCH(QString, command);
    QFETCH(QString, line);
    EditorFixture f(asciiMessage("abc", true));
    f.clipboard.SetText(QStringLiteral("TRELBYTES1,65,0,"));
    f.key(EditorKey::Right);
    if (prep == QLatin1String("all")) {
        // Home first, then Shift+End. The anchor stays at 0 and the cursor goes to the append
        // slot, so the three bytes are selected.
        f.key(EditorKey::Home);
        f.key(EditorKey::End, true);
    } else if (prep == QLatin1String("end")) {
        f.key(EditorKey::End);
    } else if (prep == QLatin1String("home")) {
        f.key(EditorKey::Home);
    } else if (prep == QLatin1String("edited") || prep == QLatin1String("undone")) {
        f.type(QStringLiteral("x"));
        // Takes the x back at once. The code is "abc" again, but now with an entry that Redo can
        // bring back.
        if (prep == QLatin1String("undone")) f.model.Undo();
    } else if (prep == QLatin1String("decimal")) {
        f.entryMode(ByteTypes::Decimal);
    }
    // Drops the events of the preparation, so that the count below belongs to the command alone.
    f.changed.clear();
    // Taken from the message itself, not from f.line(), so that a changed way of display does not
    // pass for a changed code.
    const QString before = ShownMessageText(f.model.message());
    const int historyBefore = f.model.HistoryLast();
    // Undo and Redo move through the history and add nothing to it, so the part below that takes
    // the command back once does not fit them.
    const bool history = command.contains(QLatin1String("Undo")) || command.contains(QLatin1String("Redo")) ||
                         command == QLatin1String("Ctrl+Z") || command == QLatin1String("Ctrl+R");

    // The name has to be in the table. For an unknown one QHash::value returns an empty
    // std::function, and calling that throws.
    editorCommands().value(command)(f);
    const QString after = ShownMessageText(f.model.message());
    QCOMPARE(f.line(), line);
    // Judged by comparing before and after, so the count of events is tied to what really happened
    // to the code and not to a flag that a row could get wrong.
    const bool changed = after != before;
    QCOMPARE(f.changed.count(), changed ? 1 : 0);
    QCOMPARE(f.cancelled.count(), command == QLatin1String("Escape") ? 1 : 0);
    // A command that leaves the code as it was is no undo step either.
    if (!changed) QCOMPARE(f.model.HistoryLast(), historyBefore);

    // For an edit, goes back one step and forward one step. Both must give exactly the text seen
    // before, and a command that had made two entries would fail at the first comparison.
    if (!changed || history) return;
    f.changed.clear();
    f.model.Undo();
    QCOMPARE(ShownMessageText(f.model.message()), before);
    f.model.Redo();
    QCOMPARE(ShownMessageText(f.model.message()), after);
    QCOMPARE(f.changed.count(), 2); // taking an edit back, and bringing it again, are edits too
}

// ---------------------------------------------------------------- mouse and focus

void TestSerialEditorModel::clicks_data() {
    QTest::addColumn<SerialEditorData>("message");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("digit");
    // a at 0..8, ",123d" at 8..48, then the append slot.
    const SerialEditorData second = makeMessage({{'a', 0}, {123, 1}});
    // The expected digit fits the cell in which the click falls, counted from the start of the
    // byte: (10 - 8) / 8 = 0 is the comma, (17 - 8) / 8 = 1 the first digit, (26 - 8) / 8 = 2 the
    // second.
    QTest::newRow("comma: whole byte") << second << 10 << 1 << 0;
    QTest::newRow("first digit") << second << 17 << 1 << 1;
    QTest::newRow("second digit") << second << 26 << 1 << 2;
    QTest::newRow("suffix: after the last digit") << second << 42 << 1 << 4;
    QTest::newRow("beyond the end: append slot") << second << 100 << 2 << 0;
    QTest::newRow("ascii byte") << second << 3 << 0 << 0;
    // "123d" first, without separator.
    const SerialEditorData first = makeMessage({{123, 1}, {'a', 0}});
    // The first byte has no comma, so the same count gives one less for the same digit: 3 / 8 = 0
    // on the 1, 10 / 8 = 1 on the 2, and 3 on the suffix.
    QTest::newRow("first byte, first digit: whole") << first << 3 << 0 << 0;
    QTest::newRow("first byte, second digit: before first") << first << 10 << 0 << 1;
    QTest::newRow("first byte, suffix") << first << 26 << 0 << 3;
    QTest::newRow("first byte, past suffix") << first << 31 << 0 << 3;
    QTest::newRow("empty message: nothing") << SerialEditorData() << 3 << 0 << 0;
}

void TestSerialEditorModel::clicks() {
    QFETCH(SerialEditorData, message);
    QFETCH(int, x);
    QFETCH(int, cursor);
    QFETCH(int, digit);
    EditorFixture f(message);
    f.model.MouseDown(x);
    QCOMPARE(f.cursor(), cursor);
    QCOMPARE(int(f.model.DigitPosition()), digit);
    // A click also sets the anchor, which ends an earlier selection and is the fixed end for a
    // drag that may follow.
    QCOMPARE(int(f.model.AnchorByte()), cursor);
    // On an empty message the press starts no drag, so a move after it has no byte to select.
    QCOMPARE(f.model.MouseSelecting(), message.NumberOfBytesInMessage() > 0);
}

void TestSerialEditorModel::clickWhenScrolled() {
    EditorFixture f(asciiMessage("abcdefghijklmn"), true, 40);
    // Five steps are 40 pixels, so x 0 on the surface is 40 in the text and falls on byte 5. x 9
    // is 49 and falls on byte 6.
    f.model.ScrollBarChanged(5);
    QCOMPARE(f.model.ScrollOffset(), int16_t(40));
    f.model.MouseDown(0);
    QCOMPARE(f.cursor(), 5);
    f.model.MouseDown(9);
    QCOMPARE(f.cursor(), 6);
}

void TestSerialEditorModel::dragging() {
    // A drag to the left follows the rule for Shift+Left: the cursor goes to byte 2, the anchor
    // stays on 5, and the anchor's byte is not selected.
    EditorFixture f(asciiMessage("abcdefg"));
    f.model.MouseDown(5 * 8 + 2);
    f.model.MouseMove(2 * 8 + 2);
    f.model.MouseUp();
    QCOMPARE(f.cursor(), 2);
    QCOMPARE(f.model.AnchorByte(), int16_t(5));
    QList<int> selected;
    for (int i = 0; i < 7; ++i)
        if (f.model.IsSelected(i)) selected << i;
    QCOMPARE(selected, (QList<int>{2, 3, 4}));
    f.model.MouseMove(0); // no button held: ignored
    QCOMPARE(f.cursor(), 2);

    // In a read-only editor the same drag moves the anchor along with the cursor, so nothing
    // becomes selected.
    EditorFixture ro(asciiMessage("abcdefg"), false);
    ro.model.MouseDown(5 * 8 + 2);
    ro.model.MouseMove(2 * 8 + 2);
    QCOMPARE(ro.cursor(), 2);
    QCOMPARE(ro.model.AnchorByte(), int16_t(2));
}

// Keeps apart the two ways in which the cursor appears: by a blink step, or at once by a redraw
// while the editor has the focus. Without focus neither a cursor nor a restarted blink may come
// from a key.
void TestSerialEditorModel::focus() {
    EditorFixture f(asciiMessage("ab"));
    SerialEditorModel& m = f.model;
    QSignalSpy restart(&m, &SerialEditorModel::BlinkRestarted);
    m.FocusGained();
    QVERIFY(!m.CursorShown()); // the first blink draws it
    m.DrawCursor();
    QVERIFY(m.CursorShown());
    f.key(EditorKey::Right); // a redraw while focused draws the cursor at once and restarts the blink
    QVERIFY(m.CursorShown());
    QCOMPARE(restart.count(), 1);
    m.FocusLost();
    QVERIFY(!m.CursorShown());
    f.key(EditorKey::Right);
    QVERIFY(!m.CursorShown());
    QCOMPARE(restart.count(), 1);
}

// ---------------------------------------------------------------- clipboard, undo, menu

void TestSerialEditorModel::copy_data() {
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("text");
    // Anchor 1 and cursor 3 copy bytes 1 to 3: 66 as ASCII, 13 as Control, 255 as Hexadecimal.
    QTest::newRow("rightwards 1..3") << 3 << 1 << false << false << "TRELBYTES3,66,0,13,4,255,2,";
    // To the left the byte of the anchor is left out, so 5 and 2 give bytes 2 to 4.
    QTest::newRow("leftwards anchor 5 cursor 2") << 2 << 5 << false << false << "TRELBYTES3,13,4,255,2,5,1,";
    QTest::newRow("nothing selected, insert: kept") << 2 << 2 << false << false << "old";
    QTest::newRow("overwrite in the append slot: kept") << 6 << 6 << true << false << "old";
    QTest::newRow("overwrite: the byte under the cursor") << 2 << 2 << true << false << "TRELBYTES1,13,4,";
    QTest::newRow("to the append slot ends at the last byte")
        << 6 << 4 << false << false << "TRELBYTES2,5,1,63,6,";
    QTest::newRow("copy all") << 2 << 2 << false << true << "TRELBYTES6,65,0,66,0,13,4,255,2,5,1,63,6,";
}

void TestSerialEditorModel::copy() {
    QFETCH(int, cursor);
    QFETCH(int, anchor);
    QFETCH(bool, overwrite);
    QFETCH(bool, all);
    QFETCH(QString, text);
    EditorFixture f(makeMessage({{65, 0}, {66, 0}, {13, 4}, {255, 2}, {5, 1}, {63, 6}}, true));
    f.clipboard.SetText(QStringLiteral("old"));
    if (overwrite) f.key(EditorKey::Insert);
    // Goes to the anchor by whole bytes, since 255 and 5 would otherwise stop the cursor at their
    // digits.
    for (int i = 0; i < anchor; ++i)
        f.key(EditorKey::Right, false, true);
    for (int i = anchor; i < cursor; ++i)
        f.key(EditorKey::Right, true);
    for (int i = cursor; i < anchor; ++i)
        f.key(EditorKey::Left, true);
    // True asks for the selection, or for the byte under the cursor in overwrite mode; false asks
    // for the whole message, whatever is selected.
    f.model.CopyBytes(!all);
    QCOMPARE(f.clipboard.Text(), text);
    QCOMPARE(f.changed.count(), 0);
}

void TestSerialEditorModel::cut() {
    EditorFixture f(asciiMessage("abcdefg"));
    for (int i = 0; i < 5; ++i)
        f.key(EditorKey::Right);
    for (int i = 0; i < 3; ++i)
        f.key(EditorKey::Left, true);
    // Cursor 2 and anchor 5 cut bytes 2 to 4. The same three bytes must reach the clipboard and
    // leave the code, as one change.
    f.key(EditorKey::X, false, true);
    QCOMPARE(f.clipboard.Text(), QStringLiteral("TRELBYTES3,99,0,100,0,101,0,"));
    QCOMPARE(f.line(), QStringLiteral("abfg"));
    QCOMPARE(f.changed.count(), 1);
    // The digit cursor copies nothing and removes nothing; the clipboard keeps its text.
    EditorFixture d(makeMessage({{123, 1}}));
    d.clipboard.SetText(QStringLiteral("old"));
    d.key(EditorKey::Right);
    d.model.CutBytes();
    d.model.CopyBytes(true);
    QCOMPARE(d.clipboard.Text(), QStringLiteral("old"));
    QCOMPARE(d.line(), QStringLiteral("123d"));
    QCOMPARE(d.changed.count(), 0);
    // Copy All of an empty message leaves the clipboard as it was.
    EditorFixture e;
    e.clipboard.SetText(QStringLiteral("old"));
    e.model.CopyBytes(false);
    QCOMPARE(e.clipboard.Text(), QStringLiteral("old"));
}

void TestSerialEditorModel::paste_data() {
    // Marked text is taken as a whole or not at all: one wrong field in it, and nothing is pasted
    // and nothing is typed in its place. Text without the marker is typed character by character.
    QTest::addColumn<SerialEditorData>("message");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("cursor");
    const SerialEditorData ab = asciiMessage("ab");
    const SerialEditorData abIgnore = asciiMessage("ab", true);
    QTest::newRow("two bytes") << ab << "TRELBYTES2,65,0,13,4,"
                               << "abA,CR" << 4;
    // Spaces around a number are skipped, 65.4 is read as 65, and x13, which does not begin with a
    // number, as 0. So the two bytes are an A and the control character NUL.
    QTest::newRow("lenient fields") << ab << "TRELBYTES 2 ,65.4, 0,x13,4,"
                                    << "abA,NUL" << 4;
    // The twelve characters are typed as ASCII after a and b, which fills the code to exactly 14.
    QTest::newRow("no marker: typed") << ab << "2,65,0,13,4,"
                                      << "ab2,65,0,13,4," << 14;
    QTest::newRow("count 0") << ab << "TRELBYTES0,"
                             << "ab" << 2;
    QTest::newRow("count without comma") << ab << "TRELBYTES2"
                                         << "ab" << 2;
    // The count promises three pairs and the text has two. Not even the two complete ones are
    // taken.
    QTest::newRow("two pairs for three") << ab << "TRELBYTES3,1,0,2,0,"
                                         << "ab" << 2;
    // The last number also needs its comma. A text cut off at the end is recognised by that.
    QTest::newRow("missing type comma") << ab << "TRELBYTES1,65,0"
                                        << "ab" << 2;
    QTest::newRow("ignore refused") << ab << "TRELBYTES1,63,6,"
                                    << "ab" << 2;
    QTest::newRow("ignore allowed") << abIgnore << "TRELBYTES1,63,6,"
                                    << "ab,?" << 3;
    QTest::newRow("more than 14 refused")
        << ab << "TRELBYTES15,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,"
        << "ab" << 2;
    QTest::newRow("value 256 refused") << ab << "TRELBYTES1,256,0,"
                                       << "ab" << 2;
    QTest::newRow("negative value refused") << ab << "TRELBYTES1,-1,0,"
                                            << "ab" << 2;
    QTest::newRow("type 7 refused") << ab << "TRELBYTES1,65,7,"
                                    << "ab" << 2;
    QTest::newRow("beyond 16 bits refused") << ab << "TRELBYTES1,99999,0,"
                                            << "ab" << 2;
    QTest::newRow("negative count refused") << ab << "TRELBYTES-1,65,0,"
                                            << "ab" << 2;
    // The new byte shows no text of its own, just the separator in front of it. The cursor at 3
    // confirms that a byte was added.
    QTest::newRow("type 5 taken") << ab << "TRELBYTES1,65,5,"
                                  << "ab," << 3;
    SerialEditorData thirteen = asciiMessage("abcdefghijklm");
    // The text is well formed, so it is not refused. What fits is taken and the rest dropped: one
    // byte fills the code and the cursor stops at 14.
    QTest::newRow("three into thirteen: first only") << thirteen << "TRELBYTES3,49,0,50,0,51,0,"
                                                     << "abcdefghijklm1" << 14;
}

void TestSerialEditorModel::paste() {
    QFETCH(SerialEditorData, message);
    QFETCH(QString, clip);
    QFETCH(QString, line);
    QFETCH(int, cursor);
    EditorFixture f(message);
    // The paste goes into the append slot, so the cursor column is the old count plus the number
    // of bytes taken.
    f.key(EditorKey::End);
    f.clipboard.SetText(clip);
    const int before = f.model.HistoryLast();
    f.key(EditorKey::V, false, true);
    QCOMPARE(f.line(), line);
    QCOMPARE(f.cursor(), cursor);
    QCOMPARE(f.model.AnchorByte(), int16_t(cursor));
    // A row counts as pasted when its expected line differs from the starting message. A refused
    // paste must then leave neither an event nor an undo step.
    const bool pasted = line != ShownMessageText(message);
    QCOMPARE(f.changed.count(), pasted ? 1 : 0);
    QCOMPARE(f.model.HistoryLast(), before + (pasted ? 1 : 0));
}

// Text from another program is typed in the entry mode, as one undo step. Each row types
// its keys into an empty code (ignore allowed), then pastes.
void TestSerialEditorModel::pasteOtherText_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("cursor");
    QTest::newRow("ascii Hello") << ""
                                 << "Hello"
                                 << "Hello" << 5;
    QTest::newRow("ascii, a terminal's line break dropped") << ""
                                                            << "Hello\n"
                                                            << "Hello" << 5;
    // Shift+Left has selected the c. The paste removes it and types X and Y in its place.
    QTest::newRow("ascii into a selection") << "abc{S-Left}"
                                            << "XY"
                                            << "abXY" << 4;
    QTest::newRow("ascii, 14 bytes at most") << ""
                                             << "abcdefghijklmnopqrstuvwxyz"
                                             << "abcdefghijklmn" << 14;
    QTest::newRow("ascii, 8-bit character") << "" << QString(QChar(0xE9)) << QString(QChar(0xE9)) << 1;
    // 0x20AC does not fit in a byte. It is left out without stopping the paste, so the A after it
    // still goes in.
    QTest::newRow("ascii, beyond 8 bits skipped") << "" << QString(QChar(0x20AC)) + "A"
                                                  << "A" << 1;
    QTest::newRow("dec 13,10") << "^D"
                               << "13,10"
                               << "13d,10d" << 1;
    // A line break ends a number as a comma does, and the second of its two characters adds
    // nothing. The last break ends 65 too, so the cursor is past it at 3 and not inside it.
    QTest::newRow("dec one per line") << "^D"
                                      << "13\r\n10\r\n65\r\n"
                                      << "13d,10d,65d" << 3;
    QTest::newRow("dec 255 7 as typed") << "^D"
                                        << "2557"
                                        << "255d,7d" << 1;
    // The digits are counted as if typed: 0 and D fill the first byte, 0 and A the second.
    QTest::newRow("hex 0D0A") << "^H"
                              << "0D0A"
                              << "Dh,Ah" << 1;
    QTest::newRow("hex with spaces and tabs") << "^H"
                                              << "1b 5b\t41"
                                              << "1Bh,5Bh,41h" << 2;
    QTest::newRow("bin") << "^B"
                         << "00001101 1"
                         << "1101b,1b" << 1;
    // The paste goes on where the keys stopped, after the 1. The 2 makes 12, the comma ends that
    // number and the 3 becomes the next byte.
    QTest::newRow("dec into a number: digits follow the digit cursor") << "^D1"
                                                                       << "2,3"
                                                                       << "12d,3d" << 1;
    QTest::newRow("editor's own text in dec mode keeps its bytes") << "^D"
                                                                   << "TRELBYTES1,65,0,"
                                                                   << "A" << 1;
    // Texts the code takes nothing of change nothing, the cursor included.
    QTest::newRow("dec letters: nothing") << "^D"
                                          << "Hello"
                                          << "" << 0;
    QTest::newRow("control: nothing") << "{Control}"
                                      << "Hello"
                                      << "" << 0;
    // Typed by hand, the comma would end the number and move the cursor past it. As a paste that
    // adds no byte it must leave the cursor in the number, at byte 0.
    QTest::newRow("dec separators inside a number: nothing") << "^D1"
                                                             << ", \n"
                                                             << "1d" << 0;
    QTest::newRow("empty text: nothing") << "ab"
                                         << ""
                                         << "ab" << 2;
    QTest::newRow("full code: nothing") << "abcdefghijklmn"
                                        << "xyz"
                                        << "abcdefghijklmn" << 14;
}

void TestSerialEditorModel::pasteOtherText() {
    QFETCH(QString, keys);
    QFETCH(QString, clip);
    QFETCH(QString, line);
    QFETCH(int, cursor);
    EditorFixture f(asciiMessage("", true));
    if (keys == QLatin1String("{Control}"))
        f.model.MenuMode(ByteTypes::Control);
    else
        f.keys(keys);
    f.clipboard.SetText(clip);
    f.changed.clear();
    const QString before = f.line();
    const int beforeCursor = f.cursor();
    // The digit position is kept too, since a paste that changes nothing has to put back a cursor
    // that stood inside a number.
    const int beforeDigit = f.model.DigitPosition();
    const int steps = f.model.HistoryLast();
    // The menu offers Paste for any text that is not empty, but not while the cursor stands inside
    // a number. Ctrl+V is sent in both cases, and the rows that begin inside a number rely on
    // that.
    QVERIFY(f.model.ShowContextMenu().pasteEnabled == (!clip.isEmpty() && beforeDigit == 0));
    f.ctrl(EditorKey::V, 22);
    QCOMPARE(f.line(), line);
    QCOMPARE(f.cursor(), cursor);
    QCOMPARE(f.clipboard.Text(), clip); // pasting only reads the clipboard
    if (line == before) {
        QCOMPARE(f.changed.count(), 0);
        QCOMPARE(f.model.HistoryLast(), steps);
        QCOMPARE(f.cursor(), beforeCursor);
        QCOMPARE(int(f.model.DigitPosition()), beforeDigit);
        return;
    }
    QCOMPARE(f.changed.count(), 1);
    // However many bytes were typed, they are one step, so the single Undo below must bring back
    // the whole line from before the paste.
    QCOMPARE(f.model.HistoryLast(), steps + 1);
    f.model.Undo();
    QCOMPARE(f.line(), before);
    f.model.Redo();
    QCOMPARE(f.line(), line);
}

void TestSerialEditorModel::undoRedo() {
    EditorFixture f;
    // Two typed characters are two entries, so they are taken back one at a time.
    f.type(QStringLiteral("ab"));
    f.key(EditorKey::Z, false, true);
    QCOMPARE(f.line(), QStringLiteral("a"));
    f.key(EditorKey::Z, false, true);
    QCOMPARE(f.line(), QString());
    // Both ends of the history have to hold: a further undo at the first entry, like a redo at the
    // last one below, leaves the code as it is.
    f.key(EditorKey::Z, false, true); // at the first entry: nothing
    QCOMPARE(f.line(), QString());
    f.key(EditorKey::R, false, true);
    QCOMPARE(f.line(), QStringLiteral("a"));
    QCOMPARE(f.cursor(), 1);
    QVERIFY(f.model.ShowContextMenu().redoEnabled);
    // An edit after an undo discards what Redo could have restored.
    f.type(QStringLiteral("c"));
    QCOMPARE(f.line(), QStringLiteral("ac"));
    // The c was added after the first entry and the old second one was dropped, so the position is
    // again the last entry and Redo has nothing to go to.
    QCOMPARE(f.model.HistoryIndex(), f.model.HistoryLast());
    f.key(EditorKey::R, false, true);
    QCOMPARE(f.line(), QStringLiteral("ac"));
    QVERIFY(!f.model.ShowContextMenu().redoEnabled);
    f.key(EditorKey::Z, false, true);
    QCOMPARE(f.line(), QStringLiteral("a"));
    // Undo leaves the digit cursor and keeps the cursor within the message.
    EditorFixture d;
    d.entryMode(ByteTypes::Decimal);
    d.type(QStringLiteral("12"));
    // Takes back the digit 2 alone, since each digit is an entry of its own. The digit position
    // goes to 0 because the number under the cursor is no longer the one that was being edited.
    d.model.Undo();
    QCOMPARE(d.line(), QStringLiteral("1d"));
    QCOMPARE(d.model.DigitPosition(), int16_t(0));
    // "Insert Ignore" records its own entry: undo takes back just the Ignore byte.
    EditorFixture g(asciiMessage("", true));
    g.type(QStringLiteral("a"));
    g.model.MenuIgnore();
    QCOMPARE(g.line(), QStringLiteral("a,?"));
    // If the menu item had shared the entry of the typed a, this Undo would have taken both.
    g.model.Undo();
    QCOMPARE(g.line(), QStringLiteral("a"));
}

// The entry mode is no part of the code: a mode key alone records no undo step.
void TestSerialEditorModel::modeKeysAloneAreNoUndoStep() {
    EditorFixture f;
    // Four mode keys after one typed byte: the history still holds that one entry, and a single
    // Ctrl+Z reaches the empty code.
    f.keys(QStringLiteral("a^D^A^D^A"));
    QCOMPARE(f.model.HistoryLast(), 1);
    f.key(EditorKey::Z, false, true);
    QCOMPARE(f.line(), QString());
    QVERIFY(!f.model.ShowContextMenu().undoEnabled);
    // On an empty code Undo stays disabled, also through the "Mode" submenu.
    EditorFixture e;
    e.keys(QStringLiteral("^D^H"));
    e.model.MenuMode(ByteTypes::Binary);
    QVERIFY(!e.model.ShowContextMenu().undoEnabled);
    QCOMPARE(e.model.HistoryLast(), 0);
    // A mode key that retypes a selection is an edit, undone in one step.
    EditorFixture s(asciiMessage("ab"));
    // The two selected bytes change their type with one key, and that is one entry for both.
    s.keys(QStringLiteral("{S-Right}^H"));
    QCOMPARE(s.line(), QStringLiteral("61h,62h"));
    QCOMPARE(s.model.HistoryLast(), 1);
    s.model.Undo();
    QCOMPARE(s.line(), QStringLiteral("ab"));
    // Typing in a new mode after Undo keeps the mode: redo is gone, the byte is typed.
    f.keys(QStringLiteral("^D7"));
    QCOMPARE(f.line(), QStringLiteral("7d"));
    // After the Undo above the old entry could still be redone. The 7 takes its place, so the last
    // index is 1 again and not 2.
    QCOMPARE(f.model.HistoryLast(), 1);
}

void TestSerialEditorModel::undoAfterUseThisMessage() {
    EditorFixture f(asciiMessage("abc"));
    QVERIFY(!f.model.ShowContextMenu().undoEnabled);
    f.model.Undo();
    QCOMPARE(f.line(), QStringLiteral("abc"));
    f.type(QStringLiteral("x"));
    QVERIFY(f.model.ShowContextMenu().undoEnabled);
    // Loading another message starts a new history. Otherwise Undo could bring bytes of the old
    // message into the new one.
    f.model.UseThisMessage(asciiMessage("q"), true);
    QCOMPARE(f.model.HistoryLast(), 0);
    QVERIFY(!f.model.ShowContextMenu().undoEnabled);
}

void TestSerialEditorModel::menuStates() {
    EditorFixture f(asciiMessage("abc"));
    // The result describes the moment of the call and does not follow later changes, so it has to
    // be asked for again after each step.
    EditorMenuState s = f.model.ShowContextMenu();
    // Nothing is selected in insert mode and the clipboard is empty, so of the editing items just
    // Copy All has something to work on.
    QVERIFY(s.copyAllEnabled && !s.copyEnabled && !s.cutEnabled && !s.deleteEnabled && !s.pasteEnabled);
    QVERIFY(s.modeEnabled && s.insertControlEnabled && !s.ignoreVisible);
    QCOMPARE(s.modeChecked, 0);
    QCOMPARE(s.displayChecked, 0);
    QVERIFY(!s.zerosChecked);
    f.key(EditorKey::I, false, true); // Ctrl+I does nothing without Ignore permission
    QCOMPARE(f.line(), QStringLiteral("abc"));
    f.clipboard.SetText(QStringLiteral("TRELBYTES1,65,0,"));
    f.key(EditorKey::Right, true);
    s = f.model.ShowContextMenu();
    QVERIFY(s.copyEnabled && s.cutEnabled && s.deleteEnabled && s.pasteEnabled);
    // Overwrite mode with bytes counts as something to act on.
    EditorFixture o(asciiMessage("abc"));
    // In overwrite mode the byte under the cursor is what Copy acts on, so the item is enabled
    // with no selection.
    o.key(EditorKey::Insert);
    QVERIFY(o.model.ShowContextMenu().copyEnabled);
    // Digit cursor: paste and cut off, delete on.
    EditorFixture d(makeMessage({{12, 1}}, true));
    d.clipboard.SetText(QStringLiteral("TRELBYTES1,65,0,"));
    // One Right puts the digit cursor before the 1 of 12. The clipboard holds a valid copy, so it
    // is the digit cursor alone that turns Paste off.
    d.key(EditorKey::Right);
    s = d.model.ShowContextMenu();
    QVERIFY(!s.pasteEnabled && !s.cutEnabled && s.deleteEnabled && s.ignoreVisible);
    // The menu item works on the digit before the cursor, as Backspace does. The Delete key would
    // have removed the 1 here.
    d.model.MenuDelete(); // before the first digit: nothing to remove
    QCOMPARE(d.value(0), 12);
    // A forced display mode disables "Mode"; "Display as" keeps its own check.
    d.model.MenuDisplayAs(3);
    s = d.model.ShowContextMenu();
    QVERIFY(!s.modeEnabled);
    QCOMPARE(s.displayChecked, 3);
    QCOMPARE(d.model.ForcedMode(), int16_t(2));
    // A read-only editor: editing items off, Copy All and display items still there.
    EditorFixture r(asciiMessage("abc", true), false);
    r.clipboard.SetText(QStringLiteral("TRELBYTES1,65,0,"));
    s = r.model.ShowContextMenu();
    QVERIFY(!s.modeEnabled && !s.insertControlEnabled && !s.ignoreVisible && !s.pasteEnabled &&
            !s.cutEnabled && !s.deleteEnabled && s.copyAllEnabled);
    // A menu may stay open or be called by other code, so the commands themselves must refuse in a
    // read-only editor and not rely on their items being disabled.
    r.model.MenuInsertControl(13);
    r.model.MenuIgnore();
    r.model.MenuDelete();
    QCOMPARE(r.line(), QStringLiteral("abc"));
}

void TestSerialEditorModel::insertControlWithDigitCursor() {
    EditorFixture f(makeMessage({{123, 1}}));
    f.key(EditorKey::Right);
    f.key(EditorKey::Right);
    QCOMPARE(f.model.DigitPosition(), int16_t(2));
    // The control byte goes in before the number and pushes it to slot 1. The cursor has to move
    // along with it and keep its digit position, or the next key would edit the wrong byte.
    f.model.MenuInsertControl(13);
    QCOMPARE(f.line(), QStringLiteral("CR,123d"));
    QCOMPARE(f.cursor(), 1);
    QCOMPARE(f.model.DigitPosition(), int16_t(2));
    f.key(EditorKey::Backspace); // still editing inside 123
    // Position 2 is after the 1 of 123, so Backspace takes the 1 and leaves 23.
    QCOMPARE(f.value(1), 23);
    // Undoes the Backspace alone; the inserted CR is an earlier entry and stays.
    f.model.Undo();
    QCOMPARE(f.line(), QStringLiteral("CR,123d"));
}

void TestSerialEditorModel::menuModeSetsTheEntryMode() {
    EditorFixture f(asciiMessage("abc", true));
    // With nothing selected only the entry mode changes: no edit.
    f.model.MenuMode(1);
    QCOMPARE(f.changed.count(), 0);
    QCOMPARE(f.model.message().CurrentMode(), int16_t(1));
    f.key(EditorKey::Home);
    f.key(EditorKey::Right, true);
    // Here bytes 0 and 1 are selected, so the menu item does two things, retyping them as one
    // change and setting the entry mode for what is typed next.
    f.model.MenuMode(2);
    QCOMPARE(f.changed.count(), 1);
    QCOMPARE(f.line(), QStringLiteral("61h,62h,c"));
    QCOMPARE(f.model.message().CurrentMode(), int16_t(2));
    QCOMPARE(f.model.ShowContextMenu().modeChecked, 2);
}

// ---------------------------------------------------------------- interface

void TestSerialEditorModel::useThisMessage() {
    EditorFixture f;
    SerialEditorData m = asciiMessage("abcd");
    // Cursor, entry mode, forced mode and overwrite are all set to something else first, so the
    // checks below show that loading really resets them. The cursor and mode carried by the
    // message itself are not taken over.
    m.setCurrentByte(3);
    m.setCurrentMode(2);
    f.model.DisplayAsThisMode(2);
    f.model.KeyDown(EditorKey::Insert, false, false);
    f.model.UseThisMessage(m, true);
    QCOMPARE(f.changed.count(), 0); // loading a message is no edit
    QCOMPARE(f.cursor(), 0);
    QCOMPARE(f.model.EffectiveMode(), int16_t(0));
    QCOMPARE(f.model.ForcedMode(), int16_t(-1));
    QVERIFY(f.model.InsertMode());
    QCOMPARE(f.model.ShowContextMenu().displayChecked, 3); // the submenu still shows Hexadecimal
    QVERIFY(f.model.CanEdit());
    // The editor works on a copy.
    f.type(QStringLiteral("x"));
    // The x went into the editor's own message. The caller's still has its four bytes.
    QCOMPARE(m.NumberOfBytesInMessage(), int16_t(4));
    // Both calls must give the same object, because a host may keep the reference and write
    // through it, as hostChanges does.
    QCOMPARE(&f.model.ReturnCurrentMessage(), &f.model.ReturnCurrentMessage());
    // Refused display modes change nothing.
    f.model.DisplayAsThisMode(7);
    QCOMPARE(f.model.ForcedMode(), int16_t(-1));
}

void TestSerialEditorModel::useThisMessageOutOfRange_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("taken");
    QTest::newRow("15 bytes cut to 14") << 15 << 14;
    QTest::newRow("negative count as 0") << -3 << 0;
    QTest::newRow("huge count cut to 14") << 30000 << 14;
}

// The message has fifteen filled slots, and the count is then set to a number that does not match
// them. The editor has to bring it into 0 to 14 when it loads the message.
void TestSerialEditorModel::useThisMessageOutOfRange() {
    QFETCH(int, count);
    QFETCH(int, taken);
    SerialEditorData m = asciiMessage("abcdefghijklmno");
    m.setNumberOfBytesInMessage(int16_t(count));
    EditorFixture f;
    f.model.UseThisMessage(m, true);
    QCOMPARE(f.count(), taken);
    // Everything the editor does afterwards stays within the 15 slots.
    f.key(EditorKey::End);
    // Typing at the end, copying the whole code and pasting it back are the steps that would write
    // past the slots if the count had not been limited.
    f.type(QStringLiteral("z"));
    f.model.CopyBytes(false);
    f.model.PasteBytes();
    QVERIFY(f.count() <= 14);
    QVERIFY(!f.model.message().PackedIntoString().isEmpty());
}

void TestSerialEditorModel::hostChanges() {
    EditorFixture f(asciiMessage("abc"));
    // This is the editor's live message, not a copy. What the host writes here does not show until
    // it calls Display.
    SerialEditorData& m = f.model.ReturnCurrentMessage();
    m.setByteValue(0, 'z');
    f.model.Display(false);
    QCOMPARE(f.model.Picture().texts[0].text, QStringLiteral("z"));
    QCOMPARE(f.changed.count(), 0);
    f.model.Undo(); // no entry was recorded
    // The host's z stays: its change made no entry, so Undo has no older state to return to.
    QCOMPARE(f.line(), QStringLiteral("zbc"));
    // A host that writes a bad count or cursor does not break the editor.
    m.setNumberOfBytesInMessage(20);
    m.setCurrentByte(-4);
    // The count 20 is cut to 14 and the cursor -4 raised to 0 by the redraw, before any key can
    // use them.
    f.model.Display(true);
    QCOMPARE(f.count(), 14);
    QCOMPARE(f.cursor(), 0);
    m.EmptyOut();
    f.model.Display(false);
    // The code was emptied behind the editor's back. Delete finds no byte, and typing must start
    // again at slot 0.
    f.key(EditorKey::Delete);
    f.type(QStringLiteral("q"));
    QCOMPARE(f.line(), QStringLiteral("q"));
    // A host that answers Escape by loading the stored code again: loading is no edit.
    QObject::connect(&f.model, &SerialEditorModel::Cancelled, &f.model,
                     [&f] { f.model.UseThisMessage(asciiMessage("stored"), true); });
    f.changed.clear();
    // The message is replaced while the Escape key is still being handled. The editor must carry
    // on with the loaded code, without an event and with a new history.
    f.key(EditorKey::Escape);
    QCOMPARE(f.line(), QStringLiteral("stored"));
    QCOMPARE(f.changed.count(), 0);
    QCOMPARE(f.model.HistoryLast(), 0);
}

// The model runs without an application object: signals arrive by direct calls and the tests fire
// the timer steps themselves, so no event loop is needed.
QTEST_APPLESS_MAIN(TestSerialEditorModel)
#include "tst_serialeditormodel.moc"

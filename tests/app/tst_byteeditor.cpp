#include "app/core/byteeditormodel.h"
#include "app/ui/byteeditor.h"
#include "support/manualrepeattimer.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>
#include <QWheelEvent>

using Steps = QList<QPair<int, int>>; // (virtual ms since the press, value then)

class TestByteEditor : public QObject {
    Q_OBJECT
private slots:
    void typedEntry_data();
    void typedEntry();
    void enterThenFocusLossRaisesChangedTwice();
    void setValuesLimitsAndIsSilent();
    void refreshModeRedrawsTheSameValue();
    void heldStepping_data();
    void heldStepping();
    void widgetButtonsStepAndReportOnRelease();
    void widgetArrowEndsTypedEntry();
    void widgetEnabledCoversTextAndButtons();
    void keysAndWheelStep_data();
    void keysAndWheelStep();
    void enteredTellsAValueFromPassingThrough_data();
    void enteredTellsAValueFromPassingThrough();
    void wholeNumbersRefuseAFraction_data();
    void wholeNumbersRefuseAFraction();
};

// Each row gives the mode, the text typed, the value read from it and the normal form that the
// text box must then show.
void TestByteEditor::typedEntry_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");

    // Too large a number is limited to 255; it does not wrap round to 300 - 256 = 44.
    QTest::newRow("dec 300 limits") << 1 << "300" << 255 << "255";
    // Text with no number at its start reads as 0. It is still an entry and raises Changed like a
    // good one.
    QTest::newRow("dec abc") << 1 << "abc" << 0 << "000";
    QTest::newRow("dec 7 padded") << 1 << "7" << 7 << "007";
    QTest::newRow("dec blanks and sign") << 1 << "  +42" << 42 << "042";
    QTest::newRow("dec negative") << 1 << "-5" << 0 << "000";
    // A tie goes to the even neighbour, so 12.5 goes down to 12 and 13.5 up to 14. 99.7 is no tie
    // and goes to the nearest number, 100.
    QTest::newRow("dec half to even down") << 1 << "12.5" << 12 << "012";
    QTest::newRow("dec half to even up") << 1 << "13.5" << 14 << "014";
    QTest::newRow("dec fraction rounds") << 1 << "99.7" << 100 << "100";
    // Reading stops at the first character that cannot carry the number on, and what was read so
    // far counts: 25x9 gives 25, "1 2" gives 1, and 1e3 gives 1, not 1000.
    QTest::newRow("dec stops at letter") << 1 << "25x9" << 25 << "025";
    QTest::newRow("dec stops at inner blank") << 1 << "1 2" << 1 << "001";
    QTest::newRow("dec no exponent") << 1 << "1e3" << 1 << "001";
    QTest::newRow("dec empty") << 1 << "" << 0 << "000";
    // This number does not fit a 64-bit integer, so the limit must hold without an overflow on the
    // way.
    QTest::newRow("dec huge") << 1 << "99999999999999999999999" << 255 << "255";
    QTest::newRow("hex F") << 2 << "F" << 15 << "0F";
    // The third digit is dropped: 0x1F is 1 * 16 + 15 = 31.
    QTest::newRow("hex 1F3 first two") << 2 << "1F3" << 31 << "1F";
    // A bad hex digit counts as 0 in its own place and does not end the reading: G1 is 0 * 16 + 1
    // = 1, and 1G is 1 * 16 + 0 = 16.
    QTest::newRow("hex G1 bad digit is 0") << 2 << "G1" << 1 << "01";
    QTest::newRow("hex 1G bad second digit is 0") << 2 << "1G" << 16 << "10";
    QTest::newRow("hex lower case") << 2 << "ff" << 255 << "FF";
    QTest::newRow("hex empty") << 2 << "" << 0 << "00";
    QTest::newRow("chr AB first") << 0 << "AB" << 65 << "A";
    // Value 0 is shown as a string of one null character, which is not the same as an empty
    // string.
    QTest::newRow("chr empty") << 0 << "" << 0 << QString(QChar(0));
    QTest::newRow("chr latin-1") << 0 << QString(QChar(0xE9)) << 0xE9 << QString(QChar(0xE9));
    // The code 0x20AC is 8364, so it is limited to 255 and shown as character 0xFF.
    QTest::newRow("chr beyond a byte") << 0 << QString(QChar(0x20AC)) << 255 << QString(QChar(0xFF));
}

// Sends the same text through both ways an entry can end, the release of Enter and the loss of
// focus, and expects the same value from both.
void TestByteEditor::typedEntry() {
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(int, value);
    QFETCH(QString, shown);

    ManualRepeatTimer timer;
    ByteEditorModel m(timer);
    // Starting from 100 means that a row cannot pass with the value left alone, except the one
    // that rounds to 100. The spies come after this call, so the text it writes is not counted.
    m.set_values(100, static_cast<int16_t>(mode), QString());
    QSignalSpy changed(&m, &ByteEditorModel::Changed);
    QSignalSpy text(&m, &ByteEditorModel::textChanged);
    m.enterReleased(typed);
    QCOMPARE(m.return_value(), value);
    QCOMPARE(m.text(), shown);
    QCOMPARE(changed.count(), 1);
    // The text box is rewritten in normal form even when the value stays.
    QCOMPARE(text.count(), 1);
    QCOMPARE(text.at(0).at(0).toString(), shown);

    // Loss of focus reads the same way.
    ByteEditorModel f(timer);
    // A fresh model, so this entry also starts from 100 and not from the value just read.
    f.set_values(100, static_cast<int16_t>(mode), QString());
    QSignalSpy fchanged(&f, &ByteEditorModel::Changed);
    f.focusLost(typed, true);
    QCOMPARE(f.return_value(), value);
    QCOMPARE(fchanged.count(), 1);
}

// Follows one text box through Enter, several kinds of focus loss and a split key press, with a
// running count of Changed. The second report comes although the value is 42 both times.
void TestByteEditor::enterThenFocusLossRaisesChangedTwice() {
    byteEditor e;
    e.set_values(0, 1, QStringLiteral("tip"));
    QSignalSpy changed(&e, &byteEditor::Changed);
    e.textBox()->setText(QStringLiteral("42"));
    QTest::keyClick(e.textBox(), Qt::Key_Return);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(e.return_value(), 42);
    QCOMPARE(e.textBox()->text(), QStringLiteral("042"));

    // The event is sent straight to the text box, so the test does not depend on the screen giving
    // the window real focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(e.textBox(), &out);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(e.return_value(), 42);

    // A message box or another program taking the window's focus, or the text
    // box's menu, is no loss of focus: nothing is read and nothing reported.
    e.textBox()->setText(QStringLiteral("9"));
    // The 9 stays in the box unread while the value is still 42.
    for (Qt::FocusReason r : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent away(QEvent::FocusOut, r);
        QApplication::sendEvent(e.textBox(), &away);
    }
    QCOMPARE(changed.count(), 2);
    QCOMPARE(e.return_value(), 42);
    // A mouse click elsewhere is a real loss of focus, so the waiting 9 is read now.
    QFocusEvent click(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(e.textBox(), &click);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(e.return_value(), 9);
    changed.clear();

    // The key press alone is not an entry; only the release is.
    e.textBox()->setText(QStringLiteral("7"));
    QTest::keyPress(e.textBox(), Qt::Key_Enter);
    QCOMPARE(changed.count(), 0);
    QTest::keyRelease(e.textBox(), Qt::Key_Enter);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(e.return_value(), 7);
}

// Values outside a byte are limited at both ends, 300 to 255 and -4 to 0, and the text box shows
// the limited value in the form of the mode. No Changed is raised, so a host can load values
// without hearing its own writes back.
void TestByteEditor::setValuesLimitsAndIsSilent() {
    byteEditor e;
    QSignalSpy changed(&e, &byteEditor::Changed);
    e.set_values(300, 1, QStringLiteral("On period in seconds, 0 = 0.1 seconds "));
    QCOMPARE(e.return_value(), 255);
    QCOMPARE(e.textBox()->text(), QStringLiteral("255"));
    QCOMPARE(e.textBox()->toolTip(), QStringLiteral("On period in seconds, 0 = 0.1 seconds "));
    e.set_values(-4, 2, QString());
    QCOMPARE(e.return_value(), 0);
    QCOMPARE(e.textBox()->text(), QStringLiteral("00"));
    QCOMPARE(changed.count(), 0);
}

// 65 is the code of "A" and is 0x41, so one value has three texts. Changing the mode must touch
// only the text.
void TestByteEditor::refreshModeRedrawsTheSameValue() {
    ManualRepeatTimer timer;
    ByteEditorModel m(timer);
    m.set_values(65, 1, QString());
    QCOMPARE(m.text(), QStringLiteral("065"));
    m.refresh_mode(0);
    QCOMPARE(m.text(), QStringLiteral("A"));
    m.refresh_mode(2);
    QCOMPARE(m.text(), QStringLiteral("41"));
    QCOMPARE(m.return_value(), 65);
}

// The press itself steps once, the next step comes after 1000 ms and the following ones 100 ms
// apart. From 10 downwards that is 9 at once, 8 at 1000 ms, 7 at 1100 ms and 3 at 1500 ms; 999 and
// 1099 check the moment just before a step.
void TestByteEditor::heldStepping_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<Steps>("steps");

    QTest::newRow("down from 10 for 1.5 s")
        << 10 << false << Steps{{0, 9}, {999, 9}, {1000, 8}, {1099, 8}, {1100, 7}, {1200, 6}, {1500, 3}};
    // At the limit the value stays put and does not wrap round to 0, however long the button is
    // held.
    QTest::newRow("up at 255 stays") << 255 << true << Steps{{0, 255}, {1000, 255}, {3000, 255}};
    QTest::newRow("down stops at 0") << 2 << false << Steps{{0, 1}, {1000, 0}, {1100, 0}, {4000, 0}};
    // 251 at the press, 252 at 1000 ms, then 253, 254 and 255 by 1300 ms, where it stops.
    QTest::newRow("up to the top") << 250 << true << Steps{{0, 251}, {1000, 252}, {1300, 255}, {9000, 255}};
    // 2 at 1000 ms and ten more steps in the second that follows give 12.
    QTest::newRow("up from 0 for 2 s") << 0 << true << Steps{{0, 1}, {1000, 2}, {2000, 12}};
}

void TestByteEditor::heldStepping() {
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(Steps, steps);

    ManualRepeatTimer timer;
    ByteEditorModel m(timer);
    m.set_values(static_cast<int16_t>(start), 1, QString());
    QSignalSpy changed(&m, &ByteEditorModel::Changed);
    up ? m.pressUp() : m.pressDown();
    for (const auto& [at, value] : steps) {
        // The rows hold times since the press, but advance takes a distance, hence the difference.
        // The pair at 0 moves no time on, so it sees the step made by the press itself.
        timer.advance(at - timer.now());
        QVERIFY2(
            m.return_value() == value,
            qPrintable(QStringLiteral("at %1 ms: %2, expected %3").arg(at).arg(m.return_value()).arg(value)));
    }
    QCOMPARE(changed.count(), 0); // no Changed per step
    up ? m.releaseUp() : m.releaseDown();
    QCOMPARE(changed.count(), 1);
    QVERIFY(!timer.isActive());
    // Five more seconds would cover the first wait and many repeats, so a repeat still running
    // after the release would move any value not at its limit.
    const int16_t released = m.return_value();
    timer.advance(5000);
    QCOMPARE(m.return_value(), released);

    // A second press starts again with the long first wait.
    up ? m.pressUp() : m.pressDown();
    // The repeats have shortened the interval by now; without setting it back, a second press
    // would run away at the fast rate.
    QCOMPARE(timer.interval(), ByteEditorModel::FirstRepeatMs);
    up ? m.releaseUp() : m.releaseDown();
    QCOMPARE(changed.count(), 2);
}

void TestByteEditor::widgetButtonsStepAndReportOnRelease() {
    // The widget takes ownership of the timer. The plain pointer is kept to move time on and is
    // valid only while the widget lives.
    auto owned = std::make_unique<ManualRepeatTimer>();
    ManualRepeatTimer* timer = owned.get();
    byteEditor e(nullptr, std::move(owned));
    e.set_values(10, 1, QString());
    e.show();
    QSignalSpy changed(&e, &byteEditor::Changed);

    QTest::mousePress(e.downButton(), Qt::LeftButton);
    QCOMPARE(e.return_value(), 9);
    QCOMPARE(e.textBox()->text(), QStringLiteral("009"));
    // 1100 ms holds two repeats, at 1000 and at 1100, so 9 becomes 7. The host hears nothing until
    // the release.
    timer->advance(1100);
    QCOMPARE(e.return_value(), 7);
    QCOMPARE(changed.count(), 0);
    QTest::mouseRelease(e.downButton(), Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!timer->isActive());

    QTest::mouseClick(e.upButton(), Qt::LeftButton);
    QCOMPARE(e.return_value(), 8);
    QCOMPARE(changed.count(), 2);

    // Disabled while held: the press ends there and the value stops moving.
    QTest::mousePress(e.upButton(), Qt::LeftButton);
    e.setEnabled(false);
    QVERIFY(!timer->isActive());
    timer->advance(3000);
    QCOMPARE(e.return_value(), 9);
    QCOMPARE(changed.count(), 3);
}

// The arrows take no focus: pressing one after typing steps from the typed value, and the
// entry is reported before the step, as a loss of focus would report it.
void TestByteEditor::widgetArrowEndsTypedEntry() {
    byteEditor e;
    e.set_values(1, 1, QString());
    e.show();
    QSignalSpy changed(&e, &byteEditor::Changed);
    // The shown 001 is selected so that typing replaces it and does not add to it.
    e.textBox()->selectAll();
    QTest::keyClicks(e.textBox(), QStringLiteral("20"));
    // The press first reads the typed 20, which is the first Changed, and steps to 21; the release
    // raises the second.
    QTest::mouseClick(e.upButton(), Qt::LeftButton);
    QCOMPARE(e.return_value(), 21);
    QCOMPARE(e.textBox()->text(), QStringLiteral("021"));
    QCOMPARE(changed.count(), 2);

    // Without typing, a click is one step and one report.
    QTest::mouseClick(e.downButton(), Qt::LeftButton);
    QCOMPARE(e.return_value(), 20);
    QCOMPARE(changed.count(), 3);
}

// The host switches the whole widget with one call, so the text box and arrows must follow it both
// ways.
void TestByteEditor::widgetEnabledCoversTextAndButtons() {
    byteEditor e;
    QVERIFY(e.enabled());
    e.setEnabled(false);
    QVERIFY(!e.enabled());
    QVERIFY(!e.textBox()->isEnabled());
    QVERIFY(!e.upButton()->isEnabled());
    e.setEnabled(true);
    QVERIFY(e.downButton()->isEnabled());
}

// A spinner for whole numbers refuses the decimal point or comma as it is typed or pasted
// and says so, instead of reading "2.5" as 2; the other modes and a plain spinner keep
// the reading rules.
void TestByteEditor::wholeNumbersRefuseAFraction_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("input"); // "type TEXT" or "paste TEXT", then Enter
    QTest::addColumn<QString>("shownBeforeEnter");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("refusals");
    QTest::newRow("point typed") << 1 << true << "type 2.5"
                                 << "25" << 25 << 1;
    QTest::newRow("comma typed") << 1 << true << "type 2,5"
                                 << "25" << 25 << 1;
    QTest::newRow("whole number typed") << 1 << true << "type 42"
                                        << "42" << 42 << 0;
    QTest::newRow("fraction pasted") << 1 << true << "paste 2.5"
                                     << "" << 0 << 1;
    QTest::newRow("plain spinner rounds") << 1 << false << "type 2.5"
                                          << "2.5" << 2 << 0;
    QTest::newRow("character mode takes a point") << 0 << true << "type ."
                                                  << "." << 46 << 0;
    QTest::newRow("hexadecimal: point is no digit") << 2 << true << "type 1."
                                                    << "1." << 16 << 0;
}

void TestByteEditor::wholeNumbersRefuseAFraction() {
    QFETCH(int, mode);
    QFETCH(bool, whole);
    QFETCH(QString, input);
    byteEditor e;
    e.set_values(0, int16_t(mode), QString());
    if (whole) e.setWholeNumbers(QStringLiteral("whole seconds"));
    e.show();
    QSignalSpy refused(&e, &byteEditor::inputRefused);
    e.textBox()->setFocus();
    e.textBox()->clear();
    const QString text = input.section(QLatin1Char(' '), 1);
    if (input.startsWith(QLatin1String("type"))) {
        QTest::keyClicks(e.textBox(), text);
    } else {
        QGuiApplication::clipboard()->setText(text);
        e.textBox()->paste();
    }
    QTEST(e.textBox()->text(), "shownBeforeEnter");
    QTEST(int(refused.count()), "refusals");
    if (!refused.isEmpty()) QCOMPARE(refused.first().first().toString(), QStringLiteral("whole seconds"));
    QTest::keyClick(e.textBox(), Qt::Key_Return);
    QTEST(int(e.return_value()), "value");
}

// The test bodies below belong to the same class and run as well; their place after the main
// function makes no difference.
QTEST_MAIN(TestByteEditor)
#include "tst_byteeditor.moc"

// Up and Down in the text box and the mouse wheel step the value as a click on the
// arrows does, each step reported; a typed entry ends first, and a disabled spinner
// does not move.
void TestByteEditor::keysAndWheelStep_data() {
    // The input is a small script of words, run by keysAndWheelStep; changes is the number of
    // Changed signals it must raise.
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("changes");
    QTest::newRow("Up") << "up" << true << 11 << 1;
    QTest::newRow("Down") << "down" << true << 9 << 1;
    // The typed 40 is reported first and the step to 41 second, hence two.
    QTest::newRow("Up after typing 40") << "type up" << true << 41 << 2;
    QTest::newRow("wheel one notch up") << "wheel 120" << true << 11 << 1;
    // A notch is 120 units, so one event of -240 makes two steps, each with its own Changed.
    QTest::newRow("wheel two notches down") << "wheel -240" << true << 8 << 2;
    // Half a notch moves nothing but is remembered, so that in the next row a second half
    // completes the step.
    QTest::newRow("fine wheel, half a notch") << "wheel 60" << true << 10 << 0;
    QTest::newRow("fine wheel, two halves") << "wheel 60 60" << true << 11 << 1;
    QTest::newRow("wheel when disabled") << "wheel 120" << false << 10 << 0;
}

void TestByteEditor::keysAndWheelStep() {
    QFETCH(QString, input);
    QFETCH(bool, enabled);
    QFETCH(int, value);
    QFETCH(int, changes);
    byteEditor e(nullptr, std::make_unique<ManualRepeatTimer>());
    e.set_values(10, 1, QString());
    e.show();
    e.setEnabled(enabled);
    e.textBox()->setFocus();
    QSignalSpy changed(&e, &byteEditor::Changed);
    // The first word says whether text is typed or the wheel turned, and the last names the key.
    // After "wheel" each word is the turn of one separate event.
    const QStringList words = input.split(QLatin1Char(' '));
    if (words[0] == QLatin1String("type")) {
        e.textBox()->selectAll();
        QTest::keyClicks(e.textBox(), QStringLiteral("40"));
    }
    if (words.last() == QLatin1String("up")) QTest::keyClick(e.textBox(), Qt::Key_Up);
    if (words.last() == QLatin1String("down")) QTest::keyClick(e.textBox(), Qt::Key_Down);
    if (words[0] == QLatin1String("wheel")) {
        for (int k = 1; k < words.size(); ++k) {
            const QPointF at(e.textBox()->rect().center());
            QWheelEvent wheel(at, e.textBox()->mapToGlobal(at), QPoint(), QPoint(0, words[k].toInt()),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(e.textBox(), &wheel);
        }
    }
    QCOMPARE(int(e.return_value()), value);
    QCOMPARE(int(changed.count()), changes);
}

// Every Changed says whether the user gave a value or only passed through the text box:
// the host measures the one against its own store and ignores the other.
void TestByteEditor::enteredTellsAValueFromPassingThrough_data() {
    // entered is what the widget must answer after the last step of the input, not after each one.
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("entered");
    QTest::newRow("Enter") << "enter" << true;
    QTest::newRow("Up arrow") << "up button" << true;
    QTest::newRow("Down key") << "down key" << true;
    QTest::newRow("wheel") << "wheel" << true;
    QTest::newRow("typed, then tab away") << "type tab" << true;
    // The box already shows 255, so the value does not change, but the user did give it and it
    // counts.
    QTest::newRow("the shown text typed again, then tab away") << "retype tab" << true;
    QTest::newRow("tab through") << "tab" << false;
    // Enter has already taken the entry, so the later loss of focus is only passing through,
    // although it raises Changed again.
    QTest::newRow("Enter, then tab away") << "enter tab" << false;
}

void TestByteEditor::enteredTellsAValueFromPassingThrough() {
    QFETCH(QString, input);
    byteEditor e(nullptr, std::make_unique<ManualRepeatTimer>());
    // The value given was 300, so a mere pass through the box must not look as if the user had
    // chosen 255.
    e.set_values(300, 1, QString()); // shows 255
    e.show();
    QSignalSpy changed(&e, &byteEditor::Changed);
    QLineEdit* text = e.textBox();
    // Steps run from left to right. The words "button" and "key" match no branch; they are there
    // to make the rows readable.
    for (const QString& step : input.split(QLatin1Char(' '))) {
        if (step == QLatin1String("enter")) {
            QTest::keyClick(text, Qt::Key_Return);
        } else if (step == QLatin1String("up")) {
            QTest::mouseClick(e.upButton(), Qt::LeftButton);
        } else if (step == QLatin1String("down")) {
            QTest::keyClick(text, Qt::Key_Down);
        } else if (step == QLatin1String("wheel")) {
            const QPointF at(text->rect().center());
            QWheelEvent wheel(at, text->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(text, &wheel);
        } else if (step == QLatin1String("type") || step == QLatin1String("retype")) {
            text->selectAll();
            QTest::keyClicks(text,
                             step == QLatin1String("type") ? QStringLiteral("12") : QStringLiteral("255"));
        } else if (step == QLatin1String("tab")) {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(text, &out);
        }
    }
    // Without a Changed there would be no report for entered() to describe, and the comparison
    // below would prove nothing.
    QVERIFY(changed.count() >= 1);
    QTEST(e.entered(), "entered");
}

#include "app/ui/byteeditor.h"
#include "app/ui/outputcontrol.h"
#include "config/configstore.h"
#include "editor/ui/serialeditor.h"
#include "support/codetable.h"
#include "support/messages.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

// Equal means the same count and, position by position, the same value and the same type. The
// count is compared first, which keeps the loop's index valid for both messages: {1, 2} against
// {1, 2, 3} is rejected before any byte is read.
bool sameBytes(const SerialEditorData& a, const SerialEditorData& b) {
    if (a.NumberOfBytesInMessage() != b.NumberOfBytesInMessage()) return false;
    for (int i = 0; i < a.NumberOfBytesInMessage(); ++i)
        if (a.ByteValue(i) != b.ByteValue(i) || a.ByteType(i) != b.ByteType(i)) return false;
    return true;
}

// A shown panel over its own store.
struct Panel {
    // Declaration order matters here. Members are built from top to bottom and destroyed in
    // reverse, so the store exists before the panel that works on it and outlives it, and the spy
    // connects to a finished panel.
    ConfigStore store;
    OutputControl panel{store};
    QSignalSpy clicks{&panel, &OutputControl::Click};
    // A child widget counts as visible only once its window is shown, so without this call both
    // helpers below would return false in either mode.
    Panel() { panel.show(); }

    // Both Pulse widgets must show and both Off widgets must be hidden. A panel that had switched
    // only half of them satisfies neither this nor onOffShown, so a test can't pass on a mixture.
    bool pulseShown() const {
        return panel.Period->isVisible() && panel.PeriodLabel->isVisible() &&
               !panel.SerialEditorOff->isVisible() && !panel.LabelSerialOff->isVisible();
    }
    bool onOffShown() const {
        return !panel.Period->isVisible() && !panel.PeriodLabel->isVisible() &&
               panel.SerialEditorOff->isVisible() && panel.LabelSerialOff->isVisible();
    }
};

} // namespace

class TestOutputControl : public QObject {
    Q_OBJECT
private slots:
    void setIndexShowsTheOutput_data();
    void setIndexShowsTheOutput();
    void setIndexRaisesNoClick_data();
    void setIndexRaisesNoClick();
    void switchToPulseAndBack();
    void typedCodeGoesToTheStoreAtOnce();
    void pulseKeepsTheHiddenOffCode();
    void goesWithTheFocusInACode();
    void periodAboveByteShowsCappedButStoreKeepsIt();
    void periodShowsItsUnitAndTakesWholeSeconds();
    void periodEditGoesToTheStore();
    void clickFollowsTheConfiguration_data();
    void clickFollowsTheConfiguration();
    void indexOutsideTheStoreIsRefused();
    void findingMarks_data();
    void findingMarks();
};

void TestOutputControl::setIndexShowsTheOutput_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::newRow("first") << 0 << "Output 1";
    QTest::newRow("third") << 2 << "Output 3";
    QTest::newRow("last") << 7 << "Output 8";
}

void TestOutputControl::setIndexShowsTheOutput() {
    QFETCH(int, index);
    QFETCH(QString, caption);
    Panel p;
    // The codes differ in length and value, so swapped editors would be noticed. The store is
    // filled first because SetIndex is when the panel is expected to read it.
    p.store.OnMessage[index] = code({1, 2, 3});
    p.store.OffMessage[index] = code({9});
    p.store.OutputPeriod[index] = 42;
    p.panel.SetIndex(static_cast<int16_t>(index));

    QCOMPARE(p.panel.MainFrame->title(), caption);
    QCOMPARE(p.panel.index(), int16_t(index));
    QVERIFY(sameBytes(p.panel.SerialEditorOn->ReturnCurrentMessage(), p.store.OnMessage[index]));
    QVERIFY(sameBytes(p.panel.SerialEditorOff->ReturnCurrentMessage(), p.store.OffMessage[index]));
    QCOMPARE(p.panel.Period->return_value(), int16_t(42));
    QCOMPARE(p.panel.Period->textBox()->text(), QStringLiteral("042"));
    QCOMPARE(p.panel.Period->textBox()->toolTip(), QStringLiteral("On period in seconds, 0 = 0.1 seconds "));
    QCOMPARE(p.panel.SerialEditorOn->displayImage()->toolTip(),
             QStringLiteral("Serial code to turn output On"));
    QCOMPARE(p.panel.SerialEditorOff->displayImage()->toolTip(),
             QStringLiteral("Serial code to turn output Off"));
    QCOMPARE(p.panel.OuputOperation[0]->text(), QStringLiteral("On/Off"));
    QCOMPARE(p.panel.OuputOperation[0]->toolTip(),
             QStringLiteral("Outputs use separate On/Off serial codes"));
    QCOMPARE(p.panel.OuputOperation[1]->text(), QStringLiteral("Pulse"));
    QCOMPARE(p.panel.OuputOperation[1]->toolTip(),
             QStringLiteral("Output On for \"Period\" seconds after serial code received"));
    QCOMPARE(p.panel.PeriodLabel->text(), QStringLiteral("Period"));
    QCOMPARE(p.panel.LabelSerialOn->text(), QStringLiteral("Serial code for ON"));
    QCOMPARE(p.panel.LabelSerialOff->text(), QStringLiteral("Serial code for OFF"));
    QCOMPARE(p.clicks.count(), 0);
}

// Whichever mode the panel showed before and whichever it is given.
void TestOutputControl::setIndexRaisesNoClick_data() {
    // All four pairs of old and new mode. In the two rows where they differ the radio buttons
    // really toggle during SetIndex, which is when a Click meant for user edits could slip out.
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("pulse");
    QTest::newRow("on/off to on/off") << false << false;
    QTest::newRow("on/off to pulse") << false << true;
    QTest::newRow("pulse to on/off") << true << false;
    QTest::newRow("pulse to pulse") << true << true;
}

void TestOutputControl::setIndexRaisesNoClick() {
    QFETCH(bool, before);
    QFETCH(bool, pulse);
    Panel p;
    p.store.PulseMode[0] = before;
    p.panel.SetIndex(0);
    p.store.PulseMode[1] = pulse;
    // Set to the opposite of the mode about to load. If the buttons' toggling during SetIndex(1)
    // were written to the output shown before, PulseMode[0] would turn into pulse and the
    // comparison below would fail.
    p.store.PulseMode[0] = !pulse; // must not be written back by the panel
    p.panel.SetIndex(1);

    QCOMPARE(p.clicks.count(), 0);
    QCOMPARE(p.panel.OuputOperation[1]->isChecked(), pulse);
    QCOMPARE(p.panel.OuputOperation[0]->isChecked(), !pulse);
    QVERIFY(pulse ? p.pulseShown() : p.onOffShown());
    QCOMPARE(p.store.PulseMode[0], !pulse);
    QCOMPARE(p.store.PulseMode[1], pulse);
    QVERIFY(!p.panel.loading());
}

// The Off code has to survive a trip through Pulse mode: its editor is hidden there but not
// emptied, and neither switch touches the stored copy.
void TestOutputControl::switchToPulseAndBack() {
    Panel p;
    p.store.OffMessage[0] = code({70, 71});
    p.panel.SetIndex(0);
    QVERIFY(p.onOffShown());

    QTest::mouseClick(p.panel.OuputOperation[1], Qt::LeftButton);
    QVERIFY(p.pulseShown());
    QVERIFY(p.store.PulseMode[0]);
    QCOMPARE(p.clicks.count(), 1);

    QTest::mouseClick(p.panel.OuputOperation[0], Qt::LeftButton);
    QVERIFY(p.onOffShown());
    QVERIFY(!p.store.PulseMode[0]);
    QCOMPARE(p.clicks.count(), 2);
    QVERIFY(sameBytes(p.panel.SerialEditorOff->ReturnCurrentMessage(), code({70, 71})));
    QVERIFY(sameBytes(p.store.OffMessage[0], code({70, 71})));

    // A click on the option already chosen is no edit.
    QTest::mouseClick(p.panel.OuputOperation[0], Qt::LeftButton);
    QCOMPARE(p.clicks.count(), 2);
}

// Like the mode and the period, a code is in the store as soon as it is typed, and every
// Click finds it there; undo is an edit too. The store holds a copy, not the editor's message.
void TestOutputControl::typedCodeGoesToTheStoreAtOnce() {
    Panel p;
    p.panel.SetIndex(4);
    QList<int> storedAtClick; // the On code's length in the store at each Click
    connect(&p.panel, &OutputControl::Click, &p.panel,
            [&] { storedAtClick << p.store.OnMessage[4].NumberOfBytesInMessage(); });
    QTest::keyClicks(p.panel.SerialEditorOn->displayImage(), QStringLiteral("AB"));
    QCOMPARE(storedAtClick, (QList<int>{1, 2}));
    QVERIFY(sameBytes(p.store.OnMessage[4], code({65, 66})));
    QCOMPARE(p.store.OnMessage[3].NumberOfBytesInMessage(), int16_t(0));
    QVERIFY(!p.store.ConfigChanged); // the window sets it, not the panel
    QVERIFY(&p.store.OnMessage[4] != &p.panel.SerialEditorOn->ReturnCurrentMessage());

    QTest::keyClicks(p.panel.SerialEditorOff->displayImage(), QStringLiteral("C"));
    QVERIFY(sameBytes(p.store.OffMessage[4], code({'C'})));
    QTest::keyClick(p.panel.SerialEditorOff->displayImage(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(p.store.OffMessage[4].NumberOfBytesInMessage(), int16_t(0));
    QCOMPARE(p.clicks.count(), 4);

    // The cursor, which the file records with the code, follows too; moving it is no edit.
    QCOMPARE(p.store.OnMessage[4].CurrentByte(), int16_t(2));
    QTest::keyClick(p.panel.SerialEditorOn->displayImage(), Qt::Key_Home);
    QCOMPARE(p.store.OnMessage[4].CurrentByte(), int16_t(0));
    QCOMPARE(p.clicks.count(), 4);
}

// In Pulse mode the Off code is hidden, and stays in the store as it was while the On code
// is edited.
void TestOutputControl::pulseKeepsTheHiddenOffCode() {
    Panel p;
    p.store.PulseMode[6] = true;
    p.store.OffMessage[6] = code({5});
    p.panel.SetIndex(6);
    QTest::keyClicks(p.panel.SerialEditorOn->displayImage(), QStringLiteral("x"));
    QVERIFY(sameBytes(p.store.OnMessage[6], code({'x'})));
    QVERIFY(sameBytes(p.store.OffMessage[6], code({5})));
}

// A panel closed while its Off code has the focus: that editor redraws as it goes, after the
// On editor is gone, and the panel must not reach for either (the sanitizer build sees it).
void TestOutputControl::goesWithTheFocusInACode() {
    ConfigStore store;
    auto* panel = new OutputControl(store);
    panel->show();
    panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(panel));
    panel->SetIndex(2);
    QWidget* off = panel->SerialEditorOff->displayImage();
    off->setFocus();
    QVERIFY(off->hasFocus());
    QTest::keyClicks(off, QStringLiteral("z"));
    delete panel;
    QVERIFY(sameBytes(store.OffMessage[2], code({'z'})));
}

void TestOutputControl::periodAboveByteShowsCappedButStoreKeepsIt() {
    Panel p;
    // 300 is above the 255 the spinner can show. Loading caps the display alone; the stored 300
    // stays until the user edits the period, and the capping raises no Click.
    p.store.OutputPeriod[1] = 300;
    p.store.PulseMode[1] = true;
    p.panel.SetIndex(1);
    QCOMPARE(p.panel.Period->textBox()->text(), QStringLiteral("255"));
    QCOMPARE(p.panel.Period->return_value(), int16_t(255));
    QCOMPARE(p.store.OutputPeriod[1], int16_t(300));
    QCOMPARE(p.clicks.count(), 0);
}

// The period shows its unit, says what 0 stands for, and takes whole seconds only.
void TestOutputControl::periodShowsItsUnitAndTakesWholeSeconds() {
    Panel p;
    p.store.PulseMode[0] = true;
    p.store.OutputPeriod[0] = 0;
    p.panel.SetIndex(0);
    auto* unit = p.panel.findChild<QLabel*>(QStringLiteral("PeriodUnit"));
    QVERIFY(unit);
    QVERIFY(unit->isVisibleTo(&p.panel));
    QCOMPARE(unit->text(), QStringLiteral("= 0.1 s"));
    QSignalSpy refused(p.panel.Period, &byteEditor::inputRefused);
    QLineEdit* text = p.panel.Period->textBox();
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("3.5"));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.first().first().toString(),
             QStringLiteral("The period takes whole seconds, 0 to 255; 0 means 0.1 s."));
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("3"));
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(p.store.OutputPeriod[0], int16_t(3));
    QCOMPARE(unit->text(), QStringLiteral("s"));
    // On/Off has no period, and no unit for it.
    p.panel.OuputOperation[0]->setChecked(true);
    QVERIFY(!unit->isVisibleTo(&p.panel));
}

void TestOutputControl::periodEditGoesToTheStore() {
    Panel p;
    p.store.PulseMode[3] = true;
    p.panel.SetIndex(3);
    QLineEdit* text = p.panel.Period->textBox();
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("17"));
    QCOMPARE(p.store.OutputPeriod[3], int16_t(1)); // not before the entry ends
    // Return ends the entry, which stores 17 and raises one Click for the whole number rather than
    // one per digit.
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(p.store.OutputPeriod[3], int16_t(17));
    QCOMPARE(p.clicks.count(), 1);

    QTest::mouseClick(p.panel.Period->upButton(), Qt::LeftButton);
    QCOMPARE(p.store.OutputPeriod[3], int16_t(18));
    QCOMPARE(p.clicks.count(), 2);
    QCOMPARE(p.store.OutputPeriod[2], int16_t(1));

    // Ending an entry that changed nothing (Enter, or tabbing through) is no edit.
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(p.clicks.count(), 2);
    QCOMPARE(p.store.OutputPeriod[3], int16_t(18));
}

// What the user does to a panel, each once on output 2 (On code "ab", Off code "cd",
// stored period 300, shown as 255): Click comes exactly when the configuration changed. A
// period the user enters or steps to is measured against the store, so 255 repairs the
// stored 300; passing through the spinner leaves it.
void TestOutputControl::clickFollowsTheConfiguration_data() {
    QTest::addColumn<bool>("pulse");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("period"); // stored afterwards
    QTest::newRow("choose Pulse") << false << "pulse option" << 1 << 300;
    QTest::newRow("choose On/Off") << true << "on/off option" << 1 << 300;
    QTest::newRow("the option already chosen") << false << "on/off option" << 0 << 300;
    // Steps start from the shown 255, not the stored 300: Down gives 254. Up stays at 255, yet
    // that still differs from 300, so it too stores a value and raises a Click.
    QTest::newRow("period Down") << true << "period down" << 1 << 254;
    QTest::newRow("period Up") << true << "period up" << 1 << 255;
    QTest::newRow("period typed") << true << "period 17 enter" << 1 << 17;
    QTest::newRow("period 255 typed") << true << "period 255 enter" << 1 << 255;
    QTest::newRow("period 255 typed, then tab away") << true << "period 255 tab" << 1 << 255;
    // This row and the next differ only in how the untouched entry ends. Leaving by Tab keeps 300
    // without a Click, while Enter counts as entering the shown 255, which replaces 300.
    QTest::newRow("tab through the period") << true << "period tab" << 0 << 300;
    QTest::newRow("Enter in the period") << true << "period enter" << 1 << 255;
    QTest::newRow("type in the On code") << false << "on type" << 1 << 300;
    QTest::newRow("paste into the On code") << false << "on paste" << 1 << 300;
    QTest::newRow("Delete in the Off code") << false << "off delete" << 1 << 300;
    QTest::newRow("Enter in the On code") << false << "on enter" << 0 << 300;
    QTest::newRow("a mode key alone in the On code") << false << "on ctrl+d" << 0 << 300;
    QTest::newRow("Backspace at the start of the Off code") << false << "off backspace" << 0 << 300;
    QTest::newRow("Undo with nothing to undo") << false << "on ctrl+z" << 0 << 300;
}

void TestOutputControl::clickFollowsTheConfiguration() {
    QFETCH(bool, pulse);
    QFETCH(QString, action);
    QFETCH(int, clicks);
    Panel p;
    p.store.OnMessage[2] = code({'a', 'b'});
    p.store.OffMessage[2] = code({'c', 'd'});
    p.store.OutputPeriod[2] = 300;
    p.store.PulseMode[2] = pulse;
    p.panel.SetIndex(2);
    // Only the paste row uses the clipboard, but it is set for each row because the clipboard is
    // shared and outlives the Panel, so its content can't be assumed.
    QApplication::clipboard()->setText(QStringLiteral("TRELBYTES1,65,0,"));
    QWidget* on = p.panel.SerialEditorOn->displayImage();
    QWidget* off = p.panel.SerialEditorOff->displayImage();
    QLineEdit* period = p.panel.Period->textBox();
    // Focus events are sent straight to the line edit instead of pressing Tab, so the outcome
    // doesn't depend on the test window holding the keyboard focus or on the tab order.
    auto tabThrough = [period] {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(period, &in);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(period, &out);
    };

    if (action == QLatin1String("pulse option")) {
        QTest::mouseClick(p.panel.OuputOperation[1], Qt::LeftButton);
    } else if (action == QLatin1String("on/off option")) {
        QTest::mouseClick(p.panel.OuputOperation[0], Qt::LeftButton);
    } else if (action == QLatin1String("period down")) {
        QTest::mouseClick(p.panel.Period->downButton(), Qt::LeftButton);
    } else if (action == QLatin1String("period up")) {
        QTest::mouseClick(p.panel.Period->upButton(), Qt::LeftButton);
    } else if (action.startsWith(QLatin1String("period ")) && action.at(7).isDigit()) {
        // "period 17 enter": typed over the shown value, then Enter or Tab ends it
        const QStringList words = action.split(QLatin1Char(' '));
        // The branch is taken when the character after the seven of "period " is a digit, so
        // "period tab" and "period enter" fall through to their own branches. For "period 17
        // enter", words[1] is "17" and words[2] is "enter".
        period->selectAll();
        QTest::keyClicks(period, words[1]);
        if (words[2] == QLatin1String("enter"))
            QTest::keyClick(period, Qt::Key_Return);
        else
            tabThrough();
    } else if (action == QLatin1String("period tab")) {
        tabThrough();
    } else if (action == QLatin1String("period enter")) {
        QTest::keyClick(period, Qt::Key_Return);
    } else if (action == QLatin1String("on type")) {
        QTest::keyClicks(on, QStringLiteral("x"));
    } else if (action == QLatin1String("on paste")) {
        QTest::keyClick(on, Qt::Key_V, Qt::ControlModifier);
    } else if (action == QLatin1String("off delete")) {
        QTest::keyClick(off, Qt::Key_Delete);
    } else if (action == QLatin1String("on enter")) {
        QTest::keyClick(on, Qt::Key_Return);
    } else if (action == QLatin1String("on ctrl+d")) {
        QTest::keyClick(on, Qt::Key_D, Qt::ControlModifier);
    } else if (action == QLatin1String("off backspace")) {
        QTest::keyClick(off, Qt::Key_Backspace);
    } else if (action == QLatin1String("on ctrl+z")) {
        QTest::keyClick(on, Qt::Key_Z, Qt::ControlModifier);
    } else {
        // A misspelt action must fail here; otherwise the rows that expect no Click and period 300
        // would pass without doing anything.
        QFAIL("unknown action");
    }
    QCOMPARE(p.clicks.count(), clicks);
    QTEST(int(p.store.OutputPeriod[2]), "period");

    // Once repaired, the same value again is no edit.
    if (action == QLatin1String("period 255 enter")) {
        // The store now holds 255. Return enters 255 again, Up is already at the top and tabbing
        // changes nothing, so the count stays at 1.
        QTest::keyClick(period, Qt::Key_Return);
        QTest::mouseClick(p.panel.Period->upButton(), Qt::LeftButton);
        tabThrough();
        QCOMPARE(p.clicks.count(), clicks);
    }
}

void TestOutputControl::indexOutsideTheStoreIsRefused() {
    Panel p;
    p.panel.SetIndex(5);
    for (int16_t bad : {int16_t(-1), int16_t(8), int16_t(300)}) {
        p.panel.SetIndex(bad);
        QCOMPARE(p.panel.index(), int16_t(5));
        QCOMPARE(p.panel.MainFrame->title(), QStringLiteral("Output 6"));
    }
    QCOMPARE(p.clicks.count(), 0);
    // Still output 6: an edit goes there, nowhere outside the store.
    QTest::keyClicks(p.panel.SerialEditorOn->displayImage(), QStringLiteral("q"));
    QVERIFY(sameBytes(p.store.OnMessage[5], code({'q'})));
}

// The checker's findings about the panel's output, each beside the code it is about: the
// critical mark for an error, the warning mark otherwise, and one tool tip line per finding,
// errors first. A line is given by its start.
void TestOutputControl::findingMarks_data() {
    // In the config text each output has its number, then its On and Off codes around a slash; a p
    // after the number makes it a Pulse output, and commas separate outputs.
    QTest::addColumn<QString>("config"); // as in support/codetable.h; the panel shows output 1
    // An empty list means the mark is hidden. Otherwise the first entry picks the pixmap and is
    // not part of the tool tip.
    QTest::addColumn<QStringList>("on"); // "error" or "warning", then the tool tip's lines
    QTest::addColumn<QStringList>("off");
    const QStringList none;
    QTest::newRow("no finding") << "1 AB/CD" << none << none;
    QTest::newRow("On and Off the same")
        << "1 AB/AB" << none << QStringList{"error", "Error: Output 1's On and Off codes are the same"};
    QTest::newRow("no Off code") << "1 AB/" << none
                                 << QStringList{"warning", "Warning: Output 1 has no Off code"};
    QTest::newRow("no On code") << "1 /AB"
                                << QStringList{"error", "Error: Output 1 has an Off code but no On code"}
                                << none;
    // Sending C, A, B ends with A, B, which is the On code, so the output would be switched on by
    // the very message meant to switch it off.
    QTest::newRow("Off code ends with the On code")
        << "1 AB/CAB" << none << QStringList{"error", "Error: Output 1's Off code can never switch it off"};
    QTest::newRow("typed question mark")
        << "1 A#/CD" << QStringList{"warning", "Warning: Byte 2 of Output 1's On code is \"?\""} << none;
    QTest::newRow("shared with another output")
        << "1 AB/CD, 2 AB/EF"
        << QStringList{"warning", "Warning: Output 1's On code is the same as Output 2's On code"} << none;
    QTest::newRow("inside another output's code")
        << "1 AB/CD, 2 XABY/EF"
        << QStringList{"warning", "Warning: Sending Output 2's On code also switches Output 1 on"} << none;
    // Output 1's On code AB equals Output 2's On code, a warning for the On mark. Its Off code AB
    // equals both its own On code, an error, and Output 2's On code, a warning: the Off mark takes
    // the error pixmap and lists both lines.
    QTest::newRow("an error and a warning on one code")
        << "1 AB/AB, 2 AB/"
        << QStringList{"warning", "Warning: Output 1's On code is the same as Output 2's On code"}
        << QStringList{"error", "Error: Output 1's On and Off codes are the same",
                       "Warning: Output 1's Off code is the same as Output 2's On code"};
    // The Off editor isn't shown for a Pulse output, so the finding about its Off code belongs to
    // the On mark.
    QTest::newRow("Pulse output's hidden Off code")
        << "1p AB/CD" << QStringList{"warning", "Warning: Output 1 is a Pulse output"} << none;
    QTest::newRow("another output's finding only") << "1 AB/CD, 2 EF/" << none << none;
}

void TestOutputControl::findingMarks() {
    QFETCH(QString, config);
    QFETCH(QStringList, on);
    QFETCH(QStringList, off);
    Panel p;
    // Assigning replaces the contents of the same store object the panel was built on.
    // ShowFindings has to follow SetIndex, since selecting an output clears the marks.
    p.store = storeFromText(config);
    p.panel.SetIndex(0);
    p.panel.ShowFindings(CheckCodes(p.store));
    // A failed check inside the lambda returns from the lambda only; it still marks the test as
    // failed, and the other mark is checked as well.
    auto check = [&](QLabel* mark, const QStringList& expected, const char* which) {
        if (expected.isEmpty()) {
            QVERIFY2(!mark->isVisible(), which);
            return;
        }
        QVERIFY2(mark->isVisible(), which);
        const FindingLevel level =
            expected[0] == QLatin1String("error") ? FindingLevel::Error : FindingLevel::Warning;
        QVERIFY2(mark->pixmap().toImage() == p.panel.FindingMarkPixmap(level).toImage(), which);
        const QStringList lines = mark->toolTip().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), expected.size() - 1);
        for (int k = 1; k < expected.size(); ++k)
            QVERIFY2(lines[k - 1].startsWith(expected[k]), qPrintable(mark->toolTip()));
    };
    check(p.panel.OnFindingMark, on, "On mark");
    check(p.panel.OffFindingMark, off, "Off mark");
    QCOMPARE(p.clicks.count(), 0);

    // Showing another output forgets them until the checker speaks again.
    p.panel.SetIndex(1);
    QVERIFY(!p.panel.OnFindingMark->isVisible());
    QVERIFY(!p.panel.OffFindingMark->isVisible());
}

QTEST_MAIN(TestOutputControl)
#include "tst_outputcontrol.moc"

#include "editor/ui/serialeditor.h"
#include "editortestutil.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QtTest>

namespace {
// Searches depth first and returns the first exact match, mnemonic ampersand included ("&ASCII"),
// or nullptr. An entry's own text is tested before its submenu, so when a text occurs in two
// submenus the earlier one wins.
QAction* findAction(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions()) {
        if (a->text() == text) return a;
        if (a->menu())
            if (QAction* inner = findAction(a->menu(), text)) return inner;
    }
    return nullptr;
}
} // namespace

// QtTest runs the private slots as tests in declared order, except init() and cleanup(), which it
// calls around each test and each data row, and the slot ending in _data, which supplies rows to
// the test of the same name.
class TestSerialEditorWidget : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void clickOnDigit();
    void typedNumber();
    void rightClickOpensMenu();
    void menuCommands();
    void escapeAndEnter();
    void focusLabelsAndBlink();
    void painting();
    void scrollBarFollowsModel();
    void systemClipboard();
    void interface();
    void windowShortcutsPassTheEditorsOwnKeysDoNot_data();
    void windowShortcutsPassTheEditorsOwnKeysDoNot();
    void focusFrame();

private:
    // Owns the editor as its Qt parent, so deleting the window deletes the editor too.
    QWidget* m_window = nullptr;
    // Valid only between init() and cleanup(); the next init() sets it anew.
    SerialEditor* m_editor = nullptr;
    // The child widget that receives the keys and mouse events. Positions passed to the mouse
    // calls are relative to it, not to the editor.
    QWidget* surface() const { return m_editor->displayImage(); }
    // Renders the surface afresh on each call. Coordinates are logical pixels and are scaled to
    // the image: with a device pixel ratio of 2, (9, 1) reads image pixel (18, 2).
    QColor pixel(int x, int y) const {
        const QImage image = surface()->grab().toImage();
        const qreal dpr = image.devicePixelRatio();
        return image.pixelColor(int(x * dpr), int(y * dpr));
    }
};

void TestSerialEditorWidget::init() {
    m_window = new QWidget;
    m_editor = new SerialEditor(m_window);
    // The width of 300 matters to the scroll bar test, which needs a message wider than this.
    m_editor->setGeometry(0, 0, 300, m_editor->sizeHint().height());
    m_window->resize(320, 80);
    m_window->show();
    m_window->activateWindow();
    // Focus changes and window shortcuts work only in an active window, so wait for it. If this
    // check fails, QtTest skips the test function.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestSerialEditorWidget::cleanup() {
    delete m_window;
    m_window = nullptr;
}

void TestSerialEditorWidget::clickOnDigit() {
    // Each pair is a value and its type; here type 0 shows as a plain character and type 1 as a
    // decimal number with a "d". Characters are 8 pixels wide.
    m_editor->UseThisMessage(makeMessage({{'a', 0}, {123, 1}}), true);
    // "a" then ",123d": the second digit's cell runs from 24 to 32.
    QTest::mouseClick(surface(), Qt::LeftButton, Qt::NoModifier, QPoint(27, 6));
    // Bytes count from 0 but digits from 1, so x = 27 gives byte 1, digit 2.
    QCOMPARE(m_editor->model().message().CurrentByte(), int16_t(1));
    QCOMPARE(m_editor->model().DigitPosition(), int16_t(2));
    QVERIFY(surface()->hasFocus());
    // Drag from byte 1 back to byte 0 selects byte 0.
    QTest::mousePress(surface(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 6));
    // A move during a drag names no changed button but reports the left one as held down. Sending
    // it directly has it handled before the release below.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 6), surface()->mapToGlobal(QPointF(2, 6)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface(), &move);
    QTest::mouseRelease(surface(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 6));
    QVERIFY(m_editor->model().IsSelected(0));
    // The release must end the drag, or later moves would go on selecting.
    QVERIFY(!m_editor->model().MouseSelecting());
}

void TestSerialEditorWidget::typedNumber() {
    m_editor->UseThisMessage(SerialEditorData(), true);
    QSignalSpy changed(m_editor, &SerialEditor::Changed);
    surface()->setFocus();
    QTest::keyClick(surface(), Qt::Key_D, Qt::ControlModifier);
    QTest::keyClicks(surface(), QStringLiteral("200"));
    QTest::keyClick(surface(), Qt::Key_Right);
    QTest::keyClick(surface(), Qt::Key_H, Qt::ControlModifier);
    QTest::keyClicks(surface(), QStringLiteral("fF"));
    QTest::keyClick(surface(), Qt::Key_Right); // off the digit cursor, or letters go to the number
    QTest::keyClick(surface(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(surface(), QStringLiteral("Hi"));
    // A reference to the editor's live message: the comparisons below see the undo and the later
    // UseThisMessage() without fetching it again.
    const SerialEditorData& m = m_editor->ReturnCurrentMessage();
    QCOMPARE(ShownMessageText(m), QStringLiteral("200d,FFh,Hi"));
    QCOMPARE(changed.count(), 3 + 2 + 2); // digits and letters; the mode keys alone change nothing
    // Current byte, counted from 1, over the total. After four bytes the cursor stands on the
    // append slot, hence 5 of 4.
    QCOMPARE(m_editor->byteCounts()->text(), QStringLiteral("5/4"));
    QTest::keyClick(surface(), Qt::Key_Z, Qt::ControlModifier);
    // Undo takes back one typed letter, not the whole "Hi".
    QCOMPARE(ShownMessageText(m), QStringLiteral("200d,FFh,H"));
    // Hexadecimal digits, capitals with Shift, make a byte every two digits.
    m_editor->UseThisMessage(SerialEditorData(), true);
    QTest::keyClick(surface(), Qt::Key_H, Qt::ControlModifier);
    QTest::keyClicks(surface(), QStringLiteral("0D0A"));
    QTest::keyClick(surface(), Qt::Key_Shift); // alone, as before a capital, it ends nothing
    QTest::keyClicks(surface(), QStringLiteral("1B"));
    // The leading zero of 0D and 0A is typed but not shown, and the pause for Shift does not split
    // or drop a byte.
    QCOMPARE(ShownMessageText(m), QStringLiteral("Dh,Ah,1Bh"));
}

void TestSerialEditorWidget::rightClickOpensMenu() {
    m_editor->UseThisMessage(asciiMessage("abc"), true);
    // x = 12 lies on "b", so a click that moved the cursor would make byte 1 current.
    QTest::mouseClick(surface(), Qt::RightButton, Qt::NoModifier, QPoint(12, 6));
    QMenu* menu = m_editor->hiddenMenu();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(m_editor->model().message().CurrentByte(), int16_t(0)); // the cursor did not move
    // For an action, isVisible() is its own property and not whether it is on screen, so entries
    // in closed submenus can be checked as well.
    QVERIFY(!findAction(menu, QStringLiteral("Insert Ignore"))->isVisible());
    QVERIFY(!findAction(menu, QStringLiteral("Undo"))->isEnabled());
    QVERIFY(findAction(menu, QStringLiteral("Copy All"))->isEnabled());
    QVERIFY(!findAction(menu, QStringLiteral("Copy"))->isEnabled());
    QVERIFY(findAction(menu, QStringLiteral("&ASCII"))->isChecked());
    QVERIFY(findAction(menu, QStringLiteral("Individual"))->isChecked());
    QVERIFY(!findAction(menu, QStringLiteral("Show Leading zeros"))->isChecked());
    QVERIFY(findAction(menu, QStringLiteral("SOT  Start of text")));
    // Close it before the next click, or the following wait would pass on the menu already open.
    menu->close();
    // The labels open it too.
    QTest::mouseClick(m_editor->byteMode(), Qt::RightButton);
    QTRY_VERIFY(menu->isVisible());
    menu->close();
    // The second argument is what makes the difference here: with it, the same letters bring up
    // the Insert Ignore entry.
    SerialEditorData withIgnore = asciiMessage("abc", true);
    m_editor->UseThisMessage(withIgnore, true);
    QTest::mouseClick(surface(), Qt::RightButton, Qt::NoModifier, QPoint(12, 6));
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(findAction(menu, QStringLiteral("Insert Ignore"))->isVisible());
    menu->close();
}

void TestSerialEditorWidget::menuCommands() {
    m_editor->UseThisMessage(makeMessage({{65, 0}, {5, 1}}, true), true);
    QMenu* menu = m_editor->hiddenMenu();
    findAction(menu, QStringLiteral("Show Leading zeros"))->trigger();
    // The setting changes the picture the model builds: 5 is now drawn as 005.
    QCOMPARE(m_editor->model().Picture().texts[1].text, QStringLiteral(",005d"));
    findAction(menu, QStringLiteral("Hexadecimal"))->trigger(); // the first one: "Mode"
    QCOMPARE(m_editor->model().message().CurrentMode(), int16_t(2));
    // "Hexadecimal" occurs in the Display submenu too, where findAction() would never reach it, so
    // it is taken by position. Reordering that submenu breaks this line.
    QAction* displayHex = m_editor->findChild<QMenu*>(QStringLiteral("MenuDisplay"))->actions().at(3);
    displayHex->trigger();
    // The forced mode governs how bytes are displayed and is separate from the entry mode checked
    // above.
    QCOMPARE(m_editor->model().ForcedMode(), int16_t(2));
    findAction(menu, QStringLiteral("CR   Carriage return"))->trigger();
    findAction(menu, QStringLiteral("Insert Ignore"))->trigger();
    m_editor->DisplayAsThisMode(-1);
    // Both inserts went in ahead of "A", the second after the first, so the cursor moves past what
    // it inserts. The text is made from the message alone, so the leading zeros setting does not
    // show: 5d, not 005d.
    QCOMPARE(ShownMessageText(m_editor->ReturnCurrentMessage()), QStringLiteral("CR,?,A,5d"));
}

void TestSerialEditorWidget::escapeAndEnter() {
    QSignalSpy changed(m_editor, &SerialEditor::Changed);
    QSignalSpy cancelled(m_editor, &SerialEditor::Cancelled);
    surface()->setFocus();
    QTest::keyClick(surface(), Qt::Key_Escape); // never given a message: not editable
    QTest::keyClick(surface(), Qt::Key_Return);
    QCOMPARE(cancelled.count(), 0);
    QCOMPARE(changed.count(), 0);
    m_editor->UseThisMessage(asciiMessage("ab"), true);
    QTest::keyClick(surface(), Qt::Key_Escape);
    QTest::keyClick(surface(), Qt::Key_Return); // ends the entry; the code is as it was
    // Still one after Return: only Escape emitted Cancelled.
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_editor->ReturnCurrentMessage().NumberOfBytesInMessage(), int16_t(2));
}

void TestSerialEditorWidget::focusLabelsAndBlink() {
    // Something else must be able to hold the focus, to test the editor without it.
    auto* other = new QWidget(m_window);
    other->setFocusPolicy(Qt::StrongFocus);
    other->show();
    other->setFocus();
    m_editor->UseThisMessage(asciiMessage("abc"), true);
    auto* timer1 = m_editor->findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer1);
    QTRY_VERIFY(!timer1->isActive());
    // Without the focus there is no current byte to report, so only the total is shown and the
    // mode label is blank.
    QCOMPARE(m_editor->byteCounts()->text(), QStringLiteral("3"));
    QCOMPARE(m_editor->byteMode()->text(), QString());
    surface()->setFocus();
    QTRY_VERIFY(timer1->isActive());
    QCOMPARE(m_editor->byteCounts()->text(), QStringLiteral("1/3"));
    QCOMPARE(m_editor->byteMode()->text(), QStringLiteral("ASC"));
    QTest::keyClick(surface(), Qt::Key_Insert);
    // Insert swaps the mode label's colours, white on black, as the visible sign of the changed
    // state.
    QCOMPARE(m_editor->byteMode()->palette().color(QPalette::Window), QColor(Qt::black));
    QCOMPARE(m_editor->byteMode()->palette().color(QPalette::WindowText), QColor(Qt::white));
    // Waiting for hidden and then for shown proves a full blink; either check alone could pass on
    // a cursor that stands still.
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->model().CursorShown(), 1500); // it blinks
    QTRY_VERIFY_WITH_TIMEOUT(m_editor->model().CursorShown(), 1500);
    other->setFocus();
    QTRY_VERIFY(!timer1->isActive());
    QCOMPARE(m_editor->byteCounts()->text(), QStringLiteral("3"));
    QCOMPARE(m_editor->byteMode()->text(), QString());
    QVERIFY(!m_editor->model().CursorShown());
    QTest::mouseClick(m_editor->byteCounts(), Qt::LeftButton); // a label click brings the focus back
    QTRY_VERIFY(surface()->hasFocus());
}

void TestSerialEditorWidget::painting() {
    m_editor->UseThisMessage(makeMessage({{'a', 0}, {5, 1}}), true);
    // "a" in black at 0..8, ",5d" in blue at 8..32; white elsewhere.
    bool blue = false;
    // These columns are the cell of the "5", after the comma at 8..16. One pure blue pixel is
    // enough, as the shape of the digit depends on the font.
    for (int x = 16; x < 24; ++x)
        for (int y = 0; y < 15; ++y)
            blue = blue || pixel(x, y) == QColor(0, 0, 255);
    QVERIFY(blue);
    QCOMPARE(pixel(100, 7), QColor(Qt::white));
    // A selected byte: a filled box in its colour, the text in white.
    surface()->setFocus();
    // End goes to the append slot after the last byte, so the selection is made leftwards from
    // there.
    QTest::keyClick(surface(), Qt::Key_End);
    QTest::keyClick(surface(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(surface(), Qt::Key_Left, Qt::ShiftModifier);
    QVERIFY(m_editor->model().IsSelected(1));
    // A corner of the comma's cell, which the glyph leaves free, so the colour seen is that of the
    // box.
    QCOMPARE(pixel(9, 1), QColor(0, 0, 255));
    // The cursor is drawn with the inverting pen: on the white append slot, its colour.
    m_editor->UseThisMessage(SerialEditorData(), true);
    surface()->setFocus();
    QTest::keyClick(surface(), Qt::Key_End); // a redraw while focused draws the cursor at once
    QVERIFY(m_editor->model().CursorShown());
    // The cursor is two pixels wide: 0 and 1 are inverted, 2 is untouched.
    QCOMPARE(pixel(0, 7), QColor(Qt::black));
    QCOMPARE(pixel(1, 7), QColor(Qt::black));
    QCOMPARE(pixel(2, 7), QColor(Qt::white));
    // Drawing inverts, so a second call at the same place erases the cursor and brings the white
    // back.
    m_editor->model().DrawCursor();
    QCOMPARE(pixel(0, 7), QColor(Qt::white));
}

void TestSerialEditorWidget::scrollBarFollowsModel() {
    SerialEditorData m;
    for (int i = 0; i < 14; ++i) {
        // 200 is 11001000, eight binary digits, so fourteen of them need at least 14 * 8 * 8 = 896
        // pixels and cannot fit in 300.
        m.setByteValue(i, 200);
        m.setByteType(i, ByteTypes::Binary);
    }
    m.setNumberOfBytesInMessage(14);
    m_editor->UseThisMessage(m, true);
    QScrollBar* bar = m_editor->offsetBar();
    QVERIFY(bar->isEnabled());
    QCOMPARE(bar->maximum(), m_editor->model().ScrollMaximum());
    QCOMPARE(bar->pageStep(), m_editor->model().ScrollLargeChange());
    bar->setValue(5);
    // The bar counts characters and the model's offset counts pixels: 5 * 8 = 40.
    QCOMPARE(m_editor->model().ScrollOffset(), int16_t(40));
    surface()->setFocus();
    QTest::keyClick(surface(), Qt::Key_End);
    // The other direction: a key scrolls the model and the bar follows.
    QCOMPARE(bar->value(), m_editor->model().ScrollValue());
    QVERIFY(bar->value() > 5);
    // Two letters fit, so the bar must be disabled and also lose its old value.
    m_editor->UseThisMessage(asciiMessage("ab"), true);
    QVERIFY(!bar->isEnabled());
    QCOMPARE(bar->value(), 0);
}

void TestSerialEditorWidget::systemClipboard() {
    m_editor->UseThisMessage(makeMessage({{65, 0}, {13, 4}}), true);
    surface()->setFocus();
    QTest::keyClick(surface(), Qt::Key_End);
    QTest::keyClick(surface(), Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(surface(), Qt::Key_C, Qt::ControlModifier);
    // After the header come value and type pairs, 65,0 and 13,4. Keeping the type is what lets the
    // paste below give CR and not a number.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("TRELBYTES2,65,0,13,4,"));
    // Leaves the selection first, so the paste appends to the message.
    QTest::keyClick(surface(), Qt::Key_End);
    QTest::keyClick(surface(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(ShownMessageText(m_editor->ReturnCurrentMessage()), QStringLiteral("A,CR,A,CR"));
    // Text another program put there is typed in the entry mode.
    m_editor->UseThisMessage(SerialEditorData(), true);
    QGuiApplication::clipboard()->setText(QStringLiteral("Hello"));
    QTest::keyClick(surface(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(ShownMessageText(m_editor->ReturnCurrentMessage()), QStringLiteral("Hello"));
    QTest::keyClick(surface(), Qt::Key_D, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("13,10"));
    QTest::keyClick(surface(), Qt::Key_Insert, Qt::ShiftModifier);
    // In decimal mode the comma ends a number, so "13,10" becomes two bytes. Shift+Insert pastes
    // just as Ctrl+V does.
    QCOMPARE(ShownMessageText(m_editor->ReturnCurrentMessage()), QStringLiteral("Hello,13d,10d"));
}

void TestSerialEditorWidget::interface() {
    m_editor->SetToolTipText(QStringLiteral("Serial code to turn output On"));
    QCOMPARE(surface()->toolTip(), QStringLiteral("Serial code to turn output On"));
    QCOMPARE(m_editor->byteCounts()->toolTip(), QStringLiteral("current byte OF total number of bytes"));
    QCOMPARE(m_editor->byteMode()->toolTip(), QStringLiteral("Current byte mode"));
    SerialEditorData m = asciiMessage("abcdefghijklmno");
    m.setNumberOfBytesInMessage(15);
    m_editor->UseThisMessage(m, true);
    // The editor takes at most 14 bytes: the fifteenth is dropped.
    QCOMPARE(m_editor->ReturnCurrentMessage().NumberOfBytesInMessage(), int16_t(14));
    // The same address both times shows that callers get the editor's own message.
    QCOMPARE(&m_editor->ReturnCurrentMessage(), &m_editor->ReturnCurrentMessage());
    // Changes the editor's message behind its back, so Display() has to follow to bring the view
    // up to date.
    m_editor->ReturnCurrentMessage().EmptyOut();
    m_editor->Display(false);
    surface()->setFocus();
    // An empty message still has its append slot, so the cursor is at 1 of 0.
    QTRY_COMPARE(m_editor->byteCounts()->text(), QStringLiteral("1/0"));
    // The control keeps the height of its drawing surface, labels beside it.
    QCOMPARE(m_editor->height(), surface()->height());
    QCOMPARE(m_editor->byteCounts()->x(), surface()->width());
    QCOMPARE(m_editor->offsetBar()->width(), surface()->width());
}

// Provides main() with a QApplication. The test defined after it still runs, since QtTest finds
// tests through the class declaration.
QTEST_MAIN(TestSerialEditorWidget)
#include "tst_serialeditorwidget.moc"

namespace {
// Counts the key presses that reach a widget, its children's included when they pass them on.
class KeyCounter : public QObject {
public:
    int presses = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) ++presses;
        return false;
    }
};
} // namespace

// A window shortcut on a key the editor has no use for wins over the control character
// it would type; the editor's own keys stay the editor's, whatever the window binds. In a
// window that is not active, where Qt's shortcuts do not act, a shortcut's key is not
// typed either: the editor passes it on to the window.
void TestSerialEditorWidget::windowShortcutsPassTheEditorsOwnKeysDoNot_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("toWindow");
    QTest::addColumn<bool>("active");
    const int ctrl = int(Qt::ControlModifier);
    for (bool active : {true, false}) {
        const char* window = active ? "active window" : "inactive window";
        QTest::addRow("Ctrl+S, %s", window) << int(Qt::Key_S) << ctrl << true << active;
        QTest::addRow("Ctrl+Shift+S, %s", window)
            << int(Qt::Key_S) << (ctrl | int(Qt::ShiftModifier)) << true << active;
        QTest::addRow("Ctrl+N, %s", window) << int(Qt::Key_N) << ctrl << true << active;
        QTest::addRow("Ctrl+Q, %s", window) << int(Qt::Key_Q) << ctrl << true << active;
        QTest::addRow("F1, %s", window) << int(Qt::Key_F1) << 0 << true << active;
        for (char letter : QByteArray("ADHBOIZRCVX")) {
            QTest::addRow("Ctrl+%c, %s", letter, window)
                << int(Qt::Key_A + (letter - 'A')) << ctrl << false << active;
        }
        QTest::addRow("a letter, %s", window) << int(Qt::Key_S) << 0 << false << active;
        QTest::addRow("Left, %s", window) << int(Qt::Key_Left) << 0 << false << active;
        QTest::addRow("Shift+Insert, %s", window)
            << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << false << active;
        QTest::addRow("Delete, %s", window) << int(Qt::Key_Delete) << 0 << false << active;
    }
}

void TestSerialEditorWidget::windowShortcutsPassTheEditorsOwnKeysDoNot() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, toWindow);
    QFETCH(bool, active);
    const QKeySequence sequence{QKeyCombination(Qt::KeyboardModifiers(modifiers), Qt::Key(key))};
    auto* shortcut = new QShortcut(sequence, m_window);
    int fired = 0;
    connect(shortcut, &QShortcut::activated, shortcut, [&fired] { ++fired; });
    m_editor->UseThisMessage(asciiMessage("xy"), true);
    surface()->setFocus();
    QTest::keyClick(surface(), Qt::Key_End);
    if (!active) {
        // Another window takes the activation and leaves none behind when it closes.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.close();
        QVERIFY(!m_window->isActiveWindow());
    }
    KeyCounter reachedWindow;
    m_window->installEventFilter(&reachedWindow);
    const SerialEditorData before = m_editor->ReturnCurrentMessage();
    QTest::keyClick(surface(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    m_window->removeEventFilter(&reachedWindow);
    QCOMPARE(fired, toWindow && active ? 1 : 0);
    // Past its shortcut, the key went on to the window.
    QCOMPARE(reachedWindow.presses, toWindow && !active ? 1 : 0);
    if (toWindow) // nothing was typed into the code
        QCOMPARE(ShownMessageText(m_editor->ReturnCurrentMessage()), ShownMessageText(before));
    else if (key == Qt::Key_D && modifiers == int(Qt::ControlModifier))
        QCOMPARE(m_editor->ReturnCurrentMessage().CurrentMode(), ByteTypes::Decimal); // the editor's mode key
    // Without a window shortcut, Ctrl+S still types its control code, as before.
    delete shortcut;
    if (key == Qt::Key_S && modifiers == int(Qt::ControlModifier)) {
        QTest::keyClick(surface(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_editor->ReturnCurrentMessage().NumberOfBytesInMessage(), int16_t(3));
    }
}

void TestSerialEditorWidget::focusFrame() {
    m_editor->UseThisMessage(asciiMessage("ab"), true);
    const QColor highlight = m_editor->palette().color(QPalette::Highlight);
    // Grabs the whole editor with its children, unlike pixel(), which grabs only the surface. The
    // difference between the two shows where the frame is drawn.
    auto corner = [this] {
        const QImage image = m_editor->grab().toImage();
        return image.pixelColor(0, 0);
    };
    surface()->clearFocus(); // the window gave it the focus when it was shown
    QVERIFY(corner() != highlight);
    surface()->setFocus();
    QCOMPARE(corner(), highlight);
    // The frame lies over the control, not in the code's own picture.
    QCOMPARE(pixel(0, 0), QColor(Qt::white));
    surface()->clearFocus();
    QVERIFY(corner() != highlight);
}

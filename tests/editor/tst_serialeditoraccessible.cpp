// What assistive technology reads of the byte editor: its text, caret and selection as
// offsets into the shown text. The events that tell of their changes need a platform
// with accessibility: the test through the accessibility bus (a11y/) reads those.
#include "editor/core/showntextoffsets.h"
#include "editor/ui/serialeditor.h"
#include "editortestutil.h"

#include <QAccessible>
#include <QApplication>
#include <QtTest>

class TestSerialEditorAccessible : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void offsets_data();
    void offsets();
    void bytesOfARange_data();
    void bytesOfARange();
    void textCaretAndSelection();
    void placedByAssistiveTechnology();
    void characterCells();
    void readOnly();

private:
    QWidget* m_window = nullptr;
    SerialEditor* m_editor = nullptr;
    QWidget* surface() const { return m_editor->displayImage(); }
    QAccessibleTextInterface* textOf() const {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(surface());
        return a ? a->textInterface() : nullptr;
    }
    QPair<int, int> selectionOf() const {
        QAccessibleTextInterface* t = textOf();
        if (t->selectionCount() == 0) return {-1, -1};
        int s = 0, e = 0;
        t->selection(0, &s, &e);
        return {s, e};
    }
};

void TestSerialEditorAccessible::init() {
    m_window = new QWidget;
    m_editor = new SerialEditor(m_window);
    m_editor->setAccessibleName(QStringLiteral("Output 3 On code"));
    m_editor->UseThisMessage(SerialEditorData(), true);
    m_editor->setGeometry(0, 0, 300, m_editor->sizeHint().height());
    m_window->resize(320, 80);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    surface()->setFocus();
    QTRY_VERIFY(surface()->hasFocus());
}

void TestSerialEditorAccessible::cleanup() {
    delete m_window;
    m_window = nullptr;
}

// "H,CR,FFh,5d": a character, a control, a hexadecimal and a decimal byte. Offsets
// 0 H | 1 , 2 C 3 R | 4 , 5 F 6 F 7 h | 8 , 9 5 10 d | 11 the end.
void TestSerialEditorAccessible::offsets_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selectionStart"); // -1: nothing selected
    QTest::addColumn<int>("selectionEnd");
    QTest::newRow("at the start") << "" << 0 << -1 << -1;
    QTest::newRow("on a byte after a comma: its first character") << "{Right}" << 2 << -1 << -1;
    QTest::newRow("the append slot: the end") << "{End}" << 11 << -1 << -1;
    // Shift+Right takes in the byte under the cursor: the caret stands after it.
    QTest::newRow("selection to the right") << "{Right}{S-Right}" << 8 << 2 << 8;
    QTest::newRow("selection to the left") << "{End}{S-Left}{S-Left}" << 5 << 5 << 11;
    QTest::newRow("selection to the end") << "{Right}{S-Right}{S-Right}{S-Right}" << 11 << 2 << 11;
}

void TestSerialEditorAccessible::offsets() {
    QFETCH(QString, keys);
    QFETCH(int, caret);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    EditorFixture f(makeMessage({{'H', 0}, {13, 4}, {255, 2}, {5, 1}}));
    f.keys(keys);
    const ShownTextOffsets offsets(f.model.message(), f.model.ForcedMode(), f.model.LeadingZeros());
    QCOMPARE(offsets.length(), int(ShownMessageText(f.model.message()).size()));
    QCOMPARE(
        offsets.CaretOffset(f.model.message().CurrentByte(), f.model.AnchorByte(), f.model.DigitPosition()),
        caret);
    const auto [first, end] = f.model.SelectedBytes();
    const auto [start, stop] = offsets.SelectionOffsets(first, end);
    if (selectionStart < 0) {
        QCOMPARE(start, stop);
    } else {
        QCOMPARE(start, selectionStart);
        QCOMPARE(stop, selectionEnd);
    }
}

void TestSerialEditorAccessible::bytesOfARange_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last"); // first = last + 1: no byte
    QTest::newRow("one character") << 0 << 1 << 0 << 0;
    QTest::newRow("a comma alone is no byte") << 1 << 2 << 1 << 0;
    QTest::newRow("from a comma: the byte after it") << 1 << 4 << 1 << 1;
    QTest::newRow("up to a comma: not the byte after it") << 0 << 5 << 0 << 1;
    QTest::newRow("part of a byte is the byte") << 6 << 10 << 2 << 3;
    QTest::newRow("everything") << 0 << 11 << 0 << 3;
    QTest::newRow("backwards and past the end") << 40 << 3 << 1 << 3;
}

void TestSerialEditorAccessible::bytesOfARange() {
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, first);
    QFETCH(int, last);
    const ShownTextOffsets offsets(makeMessage({{'H', 0}, {13, 4}, {255, 2}, {5, 1}}), -1, false);
    const auto bytes = offsets.BytesOf(start, end);
    QCOMPARE(bytes.first, first);
    QCOMPARE(bytes.second, std::max(first, last + 1));
}

void TestSerialEditorAccessible::textCaretAndSelection() {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(surface());
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::EditableText);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Output 3 On code"));
    QVERIFY(a->state().focused);
    QVERIFY(a->state().editable);
    QAccessibleTextInterface* t = textOf();
    QVERIFY(t);
    QCOMPARE(t->characterCount(), 0);

    QTest::keyClicks(surface(), QStringLiteral("Go"));
    QTest::keyClick(surface(), Qt::Key_D, Qt::ControlModifier);
    QTest::keyClicks(surface(), QStringLiteral("13"));
    QCOMPARE(t->text(0, t->characterCount()), QStringLiteral("Go,13d"));
    QCOMPARE(a->text(QAccessible::Value), QStringLiteral("Go,13d"));
    QCOMPARE(t->cursorPosition(), 5); // the digit cursor, after the 3
    QTest::keyClick(surface(), Qt::Key_Home);
    QCOMPARE(t->cursorPosition(), 0);
    QCOMPARE(selectionOf(), qMakePair(-1, -1));
    QTest::keyClick(surface(), Qt::Key_Right);
    QCOMPARE(t->cursorPosition(), 1);
    QTest::keyClick(surface(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(selectionOf(), qMakePair(1, 6)); // "o,13d"
    QCOMPARE(t->cursorPosition(), 6);
    QTest::keyClick(surface(), Qt::Key_End);
    QCOMPARE(t->cursorPosition(), 6);
    QCOMPARE(selectionOf(), qMakePair(-1, -1));
}

void TestSerialEditorAccessible::placedByAssistiveTechnology() {
    m_editor->UseThisMessage(makeMessage({{'H', 0}, {13, 4}, {255, 2}, {5, 1}}), true);
    QSignalSpy changed(m_editor, &SerialEditor::Changed);
    QAccessibleTextInterface* t = textOf();
    t->setCursorPosition(6); // inside FFh
    QCOMPARE(m_editor->model().message().CurrentByte(), int16_t(2));
    QCOMPARE(t->cursorPosition(), 5);
    t->setSelection(0, 3, 10); // from inside CR to the 5 of 5d
    QCOMPARE(selectionOf(), qMakePair(2, 11));
    QVERIFY(m_editor->model().IsSelected(1) && m_editor->model().IsSelected(3));
    QVERIFY(!m_editor->model().IsSelected(0));
    t->removeSelection(0);
    QCOMPARE(selectionOf(), qMakePair(-1, -1));
    QCOMPARE(changed.count(), 0); // placing the cursor is no edit
    t->setSelection(0, 0, 4);     // H and CR
    QTest::keyClick(surface(), Qt::Key_Delete);
    QCOMPARE(t->text(0, t->characterCount()), QStringLiteral("FFh,5d"));
}

void TestSerialEditorAccessible::characterCells() {
    m_editor->UseThisMessage(makeMessage({{'H', 0}, {13, 4}, {255, 2}}), true);
    QAccessibleTextInterface* t = textOf();
    for (int offset : {0, 1, 3, 7}) {
        const QRect cell = t->characterRect(offset);
        QCOMPARE(cell.width(), SerialEditor::CellWidth);
        QCOMPARE(t->offsetAtPoint(cell.center()), offset);
    }
    QCOMPARE(t->characterRect(2).left() - t->characterRect(0).left(), 2 * SerialEditor::CellWidth);
    QCOMPARE(t->offsetAtPoint(surface()->mapToGlobal(QPoint(surface()->width() - 2, 4))),
             t->characterCount());
    QCOMPARE(t->offsetAtPoint(surface()->mapToGlobal(QPoint(-5, 4))), -1);
}

void TestSerialEditorAccessible::readOnly() {
    m_editor->UseThisMessage(asciiMessage("abc"), false);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(surface());
    QVERIFY(a->state().readOnly);
    QVERIFY(!a->state().editable);
    a->textInterface()->setSelection(0, 0, 2);
    QCOMPARE(selectionOf(), qMakePair(-1, -1)); // Shift selects nothing there either
    QCOMPARE(a->textInterface()->cursorPosition(), 0);
}

QTEST_MAIN(TestSerialEditorAccessible)
#include "tst_serialeditoraccessible.moc"

#include "editor/ui/serialeditoraccessible.h"

#include "editor/core/showntextoffsets.h"
#include "editor/ui/serialeditor.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

ShownTextOffsets offsetsOf(SerialEditor& editor) {
    const SerialEditorModel& m = editor.model();
    return ShownTextOffsets(m.message(), m.ForcedMode(), m.LeadingZeros());
}

struct Place {
    int caret = 0;
    int selectionStart = 0; // both 0 when nothing is selected
    int selectionEnd = 0;
};

Place placeOf(SerialEditor& editor, const ShownTextOffsets& offsets) {
    const SerialEditorModel& m = editor.model();
    Place p;
    p.caret = offsets.CaretOffset(m.message().CurrentByte(), m.AnchorByte(), m.DigitPosition());
    const auto [first, end] = m.SelectedBytes();
    // No selection is one place, wherever the cursor is: moving it changes no selection.
    if (first != end) std::tie(p.selectionStart, p.selectionEnd) = offsets.SelectionOffsets(first, end);
    return p;
}

// The drawing surface as an editable text, named after the control.
class SurfaceAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    SurfaceAccessible(QWidget* surface, SerialEditor* owner)
        : QAccessibleWidget(surface, QAccessible::EditableText), m_owner(owner) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Value:
            return m_owner->shownText();
        case QAccessible::Name: {
            // Its own name, else the control's: given it, or from its label or frame.
            const QString own = widget()->accessibleName();
            if (!own.isEmpty()) return own;
            QAccessibleInterface* control = QAccessible::queryAccessibleInterface(m_owner);
            return control ? control->text(QAccessible::Name) : m_owner->accessibleName();
        }
        case QAccessible::Description: {
            const QString own = QAccessibleWidget::text(t);
            return own.isEmpty() ? m_owner->accessibleDescription() : own;
        }
        default:
            return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = m_owner->model().CanEdit();
        s.readOnly = !s.editable;
        s.selectableText = true;
        return s;
    }

    // --- QAccessibleTextInterface ---
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        const Place p = placeOf(*m_owner, offsetsOf(*m_owner));
        if (selectionIndex == 0 && p.selectionStart != p.selectionEnd) {
            *startOffset = p.selectionStart;
            *endOffset = p.selectionEnd;
        } else {
            *startOffset = *endOffset = 0;
        }
    }
    int selectionCount() const override {
        const Place p = placeOf(*m_owner, offsetsOf(*m_owner));
        return p.selectionStart != p.selectionEnd ? 1 : 0;
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex != 0) return;
        const int cursor = m_owner->model().message().CurrentByte();
        m_owner->model().PlaceCursor(cursor, cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0) return;
        // The cursor on the first byte and the anchor after the last selects them all.
        const auto [first, end] = offsetsOf(*m_owner).BytesOf(startOffset, endOffset);
        m_owner->model().PlaceCursor(first, end);
    }
    int cursorPosition() const override { return placeOf(*m_owner, offsetsOf(*m_owner)).caret; }
    void setCursorPosition(int position) override {
        const int b = offsetsOf(*m_owner).ByteAt(position);
        m_owner->model().PlaceCursor(b, b);
    }
    QString text(int startOffset, int endOffset) const override {
        const QString shown = m_owner->shownText();
        if (startOffset < 0 || endOffset < startOffset || startOffset > shown.size()) return QString();
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(m_owner->shownText().size()); }
    // One character to each 8-pixel cell, from where the editor drew the byte.
    QRect characterRect(int offset) const override {
        const ShownTextOffsets offsets = offsetsOf(*m_owner);
        if (offset < 0 || offset > offsets.length()) return QRect();
        const SerialEditorModel& m = m_owner->model();
        const int b = offsets.ByteAt(offset);
        const int x =
            m.ByteStart(b) - m.ScrollOffset() + SerialEditor::CellWidth * (offset - offsets.ByteStart(b));
        const QPoint origin = widget()->mapToGlobal(QPoint(x, 0));
        return QRect(origin, QSize(SerialEditor::CellWidth, SerialEditorModel::TextHeight));
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = widget()->mapFromGlobal(point);
        if (!widget()->rect().contains(local)) return -1;
        const ShownTextOffsets offsets = offsetsOf(*m_owner);
        const SerialEditorModel& m = m_owner->model();
        const int x = local.x() + m.ScrollOffset();
        for (int b = 0; b < offsets.count(); ++b) {
            if (x >= m.ByteStart(b + 1)) continue;
            const int within = std::max(0, x - m.ByteStart(b)) / SerialEditor::CellWidth;
            return std::min(offsets.ByteStart(b) + within, offsets.ByteStart(b + 1) - 1);
        }
        return offsets.length();
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    SerialEditor* m_owner;
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    auto* editor = object ? qobject_cast<SerialEditor*>(object->parent()) : nullptr;
    if (editor && object == editor->displayImage())
        return new SurfaceAccessible(editor->displayImage(), editor);
    return nullptr;
}

// Tells assistive technology what each redraw changed: the text first, then the
// selection, then the caret, as a text field does.
class Announcer : public QObject {
public:
    explicit Announcer(SerialEditor& editor) : QObject(&editor), m_editor(editor) {
        m_text = editor.shownText();
        m_place = placeOf(editor, offsetsOf(editor));
        connect(&editor.model(), &SerialEditorModel::Redrawn, this, &Announcer::announce);
    }

private:
    void announce() {
        const QString text = m_editor.shownText();
        const Place place = placeOf(m_editor, offsetsOf(m_editor));
        const QString oldText = std::exchange(m_text, text);
        const Place old = std::exchange(m_place, place);
        if (!QAccessible::isActive()) return;
        QObject* surface = m_editor.displayImage();
        if (text != oldText) {
            // Only the part that differs: a typed byte is read as that byte.
            int head = 0;
            while (head < text.size() && head < oldText.size() && text[head] == oldText[head])
                ++head;
            int tail = 0;
            while (tail < text.size() - head && tail < oldText.size() - head &&
                   text[text.size() - 1 - tail] == oldText[oldText.size() - 1 - tail])
                ++tail;
            QAccessibleTextUpdateEvent update(surface, head, oldText.mid(head, oldText.size() - head - tail),
                                              text.mid(head, text.size() - head - tail));
            QAccessible::updateAccessibility(&update);
        }
        if (place.selectionStart != old.selectionStart || place.selectionEnd != old.selectionEnd) {
            QAccessibleTextSelectionEvent selection(surface, place.selectionStart, place.selectionEnd);
            selection.setCursorPosition(place.caret);
            QAccessible::updateAccessibility(&selection);
        }
        if (place.caret != old.caret) {
            QAccessibleTextCursorEvent cursor(surface, place.caret);
            QAccessible::updateAccessibility(&cursor);
        }
    }

    SerialEditor& m_editor;
    QString m_text;
    Place m_place;
};

} // namespace

void SerialEditorAccessibility::Attach(SerialEditor& editor) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    new Announcer(editor);
}

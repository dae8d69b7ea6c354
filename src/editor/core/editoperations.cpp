/*
 * Changes the message, cursor, anchor and digit cursor held in one shared EditorState. A
 * digitPosition of 0 means the cursor stands on a whole byte; 1 up to the text width + 1 places it
 * before, between or after the digits of a number. Inserting and pasting first clear the selection
 * with DeleteAtCursor, then write through PlaceAtCursor, which gets its slot from MakeRoom. Digit
 * edits instead change the shown text of the byte and parse it back into a value.
 */
#include "editor/core/editoperations.h"

#include "editor/core/bytetext.h"

#include <algorithm>
#include <tuple>

// The anchor is left alone here and in MoveLeft, so the caller decides whether a step extends the
// selection or drops it.
void EditOperations::MoveRight(bool whole) {
    EditorState& s = m_state;
    const int c = s.cursor();
    if (c >= s.count()) return;
    if (whole || !IsNumericType(s.DisplayTypeOfByte(c))) {
        s.digitPosition = 0;
        s.setCursor(c + 1);
        return;
    }
    ++s.digitPosition;
    // A number of width 3 has positions 1 to 4, the last one after its final digit; only the step
    // to 5 leaves the byte.
    if (s.digitPosition > s.ByteTextWidth(c) + 1) {
        s.setCursor(c + 1);
        s.digitPosition = 0;
    }
}

void EditOperations::MoveLeft(bool whole) {
    EditorState& s = m_state;
    if (!whole && s.digitPosition > 0) {
        --s.digitPosition;
        return;
    }
    const int c = s.cursor();
    if (s.ByteTextWidth(c) == 0) return;
    if (c <= 0) return;
    s.setCursor(c - 1);
    if (whole)
        s.digitPosition = 0;
    else if (IsNumericType(s.DisplayTypeOfByte(c - 1)))
        s.digitPosition = static_cast<int16_t>(s.ByteTextWidth(c - 1) + 1);
}

void EditOperations::moveSlot(int from, int to) {
    m_state.message.setByteValue(to, m_state.message.ByteValue(from));
    m_state.message.setByteType(to, m_state.message.ByteType(from));
}

// Slots are copied in ascending order, so each is read before it is overwritten: removing 1..2 of
// five bytes moves slot 3 to 1 and 4 to 2. Slots past the new count keep their old contents.
void EditOperations::removeBytes(int lo, int hi) {
    const int n = m_state.count();
    const int gap = hi - lo;
    if (gap <= 0) return;
    for (int k = hi; k < n; ++k)
        moveSlot(k, k - gap);
    m_state.setCount(n - gap);
}

bool EditOperations::DeleteAtCursor(bool back, bool forward) {
    EditorState& s = m_state;
    if (s.count() == 0 || s.digitPosition != 0) return false;
    int c = s.cursor();
    int a = s.anchor;
    // A cursor right of the anchor includes its own byte, while an anchor on the right is
    // excluded: anchor 1 and cursor 3 remove bytes 1 to 3, anchor 3 and cursor 1 remove 1 and 2.
    if (c != a && c > a) {
        c = c + 1;
    } else if (c == a) {
        if (back) c = std::max(0, c - 1);
        // With back set, c is already lowered, so Backspace at 3 in overwrite gives the range 2..3
        // and still removes one byte.
        if (forward || !s.insertMode) a = c + 1;
    }
    const int lo = std::min(c, a);
    const int hi = std::min(std::max(c, a), s.count());
    s.setCursor(lo);
    s.setAnchor(lo);
    removeBytes(lo, hi);
    return true;
}

bool EditOperations::MakeRoom() {
    EditorState& s = m_state;
    if (s.count() <= 0) {
        s.setCount(1);
        return true;
    }
    if (s.count() >= SerialEditorData::MaxBytes) return false;
    // Copies from the end downwards, so no slot is overwritten before it has moved. The slot at
    // the cursor keeps its old byte until PlaceAtCursor writes it.
    for (int k = s.count(); k >= s.cursor(); --k)
        moveSlot(k, k + 1);
    s.setCount(s.count() + 1);
    return true;
}

bool EditOperations::PlaceAtCursor(int16_t value, int16_t type, bool stepPast) {
    EditorState& s = m_state;
    if (!MakeRoom()) return false;
    s.message.setByteValue(s.cursor(), value);
    s.message.setByteType(s.cursor(), type);
    if (stepPast) {
        s.setCursor(s.cursor() + 1);
        s.setAnchor(s.cursor());
    }
    return true;
}

bool EditOperations::InsertByteAtCursor(int16_t value, int16_t type, bool stepPast) {
    DeleteAtCursor(false, false);
    return PlaceAtCursor(value, type, stepPast);
}

// Needs a digitPosition of at least 1, since k - 1 indexes the text.
bool EditOperations::AddDigit(QChar character) {
    EditorState& s = m_state;
    const int c = s.cursor();
    if (c >= s.count()) {
        s.digitPosition = 0;
        return false;
    }
    const int16_t old = s.message.ByteValue(c);
    const int type = s.DisplayTypeOfByte(c);
    const int width = s.ByteTextWidth(c);
    if (s.digitPosition > width + 1) s.digitPosition = static_cast<int16_t>(width + 1);
    const int k = s.digitPosition;
    QString t = s.ByteText(c);
    // Overwrite replaces the character under the digit cursor. The text is taken as it
    // stands, not formatted again after the removal: "100" overwritten by 2 must read "200".
    if (!s.insertMode && k <= width) t.remove(k - 1, 1);
    const QString typed = t.left(k - 1) + character + t.mid(k - 1);
    const int v = ParseByteText(typed, type);
    if (v >= 256) {
        s.message.setByteValue(c, old);
        return false;
    }
    s.message.setByteValue(c, static_cast<int16_t>(v));
    const int shown = static_cast<int>(s.ByteText(c).size());
    int position = k + 1;
    // With zeros shown, typing 1 after "005" gives "0051", shown as "051": position 5 drops by one
    // to 4, still after the 1.
    if (s.zeros) {
        // Leading zeros come and go with the value; keep the cursor after the typed digit.
        position -= static_cast<int>(typed.size()) - shown;
        position = std::max(1, position);
    }
    // Without zeros, typing 5 after "0" gives "05", shown as "5", so position 3 is pulled back to
    // 2.
    s.digitPosition = static_cast<int16_t>(std::min(position, shown + 1));
    return true;
}

bool EditOperations::DeleteDigit(bool back) {
    EditorState& s = m_state;
    if (s.digitPosition == 0) return false;
    const int c = s.cursor();
    if (c >= s.count()) {
        s.digitPosition = 0;
        return false;
    }
    const int width = s.ByteTextWidth(c);
    if (s.digitPosition > width + 1) s.digitPosition = static_cast<int16_t>(width + 1);
    if (!back) {
        if (s.digitPosition > width) return false;
    } else {
        if (s.digitPosition <= 1) return false;
        // Stepping back first makes the character before the cursor the one removed below, so both
        // directions share the same code.
        --s.digitPosition;
    }
    QString t = s.ByteText(c);
    t.remove(s.digitPosition - 1, 1);
    // Removing the only digit shown removes the whole byte, and the digit cursor goes with it.
    if (t.isEmpty()) {
        removeBytes(c, c + 1);
        s.digitPosition = 0;
        // removeBytes only lowers the count here, so slot 0 would otherwise still hold the deleted
        // byte's value and type.
        if (s.count() == 0) {
            s.message.setByteValue(0, 0);
            s.message.setByteType(0, ByteTypes::Ascii);
        }
    } else {
        s.message.setByteValue(c, ParseByteText(t, s.DisplayTypeOfByte(c)));
        // Leading zeros fill the text up again; keep the cursor beside the same digits.
        if (s.zeros)
            s.digitPosition = static_cast<int16_t>(
                std::max(1, s.digitPosition + static_cast<int>(s.ByteText(c).size() - t.size())));
    }
    return true;
}

// Only the type codes change; the values stay. Nothing is retyped while the digit cursor is inside
// a number, which is why the mode keys call EndNumber first.
void EditOperations::SetTypeOfSelection(int16_t code) {
    EditorState& s = m_state;
    if (s.digitPosition != 0 || (s.cursor() == s.anchor && s.insertMode)) return;
    const auto [first, end] = s.selectionRange(); // empty in overwrite with nothing selected
    for (int i = first; i < end; ++i)
        s.message.setByteType(i, code);
}

bool EditOperations::StepValue(bool up) {
    EditorState& s = m_state;
    if (s.IsIgnoreByte(s.cursor())) return false;
    s.setAnchor(s.cursor());
    if (s.cursor() < s.count()) {
        // The byte's own type sets the range, not a forced display type. A Control byte wraps
        // between 0 and 31; one holding 65 after retyping goes to 0 on a step either way.
        const bool control = s.message.ByteType(s.cursor()) == ByteTypes::Control;
        const int top = control ? 31 : 255;
        int v = s.message.ByteValue(s.cursor()) + (up ? 1 : -1);
        if (v > top) v = 0;
        if (v < 0) v = top;
        s.message.setByteValue(s.cursor(), static_cast<int16_t>(v));
    }
    return true;
}

bool EditOperations::Paste(const std::vector<ClipboardByte>& bytes) {
    const bool hasIgnore = std::any_of(bytes.begin(), bytes.end(),
                                       [](const ClipboardByte& b) { return b.type == ByteTypes::Ignore; });
    // Checked before anything is deleted, so a refused paste leaves the selection in place.
    if (hasIgnore && !m_state.message.CanDoIgnore()) return false;
    DeleteAtCursor(false, false);
    for (const ClipboardByte& b : bytes) {
        if (!PlaceAtCursor(b.value, b.type, true)) break; // a full message drops the rest
    }
    return true;
}

// With nothing selected in overwrite the byte under the cursor; a range into the append
// slot ends at the last byte.
std::pair<int, int> EditOperations::CopyRange(bool selectionOnly) const {
    const EditorState& s = m_state;
    int first = 0;
    int end = s.count();
    if (selectionOnly) {
        if (s.digitPosition != 0 || (s.cursor() == s.anchor && s.insertMode)) return {0, 0};
        std::tie(first, end) = s.selectionRange();
        if (first == end) end = first + 1;
    }
    end = std::min(end, s.count());
    // In overwrite with the cursor after the last byte, first equals the count, so the clamped
    // range is empty.
    if (end <= first) return {0, 0};
    return {first, end};
}

// The anchor follows the cursor, so no selection is left and the next typed character starts a new
// byte.
void EditOperations::EndNumber() {
    EditorState& s = m_state;
    if (s.digitPosition != 0 && s.cursor() < s.count()) {
        s.setCursor(s.cursor() + 1);
        s.setAnchor(s.cursor());
    }
    s.digitPosition = 0;
    s.runDigits = 0;
}

void EditOperations::RestoreMessage(const SerialEditorData& entry) {
    EditorState& s = m_state;
    s.message.SetAllDataTo(entry);
    s.digitPosition = 0;
    // The entry may be shorter than the message it replaces; the cursor then lands just after its
    // last byte.
    if (s.cursor() > s.count()) s.setCursor(s.count());
    s.setAnchor(s.cursor());
}

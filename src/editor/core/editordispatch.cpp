#include "editor/core/editordispatch.h"

#include "editor/core/bytetext.h"

#include <algorithm>

using Redraw = EditorReaction::Redraw;
using Then = EditorReaction::Then;

namespace {

EditorReaction redraw(Redraw how) {
    EditorReaction r;
    r.redraw = how;
    return r;
}

} // namespace

// A key the editor acts on ends a number being typed; one it leaves alone lets its
// character decide (Shift alone, pressed for a hexadecimal letter, ends nothing).
EditorReaction EditorDispatch::KeyDown(EditorKey key, bool shift, bool ctrl) {
    const EditorReaction r = keyDown(key, shift, ctrl);
    if (m_keyHandled) m_state.runDigits = 0;
    return r;
}

EditorReaction EditorDispatch::keyDown(EditorKey key, bool shift, bool ctrl) {
    EditorState& s = m_state;
    m_keyHandled = false;
    const bool select = shift && s.canEdit;
    if (navigationKey(key, select, ctrl)) {
        m_keyHandled = true;
        if (!select) s.setAnchor(s.cursor());
        return redraw(Redraw::CursorIntoView);
    }
    EditorReaction r;
    if (s.canEdit && editKey(key, select, ctrl, r)) return r;
    r.then = clipboardKey(key, select, ctrl);
    if (r.then != Then::Nothing) m_keyHandled = true;
    return r;
}

// The cursor keys: they move, and with Shift (or Ctrl, by words) select.
bool EditorDispatch::navigationKey(EditorKey key, bool select, bool ctrl) {
    EditorState& s = m_state;
    switch (key) {
    case EditorKey::Left:
        m_edits.MoveLeft(select || ctrl);
        return true;
    case EditorKey::Right:
        m_edits.MoveRight(select || ctrl);
        return true;
    case EditorKey::Home:
        s.setCursor(0);
        s.digitPosition = 0;
        return true;
    case EditorKey::End:
        s.setCursor(std::min(s.count(), int(SerialEditorData::MaxBytes)));
        s.digitPosition = 0;
        return true;
    default:
        return false;
    }
}

// The keys that change the code or the editor's mode, in an editor that may be edited; true
// when the reaction is whole (a mode key), so that no clipboard key is looked for.
bool EditorDispatch::editKey(EditorKey key, bool select, bool ctrl, EditorReaction& r) {
    EditorState& s = m_state;
    switch (key) {
    case EditorKey::Up:
    case EditorKey::Down:
        m_keyHandled = true;
        if (m_edits.StepValue(key == EditorKey::Up)) r.redraw = Redraw::CursorIntoView;
        break;
    case EditorKey::Delete:
    case EditorKey::Backspace: {
        const bool back = key == EditorKey::Backspace;
        if (s.digitPosition != 0)
            m_edits.DeleteDigit(back);
        else
            m_edits.DeleteAtCursor(back, !back);
        m_keyHandled = true;
        s.setAnchor(s.cursor());
        r.redraw = Redraw::CursorIntoView;
        break;
    }
    case EditorKey::A:
    case EditorKey::D:
    case EditorKey::H:
    case EditorKey::B:
        if (ctrl && s.forcedMode == -1) {
            r = modeKey(key == EditorKey::A   ? ByteTypes::Ascii
                        : key == EditorKey::D ? ByteTypes::Decimal
                        : key == EditorKey::H ? ByteTypes::Hexadecimal
                                              : ByteTypes::Binary);
            return true;
        }
        break;
    case EditorKey::O:
        if (ctrl && s.forcedMode == -1) {
            m_edits.SetTypeOfSelection(ByteTypes::Control);
            m_keyHandled = true;
            UpdateModeChecks();
            r.redraw = Redraw::CursorIntoView;
        }
        break;
    case EditorKey::I:
        if (ctrl && s.digitPosition == 0) {
            m_keyHandled = true;
            if (s.message.CanDoIgnore()) m_edits.InsertByteAtCursor(63, ByteTypes::Ignore, true);
            r.redraw = Redraw::CursorIntoView;
        }
        break;
    case EditorKey::Insert:
        if (!ctrl && !select) {
            s.insertMode = !s.insertMode;
            m_keyHandled = true;
            s.setAnchor(s.cursor());
            r.redraw = Redraw::CursorIntoView;
        }
        break;
    case EditorKey::Escape:
        m_keyHandled = true;
        r.cancelled = true;
        break;
    case EditorKey::Enter: // ends an entry; the code is already as typed
    case EditorKey::Tab:
    case EditorKey::PageUp:
    case EditorKey::PageDown:
        m_keyHandled = true;
        break;
    default:
        break;
    }
    return false;
}

// The clipboard and history keys; none of them is one of the keys above.
EditorReaction::Then EditorDispatch::clipboardKey(EditorKey key, bool select, bool ctrl) {
    if ((ctrl && key == EditorKey::C) || (ctrl && key == EditorKey::Insert)) return Then::Copy;
    if (ctrl && key == EditorKey::X) return Then::Cut;
    if ((ctrl && key == EditorKey::V) || (select && key == EditorKey::Insert)) return Then::Paste;
    if (ctrl && key == EditorKey::Z) return Then::Undo;
    if (ctrl && key == EditorKey::R) return Then::Redo;
    return Then::Nothing;
}

EditorReaction EditorDispatch::modeKey(int16_t code) {
    // Inside a number the mode key ends it first, so the next character starts a byte
    // in the new mode instead of going on into the number.
    if (m_state.digitPosition != 0) m_edits.EndNumber();
    m_edits.SetTypeOfSelection(code);
    m_keyHandled = true;
    m_state.message.setCurrentMode(code);
    UpdateModeChecks();
    EditorReaction r = redraw(Redraw::CursorIntoView);
    r.flash = true;
    return r;
}

EditorReaction EditorDispatch::KeyPress(int code) {
    TypeCharacter(code);
    return redraw(Redraw::CursorIntoView);
}

// A number typed digit after digit ends where its notation's longest text would: the
// digit after the most digits a byte can take (3 decimal, 2 hexadecimal, 8 binary)
// starts the next byte, so 0D0A in Hexadecimal is two bytes. A comma or a space ends it
// too, as the shown text separates bytes. A digit the byte refuses is not counted.
bool EditorDispatch::TypeCharacter(int code) {
    EditorState& s = m_state;
    const int16_t mode = s.EffectiveMode();
    if (IsNumericType(mode) && (code == ',' || code == ' ')) {
        m_edits.EndNumber();
        return false;
    }
    if (s.digitPosition != 0) {
        const int16_t type = s.DisplayTypeOfByte(s.cursor());
        if (DigitValue(code, type) < 0) {
            s.runDigits = 0;
            return false;
        }
        if (s.runDigits == 0 || s.runDigits < NotationOf(type).zeroWidth) {
            if (!m_edits.AddDigit(QChar(code))) return false;
            if (s.runDigits > 0) ++s.runDigits;
            return true;
        }
        // The typed number is complete: this digit is the first of the next byte, unless
        // the code has no room for one, when the cursor stays where it is.
        const EditorState before = s;
        m_edits.EndNumber();
        if (typeFirstCharacter(code)) return true;
        s = before;
        return false;
    }
    const bool took = typeFirstCharacter(code);
    if (!took) s.runDigits = 0;
    return took;
}

// A character typed with no digit cursor: a byte of the entry mode, when the mode takes it.
bool EditorDispatch::typeFirstCharacter(int code) {
    EditorState& s = m_state;
    s.runDigits = 0;
    const int16_t type = s.EffectiveMode();
    if (type == ByteTypes::Ascii)
        return m_edits.InsertByteAtCursor(static_cast<int16_t>(code), ByteTypes::Ascii, true);
    const int value = DigitValue(code, type);
    if (value < 0 || !m_edits.InsertByteAtCursor(static_cast<int16_t>(value), type, false)) return false;
    // The digit cursor goes after the first digit. With leading zeros shown that
    // is after the whole text, so the next digits extend the number ("001", "012").
    s.digitPosition = s.zeros ? static_cast<int16_t>(s.ByteText(s.cursor()).size() + 1) : 2;
    s.setAnchor(s.cursor());
    s.runDigits = 1;
    return true;
}

// Text from another program, typed as the user would type it. Line breaks and tabs lay
// the copied text out rather than stand for bytes: they separate numbers as a space does
// and are otherwise dropped, so a line copied with its line break pastes as the line.
// Characters beyond the 8-bit set have no key that types them and are skipped.
bool EditorDispatch::TypeText(const QString& text) {
    const EditorState before = m_state;
    m_state.runDigits = 0;
    bool took = false;
    for (const QChar ch : text) {
        int code = ch.unicode();
        if (code == '\r' || code == '\n' || code == '\t') {
            if (!IsNumericType(m_state.EffectiveMode())) {
                m_state.runDigits = 0;
                continue;
            }
            code = ' ';
        }
        if (code > 255) continue;
        took = TypeCharacter(code) || took;
    }
    // A text the code takes nothing of leaves everything, the cursor too, as it was.
    if (!took) m_state = before;
    m_state.runDigits = 0;
    return took;
}

bool EditorDispatch::CanSetMode(int16_t k) const {
    return m_state.canEdit && m_state.forcedMode == -1 && k >= 0 && k <= ByteTypes::Control;
}

EditorReaction EditorDispatch::MenuMode(int16_t k) {
    m_state.message.setCurrentMode(k);
    m_edits.SetTypeOfSelection(k);
    m_state.digitPosition = 0;
    UpdateModeChecks();
    return redraw(Redraw::Plain);
}

EditorReaction EditorDispatch::MenuInsertControl(int16_t v) {
    m_edits.InsertByteAtCursor(v, ByteTypes::Control, true);
    return redraw(Redraw::CursorIntoView);
}

EditorReaction EditorDispatch::MenuIgnore() {
    m_edits.InsertByteAtCursor(63, ByteTypes::Ignore, true);
    return redraw(Redraw::CursorIntoView);
}

EditorReaction EditorDispatch::MenuDelete() {
    if (m_state.digitPosition != 0)
        m_edits.DeleteDigit(true);
    else
        m_edits.DeleteAtCursor(false, false);
    return redraw(Redraw::CursorIntoView);
}

EditorReaction EditorDispatch::MenuDisplayAs(int k) {
    if (k < 0 || k > 5) return {};
    m_displayChecked = k;
    m_state.forcedMode = static_cast<int16_t>(k - 1);
    m_state.runDigits = 0;
    EditorReaction r = redraw(Redraw::Plain);
    r.focusSurface = true;
    return r;
}

EditorReaction EditorDispatch::MenuZeros() {
    m_state.zeros = !m_state.zeros;
    m_state.runDigits = 0;
    EditorReaction r = redraw(Redraw::Plain);
    r.focusSurface = true;
    return r;
}

EditorMenuState EditorDispatch::MenuState(bool canUndo, bool canRedo, bool clipboardHasText) const {
    const EditorState& st = m_state;
    EditorMenuState s;
    const bool somethingToActOn = st.cursor() != st.anchor || (!st.insertMode && st.count() >= 1);
    const bool digit = st.digitPosition != 0;
    s.copyAllEnabled = st.count() > 0;
    s.copyEnabled = somethingToActOn;
    s.undoEnabled = canUndo;
    s.redoEnabled = canRedo;
    s.modeEnabled = st.canEdit && st.forcedMode == -1;
    s.modeChecked = m_modeChecked;
    s.insertControlEnabled = st.canEdit;
    s.ignoreVisible = st.canEdit && st.message.CanDoIgnore();
    s.pasteEnabled = st.canEdit && !digit && clipboardHasText;
    s.cutEnabled = st.canEdit && !digit && somethingToActOn;
    s.deleteEnabled = st.canEdit && (digit || somethingToActOn);
    s.displayChecked = m_displayChecked;
    s.zerosChecked = st.zeros;
    return s;
}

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

EditorReaction EditorDispatch::KeyDown(EditorKey key, bool shift, bool ctrl) {
    EditorState& s = m_state;
    EditorReaction r;
    m_keyHandled = false;
    const bool select = shift && s.canEdit;

    bool navigation = true;
    switch (key) {
    case EditorKey::Left:
        m_edits.MoveLeft(select || ctrl);
        break;
    case EditorKey::Right:
        m_edits.MoveRight(select || ctrl);
        break;
    case EditorKey::Home:
        s.setCursor(0);
        s.digitPosition = 0;
        break;
    case EditorKey::End:
        s.setCursor(std::min(s.count(), int(SerialEditorData::MaxBytes)));
        s.digitPosition = 0;
        break;
    default:
        navigation = false;
    }
    if (navigation) {
        m_keyHandled = true;
        if (!select) s.setAnchor(s.cursor());
        return redraw(Redraw::CursorIntoView);
    }

    if (s.canEdit) {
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
            if (ctrl && s.forcedMode == -1)
                return modeKey(key == EditorKey::A   ? ByteTypes::Ascii
                               : key == EditorKey::D ? ByteTypes::Decimal
                               : key == EditorKey::H ? ByteTypes::Hexadecimal
                                                     : ByteTypes::Binary);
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
    }

    // The clipboard and history keys; none of them is one of the keys above.
    if ((ctrl && key == EditorKey::C) || (ctrl && key == EditorKey::Insert))
        r.then = Then::Copy;
    else if (ctrl && key == EditorKey::X)
        r.then = Then::Cut;
    else if ((ctrl && key == EditorKey::V) || (select && key == EditorKey::Insert))
        r.then = Then::Paste;
    else if (ctrl && key == EditorKey::Z)
        r.then = Then::Undo;
    else if (ctrl && key == EditorKey::R)
        r.then = Then::Redo;
    if (r.then != Then::Nothing) m_keyHandled = true;
    return r;
}

EditorReaction EditorDispatch::modeKey(int16_t code) {
    m_edits.SetTypeOfSelection(code);
    m_keyHandled = true;
    m_state.message.setCurrentMode(code);
    UpdateModeChecks();
    EditorReaction r = redraw(Redraw::CursorIntoView);
    r.flash = true;
    return r;
}

EditorReaction EditorDispatch::KeyPress(int code) {
    EditorState& s = m_state;
    if (s.digitPosition != 0) {
        if (DigitValue(code, s.DisplayTypeOfByte(s.cursor())) >= 0) m_edits.AddDigit(QChar(code));
    } else if (const int16_t type = s.EffectiveMode(); type == ByteTypes::Ascii) {
        m_edits.InsertByteAtCursor(static_cast<int16_t>(code), ByteTypes::Ascii, true);
    } else if (const int value = DigitValue(code, type);
               value >= 0 && m_edits.InsertByteAtCursor(static_cast<int16_t>(value), type, false)) {
        // The digit cursor goes after the first digit. With leading zeros shown that
        // is after the whole text, so the next digits extend the number ("001", "012").
        s.digitPosition = s.zeros ? static_cast<int16_t>(s.ByteText(s.cursor()).size() + 1) : 2;
        s.setAnchor(s.cursor());
    }
    return redraw(Redraw::CursorIntoView);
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
    EditorReaction r = redraw(Redraw::Plain);
    r.focusSurface = true;
    return r;
}

EditorReaction EditorDispatch::MenuZeros() {
    m_state.zeros = !m_state.zeros;
    EditorReaction r = redraw(Redraw::Plain);
    r.focusSurface = true;
    return r;
}

EditorMenuState EditorDispatch::MenuState(bool canUndo, bool canRedo, bool clipboardHasMarker) const {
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
    s.pasteEnabled = st.canEdit && !digit && clipboardHasMarker;
    s.cutEnabled = st.canEdit && !digit && somethingToActOn;
    s.deleteEnabled = st.canEdit && (digit || somethingToActOn);
    s.displayChecked = m_displayChecked;
    s.zerosChecked = st.zeros;
    return s;
}

#pragma once

#include "editor/core/editoperations.h"
#include "editor/core/editorstate.h"

#include <QString>

#include <cstdint>

// Logical keys the editor reacts to; the widget maps toolkit key codes onto these.
enum class EditorKey {
    Other,
    Left,
    Right,
    Home,
    End,
    Up,
    Down,
    Delete,
    Backspace,
    Insert,
    Escape,
    Enter,
    Tab,
    PageUp,
    PageDown,
    A,
    B,
    C,
    D,
    H,
    I,
    O,
    R,
    V,
    X,
    Z
};

// The enabled, visible and checked states of the context menu when it opens.
struct EditorMenuState {
    bool modeEnabled = false;
    int modeChecked = 0; // index of the "Mode" item with the check mark
    bool insertControlEnabled = false;
    bool ignoreVisible = false;
    bool undoEnabled = false;
    bool redoEnabled = false;
    bool copyEnabled = false;
    bool copyAllEnabled = false;
    bool cutEnabled = false;
    bool pasteEnabled = false;
    bool deleteEnabled = false;
    int displayChecked = 0; // index of the "Display as" item with the check mark
    bool zerosChecked = false;
};

// What a key or menu command leaves for the model to do once it has edited the state,
// in this order: start the mode label's flash, redraw, raise Cancelled, give the focus
// to the surface, then run a clipboard or history command.
struct EditorReaction {
    enum class Redraw { None, Plain, CursorIntoView };
    enum class Then { Nothing, Copy, Cut, Paste, Undo, Redo };
    bool flash = false;
    Redraw redraw = Redraw::None;
    bool cancelled = false;
    bool focusSurface = false;
    Then then = Then::Nothing;
};

// The key-down and character handlers and the context menu: which edit each key or item
// makes, and which items are enabled. It edits through EditOperations and leaves the
// drawing, the events and the clipboard and history to the model.
class EditorDispatch {
public:
    EditorDispatch(EditorState& state, EditOperations& edits) : m_state(state), m_edits(edits) {}

    EditorReaction KeyDown(EditorKey key, bool shift, bool ctrl);
    // Whether the character of the last key-down is an edit: not when that key-down was
    // consumed, nor in a read-only editor.
    bool TakesCharacter() const { return !m_keyHandled && m_state.canEdit; }
    EditorReaction KeyPress(int code); // the character, 0..255, when TakesCharacter
    // The character handler itself: true when the character went into the code (a byte
    // or a digit), false when it was refused or only ended a number.
    bool TypeCharacter(int code);
    // Each character of a text through the character handler, as typed one after another;
    // true when the code took any of them. A text it takes nothing of changes nothing.
    bool TypeText(const QString& text);
    bool KeyHandled() const { return m_keyHandled; }

    // The menu items that are edits; each Menu... runs only when its Can... holds.
    bool CanSetMode(int16_t k) const;
    bool CanInsertControl(int16_t v) const { return m_state.canEdit && v >= 0 && v <= 31; }
    bool CanInsertIgnore() const { return m_state.canEdit && m_state.message.CanDoIgnore(); }
    bool CanDelete() const { return m_state.canEdit; }
    EditorReaction MenuMode(int16_t k);
    EditorReaction MenuInsertControl(int16_t v);
    EditorReaction MenuIgnore();
    EditorReaction MenuDelete();
    // The display items; out-of-range indices do nothing.
    EditorReaction MenuDisplayAs(int k); // k 0..5: "Individual", then the types 0..4
    EditorReaction MenuZeros();

    void UpdateModeChecks() { m_modeChecked = m_state.message.CurrentMode(); }
    // Paste is offered for any clipboard text: the editor's own bytes or text to type.
    EditorMenuState MenuState(bool canUndo, bool canRedo, bool clipboardHasText) const;

private:
    EditorReaction keyDown(EditorKey key, bool shift, bool ctrl);
    bool navigationKey(EditorKey key, bool select, bool ctrl);
    bool editKey(EditorKey key, bool select, bool ctrl, EditorReaction& r);
    static EditorReaction::Then clipboardKey(EditorKey key, bool select, bool ctrl);
    EditorReaction modeKey(int16_t code);
    bool typeFirstCharacter(int code);

    EditorState& m_state;
    EditOperations& m_edits;
    bool m_keyHandled = false;
    int m_modeChecked = 0;
    int m_displayChecked = 0;
};

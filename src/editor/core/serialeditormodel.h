#pragma once

#include "editor/core/bytetext.h"
#include "editor/core/clipboardtext.h"
#include "editor/core/editoperations.h"
#include "editor/core/editordispatch.h"
#include "editor/core/editorhistory.h"
#include "editor/core/editorlayout.h"
#include "editor/core/editorstate.h"
#include "message/serialeditordata.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

// The message editor without a screen, the one object the widget talks to. It owns the
// parts: the editing state, the layout (EditorLayout), the edits (EditOperations), the
// key and menu dispatch (EditorDispatch) and the undo history (EditorHistory), and the
// clipboard byte text goes through ClipboardCodec. It keeps the focus, the blink and the
// mouse itself. Signals are raised synchronously.
//
// Each user command (a key-down, a character, a mouse press or drag, a menu item, the
// clipboard and history commands) runs as one edit: when it leaves the message different
// from how it found it, that becomes one undo entry, and when the code itself differs
// Changed is raised once, after the redraw. A command that changes nothing raises nothing.
// The edit operations are parts of commands and raise nothing themselves.
class SerialEditorModel : public QObject {
    Q_OBJECT
public:
    static constexpr int CellWidth = EditorLayout::CellWidth;
    static constexpr int TextHeight = EditorLayout::TextHeight;

    explicit SerialEditorModel(ClipboardText& clipboard, QObject* parent = nullptr);

    // --- the public operations of the control ---
    void UseThisMessage(const SerialEditorData& NewMessage, bool CanEditThisMessage);
    SerialEditorData& ReturnCurrentMessage() { return m_state.message; }
    const SerialEditorData& message() const { return m_state.message; }
    // -1 (each byte in its own type) to 4; other values are refused.
    void DisplayAsThisMode(int16_t WhichMode);
    void Display(bool ForcedSlectedCharVisible);

    int16_t EffectiveMode() const { return m_state.EffectiveMode(); }
    bool IsSelected(int i) const { return m_state.IsSelected(i); }

    // --- keyboard ---
    void KeyDown(EditorKey key, bool shift, bool ctrl);
    void KeyPress(int code); // the character of the last key-down, 0..255
    bool DeleteAtCursor(bool back, bool forward) { return m_edits.DeleteAtCursor(back, forward); }

    // --- mouse and focus ---
    void MouseDown(int x); // any button but the right one; x from the surface's visible left edge
    void MouseMove(int x);
    void MouseUp() { m_mouseSelecting = false; }
    void FocusGained();
    void FocusLost();
    void DrawCursor() { m_cursorShown = !m_cursorShown; } // one blink
    void FlashTimerFired();
    void ScrollBarChanged(int value); // the user moved the scroll bar
    // Assistive technology places the cursor and the anchor (0..count) as Shift and the
    // arrows would: a whole-byte cursor, and no selection unless the editor is editable.
    void PlaceCursor(int cursor, int anchor);

    // --- edit commands, clipboard and undo ---
    void CopyBytes(bool selectionOnly);
    void CutBytes();
    void PasteBytes();
    void Undo();
    void Redo();
    void MenuMode(int16_t k);
    void MenuInsertControl(int16_t v);
    void MenuIgnore();
    void MenuDelete();
    void MenuDisplayAs(int k);
    void MenuZeros();
    EditorMenuState ShowContextMenu() const;

    // --- state ---
    bool CanEdit() const { return m_state.canEdit; }
    int16_t AnchorByte() const { return m_state.anchor; }
    // The selected bytes as [first, end), within the bytes in use; first = end when none.
    std::pair<int, int> SelectedBytes() const;
    int16_t DigitPosition() const { return m_state.digitPosition; }
    int16_t ForcedMode() const { return m_state.forcedMode; }
    bool InsertMode() const { return m_state.insertMode; }
    bool LeadingZeros() const { return m_state.zeros; }
    bool CursorShown() const { return m_cursorShown; }
    bool KeyHandled() const { return m_dispatch.KeyHandled(); }
    bool MouseSelecting() const { return m_mouseSelecting; }
    bool Focused() const { return m_focused; } // the blink timer runs exactly while focused
    bool FlashRunning() const { return m_flashRunning; }
    int16_t ScrollOffset() const { return m_layout.ScrollOffset(); }
    int16_t ByteStart(int i) const { return m_layout.ByteStart(i); }
    int CursorX() const { return m_layout.CursorX(); } // the cursor's x for scrolling, from the last Display
    int TextWidth() const { return m_layout.TextWidth(); }
    int ScrollValue() const { return m_layout.ScrollValue(); }
    int ScrollMaximum() const { return m_layout.ScrollMaximum(); }
    int ScrollLargeChange() const { return m_layout.ScrollLargeChange(); }
    bool ScrollEnabled() const { return m_layout.ScrollEnabled(); }
    int HistoryIndex() const { return m_history.Index(); }
    int HistoryLast() const { return m_history.Last(); }
    const SerialEditorData& HistoryEntry(int i) const { return m_history.Entry(i); }

    void setSurfaceWidth(int width) { m_layout.setSurfaceWidth(width); }

    // --- what the widget shows ---
    const EditorPicture& Picture() const { return m_layout.Picture(); }
    // The cursor's figures, drawn with the inverting pen while CursorShown.
    std::vector<EditorBox> CursorFigures() const { return m_layout.CursorFigures(); }
    const EditorLabel& ByteCountsLabel() const { return m_layout.ByteCountsLabel(); }
    const EditorLabel& ByteModeLabel() const { return m_layout.ByteModeLabel(); }

signals:
    void Changed();
    void Cancelled();
    void Redrawn();            // picture, labels or scroll figures changed
    void BlinkRestarted();     // the blink timer was started again by a redraw
    void FlashStarted();       // show the mode label for one second
    void SurfaceFocusWanted(); // the focus goes to the drawing surface

private:
    class Command; // the scope of one user command
    friend class Command;

    void react(const EditorReaction& reaction);
    void restore(const SerialEditorData* entry); // what Undo and Redo share
    void startFlash();

    ClipboardText& m_clipboard;
    EditorState m_state;
    EditorLayout m_layout{m_state};
    EditOperations m_edits{m_state};
    EditorDispatch m_dispatch{m_state, m_edits};
    EditorHistory m_history;

    bool m_cursorShown = false;
    bool m_mouseSelecting = false;
    bool m_focused = false;
    bool m_flashRunning = false;

    SerialEditorData m_preEditCopy; // the message as the outermost running command found it
    int m_commandDepth = 0;         // commands call commands: only the outermost one counts
    bool m_historyMoved = false;    // the running command was Undo or Redo
};

#pragma once

#include "editor/core/bytetext.h"
#include "editor/core/clipboardtext.h"
#include "message/serialeditordata.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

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

// A box from (x0, y0) to (x1, y1), both corners included; outline boxes draw only the border.
struct EditorBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    EditorColour colour = EditorColours::Black;
    bool filled = true;
    bool operator==(const EditorBox& o) const {
        return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1 && colour == o.colour &&
               filled == o.filled;
    }
};

// Text printed with its top-left corner at (x, 0), one character per 8-pixel cell.
struct EditorText {
    int x = 0;
    QString text;
    EditorColour colour = EditorColours::Black;
};

// What the drawing surface shows, scrolled, apart from the blinking cursor.
struct EditorPicture {
    std::vector<EditorBox> boxes; // selection boxes, drawn first
    std::vector<EditorText> texts;
};

struct EditorLabel {
    QString caption;
    EditorColour foreground = EditorColours::Black;
    EditorColour background = EditorColours::White;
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

// The message editor without a screen: the working message, cursor, selection, digit
// cursor, layout and scrolling, cursor figures, labels, keys, mouse, clipboard and undo.
// The widget feeds it events and paints what it computes. Signals are raised synchronously.
//
// Each user command (a key-down, a character, a mouse press or drag, a menu item, the
// clipboard and history commands) runs as one edit: when it leaves the message different
// from how it found it, that becomes one undo entry, and when the code itself differs
// (SameCode) Changed is raised once, after the redraw. A command that changes nothing
// raises nothing. The editing primitives below (DeleteAtCursor, MakeRoom, ...) are parts
// of commands and raise nothing themselves.
class SerialEditorModel : public QObject {
    Q_OBJECT
public:
    // The surface draws every character in one cell of this width.
    static constexpr int CellWidth = 8;
    static constexpr int TextHeight = 14; // boxes run from y 0 to 14
    static const QString ClipboardMarker;

    explicit SerialEditorModel(ClipboardText& clipboard, QObject* parent = nullptr);

    // --- the public operations of the control ---
    void UseThisMessage(const SerialEditorData& NewMessage, bool CanEditThisMessage);
    SerialEditorData& ReturnCurrentMessage() { return m_message; }
    const SerialEditorData& message() const { return m_message; }
    // -1 (each byte in its own type) to 4; other values are refused.
    void DisplayAsThisMode(int16_t WhichMode);
    void Display(bool ForcedSlectedCharVisible);

    // --- byte formats of the working message under the current display settings ---
    bool IsIgnoreByte(int i) const { return IsIgnoreByteOf(m_message, i); }
    int16_t DisplayTypeOfByte(int i) const { return DisplayTypeOf(m_message, i, m_forcedMode); }
    int16_t EffectiveMode() const { return m_forcedMode >= 0 ? m_forcedMode : m_message.CurrentMode(); }
    QString ByteText(int i) const { return ByteTextOf(m_message, i, m_forcedMode, m_zeros); }
    QString ByteSuffix(int i) const { return ByteSuffixOf(m_message, i, m_forcedMode); }
    bool NeedsSeparator(int i) const { return NeedsSeparatorOf(m_message, i, m_forcedMode); }
    int ByteTextWidth(int i) const { return ByteTextWidthOf(m_message, i, m_forcedMode, m_zeros); }
    bool IsSelected(int i) const;

    // --- keyboard ---
    void KeyDown(EditorKey key, bool shift, bool ctrl);
    void KeyPress(int code); // the character of the last key-down, 0..255
    void MoveLeft(bool whole);
    void MoveRight(bool whole);
    bool DeleteAtCursor(bool back, bool forward);
    bool MakeRoom();
    void AddDigit(QChar character);
    bool DeleteDigit(bool back);
    void SetTypeOfSelection(int16_t code);

    // --- mouse and focus ---
    int HitTest(int x) const; // x from the surface's visible left edge
    void MouseDown(int x);    // any button but the right one
    void MouseMove(int x);
    void MouseUp() { m_mouseSelecting = false; }
    void FocusGained();
    void FocusLost();
    void DrawCursor() { m_cursorShown = !m_cursorShown; } // one blink
    void FlashTimerFired();
    void ScrollBarChanged(int value); // the user moved the scroll bar

    // --- edit commands, clipboard and undo ---
    void CopyBytes(bool selectionOnly);
    void CutBytes();
    void PasteBytes();
    void TakeUndoSnapshot(); // an entry when the message differs from how the running command found it
    void Undo();
    void Redo();
    void ResetUndo();
    void UpdateModeChecks() { m_modeChecked = m_message.CurrentMode(); }
    void MenuMode(int16_t k);
    void MenuInsertControl(int16_t v);
    void MenuIgnore();
    void MenuDelete();
    void MenuDisplayAs(int k);
    void MenuZeros();
    EditorMenuState ShowContextMenu() const;
    // The clipboard byte text of bytes lo..hi of a message.
    static QString ClipboardByteText(const SerialEditorData& m, int lo, int hi);
    // Whether two messages hold the same code: IsTheSameAs over the bytes in use only.
    // The append slot's type follows the entry mode and the slots past it hold leftovers;
    // neither is part of the code.
    static bool SameCode(const SerialEditorData& a, const SerialEditorData& b);

    // --- state ---
    bool CanEdit() const { return m_canEdit; }
    int16_t AnchorByte() const { return m_anchor; }
    int16_t DigitPosition() const { return m_digitPosition; }
    int16_t ForcedMode() const { return m_forcedMode; }
    bool InsertMode() const { return m_insertMode; }
    bool CursorShown() const { return m_cursorShown; }
    bool KeyHandled() const { return m_keyHandled; }
    bool MouseSelecting() const { return m_mouseSelecting; }
    bool Focused() const { return m_focused; } // the blink timer runs exactly while focused
    bool FlashRunning() const { return m_flashRunning; }
    bool LeadingZeros() const { return m_zeros; }
    int16_t ScrollOffset() const { return m_scrollOffset; }
    int16_t ByteStart(int i) const { return m_byteStart.at(static_cast<size_t>(i)); }
    int CursorX() const { return m_cursorX; } // the cursor's x for scrolling, from the last Display
    int TextWidth() const { return m_fullWidth; }
    int ScrollValue() const { return m_scrollValue; }
    int ScrollMaximum() const { return m_scrollMaximum; }
    int ScrollLargeChange() const { return m_scrollLargeChange; }
    bool ScrollEnabled() const { return m_scrollEnabled; }
    int HistoryIndex() const { return m_historyIndex; }
    int HistoryLast() const { return static_cast<int>(m_history.size()) - 1; }
    const SerialEditorData& UndoEntry(int i) const { return m_history.at(static_cast<size_t>(i)); }

    void setSurfaceWidth(int width) { m_surfaceWidth = width; }
    int surfaceWidth() const { return m_surfaceWidth; }

    // --- what the widget shows ---
    const EditorPicture& Picture() const { return m_picture; }
    // The cursor's figures, drawn with the inverting pen while CursorShown.
    std::vector<EditorBox> CursorFigures() const;
    const EditorLabel& ByteCountsLabel() const { return m_byteCounts; }
    const EditorLabel& ByteModeLabel() const { return m_byteMode; }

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

    int cursor() const { return m_message.CurrentByte(); }
    int count() const { return m_message.NumberOfBytesInMessage(); }
    void setCursor(int c) { m_message.setCurrentByte(static_cast<int16_t>(c)); }
    void setCount(int n) { m_message.setNumberOfBytesInMessage(static_cast<int16_t>(n)); }
    void normalise();
    std::pair<int, int> selectionRange() const; // the selected bytes as [first, end)
    // MakeRoom and write the byte at the cursor, the cursor stepping past it when asked;
    // false when the message is full. insertByteAtCursor first removes the selection.
    bool placeAtCursor(int16_t value, int16_t type, bool stepPast);
    bool insertByteAtCursor(int16_t value, int16_t type, bool stepPast);
    void removeBytes(int lo, int hi);    // bytes lo..hi-1
    void restoreHistoryEntry(int index); // what Undo and Redo share
    void moveSlot(int from, int to);
    void setScrollValue(int value);
    void UpdateByteCounts();
    void UpdateModeLabel();
    void modeKey(int16_t code);
    void startFlash();

    ClipboardText& m_clipboard;

    SerialEditorData m_message;
    bool m_canEdit = false;
    int16_t m_anchor = 0;
    int16_t m_digitPosition = 0;
    int16_t m_forcedMode = -1;
    bool m_insertMode = true;
    bool m_cursorShown = false;
    bool m_keyHandled = false;
    bool m_mouseSelecting = false;
    int16_t m_scrollOffset = 0;
    std::array<int16_t, SerialEditorData::Slots> m_byteStart{};
    bool m_zeros = false;
    int m_modeChecked = 0;
    int m_displayChecked = 0;

    bool m_focused = false;
    bool m_flashRunning = false;
    int m_surfaceWidth = 0;
    int m_scrollValue = 0;
    int m_scrollMaximum = 0;
    int m_scrollLargeChange = 1;
    bool m_scrollEnabled = false;
    int m_cursorX = 0;
    int m_fullWidth = 0;

    SerialEditorData m_preEditCopy; // the message as the outermost running command found it
    std::vector<SerialEditorData> m_history;
    int m_historyIndex = 0;
    int m_commandDepth = 0;      // commands call commands: only the outermost one counts
    bool m_historyMoved = false; // the running command was Undo or Redo

    EditorPicture m_picture;
    EditorLabel m_byteCounts;
    EditorLabel m_byteMode;
};

#pragma once

#include "editor/core/bytetext.h"
#include "editor/core/editorstate.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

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

// Where the editor's text lies on the drawing surface: the start of every slot, the
// scroll range and value, the picture, the cursor's figures, the hit test and the two
// labels. It reads the editing state and writes only the append slot's type into it.
class EditorLayout {
public:
    // The surface draws every character in one cell of this width.
    static constexpr int CellWidth = 8;
    static constexpr int TextHeight = 14; // boxes run from y 0 to 14

    explicit EditorLayout(EditorState& state) : m_state(state) {}

    // Measures the message, settles the scroll range and value (following the cursor
    // when cursorIntoView), then draws the picture once at the offset that results.
    void Lay(bool cursorIntoView);
    // The scroll bar's value as the user set it, within 0..ScrollMaximum; Lay draws with it.
    void setScrollValue(int value) { m_scrollValue = value; }
    void setSurfaceWidth(int width) { m_surfaceWidth = width; }

    int16_t ScrollOffset() const { return m_scrollOffset; }
    int16_t ByteStart(int i) const { return m_byteStart.at(static_cast<size_t>(i)); }
    int CursorX() const { return m_cursorX; } // the cursor's unscrolled x, for scrolling
    int TextWidth() const { return m_fullWidth; }
    int ScrollValue() const { return m_scrollValue; }
    int ScrollMaximum() const { return m_scrollMaximum; }
    int ScrollLargeChange() const { return m_scrollLargeChange; }
    bool ScrollEnabled() const { return m_scrollEnabled; }
    const EditorPicture& Picture() const { return m_picture; }

    // The cursor's figures, drawn with the inverting pen.
    std::vector<EditorBox> CursorFigures() const;
    int HitTest(int x) const; // the slot under x, from the surface's visible left edge
    // The digit cursor a click at x puts in slot b: 0 for the whole byte.
    int16_t DigitAt(int b, int x) const;

    void UpdateByteCounts(bool focused);
    void UpdateModeLabel(bool focused, bool flashRunning);
    void ClearModeLabel(); // the focus left: caption and colours blank
    const EditorLabel& ByteCountsLabel() const { return m_byteCounts; }
    const EditorLabel& ByteModeLabel() const { return m_byteMode; }

private:
    void measure();
    void scroll(bool cursorIntoView);
    void draw();

    EditorState& m_state;
    int m_surfaceWidth = 0;
    std::array<int16_t, SerialEditorData::Slots> m_byteStart{};
    std::array<QString, SerialEditorData::Slots> m_shown; // what measure found for each byte
    bool m_trailingSeparator = false;
    int m_textEnd = 0; // where the last byte's text ends
    int m_cursorX = 0;
    int m_fullWidth = 0;
    int16_t m_scrollOffset = 0;
    int m_scrollValue = 0;
    int m_scrollMaximum = 0;
    int m_scrollLargeChange = 1;
    bool m_scrollEnabled = false;
    EditorPicture m_picture;
    EditorLabel m_byteCounts;
    EditorLabel m_byteMode;
};

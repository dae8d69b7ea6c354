/*
 * Turns the editing state into pixel geometry and a picture ready to paint. Lay's three steps need
 * their order: measure stores unscrolled slot starts and byte texts, scroll derives the offset
 * from the widths found there, and draw subtracts that offset. CursorFigures, HitTest and DigitAt
 * combine the stored starts and offset with the live state, so a changed message needs a new Lay
 * before they are asked.
 */
#include "editor/core/editorlayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Nearest integer, halves to the even neighbour.
int roundEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

void EditorLayout::Lay(bool cursorIntoView) {
    measure();
    scroll(cursorIntoView);
    draw();
}

// The unscrolled geometry: where each slot starts, the cursor's x and the full width.
void EditorLayout::measure() {
    EditorState& s = m_state;
    const int n = s.count();
    const int c = s.cursor();
    int x = 0;
    int cx = 0;
    for (int i = 0; i < n; ++i) {
        m_byteStart[static_cast<size_t>(i)] = static_cast<int16_t>(x);
        m_shown[static_cast<size_t>(i)] = s.ShownByteText(i);
        if (i == c) {
            // Digit position k stands before character k, so it adds k - 1 cells, and a leading
            // separator adds one more: x 16, position 2 and a separator give 32.
            cx = s.digitPosition == 0 ? x : x + CellWidth * (s.digitPosition - 1);
            if (s.digitPosition != 0 && s.NeedsSeparator(i)) cx += CellWidth;
        }
        x += CellWidth * static_cast<int>(m_shown[static_cast<size_t>(i)].size());
    }

    // The append slot takes the entry mode, which decides its separator and cursor colour.
    s.message.setByteType(n, s.EffectiveMode());
    const bool separatorDue = s.NeedsSeparator(n);
    m_trailingSeparator = separatorDue && n != SerialEditorData::MaxBytes;
    m_textEnd = x;

    // The append slot's start depends on the cursor: normally it is the end of the text, so a
    // click on the trailing comma reaches that slot; with the cursor already there it lies behind
    // the comma.
    if (c != n) {
        m_byteStart[static_cast<size_t>(n)] = static_cast<int16_t>(x);
    } else if (!m_trailingSeparator) {
        m_byteStart[static_cast<size_t>(n)] = static_cast<int16_t>(x);
        cx = x;
    } else {
        m_byteStart[static_cast<size_t>(n)] = static_cast<int16_t>(x + CellWidth);
        cx = x + 2 * CellWidth;
    }
    if (separatorDue) x += 2 * CellWidth;
    m_fullWidth = x;
    m_cursorX = cx;
}

// The range from the full width, the value clamped into it, then moved so that the cursor
// shows when asked. All of it before anything is drawn, so the picture is drawn once.
void EditorLayout::scroll(bool cursorIntoView) {
    const int width = m_surfaceWidth;
    if (m_fullWidth > width) {
        // A text 200 wide on a surface of 100 gives 13.5, rounded to a maximum of 14, and a large
        // change of 4; offset 112 then uncovers the whole tail.
        m_scrollMaximum = roundEven(double(m_fullWidth - width) / CellWidth + 1);
        m_scrollLargeChange = std::max(1, roundEven(m_scrollMaximum / 4.0));
        m_scrollEnabled = true;
        m_scrollValue = std::min(m_scrollValue, m_scrollMaximum); // the bar clamps its value
    } else {
        m_scrollEnabled = false;
        m_scrollMaximum = 0;
        m_scrollLargeChange = 1;
        m_scrollValue = 0;
    }

    if (cursorIntoView) {
        // Against the offset of the clamped value: a shorter text may have pulled the bar back.
        const int cx = m_cursorX;
        const int now = CellWidth * m_scrollValue;
        // Keeps the cursor two cells clear of the right edge: at width 104 and value 0, a cursor
        // at 120 exceeds 88, so the value becomes 4 and the cursor shows at 88.
        if (cx > now + width - 2 * CellWidth)
            m_scrollValue = roundEven(double(cx - width - now + 2 * CellWidth) / CellWidth + m_scrollValue);
        else if (cx - now < 0)
            m_scrollValue = roundEven(double(cx - now) / CellWidth + m_scrollValue);
        // When the text fits, the maximum of 0 cancels a move caused by a cursor near the right
        // edge.
        m_scrollValue = std::clamp(m_scrollValue, 0, m_scrollMaximum);
    }
    m_scrollOffset = static_cast<int16_t>(m_scrollEnabled ? CellWidth * m_scrollValue : 0);
}

void EditorLayout::draw() {
    const EditorState& s = m_state;
    const int off = m_scrollOffset;
    const int width = m_surfaceWidth;
    m_picture.boxes.clear();
    m_picture.texts.clear();
    const int n = s.count();
    const int c = s.cursor();
    for (int i = 0; i < n; ++i) {
        const int x = m_byteStart[static_cast<size_t>(i)];
        const QString& text = m_shown[static_cast<size_t>(i)];
        const int w = CellWidth * static_cast<int>(text.size());
        const EditorColour colour = TypeColour(s.DisplayTypeOfByte(i));
        const bool visible = x + w - off >= 1 && x - off < width;
        EditorColour textColour = colour;
        // The cursor's byte gets no box here, because CursorFigures fills it whenever the anchor
        // is elsewhere.
        if (i != c && s.IsSelected(i)) {
            textColour = EditorColours::White;
            if (visible) m_picture.boxes.push_back({x - off, 0, x - off + w, TextHeight, colour, true});
        }
        if (visible) m_picture.texts.push_back({x - off, text, textColour});
    }
    if (m_trailingSeparator && m_textEnd - off >= 1 && m_textEnd - off < width)
        m_picture.texts.push_back({m_textEnd - off, QStringLiteral(","), TypeColour(s.DisplayTypeOfByte(n))});
}

std::vector<EditorBox> EditorLayout::CursorFigures() const {
    const EditorState& s = m_state;
    std::vector<EditorBox> figures;
    const int c = s.cursor();
    if (c < 0 || c > s.count()) return figures;
    const EditorColour colour = TypeColour(s.DisplayTypeOfByte(c));
    int x0 = m_byteStart[static_cast<size_t>(c)] - m_scrollOffset;
    if (s.digitPosition != 0) {
        if (s.NeedsSeparator(c)) x0 += CellWidth;
        const int xc = x0 + CellWidth * (s.digitPosition - 1);
        // A narrow bar marks an insertion point: insert mode, or the position after the last
        // digit, where no character is left to cover.
        if (s.digitPosition > s.ByteTextWidth(c) || s.insertMode)
            figures.push_back({xc, 0, xc + 1, TextHeight, colour, true});
        else
            figures.push_back({xc, 0, xc + CellWidth, TextHeight, colour, true});
        return figures;
    }
    int xe;
    // The append slot has no byte to span, so it gets a bar; so does an unselected ASCII byte
    // without a separator in insert mode.
    if (c == s.count())
        xe = x0 + 1;
    else if (c != s.anchor || s.NeedsSeparator(c) || s.DisplayTypeOfByte(c) != ByteTypes::Ascii ||
             !s.insertMode)
        xe = m_byteStart[static_cast<size_t>(c + 1)] - m_scrollOffset;
    else
        xe = x0 + 1;
    if (c != s.anchor || !s.insertMode) {
        figures.push_back({x0, 0, xe, TextHeight, colour, true});
    } else {
        // The second outline thickens the box's left side; a bar, only 1 across, is too narrow for
        // it.
        if (xe - x0 >= 4) figures.push_back({x0 + 1, 1, x0 + 2, TextHeight - 1, colour, false});
        figures.push_back({x0, 0, xe, TextHeight, colour, false});
    }
    return figures;
}

// Finds the last slot starting at or before x. With starts 0, 16 and 24, an unscrolled x of 20
// gives slot 1 and 30 gives slot 2, the append slot.
int EditorLayout::HitTest(int x) const {
    const int u = x + m_scrollOffset;
    const int n = m_state.count();
    int i = n + 1;
    for (int k = 0; k <= n; ++k) {
        if (m_byteStart[static_cast<size_t>(k)] > u) {
            i = k;
            break;
        }
    }
    return std::max(0, i - 1);
}

int16_t EditorLayout::DigitAt(int b, int x) const {
    const EditorState& s = m_state;
    if (b >= s.count() || !IsNumericType(s.DisplayTypeOfByte(b))) return 0;
    const int u = x + m_scrollOffset;
    const int w = s.ByteTextWidth(b);
    const int j = std::max(0, (u - m_byteStart[static_cast<size_t>(b)]) / CellWidth);
    // A click on the separator takes the whole byte.
    if (s.NeedsSeparator(b) && j == 0) return 0;
    // Behind a separator, cell j holds digit j; a click beyond three digits gives 4, the position
    // after the last one.
    return static_cast<int16_t>(j <= w ? j : w + 1);
}

void EditorLayout::UpdateByteCounts(bool focused) {
    const EditorState& s = m_state;
    m_byteCounts.caption =
        focused ? QStringLiteral("%1/%2").arg(s.cursor() + 1).arg(s.count()) : QString::number(s.count());
}

void EditorLayout::UpdateModeLabel(bool focused, bool flashRunning) {
    const EditorState& s = m_state;
    // A digit cursor hides the mode except while the flash runs; a read-only or unfocused editor
    // hides it even then.
    if ((s.digitPosition != 0 && !flashRunning) || !s.canEdit || !focused) {
        m_byteMode.caption.clear();
        m_byteMode.background = EditorColours::White;
        return;
    }
    const int m = s.EffectiveMode();
    const EditorColour colour = TypeColour(m);
    if (s.insertMode) {
        m_byteMode.foreground = colour;
        m_byteMode.background = EditorColours::White;
    } else {
        m_byteMode.foreground = EditorColours::White;
        m_byteMode.background = colour;
    }
    m_byteMode.caption = (s.forcedMode >= 0 ? QStringLiteral("F") : QString()) + ModeLabelText(m);
}

void EditorLayout::ClearModeLabel() {
    m_byteMode.caption.clear();
    m_byteMode.foreground = EditorColours::White;
    m_byteMode.background = EditorColours::White;
}

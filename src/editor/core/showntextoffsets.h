#pragma once

#include "message/serialeditordata.h"

#include <utility>
#include <vector>

// Where each byte of a code lies in the text the editor shows (ShownMessageText), in
// characters: what a screen reader's offsets into the editor mean. Byte i's shown text
// is its separator (when due), its own text and its suffix; the caret and the selection
// stand at the start of a byte's own text, so that the character at the caret is the
// byte's first character and never the comma before it.
class ShownTextOffsets {
public:
    ShownTextOffsets(const SerialEditorData& message, int forcedMode, bool zeros);

    int count() const { return int(m_starts.size()) - 1; } // bytes in use
    int length() const { return m_starts.back(); }         // of the whole shown text
    // Byte i's shown text begins here (its separator); count gives the text's length.
    int ByteStart(int i) const;
    // Byte i's own text begins here, after its separator; count gives the text's length.
    int TextStart(int i) const;
    // The byte whose shown text holds offset (its separator included); count at and
    // after the end, 0 before the start.
    int ByteAt(int offset) const;

    // The caret of an editor whose cursor stands at byte cursor (count: the append slot),
    // its anchor at anchor and its digit cursor at digit. A selection that grows to the
    // right takes in the cursor byte, so the caret then stands after it, at the selection's
    // end, as in any text.
    int CaretOffset(int cursor, int anchor, int digit) const;
    // The selected bytes [first, end) as offsets [start, end); empty (start = end) when
    // nothing is selected.
    std::pair<int, int> SelectionOffsets(int first, int end) const;
    // The bytes [first, end) that cover the characters [startOffset, endOffset): every byte
    // with a character of its own text in the range.
    std::pair<int, int> BytesOf(int startOffset, int endOffset) const;

private:
    std::vector<int> m_starts;     // count + 1 entries: each byte's start, then the length
    std::vector<int> m_separators; // each byte's separator length, 0 or 1
};

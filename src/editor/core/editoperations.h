#pragma once

#include "editor/core/clipboardcodec.h"
#include "editor/core/editorstate.h"

#include <QChar>

#include <cstdint>
#include <utility>
#include <vector>

// The edits themselves, on the shared editing state: cursor and digit-cursor steps,
// deletion, making room, digits typed into and deleted from a number, retyping the
// selection, stepping a value, and placing inserted and pasted bytes. They raise nothing
// and draw nothing: the commands that use them do.
class EditOperations {
public:
    explicit EditOperations(EditorState& state) : m_state(state) {}

    void MoveLeft(bool whole);
    void MoveRight(bool whole);
    // Removes the selection, or with nothing selected the byte before (back) or under
    // (forward, or overwrite) the cursor; false when there was nothing to act on.
    bool DeleteAtCursor(bool back, bool forward);
    bool MakeRoom(); // opens a slot at the cursor; false when the message is full
    // False when the digit is refused (the value would be 256 or more) or there is no byte.
    bool AddDigit(QChar character);
    bool DeleteDigit(bool back);
    void SetTypeOfSelection(int16_t code);
    // Up and Down: the byte under the cursor one value up or down, wrapping; false (and
    // nothing done) on an Ignore byte.
    bool StepValue(bool up);
    // MakeRoom and write the byte at the cursor, the cursor stepping past it when asked;
    // false when the message is full. InsertByteAtCursor first removes the selection.
    bool PlaceAtCursor(int16_t value, int16_t type, bool stepPast);
    bool InsertByteAtCursor(int16_t value, int16_t type, bool stepPast);
    // Replaces the selection with the bytes, as many as fit; false (and nothing done) when
    // they hold an Ignore byte the message does not allow.
    bool Paste(const std::vector<ClipboardByte>& bytes);
    // What Copy takes, as [first, end); empty when there is nothing to copy.
    std::pair<int, int> CopyRange(bool selectionOnly) const;
    // Leaves the number the digit cursor is in: the cursor goes past the byte, as Right
    // at its end does. Ends a typed number in any case.
    void EndNumber();
    // The working message becomes a history entry, the cursor on a whole byte within it.
    void RestoreMessage(const SerialEditorData& entry);

private:
    void removeBytes(int lo, int hi); // bytes lo..hi-1
    void moveSlot(int from, int to);

    EditorState& m_state;
};

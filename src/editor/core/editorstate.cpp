#include "editor/core/editorstate.h"

#include <algorithm>

// A message whose count or cursor lies outside what the editor can hold (a 15-byte text
// from a file, or a host's own writes) is brought back inside before anything reads it.
void EditorState::normalise() {
    if (count() < 0) setCount(0);
    if (count() > SerialEditorData::MaxBytes) setCount(SerialEditorData::MaxBytes);
    setCursor(std::clamp(cursor(), 0, count()));
    setAnchor(std::clamp<int>(anchor, 0, count()));
    if (digitPosition < 0 || cursor() >= count()) digitPosition = 0;
    if (digitPosition == 0) runDigits = 0;
}

// The anchor stands before byte a, the cursor on byte c: a..c when c > a, else c..a-1.
std::pair<int, int> EditorState::selectionRange() const {
    const int c = cursor();
    const int a = anchor;
    return c > a ? std::make_pair(a, c + 1) : std::make_pair(c, a);
}

bool EditorState::IsSelected(int i) const {
    if (digitPosition != 0) return false;
    const auto [first, end] = selectionRange();
    return i >= first && i < end;
}

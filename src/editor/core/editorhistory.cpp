/*
 * Keeps a linear list of message copies and an index to the current one; recording cuts off the
 * redo tail first, while stepping only moves the index, so a returned pointer holds until the next
 * Reset or Record alters the vector.
 */
#include "editor/core/editorhistory.h"

namespace {

SerialEditorData copyOf(const SerialEditorData& m) {
    SerialEditorData entry;
    entry.SetAllDataTo(m);
    return entry;
}

} // namespace

EditorHistory::EditorHistory() {
    Reset(SerialEditorData());
}

void EditorHistory::Reset(const SerialEditorData& m) {
    m_entries.clear();
    m_entries.push_back(copyOf(m));
    m_index = 0;
}

void EditorHistory::Record(const SerialEditorData& m) {
    m_entries.resize(static_cast<size_t>(m_index) + 1);
    m_entries.push_back(copyOf(m));
    m_index = Last();
}

const SerialEditorData* EditorHistory::StepBack() {
    if (!CanUndo()) return nullptr;
    return &m_entries[static_cast<size_t>(--m_index)];
}

const SerialEditorData* EditorHistory::StepForward() {
    if (!CanRedo()) return nullptr;
    return &m_entries[static_cast<size_t>(++m_index)];
}

#pragma once

#include "message/serialeditordata.h"

#include <vector>

// The undo history: copies of the message (SetAllDataTo: values, types, count, cursor and
// CanDoIgnore, not the mode), entries 0..Last, and the entry the working message is at.
class EditorHistory {
public:
    EditorHistory();

    // One entry, index 0, holding m.
    void Reset(const SerialEditorData& m);
    // Drops the entries after the current one and appends m as the new current one.
    void Record(const SerialEditorData& m);
    // Moves one entry back or forward and returns it; null at the first or last entry.
    const SerialEditorData* StepBack();
    const SerialEditorData* StepForward();

    int Index() const { return m_index; }
    int Last() const { return static_cast<int>(m_entries.size()) - 1; }
    bool CanUndo() const { return m_index > 0; }
    bool CanRedo() const { return m_index < Last(); }
    const SerialEditorData& Entry(int i) const { return m_entries.at(static_cast<size_t>(i)); }

private:
    std::vector<SerialEditorData> m_entries;
    int m_index = 0;
};

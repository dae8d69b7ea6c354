// The clipboard text through the editor's Paste: a text without the marker changes
// nothing, a paste that changes the message records one undo step and is undone exactly
// by one Undo and redone by one Redo, the message never holds
// what an editor cannot (more than 14 bytes, values outside a byte, unknown types, Ignore
// bytes where they are not allowed), and what Copy All writes pastes back as the same bytes.

#include "editor/core/clipboardtext.h"
#include "editor/core/clipboardcodec.h"
#include "support/memoryclipboard.h"
#include "fuzzcheck.h"
#include "message/serialeditordata.h"
#include "editor/core/serialeditormodel.h"

namespace {

bool sameBytes(const SerialEditorData& a, const SerialEditorData& b) {
    if (a.NumberOfBytesInMessage() != b.NumberOfBytesInMessage()) return false;
    for (int i = 0; i < a.NumberOfBytesInMessage(); ++i)
        if (a.ByteValue(i) != b.ByteValue(i) || a.ByteType(i) != b.ByteType(i)) return false;
    return true;
}

void checkHoldable(const SerialEditorData& m) {
    const int n = m.NumberOfBytesInMessage();
    FUZZ_CHECK(n >= 0 && n <= SerialEditorData::MaxBytes);
    for (int i = 0; i < n; ++i) {
        FUZZ_CHECK(m.ByteValue(i) >= 0 && m.ByteValue(i) <= 255);
        FUZZ_CHECK(m.ByteType(i) >= 0 && m.ByteType(i) <= ByteTypes::Ignore);
        if (m.ByteType(i) == ByteTypes::Ignore) FUZZ_CHECK(m.CanDoIgnore());
    }
}

struct Snapshot {
    SerialEditorData message;
    int anchor = 0;
    int historyIndex = 0;
    int historyLast = 0;
    explicit Snapshot(const SerialEditorModel& e)
        : anchor(e.AnchorByte()), historyIndex(e.HistoryIndex()), historyLast(e.HistoryLast()) {
        message.SetAllDataTo(e.message());
    }
    bool unchanged(const SerialEditorModel& e) const {
        return e.message().IsTheSameAs(message) && e.message().CurrentByte() == message.CurrentByte() &&
               e.AnchorByte() == anchor && e.HistoryIndex() == historyIndex && e.HistoryLast() == historyLast;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);

    // The message in the editor: up to 14 bytes an editor can hold.
    SerialEditorData start;
    const bool ignoreAllowed = in.flag();
    start.setCanDoIgnore(ignoreAllowed);
    const int count = in.below(SerialEditorData::MaxBytes + 1);
    for (int i = 0; i < count; ++i) {
        start.setByteValue(i, in.byte());
        int16_t type = int16_t(in.below(7));
        if (type == ByteTypes::Unassigned || (type == ByteTypes::Ignore && !ignoreAllowed)) type = 0;
        start.setByteType(i, type);
    }
    start.setNumberOfBytesInMessage(int16_t(count));

    MemoryClipboard clipboard;
    SerialEditorModel editor(clipboard);
    editor.UseThisMessage(start, true);

    // Place the cursor and the selection, and perhaps switch to overwrite.
    const int moves = in.below(8);
    for (int i = 0; i < moves; ++i) {
        static const EditorKey keys[] = {EditorKey::Left, EditorKey::Right, EditorKey::Home, EditorKey::End,
                                         EditorKey::Insert};
        const uint8_t b = in.byte();
        editor.KeyDown(keys[b % 5], (b & 0x10) != 0, false);
    }
    // Moving the cursor is no edit: the message is still its history entry.
    FUZZ_CHECK(editor.message().IsTheSameAs(editor.HistoryEntry(editor.HistoryIndex())));

    const QString text = QString::fromUtf8(in.rest());
    clipboard.SetText(text);
    const Snapshot before(editor);
    editor.PasteBytes();
    checkHoldable(editor.message());
    FUZZ_CHECK(clipboard.Text() == text); // Paste only reads the clipboard

    if (!text.startsWith(ClipboardCodec::Marker())) {
        FUZZ_CHECK(before.unchanged(editor));
        return 0;
    }
    // A paste that changed the message recorded one undo step. One that changed nothing
    // may still record a step: the snapshot is compared before the redraw puts the entry
    // mode back into the slot past the last byte, which the byte moves can have left
    // holding something else. That step must then undo to the same message too.
    const int steps = editor.HistoryIndex() - before.historyIndex;
    FUZZ_CHECK(editor.HistoryLast() == editor.HistoryIndex());
    if (steps == 0) {
        FUZZ_CHECK(editor.message().IsTheSameAs(before.message));
        FUZZ_CHECK(editor.HistoryLast() == before.historyLast);
        return 0;
    }
    FUZZ_CHECK(steps == 1);
    SerialEditorData after;
    after.SetAllDataTo(editor.message());
    editor.Undo();
    FUZZ_CHECK(editor.message().IsTheSameAs(before.message));
    FUZZ_CHECK(editor.HistoryIndex() == before.historyIndex);
    editor.Redo();
    FUZZ_CHECK(editor.message().IsTheSameAs(after));
    if (after.IsTheSameAs(before.message)) return 0;

    // Copy All writes the bytes as the clipboard text, and that text pastes back into an
    // empty editor as the same bytes.
    editor.CopyBytes(false);
    FUZZ_CHECK(clipboard.Text() ==
               ClipboardCodec::Encode(after, 0, after.NumberOfBytesInMessage() - 1));
    SerialEditorData empty;
    empty.setCanDoIgnore(ignoreAllowed);
    SerialEditorModel other(clipboard);
    other.UseThisMessage(empty, true);
    other.PasteBytes();
    FUZZ_CHECK(sameBytes(other.message(), after));
    return 0;
}

// The clipboard text through the editor's Paste. The editor's own text pastes its bytes;
// any other text is typed in the entry mode and gives the bytes that typing its characters
// one after another gives (texts without line breaks or tabs, which paste as separators).
// A paste that changes the code records one undo step, undone exactly by one Undo and
// redone by one Redo; one that leaves the code as it was records none. The message never
// holds what an editor cannot (more than 14 bytes, values outside a byte, unknown types,
// Ignore bytes where they are not allowed), and what Copy All writes pastes back as the
// same bytes.

#include "editor/core/clipboardcodec.h"
#include "editor/core/clipboardtext.h"
#include "editor/core/serialeditormodel.h"
#include "fuzzcheck.h"
#include "message/serialeditordata.h"
#include "support/memoryclipboard.h"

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
    int digitPosition = 0;
    int historyIndex = 0;
    int historyLast = 0;
    explicit Snapshot(const SerialEditorModel& e)
        : anchor(e.AnchorByte()), digitPosition(e.DigitPosition()), historyIndex(e.HistoryIndex()),
          historyLast(e.HistoryLast()) {
        message.SetAllDataTo(e.message());
    }
    bool unchanged(const SerialEditorModel& e) const {
        return e.message().IsTheSameAs(message) && e.message().CurrentByte() == message.CurrentByte() &&
               e.AnchorByte() == anchor && e.DigitPosition() == digitPosition &&
               e.HistoryIndex() == historyIndex && e.HistoryLast() == historyLast;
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

    // The entry mode (in the high bits of the byte that counts the moves, so that seeds
    // written before it still mean ASCII), then the cursor and the selection, perhaps
    // overwrite. A second editor is prepared the same way, to type the text into.
    const uint8_t movesByte = in.byte();
    const int mode = (movesByte >> 3) % 5;
    const int moves = movesByte % 8;
    const QByteArray moveBytes = in.bytes(size_t(moves));
    auto prepare = [&](SerialEditorModel& e) {
        e.UseThisMessage(start, true);
        static const EditorKey modeKeys[] = {EditorKey::A, EditorKey::D, EditorKey::H, EditorKey::B};
        if (mode == ByteTypes::Control)
            e.MenuMode(ByteTypes::Control);
        else if (mode != ByteTypes::Ascii)
            e.KeyDown(modeKeys[mode], false, true);
        static const EditorKey keys[] = {EditorKey::Left, EditorKey::Right, EditorKey::Home, EditorKey::End,
                                         EditorKey::Insert};
        for (const char c : moveBytes) {
            const auto b = uint8_t(c);
            e.KeyDown(keys[b % 5], (b & 0x10) != 0, false);
        }
    };
    MemoryClipboard clipboard;
    SerialEditorModel editor(clipboard);
    prepare(editor);
    // Choosing the mode and moving the cursor are no edits: no step, and the message is
    // still its history entry.
    FUZZ_CHECK(editor.HistoryLast() == 0);
    FUZZ_CHECK(sameBytes(editor.message(), editor.HistoryEntry(editor.HistoryIndex())));

    const QString text = QString::fromUtf8(in.rest());
    clipboard.SetText(text);
    const Snapshot before(editor);
    editor.PasteBytes();
    checkHoldable(editor.message());
    FUZZ_CHECK(clipboard.Text() == text); // Paste only reads the clipboard

    // Texts that can give nothing change nothing, the cursor and the selection included:
    // the editor's own text when it is malformed, and any text in Control entry mode
    // outside a number (inside one, digits go into the number whatever the mode).
    const bool own = text.startsWith(ClipboardCodec::Marker());
    const bool controlEntry = mode == ByteTypes::Control && before.digitPosition == 0;
    if ((own && ClipboardCodec::Decode(text).empty()) || (!own && controlEntry)) {
        FUZZ_CHECK(before.unchanged(editor));
        return 0;
    }
    SerialEditorData after;
    after.SetAllDataTo(editor.message());
    if (!own && !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\t'))) {
        MemoryClipboard otherClipboard;
        SerialEditorModel typist(otherClipboard);
        prepare(typist);
        for (const QChar ch : text) {
            if (ch.unicode() > 255) continue; // no key types it
            typist.KeyDown(EditorKey::Other, false, false);
            typist.KeyPress(ch.unicode());
        }
        FUZZ_CHECK(sameBytes(typist.message(), after));
    }

    // A paste that changed the code recorded one undo step; one that did not, none.
    const int steps = editor.HistoryIndex() - before.historyIndex;
    FUZZ_CHECK(editor.HistoryLast() == editor.HistoryIndex());
    if (sameBytes(after, before.message)) {
        FUZZ_CHECK(steps == 0);
        FUZZ_CHECK(editor.HistoryLast() == before.historyLast);
        return 0;
    }
    FUZZ_CHECK(steps == 1);
    editor.Undo();
    FUZZ_CHECK(sameBytes(editor.message(), before.message));
    FUZZ_CHECK(editor.HistoryIndex() == before.historyIndex);
    editor.Redo();
    FUZZ_CHECK(sameBytes(editor.message(), after));

    // Copy All writes the bytes as the clipboard text, and that text pastes back into an
    // empty editor as the same bytes.
    editor.CopyBytes(false);
    FUZZ_CHECK(clipboard.Text() == ClipboardCodec::Encode(after, 0, after.NumberOfBytesInMessage() - 1));
    SerialEditorData empty;
    empty.setCanDoIgnore(ignoreAllowed);
    SerialEditorModel other(clipboard);
    other.UseThisMessage(empty, true);
    other.PasteBytes();
    FUZZ_CHECK(sameBytes(other.message(), after));
    return 0;
}

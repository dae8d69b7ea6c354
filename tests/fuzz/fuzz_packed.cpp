// The packed message text: UnpackFromString takes a message all or nothing, and what it
// takes packs back to a text that reads back as the same message.

#include "fuzzcheck.h"
#include "message/serialeditordata.h"

#include <stdexcept>

namespace {

// Every field, CurrentMode and CurrentByte included: "unchanged" means unchanged.
bool identical(const SerialEditorData& a, const SerialEditorData& b) {
    return a.IsTheSameAs(b) && a.CurrentByte() == b.CurrentByte() && a.CurrentMode() == b.CurrentMode();
}

// A message that holds something in every field, so a partial change shows.
SerialEditorData startMessage() {
    SerialEditorData m;
    for (int i = 0; i < SerialEditorData::Slots; ++i) {
        m.setByteValue(i, int16_t(200 + i));
        m.setByteType(i, int16_t(i % 7));
    }
    m.setNumberOfBytesInMessage(3);
    m.setCurrentByte(2);
    m.setCurrentMode(ByteTypes::Binary);
    m.setCanDoIgnore(1);
    return m;
}

void checkText(const QString& text) {
    const SerialEditorData before = startMessage();
    SerialEditorData m = before;
    bool taken = false;
    try {
        taken = m.UnpackFromString(text);
    } catch (const std::overflow_error&) {
        FUZZ_CHECK(identical(m, before));
        return;
    } catch (const std::out_of_range&) {
        FUZZ_CHECK(identical(m, before));
        return;
    }
    if (!taken) {
        FUZZ_CHECK(identical(m, before));
        return;
    }

    // Taken: the mode was checked but not applied, slots past the count are empty, and
    // every type read is a known code.
    FUZZ_CHECK(m.CurrentMode() == before.CurrentMode());
    const int count = m.NumberOfBytesInMessage();
    FUZZ_CHECK(count <= SerialEditorData::Slots);
    for (int i = 0; i < SerialEditorData::Slots; ++i) {
        if (i >= count) {
            FUZZ_CHECK(m.ByteValue(i) == 0 && m.ByteType(i) == 0);
        } else {
            FUZZ_CHECK(m.ByteType(i) >= 0 && m.ByteType(i) <= ByteTypes::Ignore);
        }
    }

    if (count >= SerialEditorData::Slots) {
        // Fifteen bytes read but cannot be written: the documented out-of-range error.
        bool threw = false;
        try {
            (void)m.PackedIntoString();
        } catch (const std::out_of_range&) {
            threw = true;
        }
        FUZZ_CHECK(threw);
        return;
    }

    // What is written reads back the same, and writes the same text again.
    const QString packed = m.PackedIntoString();
    SerialEditorData back;
    back.setCurrentMode(m.CurrentMode()); // written, checked on reading, never taken
    FUZZ_CHECK(back.UnpackFromString(packed));
    FUZZ_CHECK(back.IsTheSameAs(m));
    FUZZ_CHECK(back.CurrentByte() == m.CurrentByte());
    FUZZ_CHECK(back.PackedIntoString() == packed);

    // SetAllDataTo copies what IsTheSameAs compares, and the caret.
    SerialEditorData copy;
    copy.SetAllDataTo(m);
    FUZZ_CHECK(copy.IsTheSameAs(m) && copy.CurrentByte() == m.CurrentByte());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray raw(reinterpret_cast<const char*>(data), int(size));
    // The file reader hands a packed text over as Latin-1; text from elsewhere is UTF-8.
    checkText(QString::fromLatin1(raw));
    checkText(QString::fromUtf8(raw));
    return 0;
}

// The configuration file reader: a file it refuses leaves the store exactly as it was, no
// exception leaves it, and a file it takes writes out and reads back as the same store.

#include "config/configfile.h"
#include "config/configstore.h"
#include "fuzzcheck.h"

#include <stdexcept>

namespace {

// What the file carries; CurrentMode is not in the file, so a read-back leaves it alone.
bool sameFileContents(const ConfigStore& a, const ConfigStore& b, bool withMode) {
    auto same = [withMode](const SerialEditorData& x, const SerialEditorData& y) {
        return x.IsTheSameAs(y) && x.CurrentByte() == y.CurrentByte() &&
               (!withMode || x.CurrentMode() == y.CurrentMode());
    };
    for (int i = 0; i < ConfigStore::Outputs; ++i) {
        if (!same(a.OnMessage[i], b.OnMessage[i]) || !same(a.OffMessage[i], b.OffMessage[i])) return false;
        if (a.OutputPeriod[i] != b.OutputPeriod[i] || a.PulseMode[i] != b.PulseMode[i]) return false;
    }
    return a.BaudIndex == b.BaudIndex && a.ParityIndex == b.ParityIndex;
}

bool sameStore(const ConfigStore& a, const ConfigStore& b) {
    return sameFileContents(a, b, true) && a.ConfigChanged == b.ConfigChanged &&
           a.ConfigImage == b.ConfigImage && a.ExportArea1 == b.ExportArea1;
}

// A store that differs from a new one in every field a file can set.
ConfigStore startStore() {
    ConfigStore s;
    for (int i = 0; i < ConfigStore::Outputs; ++i) {
        SerialEditorData& on = s.OnMessage[i];
        on.setNumberOfBytesInMessage(int16_t(1 + i % 3));
        on.setByteValue(0, int16_t(100 + i));
        on.setByteType(0, ByteTypes::Hexadecimal);
        on.setCurrentByte(1);
        on.setCurrentMode(ByteTypes::Control);
        SerialEditorData& off = s.OffMessage[i];
        off.setNumberOfBytesInMessage(2);
        off.setByteValue(1, int16_t(7 * i));
        off.setByteType(1, ByteTypes::Ignore);
        off.setCanDoIgnore(1);
        off.setCurrentMode(ByteTypes::Decimal);
        s.OutputPeriod[i] = int16_t(-3 - i);
        s.PulseMode[i] = i % 2 == 0;
    }
    s.BaudIndex = 5;
    s.ParityIndex = 2;
    s.ConfigChanged = true;
    s.ConfigImage.fill(0x5A);
    return s;
}

bool hasUnwritableMessage(const ConfigStore& s) {
    for (int i = 0; i < ConfigStore::Outputs; ++i)
        if (s.OnMessage[i].NumberOfBytesInMessage() >= SerialEditorData::Slots ||
            s.OffMessage[i].NumberOfBytesInMessage() >= SerialEditorData::Slots)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), int(size));
    static const ConfigStore before = startStore();

    ConfigStore store = before;
    ConfigFileResult r;
    try {
        r = ParseConfigText(text, store);
    } catch (...) {
        // The reader handles the message's errors itself.
        FUZZ_CHECK(!"ParseConfigText let an exception out");
    }
    // The file never touches the modified flag or the image.
    FUZZ_CHECK(store.ConfigChanged == before.ConfigChanged);
    FUZZ_CHECK(store.ConfigImage == before.ConfigImage);
    if (!r.ok()) {
        FUZZ_CHECK(r.kind == ConfigFileResult::ParseFailed);
        FUZZ_CHECK(r.line >= 1 && r.line <= ConfigFileLines);
        FUZZ_CHECK(!r.reason.isEmpty());
        FUZZ_CHECK(sameStore(store, before));
        return 0;
    }
    // CurrentMode is checked by the reader but never taken from the file.
    for (int i = 0; i < ConfigStore::Outputs; ++i) {
        FUZZ_CHECK(store.OnMessage[i].CurrentMode() == before.OnMessage[i].CurrentMode());
        FUZZ_CHECK(store.OffMessage[i].CurrentMode() == before.OffMessage[i].CurrentMode());
    }

    // Write it out. A message of fifteen bytes reads but cannot be packed: the writer's
    // documented out-of-range error, and nothing else.
    QByteArray written;
    try {
        written = ConfigFileText(store);
    } catch (const std::out_of_range&) {
        FUZZ_CHECK(hasUnwritableMessage(store));
        return 0;
    }
    FUZZ_CHECK(!hasUnwritableMessage(store));
    FUZZ_CHECK(written.count('\n') == ConfigFileLines && written.endsWith("\r\n"));

    // Read it back into a new store: the same configuration, and the same text again
    // (each message's entry mode is written but never read, so the new store starts with
    // the same modes).
    ConfigStore back;
    for (int i = 0; i < ConfigStore::Outputs; ++i) {
        back.OnMessage[i].setCurrentMode(store.OnMessage[i].CurrentMode());
        back.OffMessage[i].setCurrentMode(store.OffMessage[i].CurrentMode());
    }
    const ConfigFileResult r2 = ParseConfigText(written, back);
    FUZZ_CHECK(r2.ok());
    FUZZ_CHECK(sameFileContents(back, store, true));
    FUZZ_CHECK(ConfigFileText(back) == written);
    return 0;
}

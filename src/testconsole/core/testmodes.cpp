#include "testconsole/core/testmodes.h"

#include <QCoreApplication>

namespace {

void threeNotations(SerialEditorData& m, int16_t value) {
    m.EmptyOut();
    for (int k = 0; k < 3; ++k) {
        m.setByteType(k, int16_t(ByteTypes::Decimal + k));
        m.setByteValue(k, value);
    }
    m.setNumberOfBytesInMessage(3);
}

int selectedOutput(const TestControls& c) {
    return qBound(0, int(c.SelectedOutput), 7);
}

// The map of the checked outputs, in decimal, hexadecimal and binary.
ComposeOutcome::Action composeMap(TestControls& c, const ConfigStore&, SerialEditorData& working,
                                  SerialEditorData&) {
    int16_t map = 0;
    for (int i = 0; i < 8; ++i)
        if (c.WhichCheck[size_t(i)]) map = int16_t(map | (1 << i));
    threeNotations(working, map);
    return ComposeOutcome::Redisplay;
}

// The chosen output's bit, or for Off every output's but that one.
ComposeOutcome::Action composeMask(TestControls& c, const ConfigStore&, SerialEditorData& working,
                                   SerialEditorData&) {
    int16_t mask = int16_t(1 << selectedOutput(c));
    if (c.OffSelected) mask = int16_t(mask ^ 255);
    threeNotations(working, mask);
    return ComposeOutcome::Redisplay;
}

// S N (255 or 0, the output's number) in each notation, a space pair between them.
ComposeOutcome::Action composeBit(TestControls& c, const ConfigStore&, SerialEditorData& working,
                                  SerialEditorData&) {
    working.EmptyOut();
    const int16_t n = int16_t(1 + selectedOutput(c));
    const int16_t s = c.OnSelected ? 255 : 0;
    const int16_t values[10] = {s, n, 32, 32, s, n, 32, 32, s, n};
    const int16_t types[10] = {1, 1, 0, 0, 2, 2, 0, 0, 3, 3};
    for (int k = 0; k < 10; ++k) {
        working.setByteValue(k, values[k]);
        working.setByteType(k, types[k]);
    }
    working.setNumberOfBytesInMessage(10);
    return ComposeOutcome::Redisplay;
}

// The output's own On or Off code from the configuration.
ComposeOutcome::Action composeKiv(TestControls& c, const ConfigStore& store, SerialEditorData& working,
                                  SerialEditorData& stored) {
    const int o = selectedOutput(c);
    if (store.PulseMode[size_t(o)]) {
        // A pulse output has only the code that starts the pulse.
        c.OnSelected = true;
        c.OffSelected = false;
        c.OffVisible = false;
    }
    if (c.OnSelected) {
        stored = store.OnMessage[size_t(o)];
    } else if (c.OffSelected) {
        stored = store.OffMessage[size_t(o)];
    } else {
        working.EmptyOut();
        return ComposeOutcome::Redisplay;
    }
    return ComposeOutcome::UseMessage;
}

constexpr std::array<TestModeRow, TestControls::ModeCount> Rows{{
    {TestControls::Map, QT_TRANSLATE_NOOP("TestMode", "Map"), "map", TestSource::Controls,
     TestChoice::Outputs, 1, composeMap},
    {TestControls::Mask, QT_TRANSLATE_NOOP("TestMode", "Mask"), "mask", TestSource::Controls,
     TestChoice::OneOutput, 1, composeMask},
    {TestControls::Bit, QT_TRANSLATE_NOOP("TestMode", "Bit"), "bit", TestSource::Controls,
     TestChoice::OneOutput, 2, composeBit},
    {TestControls::Kiv, QT_TRANSLATE_NOOP("TestMode", "Kiv"), "kiv", TestSource::Configuration,
     TestChoice::OneOutput, 0, composeKiv},
}};

// Every mode has its row, in its place: a mode added to the enum without one fails here.
constexpr bool rowsInOrder() {
    for (size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].mode != TestControls::Mode(i) || !Rows[i].compose || !Rows[i].word || !Rows[i].name)
            return false;
    return true;
}
static_assert(rowsInOrder(), "TestModes: one row per TestControls::Mode, in its order");

} // namespace

const std::array<TestModeRow, TestControls::ModeCount>& TestModes() {
    return Rows;
}

const TestModeRow* TestModeRowOf(int mode) {
    return mode >= 0 && mode < int(Rows.size()) ? &Rows[size_t(mode)] : nullptr;
}

const TestModeRow* TestModeRowOfWord(const QString& word) {
    for (const TestModeRow& row : Rows)
        if (word == QLatin1String(row.word)) return &row;
    return nullptr;
}

std::optional<PortSettings> KivLineSettings(const ConfigStore& store) {
    const BaudRow* baud = BaudRowAt(store.BaudIndex);
    const ParityRow* parity = ParityRowAt(store.ParityIndex);
    if (!baud || !parity) return std::nullopt;
    return PortSettings{baud->rate, parity->letter, 8, 1};
}

QString TestModeName(const TestModeRow& row) {
    return QCoreApplication::translate("TestMode", row.name);
}

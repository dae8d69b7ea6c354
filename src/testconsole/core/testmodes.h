#pragma once

#include "config/configstore.h"
#include "link/port/commport.h"
#include "message/serialeditordata.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The test console's choices, as its controls hold them.
struct TestControls {
    // The test modes, in the order of the Mode frame's option buttons (ModeOption(i)). A new
    // mode is an enumerator here and its row in TestModes below; the console, kivtool send,
    // its completion and the tests of the documents all read that table.
    enum Mode : int16_t { Map, Mask, Bit, Kiv, ModeCount };

    Mode TestMode = Kiv;
    int16_t SelectedOutput = 0; // 0..7, the WhichOption chosen
    int16_t SelectedPort = 0;   // 0 none, 1..4
    std::array<bool, 8> WhichCheck{};
    bool OnSelected = true;   // OnOffOption(0)
    bool OffSelected = false; // OnOffOption(1)
    bool OffVisible = true;
};

// What one composition asks of the console.
struct ComposeOutcome {
    enum Action {
        Nothing,    // a mode outside the table
        Redisplay,  // the working message was rebuilt: Display(false)
        UseMessage, // show `message` read-only: UseThisMessage(message, false)
    };
    Action action = Nothing;
    SerialEditorData message; // for UseMessage
    bool sendVisible = false;
};

// What a mode's message is built from, which is also the rule for its line settings.
enum class TestSource {
    Controls,      // the output choices alone; sent at 9600,n,8,1 whatever the Kiv listens at
    Configuration, // an output's stored On or Off code, sent at the configured settings
};

// The line a message of the controls goes out on, whatever the Kiv listens at.
inline constexpr PortSettings ControlsLineSettings{9600, 'n', 8, 1};
// The line a Kiv of this configuration listens at: its rate and parity, 8 data bits and 1
// stop bit. None while the store's rate or parity is outside the table (a hand-edited file).
std::optional<PortSettings> KivLineSettings(const ConfigStore& store);

// Which output controls a mode offers.
enum class TestChoice {
    Outputs,   // "Select outputs on": any of the eight, checked (kivtool: OUTPUTS, "1,8" or none)
    OneOutput, // "Switch  Output" and "Select output to switch": one output, On or Off
};

// One mode: everything that differs from one to the next.
struct TestModeRow {
    TestControls::Mode mode;
    const char* name; // the option button's caption, translated in the context "TestMode"
    const char* word; // kivtool send's word for it
    TestSource source;
    TestChoice choice;
    int sentBytes; // the leading bytes of the composed message that are sent; 0: all of them
    // Rebuilds the message from the controls: into working, or (UseMessage) into stored.
    // May change the controls (Kiv mode selects On on a pulse output and hides Off).
    ComposeOutcome::Action (*compose)(TestControls& controls, const ConfigStore& store,
                                      SerialEditorData& working, SerialEditorData& stored);
};

// The modes, row i for TestControls::Mode i.
const std::array<TestModeRow, TestControls::ModeCount>& TestModes();
// The row of a mode, or nullptr for a value outside the table.
const TestModeRow* TestModeRowOf(int mode);
// The row whose kivtool word is word ("map"), or nullptr.
const TestModeRow* TestModeRowOfWord(const QString& word);
// The mode's caption in the user's language.
QString TestModeName(const TestModeRow& row);

#pragma once

#include "config/configstore.h"
#include "link/port/commport.h"
#include "message/serialeditordata.h"

#include <QByteArray>
#include <QString>

#include <array>

class Waits;

// The test console's choices, as its controls hold them.
struct TestControls {
    static constexpr int16_t Map = 0, Mask = 1, Bit = 2, Kiv = 3;

    int16_t TestMode = Kiv;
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
        Nothing,    // a mode outside 0..3
        Redisplay,  // the working message was rebuilt: Display(false)
        UseMessage, // show `message` read-only: UseThisMessage(message, false)
    };
    Action action = Nothing;
    SerialEditorData message; // for UseMessage
    bool sendVisible = false;
};

// Rebuilds the test message from the controls: in Map, Mask and Bit modes into `working`
// (the editor's message), in Kiv mode from the stored code. Off is offered in every mode
// but one: in Kiv mode a Pulse output has only its On code, so there Off is hidden and On
// selected in `controls`. The store is only read.
ComposeOutcome ComposeTestMessage(TestControls& controls, const ConfigStore& store,
                                  SerialEditorData& working);

// The line settings a test message goes out with: 9600,n,8,1 for Map, Mask and Bit; the
// configured rate and parity for Kiv (an unknown index adds nothing to the text).
QString TestMessageSettings(int16_t testMode, const ConfigStore& store);
// How many leading bytes of the shown message are sent: 1, 1, 2, or the whole code.
int TestMessageLength(int16_t testMode, const SerialEditorData& message);

// What one send did: the settings and bytes it went out with, or why nothing went out.
struct TestMessageSent {
    QString failure;        // empty when the bytes went out: "Nothing sent: " and the reason
    QString reason;         // the reason alone, e.g. "the message holds no bytes"
    bool notOpened = false; // the port did not open
    QString settings;
    QByteArray bytes;
};

// Sends the shown message on the chosen port, in one write, and closes the port again.
// With waits, the bytes get their line time before the close, so a port that drops what
// it has not sent yet when it closes still sends them all. The controls and the shown
// message may change during that wait; the result tells what was taken before it.
TestMessageSent SendTestMessage(CommPort& port, const TestControls& controls, const ConfigStore& store,
                                const SerialEditorData& shown, Waits* waits = nullptr);

// Milliseconds n bytes take on the line under these settings, rounded up; 0 for settings
// that do not parse.
int LineTimeMs(const QString& settings, int n);
int LineTimeMs(const PortSettings& settings, int n);

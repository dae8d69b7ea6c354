#pragma once

#include "config/configstore.h"
#include "link/port/commport.h"
#include "message/serialeditordata.h"
#include "testconsole/core/testlog.h"
#include "testconsole/core/testmodes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

class Waits;

// Rebuilds the test message from the controls by its mode's row of TestModes: a mode built
// from the controls into `working` (the editor's message), Kiv mode from the stored code.
// Off is offered in every mode but one: in Kiv mode a Pulse output has only its On code, so
// there Off is hidden and On selected in `controls`. Send is offered once a port is chosen
// and the message holds a byte. The store is only read.
ComposeOutcome ComposeTestMessage(TestControls& controls, const ConfigStore& store,
                                  SerialEditorData& working);

// The line settings a test message goes out with, by its mode's source: 9600,n,8,1 for a
// message of the controls (Map, Mask, Bit); the configured rate and parity for a stored code
// (Kiv), none while the store's rate or parity is outside the table.
std::optional<PortSettings> TestMessageSettings(TestControls::Mode testMode, const ConfigStore& store);
// How many leading bytes of the shown message are sent: 1, 1, 2, or the whole code.
int TestMessageLength(TestControls::Mode testMode, const SerialEditorData& message);

// What one send did: the settings and bytes it went out with, or why nothing went out.
struct TestMessageSent {
    QString failure;        // empty when the bytes went out: "Nothing sent: " and the reason
    QString reason;         // the reason alone, e.g. "the message holds no bytes"
    bool notOpened = false; // the port did not open
    int port = 0;           // the port number it went out on
    QString device;         // what that number opened, as the port names it: "/dev/ttyUSB0"
    PortSettings settings;  // the line the bytes went out on
    QByteArray bytes;
    SerialEditorData shown; // the message shown when it went out; bytes are its leading ones

    // The log's record of what went out, at time.
    SendRecord record(const QDateTime& time) const;
};

// Sends the shown message on the chosen port, in one write, and closes the port again.
// With waits, the bytes get their line time before the close, so a port that drops what
// it has not sent yet when it closes still sends them all. The controls and the shown
// message may change during that wait; the result tells what was taken before it.
TestMessageSent SendTestMessage(CommPort& port, const TestControls& controls, const ConfigStore& store,
                                const SerialEditorData& shown, Waits* waits = nullptr);

// Milliseconds n bytes take on the line under these settings, rounded up; 0 for settings
// that are not valid().
int LineTimeMs(const PortSettings& settings, int n);

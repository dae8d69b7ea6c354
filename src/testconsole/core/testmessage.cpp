#include "testconsole/core/testmessage.h"

#include "config/configimage.h"
#include "link/protocol/waits.h"

#include <QCoreApplication>

ComposeOutcome ComposeTestMessage(TestControls& c, const ConfigStore& store, SerialEditorData& working) {
    ComposeOutcome out;
    const TestModeRow* mode = TestModeRowOf(c.TestMode);
    if (!mode) return out;
    // Only Kiv mode hides Off (for a pulse output): every other composes an Off message for
    // every output, so Off is offered again there.
    c.OffVisible = true;
    out.action = mode->compose(c, store, working, out.message);
    const SerialEditorData& shown = out.action == ComposeOutcome::UseMessage ? out.message : working;
    out.sendVisible = c.SelectedPort > 0 && shown.NumberOfBytesInMessage() > 0;
    return out;
}

std::optional<PortSettings> TestMessageSettings(TestControls::Mode testMode, const ConfigStore& store) {
    const TestModeRow* mode = TestModeRowOf(testMode);
    if (!mode || mode->source != TestSource::Configuration) return ControlsLineSettings;
    return KivLineSettings(store);
}

int TestMessageLength(TestControls::Mode testMode, const SerialEditorData& message) {
    const TestModeRow* mode = TestModeRowOf(testMode);
    return mode && mode->sentBytes > 0 ? mode->sentBytes : message.NumberOfBytesInMessage();
}

int LineTimeMs(const PortSettings& s, int n) {
    if (!s.valid() || n <= 0) return 0;
    const qint64 bits = qint64(n) * s.bitsPerByte();
    return int((bits * 1000 + s.baud - 1) / s.baud);
}

SendRecord TestMessageSent::record(const QDateTime& time) const {
    SendRecord r;
    r.time = time;
    r.port = port;
    r.device = device;
    r.settings = settings;
    r.bytes = bytes;
    r.shown = shown;
    return r;
}

namespace {
// The store's rate and parity as a settings text, for the message that refuses them: a rate
// or parity outside the table is left out ("n,8,1").
QString refusedSettingsText(const ConfigStore& store) {
    QString text;
    if (const BaudRow* baud = BaudRowAt(store.BaudIndex))
        text += QLatin1String(baud->word) + QLatin1Char(',');
    if (const ParityRow* parity = ParityRowAt(store.ParityIndex)) text += QLatin1Char(parity->letter);
    return text + QStringLiteral(",8,1");
}

// The whole failure line from its reason.
TestMessageSent withFailure(TestMessageSent sent) {
    if (!sent.reason.isEmpty())
        sent.failure = QCoreApplication::translate("TestMessage", "Nothing sent: %1").arg(sent.reason);
    return sent;
}
} // namespace

TestMessageSent SendTestMessage(CommPort& port, const TestControls& c, const ConfigStore& store,
                                const SerialEditorData& shown, Waits* waits) {
    TestMessageSent sent;
    QString& failure = sent.reason;
    if (port.portOpen()) port.setPortOpen(false);
    if (c.SelectedPort < 1) {
        failure = QCoreApplication::translate("TestMessage", "no port is chosen");
        return withFailure(sent);
    }

    const std::optional<PortSettings> line = TestMessageSettings(c.TestMode, store);
    if (line) sent.settings = *line;
    const int n = TestMessageLength(c.TestMode, shown);
    if (n < 1 || n > SerialEditorData::Slots)
        failure = QCoreApplication::translate("TestMessage", "the message holds no bytes");
    for (int i = 0; failure.isEmpty() && i < n; ++i) {
        const int v = shown.ByteValue(i);
        if (!IsKivByte(v))
            failure = OutsideByteText(QCoreApplication::translate("TestMessage", "byte %1").arg(i + 1), v);
        sent.bytes.append(char(v));
    }
    // A Kiv code goes at the store's settings; a rate or parity the table does not have
    // (a hand-edited file) is refused here, before the port opens.
    if (failure.isEmpty() && (!line || !port.setSettings(*line)))
        failure = QCoreApplication::translate("TestMessage", "the settings %1 cannot be used")
                      .arg(line ? line->text() : refusedSettingsText(store));
    if (failure.isEmpty()) {
        port.setCommPort(c.SelectedPort);
        port.setPortOpen(true);
        if (!port.portOpen()) {
            const QString why = port.errorString();
            sent.notOpened = true;
            failure = why.isEmpty()
                          ? QCoreApplication::translate("TestMessage", "port %1 cannot be opened")
                                .arg(c.SelectedPort)
                          : QCoreApplication::translate("TestMessage", "port %1 cannot be opened (%2)")
                                .arg(c.SelectedPort)
                                .arg(why);
        } else {
            sent.port = c.SelectedPort;
            sent.device = port.deviceName();
            sent.shown = shown;
            port.output(sent.bytes);
            // Closing at once would drop what is still queued: give the bytes their line
            // time and a little more for the driver to hand them on.
            if (waits) waits->timedWait(LineTimeMs(*line, int(sent.bytes.size())) + 10);
        }
    }
    if (port.portOpen()) port.setPortOpen(false);
    return withFailure(sent);
}

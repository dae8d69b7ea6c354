#include "testconsole/core/testmessage.h"

#include "link/protocol/waits.h"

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

int16_t selectedBit(const TestControls& c) {
    return int16_t(1 << qBound(0, int(c.SelectedOutput), 7));
}

} // namespace

ComposeOutcome ComposeTestMessage(TestControls& c, const ConfigStore& store, SerialEditorData& working) {
    ComposeOutcome out;
    const bool portChosen = c.SelectedPort > 0;
    // Mask and Bit compose an Off message for every output, so Off is offered there even
    // after Kiv mode hid it for a pulse output; only Kiv mode below hides it again.
    c.OffVisible = true;
    switch (c.TestMode) {
    case TestControls::Map: {
        int16_t map = 0;
        for (int i = 0; i < 8; ++i)
            if (c.WhichCheck[i]) map = int16_t(map | (1 << i));
        threeNotations(working, map);
        out.action = ComposeOutcome::Redisplay;
        out.sendVisible = portChosen;
        break;
    }
    case TestControls::Mask: {
        int16_t mask = selectedBit(c);
        if (c.OffSelected) mask = int16_t(mask ^ 255); // every output but the chosen one
        threeNotations(working, mask);
        out.action = ComposeOutcome::Redisplay;
        out.sendVisible = portChosen;
        break;
    }
    case TestControls::Bit: {
        working.EmptyOut();
        const int16_t n = int16_t(1 + qBound(0, int(c.SelectedOutput), 7));
        const int16_t s = c.OnSelected ? 255 : 0;
        const int16_t values[10] = {s, n, 32, 32, s, n, 32, 32, s, n};
        const int16_t types[10] = {1, 1, 0, 0, 2, 2, 0, 0, 3, 3};
        for (int k = 0; k < 10; ++k) {
            working.setByteValue(k, values[k]);
            working.setByteType(k, types[k]);
        }
        working.setNumberOfBytesInMessage(10);
        out.action = ComposeOutcome::Redisplay;
        out.sendVisible = portChosen;
        break;
    }
    case TestControls::Kiv: {
        const int o = qBound(0, int(c.SelectedOutput), 7);
        if (store.PulseMode[o]) {
            // A pulse output has only the code that starts the pulse.
            c.OnSelected = true;
            c.OffSelected = false;
            c.OffVisible = false;
        }
        if (c.OnSelected) {
            out.message = store.OnMessage[o];
        } else if (c.OffSelected) {
            out.message = store.OffMessage[o];
        } else {
            working.EmptyOut();
            out.action = ComposeOutcome::Redisplay;
            return out;
        }
        out.action = ComposeOutcome::UseMessage;
        out.sendVisible = portChosen && out.message.NumberOfBytesInMessage() > 0;
        break;
    }
    default:
        break;
    }
    return out;
}

QString TestMessageSettings(int16_t testMode, const ConfigStore& store) {
    if (testMode != TestControls::Kiv) return QStringLiteral("9600,n,8,1");
    QString text;
    if (const BaudRow* baud = BaudRowAt(store.BaudIndex))
        text += QLatin1String(baud->word) + QLatin1Char(',');
    if (const ParityRow* parity = ParityRowAt(store.ParityIndex)) text += QLatin1Char(parity->letter);
    return text + QStringLiteral(",8,1");
}

int TestMessageLength(int16_t testMode, const SerialEditorData& message) {
    switch (testMode) {
    case TestControls::Map:
    case TestControls::Mask:
        return 1;
    case TestControls::Bit:
        return 2;
    default:
        return message.NumberOfBytesInMessage();
    }
}

int LineTimeMs(const PortSettings& s, int n) {
    if (!s.valid() || n <= 0) return 0;
    const qint64 bits = qint64(n) * s.bitsPerByte();
    return int((bits * 1000 + s.baud - 1) / s.baud);
}

int LineTimeMs(const QString& settings, int n) {
    const auto s = ParsePortSettings(settings);
    return s ? LineTimeMs(*s, n) : 0;
}

namespace {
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

    sent.settings = TestMessageSettings(c.TestMode, store);
    const int n = TestMessageLength(c.TestMode, shown);
    if (n < 1 || n > SerialEditorData::Slots)
        failure = QCoreApplication::translate("TestMessage", "the message holds no bytes");
    for (int i = 0; failure.isEmpty() && i < n; ++i) {
        const int v = shown.ByteValue(i);
        if (v < 0 || v > 255)
            failure = QCoreApplication::translate("TestMessage", "byte %1 has the value %2, outside 0 to 255")
                          .arg(i + 1)
                          .arg(v);
        sent.bytes.append(char(v));
    }
    // The text is the store's, for the log and the messages; the port takes it as a value.
    const std::optional<PortSettings> line = ParsePortSettings(sent.settings);
    if (failure.isEmpty() && (!line || !port.setSettings(*line)))
        failure =
            QCoreApplication::translate("TestMessage", "the settings %1 cannot be used").arg(sent.settings);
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
            port.output(sent.bytes);
            // Closing at once would drop what is still queued: give the bytes their line
            // time and a little more for the driver to hand them on.
            if (waits) waits->timedWait(LineTimeMs(*line, int(sent.bytes.size())) + 10);
        }
    }
    if (port.portOpen()) port.setPortOpen(false);
    return withFailure(sent);
}

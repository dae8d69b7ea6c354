// The test console's modes and their composition, and Send.
#include "testconsole/ui/serialtestform.h"

#include "config/configstore.h"
#include "editor/ui/serialeditor.h"
#include "link/port/commport.h"
#include "link/port/portmap.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {
const TestModeRow& rowOf(const TestControls& c) {
    const TestModeRow* row = TestModeRowOf(c.TestMode);
    return row ? *row : TestModes()[TestControls::Kiv];
}
} // namespace

void SerialTestForm::showChoices() {
    const bool outputs = rowOf(m_c).choice == TestChoice::Outputs;
    m_onOffFrame->setVisible(!outputs);
    m_outputOptionFrame->setVisible(!outputs);
    m_outputCheckFrame->setVisible(outputs);
}

void SerialTestForm::ModeOption_Click(int Index) {
    if (!TestModeRowOf(Index)) return;
    m_c.TestMode = TestControls::Mode(Index);
    showChoices();
    ComposeTestMessage();
}

void SerialTestForm::OnOffOption_Click(int Index) {
    m_c.OnSelected = Index == 0;
    m_c.OffSelected = Index == 1;
    ComposeTestMessage();
}

void SerialTestForm::WhichCheck_Click(int Index) {
    m_c.WhichCheck.at(Index) = m_whichCheck.at(Index)->isChecked();
    ComposeTestMessage();
}

void SerialTestForm::WhichOption_Click(int Index) {
    m_c.SelectedOutput = int16_t(Index);
    ComposeTestMessage();
}

void SerialTestForm::ComposeTestMessage() {
    SerialEditorData& working = m_serialEditor1->ReturnCurrentMessage();
    const ComposeOutcome out = ::ComposeTestMessage(m_c, m_store, working);
    switch (out.action) {
    case ComposeOutcome::Nothing:
        return;
    case ComposeOutcome::Redisplay:
        m_serialEditor1->Display(false);
        break;
    case ComposeOutcome::UseMessage:
        m_serialEditor1->UseThisMessage(out.message, false);
        break;
    }
    m_send->setVisible(out.sendVisible);
    showSendState();
    showTestAll();
    // Kiv mode on a pulse output forces "On" and hides "Off".
    m_onOffOption[1]->setVisible(m_c.OffVisible);
    if (m_c.OnSelected && !m_onOffOption[0]->isChecked()) {
        const QSignalBlocker block(m_onOffOption[0]);
        m_onOffOption[0]->setChecked(true);
    }
}

QString SerialTestForm::whyNoSend() const {
    if (rowOf(m_c).source == TestSource::Configuration) {
        const int output = qBound(0, int(m_c.SelectedOutput), 7);
        if (!m_c.OnSelected && !m_c.OffSelected) return tr("Choose On or Off");
        const SerialEditorData& code =
            m_c.OnSelected ? m_store.OnMessage[output] : m_store.OffMessage[output];
        if (code.NumberOfBytesInMessage() == 0)
            return m_c.OnSelected ? tr("Output %1 has no On code").arg(output + 1)
                                  : tr("Output %1 has no Off code").arg(output + 1);
    }
    if (m_c.SelectedPort < 1) return tr("Choose a port");
    return QString();
}

void SerialTestForm::showSendState() {
    // The settings of the message Send would send: a message of the controls (Map, Mask,
    // Bit) goes at 9600,n,8,1 whatever the Kiv listens at.
    if (rowOf(m_c).source == TestSource::Configuration) {
        m_serialSettingLabel->setText(m_store.SettingsDescription());
    } else {
        ConfigStore plain;
        plain.BaudIndex = DefaultBaudIndex;
        plain.ParityIndex = 0;
        m_serialSettingLabel->setText(plain.SettingsDescription());
    }
    const QString why = m_send->isVisibleTo(this) ? QString() : whyNoSend();
    m_sendWhyNot->setText(why);
    m_sendWhyNot->setVisible(!why.isEmpty());
}

void SerialTestForm::showSendStatus(const QString& text) {
    m_sendStatus->setText(text);
    m_sendStatus->setVisible(!text.isEmpty());
}

void SerialTestForm::Send_Click() {
    sendOnce();
}

int SerialTestForm::sendOnce() {
    // The send waits for its bytes to leave; a second click meanwhile must not cut them off.
    if (m_busy) return TestRepeat::Busy;
    m_busy = true;
    const TestMessageSent out =
        SendTestMessage(MSComm1, m_c, m_store, m_serialEditor1->ReturnCurrentMessage(), &m_waits);
    m_busy = false;
    if (!out.failure.isEmpty()) {
        showSendStatus(out.failure);
        addLog(NothingSentLogLine(logTime(), out.failure));
        return -1;
    }
    showSendStatus(tr("Sent to port %1: %2 (%3)")
                       .arg(out.port)
                       .arg(QString::fromLatin1(out.bytes.toHex(' ').toUpper()), out.settings.text()));
    logSent(out);
    return LineTimeMs(out.settings, int(out.bytes.size()));
}

void SerialTestForm::logSent(const TestMessageSent& out) {
    SendRecord record = out.record(logTime());
    // An emulated port has no device of its own: say that the emulated Kiv got the bytes.
    if (record.device.isEmpty() && m_emulators.emulatorOf && m_emulators.emulatorOf(record.port))
        record.device = QString::fromLatin1(EmulatorPortValue);
    addLog(SendLogLine(record));
    if (m_sent) m_sent(out.port, out.settings, out.bytes);
}

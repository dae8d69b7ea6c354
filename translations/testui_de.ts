<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>EmulatorWindow</name>
    <message>
        <source>Emulated Kiv</source>
        <translation>Emulierter Kiv</translation>
    </message>
    <message>
        <source>Outputs of the emulated Kiv on port %1</source>
        <translation>Ausgänge des emulierten Kiv an Port %1</translation>
    </message>
    <message>
        <source>Listens at:</source>
        <translation>Empfängt mit:</translation>
    </message>
    <message>
        <source>Last bytes received:</source>
        <translation>Zuletzt empfangene Bytes:</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modus:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Pulse %1 s</source>
        <translation>Impuls %1 s</translation>
    </message>
    <message>
        <source>(nothing yet)</source>
        <translation>(noch nichts)</translation>
    </message>
    <message>
        <source>Programming</source>
        <translation>Programmierung</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Betrieb</translation>
    </message>
</context>
<context>
    <name>SerialTestForm</name>
    <message>
        <source>Serial test</source>
        <translation>Serieller Test</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Switch  Output</source>
        <translation>Ausgang schalten</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Select outputs on</source>
        <translation>Eingeschaltete Ausgänge wählen</translation>
    </message>
    <message>
        <source>Select output to switch</source>
        <translation>Zu schaltenden Ausgang wählen</translation>
    </message>
    <message>
        <source>Serial message</source>
        <translation>Serielle Nachricht</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source> times</source>
        <translation> mal</translation>
    </message>
    <message>
        <source>every</source>
        <translation>alle</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Emulated Kiv</source>
        <translation>Emulierter Kiv</translation>
    </message>
    <message>
        <source>Save log…</source>
        <translation>Protokoll speichern…</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Target Kiv</source>
        <translation>Ziel-Kiv</translation>
    </message>
    <message>
        <source>Search for Kiv</source>
        <translation>Kiv suchen</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Test all</source>
        <translation>Alle testen</translation>
    </message>
    <message>
        <source>Each output with an On code in turn: On, the hold, then Off</source>
        <translation>Jeder Ausgang mit Ein-Code der Reihe nach: Ein, die Haltezeit, dann Aus</translation>
    </message>
    <message>
        <source> ms on</source>
        <translation> ms ein</translation>
    </message>
    <message>
        <source>Choose On or Off</source>
        <translation>Ein oder Aus wählen</translation>
    </message>
    <message>
        <source>Output %1 has no On code</source>
        <translation>Ausgang %1 hat keinen Ein-Code</translation>
    </message>
    <message>
        <source>Output %1 has no Off code</source>
        <translation>Ausgang %1 hat keinen Aus-Code</translation>
    </message>
    <message>
        <source>Choose a port</source>
        <translation>Einen Port wählen</translation>
    </message>
    <message>
        <source>Sent to port %1: %2 (%3)</source>
        <translation>An Port %1 gesendet: %2 (%3)</translation>
    </message>
    <message>
        <source>Text files (*.txt)|*.txt|All files (*)|*</source>
        <translation>Textdateien (*.txt)|*.txt|Alle Dateien (*)|*</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>Protokoll speichern</translation>
    </message>
    <message>
        <source>The log was not saved: %1</source>
        <translation>Das Protokoll wurde nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>Test all: %1</source>
        <translation>Alle testen: %1</translation>
    </message>
    <message>
        <source>Test all ended: a step sent nothing</source>
        <translation>Alle testen beendet: ein Schritt hat nichts gesendet</translation>
    </message>
    <message>
        <source>Test all stopped</source>
        <translation>Alle testen gestoppt</translation>
    </message>
    <message>
        <source>Test all done</source>
        <translation>Alle testen fertig</translation>
    </message>
    <message>
        <source>Test all: no output has an On code</source>
        <translation>Alle testen: kein Ausgang hat einen Ein-Code</translation>
    </message>
    <message>
        <source>Test all on port %1, each output on for %2 ms</source>
        <translation>Alle testen an Port %1, jeder Ausgang %2 ms ein</translation>
    </message>
    <message>
        <source>Repeating: %1 of %2 sent, every %3 ms</source>
        <translation>Wiederholung: %1 von %2 gesendet, alle %3 ms</translation>
    </message>
    <message>
        <source>Repeat ended: %1 of %2 sent</source>
        <translation>Wiederholung beendet: %1 von %2 gesendet</translation>
    </message>
    <message>
        <source>Listen to the controller</source>
        <translation>Die Steuerung mithören</translation>
    </message>
    <message>
        <source>Listen on</source>
        <translation>Mithören an</translation>
    </message>
    <message>
        <source>port %1</source>
        <translation>Port %1</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Mithören</translation>
    </message>
    <message>
        <source>Opens the port read only and says what a Kiv with this configuration would do with each message the controller sends</source>
        <translation>Öffnet den Port nur lesend und sagt, was ein Kiv mit dieser Konfiguration mit jeder Nachricht der Steuerung täte</translation>
    </message>
    <message>
        <source>Not listening: the console is sending</source>
        <translation>Kein Mithören: die Konsole sendet</translation>
    </message>
    <message>
        <source>Not listening: port %1 has no serial device (an emulated Kiv or a port not used has no line to listen to)</source>
        <translation>Kein Mithören: Port %1 hat kein serielles Gerät (ein emulierter Kiv oder ein unbenutzter Port hat keine Leitung zum Mithören)</translation>
    </message>
    <message>
        <source>Listening ended: %1</source>
        <translation>Mithören beendet: %1</translation>
    </message>
    <message>
        <source>Not listening: %1</source>
        <translation>Kein Mithören: %1</translation>
    </message>
    <message>
        <source>Listening on port %1 (%2) at %3, read only</source>
        <translation>Höre an Port %1 (%2) mit %3 mit, nur lesend</translation>
    </message>
    <message>
        <source>Listening on port %1 (%2) at %3</source>
        <translation>Höre an Port %1 (%2) mit %3 mit</translation>
    </message>
    <message>
        <source>Stop listening</source>
        <translation>Mithören beenden</translation>
    </message>
    <message>
        <source>Listen: what the Kiv would do</source>
        <translation>Mithören: was der Kiv täte</translation>
    </message>
    <message>
        <source>Outputs a Kiv with this configuration would switch on port %1</source>
        <translation>Ausgänge, die ein Kiv mit dieser Konfiguration an Port %1 schalten würde</translation>
    </message>
    <message>
        <source>On time for Test all</source>
        <translation>Einschaltdauer für Alle testen</translation>
    </message>
</context>
</TS>

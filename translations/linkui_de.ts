<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>PortPanel</name>
    <message>
        <source>port %1: %2</source>
        <translation>Port %1: %2</translation>
    </message>
    <message>
        <source>No Kiv found on ports 1 to 4</source>
        <translation>Kein Kiv an den Ports 1 bis 4 gefunden</translation>
    </message>
    <message>
        <source>Ports…</source>
        <translation>Ports…</translation>
    </message>
    <message>
        <source>Please Wait Searching for Kivs</source>
        <translation>Bitte warten, Kivs werden gesucht</translation>
    </message>
    <message>
        <source>Diagnose</source>
        <translation>Untersuchen</translation>
    </message>
    <message>
        <source>Finds out why a Kiv does not answer: each port that is used, probe by probe</source>
        <translation>Findet heraus, warum ein Kiv nicht antwortet: jeder benutzte Port, Probe für Probe</translation>
    </message>
    <message>
        <source>port %1</source>
        <translation>Port %1</translation>
    </message>
    <message>
        <source>Port %1 (%2):</source>
        <translation>Port %1 (%2):</translation>
    </message>
    <message>
        <source>Emulated Kiv</source>
        <translation>Emulierter Kiv</translation>
    </message>
    <message>
        <source>No port is used: choose the devices with Ports…</source>
        <translation>Kein Port wird verwendet: wählen Sie die Geräte mit Ports…</translation>
    </message>
    <message>
        <source>Diagnosis</source>
        <translation>Befund</translation>
    </message>
    <message>
        <source>port %1 %2: %3</source>
        <translation>Port %1 %2: %3</translation>
    </message>
</context>
<context>
    <name>PortsDialog</name>
    <message>
        <source>Ports</source>
        <translation>Ports</translation>
    </message>
    <message>
        <source>Port %1</source>
        <translation>Port %1</translation>
    </message>
    <message>
        <source>Other path, e.g. /dev/ttyACM0</source>
        <translation>Anderer Pfad, z. B. /dev/ttyACM0</translation>
    </message>
    <message>
        <source>not used: type the path of the device</source>
        <translation>nicht verwendet: Pfad des Geräts eingeben</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Verbindung testen</translation>
    </message>
    <message>
        <source>Connect to the network serial port rfc2217://HOST:PORT and see whether its server carries the line settings</source>
        <translation>Mit dem seriellen Netzwerk-Port rfc2217://HOST:PORT verbinden und sehen, ob sein Server die Leitungseinstellungen überträgt</translation>
    </message>
    <message>
        <source>A device path, or a network serial port: rfc2217://HOST:PORT</source>
        <translation>Ein Gerätepfad oder ein serieller Netzwerk-Port: rfc2217://HOST:PORT</translation>
    </message>
    <message>
        <source>connecting to %1 ...</source>
        <translation>Verbindung zu %1 ...</translation>
    </message>
    <message>
        <source>not a network port: write it as rfc2217://HOST:PORT</source>
        <translation>kein Netzwerk-Port: schreiben Sie ihn als rfc2217://HOST:PORT</translation>
    </message>
    <message>
        <source>a network serial port at %1: Test connection connects to it</source>
        <translation>ein serieller Netzwerk-Port bei %1: „Verbindung testen“ verbindet sich damit</translation>
    </message>
</context>
<context>
    <name>TamComms</name>
    <message>
        <source>Stop programming? The Kiv will not work until it is programmed again.</source>
        <translation>Programmieren abbrechen? Der Kiv arbeitet erst wieder, wenn er neu programmiert ist.</translation>
    </message>
    <message>
        <source>Programming stopped. The Kiv was left unprogrammed and will not work until it is programmed again.</source>
        <translation>Programmieren abgebrochen. Der Kiv ist nicht programmiert und arbeitet erst wieder, wenn er neu programmiert ist.</translation>
    </message>
    <message>
        <source>Kiv program</source>
        <translation>Kiv programmieren</translation>
    </message>
    <message>
        <source>Search for Kiv</source>
        <translation>Kiv suchen</translation>
    </message>
    <message>
        <source>Program Kiv</source>
        <translation>Kiv programmieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please wait programming data</source>
        <translation>Bitte warten, Daten werden programmiert</translation>
    </message>
    <message>
        <source>Percentage complete</source>
        <translation>Fortschritt in Prozent</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Warnung!</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
</context>
</TS>

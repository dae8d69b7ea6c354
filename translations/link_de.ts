<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CommPort</name>
    <message>
        <source>busy: in use by another program</source>
        <translation>belegt: von einem anderen Programm verwendet</translation>
    </message>
    <message>
        <source>No serial device for port %1</source>
        <translation>Kein serielles Gerät für Port %1</translation>
    </message>
    <message>
        <source>busy: </source>
        <translation>belegt: </translation>
    </message>
    <message>
        <source>%1: busy: %2</source>
        <translation>%1: belegt: %2</translation>
    </message>
    <message>
        <source>the device went away</source>
        <translation>das Gerät ist nicht mehr da</translation>
    </message>
    <message>
        <source>Cannot set %1: %2</source>
        <translation>%1 kann nicht eingestellt werden: %2</translation>
    </message>
</context>
<context>
    <name>MachineStore</name>
    <message>
        <source>%1: cannot create the folder</source>
        <translation>%1: der Ordner kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>%1: not a folder</source>
        <translation>%1: kein Ordner</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>not a JSON object</source>
        <translation>kein JSON-Objekt</translation>
    </message>
    <message>
        <source>no &quot;keys&quot; object</source>
        <translation>kein Objekt „keys“</translation>
    </message>
    <message>
        <source>key &quot;%1&quot; is not an object</source>
        <translation>der Schlüssel „%1“ ist kein Objekt</translation>
    </message>
</context>
<context>
    <name>PortLock</name>
    <message>
        <source>in use by another program</source>
        <translation>von einem anderen Programm verwendet</translation>
    </message>
    <message>
        <source>pid %1</source>
        <translation>PID %1</translation>
    </message>
    <message>
        <source>already open in this program</source>
        <translation>in diesem Programm schon geöffnet</translation>
    </message>
    <message>
        <source>in use by another program (%1)</source>
        <translation>von einem anderen Programm verwendet (%1)</translation>
    </message>
    <message>
        <source>also open in %1</source>
        <translation>auch geöffnet in %1</translation>
    </message>
    <message>
        <source>not a serial device</source>
        <translation>kein serielles Gerät</translation>
    </message>
    <message>
        <source>locked by %1</source>
        <translation>gesperrt durch %1</translation>
    </message>
</context>
<context>
    <name>PortMap</name>
    <message>
        <source>not available</source>
        <translation>nicht verfügbar</translation>
    </message>
    <message>
        <source>not used</source>
        <translation>nicht belegt</translation>
    </message>
    <message>
        <source>the emulated Kiv</source>
        <translation>der emulierte Kiv</translation>
    </message>
    <message>
        <source>present: %1</source>
        <translation>vorhanden: %1</translation>
    </message>
    <message>
        <source>present</source>
        <translation>vorhanden</translation>
    </message>
    <message>
        <source>absent: %1 is not connected</source>
        <translation>fehlt: %1 ist nicht angeschlossen</translation>
    </message>
    <message>
        <source>absent</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>no access: %1: %2</source>
        <translation>kein Zugriff: %1: %2</translation>
    </message>
    <message>
        <source>no access: %1</source>
        <translation>kein Zugriff: %1</translation>
    </message>
    <message>
        <source>busy: %1: %2</source>
        <translation>belegt: %1: %2</translation>
    </message>
    <message>
        <source>busy: %1</source>
        <translation>belegt: %1</translation>
    </message>
    <message>
        <source>not a serial device: %1</source>
        <translation>kein serielles Gerät: %1</translation>
    </message>
    <message>
        <source>not a serial device</source>
        <translation>kein serielles Gerät</translation>
    </message>
    <message>
        <source>cannot open: %1: %2</source>
        <translation>lässt sich nicht öffnen: %1: %2</translation>
    </message>
    <message>
        <source>cannot open: %1</source>
        <translation>lässt sich nicht öffnen: %1</translation>
    </message>
    <message>
        <source>%1 Not used</source>
        <translation>%1 Nicht belegt</translation>
    </message>
    <message>
        <source>%1 Emulated Kiv</source>
        <translation>%1 Emulierter Kiv</translation>
    </message>
    <message>
        <source>%1 %2 (absent)</source>
        <translation>%1 %2 (fehlt)</translation>
    </message>
    <message>
        <source>To get access on Debian, add your user to the %1 group (sudo adduser $USER %1), then log out and log in again.</source>
        <translation>Für den Zugriff unter Debian fügen Sie Ihren Benutzer der Gruppe %1 hinzu (sudo adduser $USER %1) und melden sich dann ab und wieder an.</translation>
    </message>
    <message>
        <source>Port not open: %1</source>
        <translation>Port nicht geöffnet: %1</translation>
    </message>
    <message>
        <source>Port not open: port %1</source>
        <translation>Port nicht geöffnet: Port %1</translation>
    </message>
    <message>
        <source>Emulated Kiv</source>
        <translation>Emulierter Kiv</translation>
    </message>
    <message>
        <source>Not used</source>
        <translation>Nicht belegt</translation>
    </message>
    <message>
        <source>Other path</source>
        <translation>Anderer Pfad</translation>
    </message>
    <message>
        <source>reachable: %1, round trip %2 ms</source>
        <translation>erreichbar: %1, Umlaufzeit %2 ms</translation>
    </message>
    <message>
        <source>reachable</source>
        <translation>erreichbar</translation>
    </message>
    <message>
        <source>refused: %1</source>
        <translation>abgewiesen: %1</translation>
    </message>
    <message>
        <source>no such host: %1</source>
        <translation>unbekannter Rechner: %1</translation>
    </message>
    <message>
        <source>no such host</source>
        <translation>unbekannter Rechner</translation>
    </message>
    <message>
        <source>timed out: %1</source>
        <translation>Zeit überschritten: %1</translation>
    </message>
    <message>
        <source>timed out</source>
        <translation>Zeit überschritten</translation>
    </message>
</context>
<context>
    <name>ProductionLog</name>
    <message>
        <source>not a production log (its first line is not &quot;%1&quot;)</source>
        <translation>kein Produktionsprotokoll (seine erste Zeile ist nicht „%1“)</translation>
    </message>
    <message>
        <source>the log is not open</source>
        <translation>das Protokoll ist nicht geöffnet</translation>
    </message>
</context>
<context>
    <name>Rfc2217CommPort</name>
    <message>
        <source>%1: not a network port; write it as rfc2217://HOST:PORT</source>
        <translation>%1: kein Netzwerk-Port; schreiben Sie ihn als rfc2217://HOST:PORT</translation>
    </message>
    <message>
        <source>the connection was lost</source>
        <translation>die Verbindung ist abgerissen</translation>
    </message>
    <message>
        <source>%1: no such host</source>
        <translation>%1: unbekannter Rechner</translation>
    </message>
    <message>
        <source>%1: connection refused: nothing listens on that port</source>
        <translation>%1: Verbindung abgewiesen: an diesem Port lauscht nichts</translation>
    </message>
    <message>
        <source>%1: no answer (timed out)</source>
        <translation>%1: keine Antwort (Zeit überschritten)</translation>
    </message>
    <message>
        <source>%1 baud</source>
        <translation>%1 Baud</translation>
    </message>
    <message>
        <source>%1 data bits</source>
        <translation>%1 Datenbits</translation>
    </message>
    <message>
        <source>%1 stop bits</source>
        <translation>%1 Stoppbits</translation>
    </message>
    <message>
        <source>asked for %1, it set %2</source>
        <translation>%1 verlangt, er stellte %2 ein</translation>
    </message>
    <message>
        <source>no parity</source>
        <translation>keine Parität</translation>
    </message>
    <message>
        <source>odd parity</source>
        <translation>ungerade Parität</translation>
    </message>
    <message>
        <source>even parity</source>
        <translation>gerade Parität</translation>
    </message>
    <message>
        <source>parity %1</source>
        <translation>Parität %1</translation>
    </message>
    <message>
        <source>%1: the server does not carry line settings (RFC 2217), which the Kiv needs</source>
        <translation>%1: der Server überträgt keine Leitungseinstellungen (RFC 2217), die der Kiv braucht</translation>
    </message>
</context>
<context>
    <name>TamLink</name>
    <message>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <source>port %1</source>
        <translation>Port %1</translation>
    </message>
    <message>
        <source>%1: stopped before the Kiv could be restarted: it may stay in programming mode, not answering its codes, until it is powered off and on</source>
        <translation>%1: angehalten, bevor der Kiv neu gestartet werden konnte: er kann im Programmiermodus bleiben und nicht auf seine Codes reagieren, bis er aus- und wieder eingeschaltet wird</translation>
    </message>
    <message>
        <source>port %1: %2</source>
        <translation>Port %1: %2</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Warnung!</translation>
    </message>
    <message>
        <source>No reply to restart: no answer in time</source>
        <translation>Keine Antwort auf den Neustart: keine Antwort in der Zeit</translation>
    </message>
    <message>
        <source>Reply fail to restart</source>
        <translation>Neustart abgelehnt</translation>
    </message>
    <message>
        <source>No reply to restart</source>
        <translation>Keine Antwort auf den Neustart</translation>
    </message>
    <message>
        <source>No reply to download: no answer in time</source>
        <translation>Keine Antwort auf die Übertragung: keine Antwort in der Zeit</translation>
    </message>
    <message>
        <source>Reply to download failed</source>
        <translation>Übertragung abgelehnt</translation>
    </message>
    <message>
        <source>No reply to download</source>
        <translation>Keine Antwort auf die Übertragung</translation>
    </message>
    <message>
        <source>Error!  %1</source>
        <translation>Fehler!  %1</translation>
    </message>
    <message>
        <source>Port lost</source>
        <translation>Port verloren</translation>
    </message>
    <message>
        <source>Port lost: %1</source>
        <translation>Port verloren: %1</translation>
    </message>
    <message>
        <source>Kiv not responding</source>
        <translation>Kiv antwortet nicht</translation>
    </message>
    <message>
        <source>device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>%1: a %2 answered, not a Kiv</source>
        <translation>%1: ein %2 hat geantwortet, kein Kiv</translation>
    </message>
    <message>
        <source>All sent ok</source>
        <translation>Alles fehlerfrei gesendet</translation>
    </message>
    <message>
        <source>Program another kiv</source>
        <translation>Einen weiteren Kiv programmieren</translation>
    </message>
    <message>
        <source>Program failed, Kiv will fail to operate correctly until reprogrammed, Try powering the kiv off/wait/on and reprogram again</source>
        <translation>Programmierung fehlgeschlagen; der Kiv arbeitet erst wieder richtig, wenn er neu programmiert ist. Schalten Sie den Kiv aus, warten Sie, schalten Sie ihn ein und programmieren Sie ihn erneut</translation>
    </message>
    <message>
        <source>cannot open</source>
        <translation>lässt sich nicht öffnen</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CommPort</name>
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
    <name>DoctorText</name>
    <message>
        <source>%1 is owned by %2, group %3, mode %4</source>
        <translation>%1 gehört %2, Gruppe %3, Rechte %4</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 gibt es nicht</translation>
    </message>
    <message>
        <source>a link to a device that is gone</source>
        <translation>ein Verweis auf ein Gerät, das fort ist</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>keine solche Datei</translation>
    </message>
    <message>
        <source>plug the adapter in, or choose the device it is (kivtool ports lists those present)</source>
        <translation>den Adapter einstecken oder sein Gerät wählen (kivtool ports listet die vorhandenen)</translation>
    </message>
    <message>
        <source>plug the adapter in</source>
        <translation>den Adapter einstecken</translation>
    </message>
    <message>
        <source>%1 is not a serial device</source>
        <translation>%1 ist kein serielles Gerät</translation>
    </message>
    <message>
        <source>a regular file</source>
        <translation>eine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>a device that is no terminal</source>
        <translation>ein Gerät, das kein Terminal ist</translation>
    </message>
    <message>
        <source>choose the serial device the Kiv is on (kivtool ports lists those present)</source>
        <translation>das serielle Gerät wählen, an dem der Kiv hängt (kivtool ports listet die vorhandenen)</translation>
    </message>
    <message>
        <source>%1 is busy: %2</source>
        <translation>%1 ist belegt: %2</translation>
    </message>
    <message>
        <source>a lock on the device</source>
        <translation>eine Sperre auf dem Gerät</translation>
    </message>
    <message>
        <source>close that program, or wait until it is done</source>
        <translation>dieses Programm schließen oder warten, bis es fertig ist</translation>
    </message>
    <message>
        <source>%1 does not open</source>
        <translation>%1 lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>unplug the adapter and plug it in again</source>
        <translation>den Adapter ab- und wieder anstecken</translation>
    </message>
    <message>
        <source>%1 may not open %2, and no group gives access</source>
        <translation>%1 darf %2 nicht öffnen, und keine Gruppe gibt Zugriff</translation>
    </message>
    <message>
        <source>ask the administrator to give the device to a group (dialout) that may read and write it</source>
        <translation>den Administrator bitten, das Gerät einer Gruppe (dialout) zu geben, die es lesen und schreiben darf</translation>
    </message>
    <message>
        <source>%1 may not open %2 yet: %1 is in the group %3, but this login began before that</source>
        <translation>%1 darf %2 noch nicht öffnen: %1 ist in der Gruppe %3, aber diese Anmeldung begann vorher</translation>
    </message>
    <message>
        <source>log out and log in again (a new login takes the group)</source>
        <translation>ab- und wieder anmelden (eine neue Anmeldung übernimmt die Gruppe)</translation>
    </message>
    <message>
        <source>%1 may not open %2: it belongs to the group %3, which %1 is not in</source>
        <translation>%1 darf %2 nicht öffnen: es gehört der Gruppe %3, in der %1 nicht ist</translation>
    </message>
    <message>
        <source>sudo adduser %1 %2, then log out and log in again (a new login is needed)</source>
        <translation>sudo adduser %1 %2, dann ab- und wieder anmelden (eine neue Anmeldung ist nötig)</translation>
    </message>
    <message>
        <source>another program has %1 open without a lock: it may take the Kiv&apos;s answers</source>
        <translation>ein anderes Programm hat %1 ohne Sperre offen: es kann die Antworten des Kiv wegnehmen</translation>
    </message>
    <message>
        <source>close that program</source>
        <translation>dieses Programm schließen</translation>
    </message>
    <message>
        <source>make ModemManager leave this adapter alone: put the line
  ATTRS{idVendor}==&quot;%1&quot;, ATTRS{idProduct}==&quot;%2&quot;, ENV{ID_MM_DEVICE_IGNORE}=&quot;1&quot;
into /etc/udev/rules.d/99-serial-kiv.rules, run sudo udevadm control --reload, and plug the adapter in again</source>
        <translation>ModemManager diesen Adapter in Ruhe lassen lassen: die Zeile
  ATTRS{idVendor}==&quot;%1&quot;, ATTRS{idProduct}==&quot;%2&quot;, ENV{ID_MM_DEVICE_IGNORE}=&quot;1&quot;
in /etc/udev/rules.d/99-serial-kiv.rules schreiben, sudo udevadm control --reload ausführen und den Adapter wieder anstecken</translation>
    </message>
    <message>
        <source>stop ModemManager while you work: sudo systemctl stop ModemManager</source>
        <translation>ModemManager während der Arbeit anhalten: sudo systemctl stop ModemManager</translation>
    </message>
    <message>
        <source>ModemManager has %1 open: it probes new serial devices and takes their answers</source>
        <translation>ModemManager hat %1 offen: es prüft neue serielle Geräte und nimmt ihre Antworten weg</translation>
    </message>
    <message>
        <source>no USB serial adapter is in the kernel&apos;s device list</source>
        <translation>kein USB-Seriell-Adapter steht in der Geräteliste des Kernels</translation>
    </message>
    <message>
        <source>nothing of FTDI, Prolific, CH340/CH341 or CP210x under %1</source>
        <translation>nichts von FTDI, Prolific, CH340/CH341 oder CP210x unter %1</translation>
    </message>
    <message>
        <source>plug the adapter in (another socket, another cable)</source>
        <translation>den Adapter einstecken (andere Buchse, anderes Kabel)</translation>
    </message>
    <message>
        <source>the %1 adapter is plugged in, but brltty took it for a braille display</source>
        <translation>der Adapter %1 steckt, aber brltty hat ihn für eine Braillezeile genommen</translation>
    </message>
    <message>
        <source>the adapter has no serial device; brltty is running (pid %1)</source>
        <translation>der Adapter hat kein serielles Gerät; brltty läuft (PID %1)</translation>
    </message>
    <message>
        <source>sudo apt-get remove brltty (or, to keep it, sudo systemctl mask brltty-udev.service), then plug the adapter in again</source>
        <translation>sudo apt-get remove brltty (oder, um es zu behalten, sudo systemctl mask brltty-udev.service), dann den Adapter wieder anstecken</translation>
    </message>
    <message>
        <source>a %1 adapter is plugged in, with another serial device</source>
        <translation>ein Adapter %1 steckt, mit einem anderen seriellen Gerät</translation>
    </message>
    <message>
        <source>a %1 adapter is plugged in, but no driver made a serial device of it</source>
        <translation>ein Adapter %1 steckt, aber kein Treiber hat ein serielles Gerät daraus gemacht</translation>
    </message>
    <message>
        <source>in the kernel&apos;s device list, %1</source>
        <translation>in der Geräteliste des Kernels, %1</translation>
    </message>
    <message>
        <source>choose its device (kivtool ports lists those present)</source>
        <translation>sein Gerät wählen (kivtool ports listet die vorhandenen)</translation>
    </message>
    <message>
        <source>plug it in again, and see what dmesg says of it</source>
        <translation>ihn wieder anstecken und nachsehen, was dmesg dazu sagt</translation>
    </message>
    <message>
        <source>%1 opens</source>
        <translation>%1 lässt sich öffnen</translation>
    </message>
    <message>
        <source>opened for reading and writing</source>
        <translation>zum Lesen und Schreiben geöffnet</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>the line returns what is sent: a loop-back plug, or a wiring fault that joins transmit and receive</source>
        <translation>die Leitung gibt das Gesendete zurück: ein Rückkopplungsstecker oder ein Verdrahtungsfehler, der Senden und Empfangen verbindet</translation>
    </message>
    <message>
        <source>sent 33 FF, got back %1</source>
        <translation>33 FF gesendet, %1 zurück bekommen</translation>
    </message>
    <message>
        <source>take the loop-back plug off and connect the Kiv; otherwise check the cable&apos;s transmit and receive wires</source>
        <translation>den Rückkopplungsstecker abziehen und den Kiv anschließen; sonst die Sende- und Empfangsadern des Kabels prüfen</translation>
    </message>
    <message>
        <source>a Kiv was in programming mode, as an interrupted download leaves it, and has been restarted</source>
        <translation>ein Kiv war im Programmiermodus, wie ihn ein abgebrochenes Laden hinterlässt, und wurde neu gestartet</translation>
    </message>
    <message>
        <source>it acknowledged the restart command: %1</source>
        <translation>er hat den Neustartbefehl bestätigt: %1</translation>
    </message>
    <message>
        <source>program it again: that repairs it</source>
        <translation>ihn neu programmieren: das behebt es</translation>
    </message>
    <message>
        <source>a Kiv answers at %1 baud, version %2</source>
        <translation>ein Kiv antwortet mit %1 Baud, Version %2</translation>
    </message>
    <message>
        <source>identified at %1: %2</source>
        <translation>erkannt bei %1: %2</translation>
    </message>
    <message>
        <source>%1 %2 answers, not a Kiv</source>
        <translation>%1 %2 antwortet, kein Kiv</translation>
    </message>
    <message>
        <source>connect the Kiv, or choose the port it is on</source>
        <translation>den Kiv anschließen oder den Port wählen, an dem er hängt</translation>
    </message>
    <message>
        <source>bytes come back, but no frame checks at any rate</source>
        <translation>Bytes kommen zurück, aber bei keiner Baudrate stimmt ein Rahmen</translation>
    </message>
    <message>
        <source>%1 bytes to the identification at 7 rates: %2</source>
        <translation>%1 Bytes auf die Kennungsanfrage bei 7 Baudraten: %2</translation>
    </message>
    <message>
        <source>noise on the line or an adapter of the wrong level: use an RS-232 adapter (not a TTL one), check the ground wire and keep the cable away from mains</source>
        <translation>Störungen auf der Leitung oder ein Adapter mit falschem Pegel: einen RS-232-Adapter (keinen TTL-Adapter) verwenden, die Masseader prüfen und das Kabel von Netzleitungen fernhalten</translation>
    </message>
    <message>
        <source>nothing comes back at any rate</source>
        <translation>bei keiner Baudrate kommt etwas zurück</translation>
    </message>
    <message>
        <source>no byte to the restart command or to the identification at 7 rates</source>
        <translation>kein Byte auf den Neustartbefehl oder die Kennungsanfrage bei 7 Baudraten</translation>
    </message>
    <message>
        <source>check first that the Kiv has power, then that the cable is seated at both ends, then the kind of cable: a null-modem one where a straight one is needed, or the reverse</source>
        <translation>zuerst prüfen, ob der Kiv Strom hat, dann, ob das Kabel an beiden Enden fest sitzt, dann die Art des Kabels: ein Nullmodemkabel, wo ein gerades nötig ist, oder umgekehrt</translation>
    </message>
    <message>
        <source>the port</source>
        <translation>der Port</translation>
    </message>
    <message>
        <source>a Kiv %1 answers on %2 at %3 baud</source>
        <translation>ein Kiv %1 antwortet an %2 mit %3 Baud</translation>
    </message>
    <message>
        <source>no Kiv answers on %1</source>
        <translation>kein Kiv antwortet an %1</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>in Ordnung</translation>
    </message>
    <message>
        <source>note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>problem</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>; fix: %1</source>
        <translation>; Abhilfe: %1</translation>
    </message>
    <message>
        <source>verdict: %1</source>
        <translation>Urteil: %1</translation>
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
    <message>
        <source>%1: opened for reading only</source>
        <translation>%1: nur zum Lesen geöffnet</translation>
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
    <message>
        <source>%1: stale lock file of a dead process (pid %2), which this user may not remove</source>
        <translation>%1: veraltete Sperrdatei eines beendeten Prozesses (PID %2), die dieser Benutzer nicht entfernen darf</translation>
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
        <translation>nicht verwendet</translation>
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
        <translation>%1 Nicht verwendet</translation>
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
        <translation>Nicht verwendet</translation>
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
    <message>
        <source>%1: the Kiv was left unprogrammed and will not work until it is programmed again</source>
        <translation>%1: der Kiv ist unprogrammiert und arbeitet erst wieder, wenn er erneut programmiert ist</translation>
    </message>
    <message>
        <source>identification</source>
        <translation>Identifizierung</translation>
    </message>
    <message>
        <source>restart</source>
        <translation>Neustart</translation>
    </message>
    <message>
        <source>block %1</source>
        <translation>Block %1</translation>
    </message>
    <message>
        <source>%1: the Kiv answers late (%2, %3 ms)</source>
        <translation>%1: der Kiv antwortet spät (%2, %3 ms)</translation>
    </message>
    <message>
        <source>Reply fail to restart: the Kiv answered twice</source>
        <translation>Neustart abgelehnt: der Kiv hat zweimal geantwortet</translation>
    </message>
    <message>
        <source>Reply to download failed: the Kiv answered twice</source>
        <translation>Übertragung abgelehnt: der Kiv hat zweimal geantwortet</translation>
    </message>
</context>
</TS>

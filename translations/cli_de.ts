<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>kivtool</name>
    <message>
        <source>show this help</source>
        <translation>diese Hilfe anzeigen</translation>
    </message>
    <message>
        <source>kivtool %1, the Serial Kiv Editor&apos;s command-line companion

usage: kivtool COMMAND [OPTION]... [ARGUMENT]...
       kivtool help [COMMAND]
       kivtool (-h | --help | -V | --version)

commands:
</source>
        <translation>kivtool %1, der Begleiter des Serial Kiv Editors für die Kommandozeile

Aufruf: kivtool BEFEHL [OPTION]... [ARGUMENT]...
        kivtool help [BEFEHL]
        kivtool (-h | --help | -V | --version)

Befehle:
</translation>
    </message>
    <message>
        <source>
examples:
  switch output 3 on and off every second:
    while sleep 1; do kivtool send kiv site.TRS 3 on --port 1; sleep 1
      kivtool send kiv site.TRS 3 off --port 1; done
  commission a Kiv, each output on for two seconds:
    kivtool test site.TRS --port 1 --hold 2000
  keep a configuration as JSON in git, and build it again:
    kivtool show --json site.TRS &gt; site.json
    kivtool new site.TRS --force --from site.json
</source>
        <translation>
Beispiele:
  Ausgang 3 jede Sekunde ein- und ausschalten:
    while sleep 1; do kivtool send kiv site.TRS 3 on --port 1; sleep 1
      kivtool send kiv site.TRS 3 off --port 1; done
  einen Kiv in Betrieb nehmen, jeder Ausgang zwei Sekunden lang ein:
    kivtool test site.TRS --port 1 --hold 2000
  eine Konfiguration als JSON in git halten und wieder daraus erzeugen:
    kivtool show --json site.TRS &gt; site.json
    kivtool new site.TRS --force --from site.json
</translation>
    </message>
    <message>
        <source>
options:
</source>
        <translation>
Optionen:
</translation>
    </message>
    <message>
        <source>print kivtool&apos;s version</source>
        <translation>die Version von kivtool ausgeben</translation>
    </message>
    <message>
        <source>usage: kivtool help [COMMAND]
print kivtool&apos;s help, or COMMAND&apos;s (as kivtool COMMAND --help does)

options:
</source>
        <translation>Aufruf: kivtool help [BEFEHL]
die Hilfe von kivtool ausgeben, oder die von BEFEHL (wie kivtool BEFEHL --help)

Optionen:
</translation>
    </message>
    <message>
        <source>
exit status:
</source>
        <translation>
Rückgabewert:
</translation>
    </message>
    <message>
        <source>unknown option &apos;%1%2&apos;</source>
        <translation>unbekannte Option „%1%2“</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos; (try kivtool --help)</source>
        <translation>unbekannter Befehl „%1“ (siehe kivtool --help)</translation>
    </message>
    <message>
        <source>%1 (try kivtool --help)</source>
        <translation>%1 (siehe kivtool --help)</translation>
    </message>
    <message>
        <source>no command given; usage: kivtool COMMAND [OPTION]... (try kivtool --help)</source>
        <translation>kein Befehl angegeben; Aufruf: kivtool BEFEHL [OPTION]... (siehe kivtool --help)</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;; usage: kivtool help [COMMAND]</source>
        <translation>unbekannte Option „%1“; Aufruf: kivtool help [BEFEHL]</translation>
    </message>
    <message>
        <source>help takes one command; usage: kivtool help [COMMAND]</source>
        <translation>help nimmt einen Befehl; Aufruf: kivtool help [BEFEHL]</translation>
    </message>
    <message>
        <source>done (program: every Kiv attempted was programmed)</source>
        <translation>fertig (program: jeder versuchte Kiv ist programmiert)</translation>
    </message>
    <message>
        <source>a file not read/written, no pty made, or check: an error</source>
        <translation>Datei nicht gelesen/geschrieben, kein pty, check: Fehler</translation>
    </message>
    <message>
        <source>the command line was wrong</source>
        <translation>die Befehlszeile war falsch</translation>
    </message>
    <message>
        <source>program, search: no Kiv answered</source>
        <translation>program, search: kein Kiv hat geantwortet</translation>
    </message>
    <message>
        <source>program: a block was not acknowledged</source>
        <translation>program: ein Block wurde nicht quittiert</translation>
    </message>
    <message>
        <source>program: the restart was not acknowledged</source>
        <translation>program: der Neustart wurde nicht quittiert</translation>
    </message>
    <message>
        <source>new FILE [--force] [--from JSON|-]</source>
        <translation>new DATEI [--force] [--from JSON|-]</translation>
    </message>
    <message>
        <source>write a configuration file, empty or from JSON (FILE - : stdout)</source>
        <translation>eine Konfigurationsdatei schreiben, leer oder aus JSON (DATEI - : stdout)</translation>
    </message>
    <message>
        <source>image FILE [--json]</source>
        <translation>image DATEI [--json]</translation>
    </message>
    <message>
        <source>print the 256-byte image of a configuration file</source>
        <translation>das 256-Byte-Abbild einer Konfigurationsdatei ausgeben</translation>
    </message>
    <message>
        <source>export FILE OUT [--force]</source>
        <translation>export DATEI ZIEL [--force]</translation>
    </message>
    <message>
        <source>write the export file (.KEX) of a configuration file (OUT - : stdout)</source>
        <translation>Exportdatei (.KEX) einer Konfigurationsdatei schreiben (ZIEL - : stdout)</translation>
    </message>
    <message>
        <source>show FILE [--json]</source>
        <translation>show DATEI [--json]</translation>
    </message>
    <message>
        <source>print the settings and the eight outputs of a configuration file</source>
        <translation>die Einstellungen und die acht Ausgänge einer Konfigurationsdatei ausgeben</translation>
    </message>
    <message>
        <source>check FILE [--json]</source>
        <translation>check DATEI [--json]</translation>
    </message>
    <message>
        <source>check the codes of a configuration file against each other</source>
        <translation>die Codes einer Konfigurationsdatei gegeneinander prüfen</translation>
    </message>
    <message>
        <source>ports [--json] | ports set N DEVICE|emulator|none</source>
        <translation>ports [--json] | ports set N GERÄT|emulator|none</translation>
    </message>
    <message>
        <source>list the serial devices present and ports 1-4, or map port N</source>
        <translation>vorhandene serielle Geräte und Ports 1-4 auflisten, oder Port N zuordnen</translation>
    </message>
    <message>
        <source>search [--device PATH] [--json] [-v]</source>
        <translation>search [--device PFAD] [--json] [-v]</translation>
    </message>
    <message>
        <source>probe ports 1-4 for a Kiv and other known devices</source>
        <translation>die Ports 1-4 nach einem Kiv und anderen bekannten Geräten absuchen</translation>
    </message>
    <message>
        <source>program FILE (--port N | --device PATH)... [OPTION]...</source>
        <translation>program DATEI (--port N | --device PFAD)... [OPTION]...</translation>
    </message>
    <message>
        <source>download a configuration into a Kiv</source>
        <translation>eine Konfiguration in einen Kiv übertragen (programmieren)</translation>
    </message>
    <message>
        <source>send MESSAGE (--port N | --device PATH) [OPTION]...</source>
        <translation>send NACHRICHT (--port N | --device PFAD) [OPTION]...</translation>
    </message>
    <message>
        <source>send one of the test console&apos;s messages to a Kiv</source>
        <translation>eine der Nachrichten der Testkonsole an einen Kiv senden</translation>
    </message>
    <message>
        <source>test FILE (--port N | --device PATH) [--output N]... [--hold MS]</source>
        <translation>test DATEI (--port N | --device PFAD) [--output N]... [--hold MS]</translation>
    </message>
    <message>
        <source>switch each output on and off in turn, for commissioning</source>
        <translation>jeden Ausgang der Reihe nach ein- und ausschalten, zur Inbetriebnahme</translation>
    </message>
    <message>
        <source>emulate --pty [OPTION]...</source>
        <translation>emulate --pty [OPTION]...</translation>
    </message>
    <message>
        <source>serve an emulated Kiv on a pseudo-terminal</source>
        <translation>einen emulierten Kiv auf einem Pseudo-Terminal bereitstellen</translation>
    </message>
    <message>
        <source>usage: kivtool %1
%2

options:
</source>
        <translation>Aufruf:
  kivtool %1
%2

Optionen:
</translation>
    </message>
    <message>
        <source>%1; usage: kivtool %2</source>
        <translation>%1; Aufruf: kivtool %2</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument „%1“</translation>
    </message>
    <message>
        <source>expected 1 argument, got %1</source>
        <translation>1 Argument erwartet, %1 erhalten</translation>
    </message>
    <message>
        <source>expected %1 arguments, got %2</source>
        <translation>%1 Argumente erwartet, %2 erhalten</translation>
    </message>
    <message>
        <source>stopped on an unexpected failure</source>
        <translation>wegen eines unerwarteten Abbruchs beendet</translation>
    </message>
    <message>
        <source>print one JSON document instead</source>
        <translation>stattdessen ein JSON-Dokument ausgeben</translation>
    </message>
    <message>
        <source>replace FILE when it exists</source>
        <translation>DATEI ersetzen, wenn sie existiert</translation>
    </message>
    <message>
        <source>write the configuration the JSON file describes (- : stdin)</source>
        <translation>die Konfiguration schreiben, die die JSON-Datei beschreibt (- : stdin)</translation>
    </message>
    <message>
        <source>JSON</source>
        <translation>JSON</translation>
    </message>
    <message>
        <source>--from JSON writes the configuration that the JSON document describes, as
show --json prints it (format 1, docs/configuration-json.md). Members left out
keep the empty configuration&apos;s values; a code may be {&quot;bytes&quot;: [49, 13]},
[49, 13] or {&quot;text&quot;: &quot;1\r&quot;}. Anything wrong (not JSON, an unknown member, a
code over 14 bytes, a period or byte outside 0-255) is one line naming the
member, and nothing is written.

example: a configuration kept as JSON in git
  kivtool show --json site.TRS &gt; site.json &amp;&amp; git add site.json
  kivtool new site.TRS --force --from site.json</source>
        <translation>--from JSON schreibt die Konfiguration, die das JSON-Dokument beschreibt, so wie
show --json sie ausgibt (Format 1, docs/configuration-json.md). Weggelassene
Einträge behalten die Werte der leeren Konfiguration; ein Code kann {&quot;bytes&quot;:
[49, 13]}, [49, 13] oder {&quot;text&quot;: &quot;1\r&quot;} sein. Jeder Fehler (kein JSON, ein
unbekannter Eintrag, ein Code über 14 Bytes, eine Dauer oder ein Byte außerhalb
von 0-255) ist eine Zeile, die den Eintrag nennt, und nichts wird geschrieben.

Beispiel: eine Konfiguration als JSON in git
  kivtool show --json site.TRS &gt; site.json &amp;&amp; git add site.json
  kivtool new site.TRS --force --from site.json</translation>
    </message>
    <message>
        <source>replace OUT when it exists (never FILE itself)</source>
        <translation>ZIEL ersetzen, wenn es existiert (nie DATEI selbst)</translation>
    </message>
    <message>
        <source>%1: the file exists already (use --force to replace it)</source>
        <translation>%1: die Datei existiert schon (--force ersetzt sie)</translation>
    </message>
    <message>
        <source>stdin</source>
        <translation>stdin</translation>
    </message>
    <message>
        <source>stdin: %1</source>
        <translation>stdin: %1</translation>
    </message>
    <message>
        <source>stdin: more than %1 bytes; not a configuration</source>
        <translation>stdin: mehr als %1 Bytes; keine Konfiguration</translation>
    </message>
    <message>
        <source>stdout: %1</source>
        <translation>stdout: %1</translation>
    </message>
    <message>
        <source>stdout: a terminal; the export file is binary (redirect stdout or name a file)</source>
        <translation>stdout: ein Terminal; die Exportdatei ist binär (stdout umleiten oder eine Datei nennen)</translation>
    </message>
    <message>
        <source>%1: the same file as %2; the export would replace the configuration (name another OUT)</source>
        <translation>%1: dieselbe Datei wie %2; der Export würde die Konfiguration ersetzen (ein anderes ZIEL nennen)</translation>
    </message>
    <message>
        <source>--json prints everything the file holds (format 1, docs/configuration-json.md):
{&quot;format&quot;: 1, &quot;file&quot;, &quot;settings&quot;: {&quot;text&quot;, &quot;baud&quot;, &quot;parity&quot;, &quot;baudIndex&quot;,
&quot;parityIndex&quot;}, &quot;outputs&quot;: [{&quot;output&quot;, &quot;mode&quot;, &quot;periodSetting&quot;, &quot;period&quot;
(Pulse only, seconds), &quot;on&quot; and &quot;off&quot;: {&quot;text&quot;, &quot;bytes&quot;, &quot;types&quot;, &quot;cursor&quot;,
&quot;entry&quot;, &quot;ignore&quot;}}, ...]}. kivtool new FILE --from reads it back.</source>
        <translation>--json gibt alles aus, was die Datei enthält (Format 1,
docs/configuration-json.md): {&quot;format&quot;: 1, &quot;file&quot;, &quot;settings&quot;: {&quot;text&quot;, &quot;baud&quot;,
&quot;parity&quot;, &quot;baudIndex&quot;, &quot;parityIndex&quot;}, &quot;outputs&quot;: [{&quot;output&quot;, &quot;mode&quot;,
&quot;periodSetting&quot;, &quot;period&quot; (nur Impuls, Sekunden), &quot;on&quot; und &quot;off&quot;: {&quot;text&quot;,
&quot;bytes&quot;, &quot;types&quot;, &quot;cursor&quot;, &quot;entry&quot;, &quot;ignore&quot;}}, ...]}. kivtool new DATEI --from
liest es wieder ein.</translation>
    </message>
    <message>
        <source>print one JSON array instead</source>
        <translation>stattdessen ein JSON-Array ausgeben</translation>
    </message>
    <message>
        <source>cannot read the device types: %1; using the built-in ones</source>
        <translation>die Gerätetypen lassen sich nicht lesen: %1; die eingebauten werden verwendet</translation>
    </message>
    <message>
        <source> [Y/n] </source>
        <translation> [J/n] </translation>
    </message>
    <message>
        <source> [y/N] </source>
        <translation> [j/N] </translation>
    </message>
    <message>
        <source>y</source>
        <translation>j</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>%1: the Kiv answers late (%2, %3 ms)</source>
        <translation>%1: der Kiv antwortet spät (%2, %3 ms)</translation>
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
        <source>%1: waiting for the Kiv to be unplugged</source>
        <translation>%1: warte, bis der Kiv abgesteckt ist</translation>
    </message>
    <message>
        <source>Waiting for the next Kiv</source>
        <translation>Warte auf den nächsten Kiv</translation>
    </message>
    <message>
        <source>(not used)</source>
        <translation>(nicht verwendet)</translation>
    </message>
    <message>
        <source>trace every frame sent and received, with times in ms, on stderr</source>
        <translation>jeden gesendeten und empfangenen Rahmen mit Zeiten in ms auf stderr protokollieren</translation>
    </message>
    <message>
        <source>programming %1 on %2</source>
        <translation>programmiere %1 an %2</translation>
    </message>
    <message>
        <source>%1: programmed</source>
        <translation>%1: programmiert</translation>
    </message>
    <message>
        <source>stopped while programming: the Kiv was left unprogrammed and will not work until it is programmed again</source>
        <translation>beim Programmieren angehalten: der Kiv ist unprogrammiert und arbeitet erst wieder, wenn er erneut programmiert ist</translation>
    </message>
    <message>
        <source>probe the serial device PATH alone (default: KIVTOOL_DEVICE)</source>
        <translation>nur das serielle Gerät PFAD absuchen (Vorgabe: KIVTOOL_DEVICE)</translation>
    </message>
    <message>
        <source>PATH</source>
        <translation>PFAD</translation>
    </message>
    <message>
        <source>the Kiv is on port N, 1 to 4; repeat for several at once</source>
        <translation>der Kiv ist an Port N, 1 bis 4; mehrfach für mehrere zugleich</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>the Kiv is on the serial device PATH, repeatable (default without --port: KIVTOOL_DEVICE)</source>
        <translation>der Kiv ist am seriellen Gerät PFAD, mehrfach möglich (Vorgabe ohne --port: KIVTOOL_DEVICE)</translation>
    </message>
    <message>
        <source>ask &quot;Program another kiv&quot; after each success</source>
        <translation>nach jedem Erfolg „Einen weiteren Kiv programmieren“ fragen</translation>
    </message>
    <message>
        <source>program N Kivs one after another, 0 until stopped</source>
        <translation>N Kivs nacheinander programmieren, 0 bis zum Anhalten</translation>
    </message>
    <message>
        <source>append a CSV line per Kiv attempted to LOG</source>
        <translation>je versuchtem Kiv eine CSV-Zeile an PROTOKOLL anhängen</translation>
    </message>
    <message>
        <source>print one JSON document of each Kiv tried at the end (below)</source>
        <translation>am Ende ein JSON-Dokument mit jedem versuchten Kiv ausgeben (unten)</translation>
    </message>
    <message>
        <source>LOG</source>
        <translation>PROTOKOLL</translation>
    </message>
    <message>
        <source>print nothing but errors (and --repeat&apos;s question)</source>
        <translation>nur Fehler ausgeben (und die Frage von --repeat)</translation>
    </message>
    <message>
        <source>serve it on a pseudo-terminal (required)</source>
        <translation>ihn auf einem Pseudo-Terminal bereitstellen (nötig)</translation>
    </message>
    <message>
        <source>the rate it listens at before it is programmed: %1 (default %2)</source>
        <translation>die Baudrate, auf der er vor dem Programmieren hört: %1 (Vorgabe %2)</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>the version it reports (default 1.2)</source>
        <translation>die Version, die er meldet (Vorgabe 1.2)</translation>
    </message>
    <message>
        <source>M.m</source>
        <translation>M.m</translation>
    </message>
    <message>
        <source>write the 256-byte image it holds to FILE after each restart</source>
        <translation>nach jedem Neustart sein 256-Byte-Abbild in DATEI schreiben</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>script a fault (below)</source>
        <translation>eine Störung vorgeben (siehe unten)</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>stand in for N Kivs: each restart after a download unplugs the Kiv, the next answers --swap-ms later</source>
        <translation>für N Kivs stehen: jeder Neustart nach einer Übertragung steckt den Kiv ab, der nächste antwortet --swap-ms später</translation>
    </message>
    <message>
        <source>with --units, how long no Kiv answers (default 1000)</source>
        <translation>mit --units: wie lange kein Kiv antwortet (Vorgabe 1000)</translation>
    </message>
    <message>
        <source>MS</source>
        <translation>MS</translation>
    </message>
    <message>
        <source>print a line on stdout for each output that switches</source>
        <translation>für jeden schaltenden Ausgang eine Zeile auf stdout ausgeben</translation>
    </message>
    <message>
        <source>how a lone byte that is no code switches the outputs: map (default) or mask, as kivtool send map or mask sends it</source>
        <translation>wie ein einzelnes Byte, das kein Code ist, die Ausgänge schaltet: map (Vorgabe) oder mask, wie kivtool send map oder mask es sendet</translation>
    </message>
    <message>
        <source>map|mask</source>
        <translation>map|mask</translation>
    </message>
    <message>
        <source>do not log the frames it receives</source>
        <translation>die empfangenen Rahmen nicht protokollieren</translation>
    </message>
    <message>
        <source>ports set takes N and DEVICE, emulator or none</source>
        <translation>ports set nimmt N und GERÄT, emulator oder none</translation>
    </message>
    <message>
        <source>N is 1 to 4</source>
        <translation>N ist 1 bis 4</translation>
    </message>
    <message>
        <source>no device named &apos;%1&apos;</source>
        <translation>kein Gerät namens „%1“</translation>
    </message>
    <message>
        <source>%1 is not present now; port %2 is mapped to it all the same</source>
        <translation>%1 ist gerade nicht vorhanden; Port %2 ist trotzdem darauf gesetzt</translation>
    </message>
    <message>
        <source>devices: none
</source>
        <translation>Geräte: keine
</translation>
    </message>
    <message>
        <source>devices:
</source>
        <translation>Geräte:
</translation>
    </message>
    <message>
        <source>ports:
</source>
        <translation>Ports:
</translation>
    </message>
    <message>
        <source>--device takes a path</source>
        <translation>--device nimmt einen Pfad</translation>
    </message>
    <message>
        <source>--port takes 1 to 4</source>
        <translation>--port nimmt 1 bis 4</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 ist doppelt angegeben</translation>
    </message>
    <message>
        <source>--%1 takes a single --port or --device</source>
        <translation>--%1 nimmt nur ein einziges --port oder --device</translation>
    </message>
    <message>
        <source>no configuration file</source>
        <translation>keine Konfigurationsdatei</translation>
    </message>
    <message>
        <source>--count takes 0 or more</source>
        <translation>--count nimmt 0 oder mehr</translation>
    </message>
    <message>
        <source>--count programs without asking; drop --repeat</source>
        <translation>--count programmiert ohne zu fragen; --repeat weglassen</translation>
    </message>
    <message>
        <source>--log takes a file</source>
        <translation>--log nimmt eine Datei</translation>
    </message>
    <message>
        <source>--log takes a file, not -</source>
        <translation>--log nimmt eine Datei, nicht -</translation>
    </message>
    <message>
        <source>give either --port or --device</source>
        <translation>entweder --port oder --device angeben</translation>
    </message>
    <message>
        <source>port %1</source>
        <translation>Port %1</translation>
    </message>
    <message>
        <source>Kiv %1 programmed on %2</source>
        <translation>Kiv %1 an %2 programmiert</translation>
    </message>
    <message>
        <source>the device went away</source>
        <translation>das Gerät ist nicht mehr da</translation>
    </message>
    <message>
        <source>stopped while programming: the Kiv on %1 was left unprogrammed and will not work until it is programmed again</source>
        <translation>beim Programmieren angehalten: der Kiv an %1 ist unprogrammiert und arbeitet erst wieder, wenn er erneut programmiert ist</translation>
    </message>
    <message>
        <source>--baud takes %1</source>
        <translation>--baud nimmt %1</translation>
    </message>
    <message>
        <source>--version takes M.m, each 0 to 255</source>
        <translation>--version nimmt M.m, jeweils 0 bis 255</translation>
    </message>
    <message>
        <source>--save-image takes a file, not - (stdout holds the pty&apos;s path)</source>
        <translation>--save-image nimmt eine Datei, nicht - (stdout trägt den Pfad des pty)</translation>
    </message>
    <message>
        <source>unknown fault &apos;%1&apos;</source>
        <translation>unbekannte Störung „%1“</translation>
    </message>
    <message>
        <source>--units takes 1 or more</source>
        <translation>--units nimmt 1 oder mehr</translation>
    </message>
    <message>
        <source>--swap-ms takes 0 to 600000</source>
        <translation>--swap-ms nimmt 0 bis 600000</translation>
    </message>
    <message>
        <source>--swap-ms needs --units</source>
        <translation>--swap-ms braucht --units</translation>
    </message>
    <message>
        <source>--lone-byte takes map or mask</source>
        <translation>--lone-byte nimmt map oder mask</translation>
    </message>
    <message>
        <source>--pty is the only way to serve it</source>
        <translation>--pty ist der einzige Weg, ihn bereitzustellen</translation>
    </message>
    <message>
        <source>cannot create a pseudo-terminal: %1</source>
        <translation>kein Pseudo-Terminal anlegbar: %1</translation>
    </message>
    <message>
        <source>the Kiv is on port N, 1 to 4</source>
        <translation>der Kiv ist an Port N, 1 bis 4</translation>
    </message>
    <message>
        <source>the Kiv is on the serial device PATH (default without --port: KIVTOOL_DEVICE)</source>
        <translation>der Kiv ist am seriellen Gerät PFAD (Vorgabe ohne --port: KIVTOOL_DEVICE)</translation>
    </message>
    <message>
        <source>%1: nothing sent: %2</source>
        <translation>%1: nichts gesendet: %2</translation>
    </message>
    <message>
        <source>Sends one of the test console&apos;s messages to the Kiv on port N or on PATH, with
the console&apos;s bytes and settings. MESSAGE is one of:
  map OUTPUTS           the Map byte of the outputs to be on (&quot;1,8&quot;, or none)
  mask OUTPUT on|off    the Mask byte of one output
  bit OUTPUT on|off     the two Bit bytes, 255 or 0 and the output number
  kiv FILE OUTPUT on|off  that output&apos;s On or Off code from FILE
Map, Mask and Bit go at 9600,n,8,1, a Kiv code at FILE&apos;s own settings. Each send
prints the console&apos;s log line: time, port, settings, bytes in hex and as shown.
--repeat N sends it N times, --every MS apart (default 500), never faster than
the line takes. --json prints {&quot;mode&quot;, &quot;port&quot; or &quot;device&quot;, &quot;settings&quot;,
&quot;bytes&quot;, &quot;hex&quot;, &quot;sent&quot;} instead. An empty code, an output outside 1-8 or a
word that names nothing is refused before the port is touched.

example: switch output 3 on and off every second
  while sleep 1; do kivtool send kiv site.TRS 3 on --port 1; sleep 1
    kivtool send kiv site.TRS 3 off --port 1; done</source>
        <translation>Sendet eine der Nachrichten der Testkonsole an den Kiv an Port N oder an PFAD,
mit den Bytes und Einstellungen der Konsole. NACHRICHT ist eine von:
  map AUSGÄNGE            das Map-Byte der einzuschaltenden Ausgänge
                          (&quot;1,8&quot; oder none)
  mask AUSGANG on|off     das Mask-Byte eines Ausgangs
  bit AUSGANG on|off      die zwei Bit-Bytes, 255 oder 0 und die Ausgangsnummer
  kiv DATEI AUSGANG on|off  der Ein- oder Aus-Code dieses Ausgangs aus DATEI
Map, Mask und Bit gehen mit 9600,n,8,1, ein Kiv-Code mit den Einstellungen von
DATEI. Jede Sendung gibt die Protokollzeile der Konsole aus: Zeit, Port,
Einstellungen, Bytes in Hex und wie angezeigt. --repeat N sendet sie N-mal, im
Abstand von --every MS (Vorgabe 500), nie schneller, als die Leitung braucht.
--json gibt stattdessen {&quot;mode&quot;, &quot;port&quot; oder &quot;device&quot;, &quot;settings&quot;, &quot;bytes&quot;,
&quot;hex&quot;, &quot;sent&quot;} aus. Ein leerer Code, ein Ausgang außerhalb von 1-8 oder ein
Wort, das nichts bezeichnet, wird abgelehnt, bevor der Port berührt wird.

Beispiel: Ausgang 3 jede Sekunde ein- und ausschalten
  while sleep 1; do kivtool send kiv site.TRS 3 on --port 1; sleep 1
    kivtool send kiv site.TRS 3 off --port 1; done</translation>
    </message>
    <message>
        <source>send it N times, %1 to %2</source>
        <translation>N-mal senden, %1 bis %2</translation>
    </message>
    <message>
        <source>with --repeat, MS between sends, %1 to %2 (default 500)</source>
        <translation>mit --repeat: MS zwischen den Sendungen, %1 bis %2 (Vorgabe 500)</translation>
    </message>
    <message>
        <source>print one JSON document of what was sent</source>
        <translation>ein JSON-Dokument des Gesendeten ausgeben</translation>
    </message>
    <message>
        <source>no message given (%1)</source>
        <translation>keine Nachricht angegeben (%1)</translation>
    </message>
    <message>
        <source>send %1 takes OUTPUTS (e.g. 1,8 or none)</source>
        <translation>send %1 nimmt AUSGÄNGE (z. B. 1,8 oder none)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no output 1 to 8</source>
        <translation>„%1“ ist kein Ausgang 1 bis 8</translation>
    </message>
    <message>
        <source>send %1 takes FILE OUTPUT on|off</source>
        <translation>send %1 nimmt DATEI AUSGANG on|off</translation>
    </message>
    <message>
        <source>send %1 takes OUTPUT on|off</source>
        <translation>send %1 nimmt AUSGANG on|off</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither on nor off</source>
        <translation>„%1“ ist weder on noch off</translation>
    </message>
    <message>
        <source>%1: output %2 is a Pulse output: it has only an On code</source>
        <translation>%1: Ausgang %2 ist ein Impulsausgang: er hat nur einen Ein-Code</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no message (%2)</source>
        <translation>„%1“ ist keine Nachricht (%2)</translation>
    </message>
    <message>
        <source>--repeat takes %1 to %2</source>
        <translation>--repeat nimmt %1 bis %2</translation>
    </message>
    <message>
        <source>--every takes %1 to %2</source>
        <translation>--every nimmt %1 bis %2</translation>
    </message>
    <message>
        <source>--every needs --repeat</source>
        <translation>--every braucht --repeat</translation>
    </message>
    <message>
        <source>%1: output %2&apos;s On code is empty: nothing to send</source>
        <translation>%1: der Ein-Code von Ausgang %2 ist leer: nichts zu senden</translation>
    </message>
    <message>
        <source>%1: output %2&apos;s Off code is empty: nothing to send</source>
        <translation>%1: der Aus-Code von Ausgang %2 ist leer: nichts zu senden</translation>
    </message>
    <message>
        <source>Commissions a Kiv output by output with the codes of FILE: each output that has
an On code, in order, gets its On code, then after --hold ms its Off code; a
Pulse output gets its On code and a wait for its period, or --hold when that
is shorter. One line per step on stdout: &quot;output 3 on&quot;, &quot;output 3 off&quot;.
--output N (repeatable) takes only those outputs, in the order given. Ctrl-C
stops after the step in progress and sends the Off code of the output that is
on; the exit status is then 130.

example: commissioning outputs 3 and 5, two seconds each
  kivtool test site.TRS --port 1 --output 3 --output 5 --hold 2000</source>
        <translation>Nimmt einen Kiv Ausgang für Ausgang mit den Codes von DATEI in Betrieb: jeder
Ausgang mit einem Ein-Code bekommt der Reihe nach seinen Ein-Code, dann nach
--hold ms seinen Aus-Code; ein Impulsausgang bekommt seinen Ein-Code und eine
Wartezeit von seiner Dauer, oder --hold, wenn das kürzer ist. Eine Zeile je
Schritt auf stdout, auf Englisch für Skripte: &quot;output 3 on&quot;, &quot;output 3 off&quot;.
--output N (mehrfach möglich) nimmt nur diese Ausgänge, in der angegebenen
Reihenfolge. Strg-C hält nach dem laufenden Schritt an und sendet den Aus-Code
des eingeschalteten Ausgangs; der Rückgabewert ist dann 130.

Beispiel: Inbetriebnahme der Ausgänge 3 und 5, je zwei Sekunden
  kivtool test site.TRS --port 1 --output 3 --output 5 --hold 2000</translation>
    </message>
    <message>
        <source>only output N, 1 to 8; repeatable</source>
        <translation>nur Ausgang N, 1 bis 8; mehrfach möglich</translation>
    </message>
    <message>
        <source>how long each output stays on, in ms (default 1000)</source>
        <translation>wie lange jeder Ausgang eingeschaltet bleibt, in ms (Vorgabe 1000)</translation>
    </message>
    <message>
        <source>--output takes 1 to 8</source>
        <translation>--output nimmt 1 bis 8</translation>
    </message>
    <message>
        <source>--hold takes 0 to 600000</source>
        <translation>--hold nimmt 0 bis 600000</translation>
    </message>
    <message>
        <source>%1: output %2 has no On code</source>
        <translation>%1: Ausgang %2 hat keinen Ein-Code</translation>
    </message>
    <message>
        <source>%1: no output has an On code</source>
        <translation>%1: kein Ausgang hat einen Ein-Code</translation>
    </message>
    <message>
        <source>%1: the same file as %2; the configuration would replace its JSON (name another FILE)</source>
        <translation>%1: dieselbe Datei wie %2; die Konfiguration würde ihr JSON ersetzen (eine andere DATEI nennen)</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>angehalten</translation>
    </message>
    <message>
        <source>program: port not opened or lost; search: busy/no access</source>
        <translation>program: Port zu/verloren; search: belegt/kein Zugriff</translation>
    </message>
    <message>
        <source>stopped by Ctrl-C (SIGINT)</source>
        <translation>durch Strg-C (SIGINT) beendet</translation>
    </message>
    <message>
        <source>the reader of stdout went away</source>
        <translation>der Leser von stdout ist weg</translation>
    </message>
    <message>
        <source>stopped by SIGTERM</source>
        <translation>durch SIGTERM beendet</translation>
    </message>
    <message>
        <source>Probes ports 1-4 (setting Ports/N; the value &quot;emulator&quot; attaches an emulated
Kiv) and prints one line a port, its number and device, then what answered:
&quot;1 /dev/ttyUSB0: Serial Kiv 1.2&quot;, &quot;--------------&quot; when the port opened but
nothing known answered, or why it did not open: &quot;absent&quot;, &quot;busy: in use by
another program (picocom, pid 1234)&quot;, &quot;no access: Permission denied&quot;, &quot;not a
serial device&quot;, &quot;not available&quot; for a port not used. A port that another
program holds (its flock or its lock file) is never opened. A program that has
the port open without a lock is named on stderr (&quot;also open in ModemManager
(pid 812)&quot;). With --device PATH, or KIVTOOL_DEVICE in the environment, it
probes that device alone: &quot;PATH: Serial Kiv 1.2&quot;. Exits 4 (not-responding)
when no Kiv answered, 3 (port-failed) when none answered and a port was busy
or could not be opened for lack of access.
--json prints {&quot;ports&quot;: [{&quot;port&quot;, &quot;device&quot;, &quot;available&quot;, &quot;answer&quot;,
&quot;kiv&quot;, &quot;state&quot;, &quot;text&quot;}, ...]}, with &quot;answer&quot; null where the text shows
no answer, &quot;state&quot; one of present, emulated, absent, busy, no-access,
not-serial, failed, not-used, and &quot;text&quot; what follows the device in the line
(no &quot;port&quot; with a device).</source>
        <translation>Sucht die Ports 1-4 ab (Einstellung Ports/N; der Wert &quot;emulator&quot; hängt einen
emulierten Kiv an) und gibt je Port eine Zeile aus, seine Nummer und sein Gerät,
dann was geantwortet hat: &quot;1 /dev/ttyUSB0: Serial Kiv 1.2&quot;, &quot;--------------&quot;,
wenn der Port sich öffnete, aber nichts Bekanntes antwortete, oder warum er sich
nicht öffnete: &quot;fehlt&quot;, &quot;belegt: von einem anderen Programm verwendet (picocom,
PID 1234)&quot;, &quot;kein Zugriff: Permission denied&quot;, &quot;kein serielles Gerät&quot;, &quot;nicht
verfügbar&quot; für einen nicht verwendeten Port. Ein Port, den ein anderes Programm
hält (sein flock oder seine Sperrdatei), wird nie geöffnet. Ein Programm, das
den Port ohne Sperre offen hat, wird auf stderr genannt (&quot;auch geöffnet in
ModemManager (PID 812)&quot;). Mit --device PFAD oder KIVTOOL_DEVICE in der Umgebung
wird nur dieses Gerät abgesucht: &quot;PFAD: Serial Kiv 1.2&quot;. Rückgabewert 4
(not-responding), wenn kein Kiv antwortete, 3 (port-failed), wenn keiner
antwortete und ein Port belegt war oder mangels Zugriff nicht zu öffnen war.
--json gibt {&quot;ports&quot;: [{&quot;port&quot;, &quot;device&quot;,
&quot;available&quot;, &quot;answer&quot;, &quot;kiv&quot;, &quot;state&quot;, &quot;text&quot;}, ...]} aus, mit &quot;answer&quot; null, wo
der Text keine Antwort zeigt, &quot;state&quot; einem von present, emulated, absent, busy,
no-access, not-serial, failed, not-used, und &quot;text&quot; dem, was in der Zeile auf
das Gerät folgt, auf Englisch (kein &quot;port&quot; bei einem Gerät).</translation>
    </message>
    <message>
        <source>
kivtool COMMAND --help (or kivtool help COMMAND) tells the command&apos;s options.
Options take their value as --opt VALUE or --opt=VALUE; -- ends the options.
A configuration FILE that is read may be -, standard input (show - &lt; a.TRS).
A write to stdout that fails is a failure: &quot;kivtool: stdout: REASON&quot;, status 1.

exit status:
</source>
        <translation>
kivtool BEFEHL --help (oder kivtool help BEFEHL) nennt die Optionen des Befehls.
Optionen nehmen ihren Wert als --opt WERT oder --opt=WERT; -- beendet sie.
Eine gelesene Konfigurationsdatei DATEI darf - sein, die Standardeingabe
(show - &lt; a.TRS). Ein Schreiben auf stdout, das misslingt, ist ein Fehler:
&quot;kivtool: stdout: GRUND&quot;, Rückgabewert 1.

Rückgabewert:
</translation>
    </message>
    <message>
        <source>report FILE -o OUT.pdf [--force] [--test-log LOG]</source>
        <translation>report DATEI -o ZIEL.pdf [--force] [--test-log PROTOKOLL]</translation>
    </message>
    <message>
        <source>write the configuration&apos;s sheet as a one-page PDF</source>
        <translation>das Datenblatt der Konfiguration als einseitiges PDF schreiben</translation>
    </message>
    <message>
        <source>completion bash|zsh|fish</source>
        <translation>completion bash|zsh|fish</translation>
    </message>
    <message>
        <source>print the shell&apos;s completion script for kivtool</source>
        <translation>das Vervollständigungsskript der Shell für kivtool ausgeben</translation>
    </message>
    <message>
        <source>-o OUT.pdf is needed</source>
        <translation>-o ZIEL.pdf fehlt</translation>
    </message>
    <message>
        <source>-o takes a file name; the PDF is not written to stdout</source>
        <translation>-o erwartet einen Dateinamen; das PDF wird nicht auf stdout geschrieben</translation>
    </message>
    <message>
        <source>%1: the same file as %2; the report would replace the configuration (name another OUT)</source>
        <translation>%1: dieselbe Datei wie %2; das Datenblatt würde die Konfiguration ersetzen (ein anderes ZIEL nennen)</translation>
    </message>
    <message>
        <source>SHELL is bash, zsh or fish</source>
        <translation>SHELL ist bash, zsh oder fish</translation>
    </message>
    <message>
        <source>--port takes 1 to 4; for a device path use --device %1</source>
        <translation>--port nimmt 1 bis 4; für einen Gerätepfad --device %1 verwenden</translation>
    </message>
    <message>
        <source>append each step sent, with its time, to LOG (for report --test-log)</source>
        <translation>jeden gesendeten Schritt mit seiner Zeit an PROTOKOLL anhängen (für report --test-log)</translation>
    </message>
    <message>
        <source>the PDF to write</source>
        <translation>das zu schreibende PDF</translation>
    </message>
    <message>
        <source>OUT.pdf</source>
        <translation>ZIEL.pdf</translation>
    </message>
    <message>
        <source>replace OUT.pdf when it exists</source>
        <translation>ZIEL.pdf ersetzen, wenn es existiert</translation>
    </message>
    <message>
        <source>add the commissioning walk from LOG, as kivtool test writes it</source>
        <translation>den Inbetriebnahme-Durchlauf hinzufügen, den kivtool test --log geschrieben hat</translation>
    </message>
    <message>
        <source>Writes one A4 page to leave with the Kiv: the file&apos;s name and date, the line
settings, each output&apos;s mode, period and codes (as the editor shows them and in
hex), what check finds, and the SHA-256 of the image that program downloads (the
one the production log records). With --test-log, when the commissioning walk
switched each output on and off.</source>
        <translation>Schreibt eine A4-Seite, die beim Kiv bleibt: Name und Datum der Datei, die
Leitungseinstellungen, Betriebsart, Dauer und Codes jedes Ausgangs (wie der Editor
sie zeigt und hexadezimal), was check findet, und den SHA-256 des Abbilds, das
program lädt (den das Produktionsprotokoll festhält). Mit --test-log, wann der
Inbetriebnahme-Durchlauf jeden Ausgang ein- und ausgeschaltet hat.</translation>
    </message>
    <message>
        <source>Prints the completion script of a shell, made from kivtool&apos;s own commands and
options, so that it never offers one that kivtool does not take. The package
installs all three; to try one from a build:
  source &lt;(kivtool completion bash)
  kivtool completion zsh &gt; ~/.zfunc/_kivtool   (a folder on $fpath)
  kivtool completion fish &gt; ~/.config/fish/completions/kivtool.fish</source>
        <translation>Gibt das Vervollständigungsskript einer Shell aus, erzeugt aus kivtools eigenen
Befehlen und Optionen, sodass es nie eine anbietet, die kivtool nicht nimmt. Das
Paket installiert alle drei; um eines aus einem Build auszuprobieren:
  source &lt;(kivtool completion bash)
  kivtool completion zsh &gt; ~/.zfunc/_kivtool   (ein Ordner in $fpath)
  kivtool completion fish &gt; ~/.config/fish/completions/kivtool.fish</translation>
    </message>
    <message>
        <source>Checks the codes of FILE against each other as the Kiv matches them: two
outputs with the same code, an On code equal to its Off code, a code the Kiv
also sees inside another (Ignore bytes included), an empty code, and a code
that cannot reach the Kiv as written. One finding a line, &quot;error: ...&quot; or
&quot;warning: ...&quot; (in the user&apos;s language); --json prints {&quot;format&quot;: 1, &quot;file&quot;,
&quot;findings&quot;: [{&quot;level&quot; (&quot;error&quot; or &quot;warning&quot;), &quot;check&quot;, &quot;outputs&quot;, &quot;codes&quot;,
&quot;text&quot;}, ...]}. Exits 1 when a finding is an error, else 0 (warnings too).</source>
        <translation>Prüft die Codes von DATEI gegeneinander, so wie der Kiv sie erkennt: zwei
Ausgänge mit demselben Code, ein Ein-Code gleich seinem Aus-Code, ein Code, den
der Kiv auch in einem anderen sieht (Platzhalter-Bytes eingeschlossen), ein
leerer Code und ein Code, der den Kiv so nicht erreichen kann. Ein Befund je
Zeile, &quot;Fehler: ...&quot; oder &quot;Warnung: ...&quot;; --json gibt {&quot;format&quot;: 1,
&quot;file&quot;, &quot;findings&quot;: [{&quot;level&quot; (&quot;error&quot; oder &quot;warning&quot;), &quot;check&quot;,
&quot;outputs&quot;, &quot;codes&quot;, &quot;text&quot;}, ...]} aus. Rückgabewert 1, wenn ein Befund ein
Fehler ist, sonst 0 (auch bei Warnungen).</translation>
    </message>
    <message>
        <source>Identifies, downloads the image of FILE and restarts the Kiv on port N (setting
Ports/N) or on the device PATH. Progress goes to stderr: a bar on a terminal,
else one line at the start, &quot;port 1: 40.6%&quot; every 5 s and one at the end;
late answers are said once (&quot;port 1: the Kiv answers late (block 5, 620 ms)&quot;).
Each error is one line.

--repeat asks &quot;Program another kiv&quot; after each success and programs the next
on the same port. --count N programs N Kivs (0: until stopped) without asking:
after each it waits until the Kiv stops answering (is unplugged), then until a
Kiv answers again; each probe that finds it restarts it. A swap is seen only
when no Kiv answers for two rounds of probes, 0.35 s (0.7 s when the image
sets another rate than 9600): one answer lost is no swap. After 3 s of a Kiv
that stays, &quot;port 1: waiting for the Kiv to be unplugged&quot;. Ctrl-C stops it;
the log keeps every Kiv attempted.

--log LOG appends one CSV line per Kiv attempted, flushed at once, under the
header time,port,version,outcome,seconds,image_sha256 (written to a new file):
ISO 8601 start, &quot;port N&quot; or PATH, the Kiv&apos;s version, the outcome (programmed,
port-not-open, port-lost, not-responding, download-failed, restart-failed,
interrupted), seconds taken and the SHA-256 of the configuration image.
With --repeat or --count the exit status is that of the last Kiv that failed.

Several --port and --device (e.g. --port 1 --port 3) program a Kiv on each at
the same time: progress is one line per port (&quot;port 1: 40%&quot;), and at the end
one line per port, &quot;port 1: programmed&quot; or &quot;port 3: MESSAGE (OUTCOME)&quot;. The
exit status is 0 when all were programmed, else that of the worst failure.
--repeat, --count, --log and -v take a single port.

--json prints at the end, on stdout, {&quot;file&quot;, &quot;units&quot;: [{&quot;port&quot;, &quot;device&quot;,
&quot;outcome&quot;, &quot;version&quot;, &quot;found&quot;, &quot;block&quot;, &quot;started&quot;, &quot;seconds&quot;}, ...]}: one
member per Kiv tried, in order (side by side, one per port as given), with
&quot;port&quot; for port N alone, &quot;outcome&quot; the word of --log, &quot;version&quot; and &quot;found&quot;
(&quot;Serial Kiv 1.2&quot;) null when nothing answered, &quot;block&quot; the block a download
was cut short at or null, &quot;started&quot; and &quot;seconds&quot; as in --log. Messages and
progress stay on stderr.</source>
        <translation>Identifiziert den Kiv an Port N (Einstellung Ports/N) oder am Gerät PFAD,
überträgt das Abbild von DATEI und startet ihn neu. Der Fortschritt geht nach
stderr: ein Balken auf einem Terminal, sonst eine Zeile zu Beginn, &quot;Port 1:
40.6%&quot; alle 5 s und eine am Ende; späte Antworten werden einmal gemeldet (&quot;Port
1: der Kiv antwortet spät (Block 5, 620 ms)&quot;). Jeder Fehler ist eine Zeile.

--repeat fragt nach jedem Erfolg &quot;Einen weiteren Kiv programmieren&quot; und
programmiert den nächsten am selben Port. --count N programmiert N Kivs (0: bis
zum Anhalten) ohne zu fragen: nach jedem wartet es, bis der Kiv nicht mehr
antwortet (abgesteckt ist), dann bis wieder ein Kiv antwortet; jede Abfrage, die
ihn findet, startet ihn neu. Ein Wechsel wird nur erkannt, wenn zwei Runden von
Abfragen lang kein Kiv antwortet, 0,35 s (0,7 s, wenn das Abbild eine andere
Baudrate als 9600 setzt): eine verlorene Antwort ist kein Wechsel. Nach 3 s
eines Kiv, der bleibt, &quot;Port 1: warte, bis der Kiv abgesteckt ist&quot;. Strg-C
hält es an; das Protokoll behält jeden versuchten Kiv.

--log PROTOKOLL hängt je versuchtem Kiv eine CSV-Zeile an, sofort geschrieben,
unter der Kopfzeile time,port,version,outcome,seconds,image_sha256 (in eine neue
Datei geschrieben), auf Englisch in jeder Sprache: Start nach ISO 8601, &quot;port N&quot;
oder PFAD, die Version des Kiv, das Ergebnis (programmed, port-not-open,
port-lost, not-responding, download-failed, restart-failed, interrupted), die
gebrauchten Sekunden und der SHA-256 des Konfigurationsabbilds. Mit --repeat
oder --count ist der Rückgabewert der des letzten Kiv, der fehlschlug.

Mehrere --port und --device (z. B. --port 1 --port 3) programmieren zugleich
einen Kiv an jedem: der Fortschritt ist eine Zeile je Port (&quot;Port 1: 40%&quot;), und
am Ende eine Zeile je Port, &quot;Port 1: programmiert&quot; oder &quot;Port 3: MELDUNG
(ERGEBNIS)&quot;. Der Rückgabewert ist 0, wenn alle programmiert wurden, sonst der
des schlimmsten Fehlers. --repeat, --count, --log und -v nehmen nur einen Port.

--json gibt am Ende auf stdout {&quot;file&quot;, &quot;units&quot;: [{&quot;port&quot;, &quot;device&quot;, &quot;outcome&quot;,
&quot;version&quot;, &quot;found&quot;, &quot;block&quot;, &quot;started&quot;, &quot;seconds&quot;}, ...]} aus: ein Eintrag je
versuchtem Kiv, der Reihe nach (nebeneinander einer je Port wie angegeben), mit
&quot;port&quot; nur bei Port N, &quot;outcome&quot; dem Wort von --log, &quot;version&quot; und &quot;found&quot;
(&quot;Serial Kiv 1.2&quot;) null, wenn nichts antwortete, &quot;block&quot; dem Block, an dem eine
Übertragung abbrach, oder null, &quot;started&quot; und &quot;seconds&quot; wie bei --log.
Meldungen und Fortschritt bleiben auf stderr.</translation>
    </message>
    <message>
        <source>Serves an emulated Kiv on a new pseudo-terminal until SIGINT or SIGTERM, its
normal end (&quot;stopped&quot;, exit status 0); prints the pty&apos;s path on the first line
of stdout and each received frame on stderr.
--show-outputs prints, on stdout after the path, one line for each output that
switches: &quot;output 3 on&quot;, &quot;output 3 on (pulse 2.0 s)&quot;, &quot;output 3 off&quot;.
Besides its codes it takes the test messages of kivtool send: a lone byte that
is no code as a Map (or with --lone-byte mask as a Mask), two bytes S N as a Bit
message; a message ends when the line is quiet for 25 ms.

faults (--fault F, repeatable):
  silent, bad-check, slow=MS, slow-ack=MS (block and restart answers alone),
  code=N, restart-lost, restart-nak, restart-one-byte, lost-block=K,
  nak-block=K, one-byte-block=K (each may add ,times=T: only its first T sends),
  unplug-block=K (the pty goes away when block K arrives), lost-identify=N
  (the answer to the Nth identify request, from 1, is lost)</source>
        <translation>Stellt einen emulierten Kiv auf einem neuen Pseudo-Terminal bereit, bis SIGINT
oder SIGTERM kommt, sein normales Ende (&quot;angehalten&quot;, Rückgabewert 0); gibt
den Pfad des pty in der ersten Zeile von stdout aus und jeden empfangenen Rahmen
auf stderr.
--show-outputs gibt auf stdout nach dem Pfad eine Zeile für jeden schaltenden
Ausgang aus, auf Englisch für Skripte: &quot;output 3 on&quot;, &quot;output 3 on (pulse 2.0
s)&quot;, &quot;output 3 off&quot;. Neben seinen Codes nimmt er die Testnachrichten von kivtool
send: ein einzelnes Byte, das kein Code ist, als Map (oder mit --lone-byte mask
als Mask), zwei Bytes S N als Bit-Nachricht; eine Nachricht endet, wenn die
Leitung 25 ms still ist.

Störungen (--fault F, mehrfach möglich):
  silent, bad-check, slow=MS,
  slow-ack=MS (nur die Antworten auf Blöcke und Neustart), code=N,
  restart-lost, restart-nak, restart-one-byte, lost-block=K, nak-block=K,
  one-byte-block=K (jeder kann ,times=T anfügen: nur seine ersten T Sendungen),
  unplug-block=K (das pty verschwindet, wenn Block K ankommt), lost-identify=N
  (die Antwort auf die N-te Identifizierungsanfrage, ab 1, geht verloren)</translation>
    </message>
    <message>
        <source>listen FILE (--port N | --device PATH) [--json]</source>
        <translation>listen DATEI (--port N | --device PFAD) [--json]</translation>
    </message>
    <message>
        <source>watch a controller&apos;s line: what a Kiv with FILE&apos;s codes would do</source>
        <translation>die Leitung einer Steuerung beobachten: was ein Kiv mit DATEI täte</translation>
    </message>
    <message>
        <source>doctor [--port N | --device PATH] [--json]</source>
        <translation>doctor [--port N | --device PFAD] [--json]</translation>
    </message>
    <message>
        <source>find out why a Kiv does not answer: probe by probe, with the fix</source>
        <translation>herausfinden, warum ein Kiv nicht antwortet: Probe für Probe</translation>
    </message>
    <message>
        <source>port %1 is the emulated Kiv: there is no line to listen to</source>
        <translation>Port %1 ist der emulierte Kiv: es gibt keine Leitung zum Mithören</translation>
    </message>
    <message>
        <source>port %1 is not used: map it to the device that taps the line</source>
        <translation>Port %1 wird nicht verwendet: ordnen Sie ihm das Gerät zu, das die Leitung abgreift</translation>
    </message>
    <message>
        <source>listening on %1 at %2, read only; Ctrl-C ends</source>
        <translation>höre auf %1 mit %2 mit, nur lesend; Strg-C beendet</translation>
    </message>
    <message>
        <source>no port is mapped to a device: give --port or --device</source>
        <translation>kein Port ist einem Gerät zugeordnet: geben Sie --port oder --device an</translation>
    </message>
    <message>
        <source>port %1 (%2):</source>
        <translation>Port %1 (%2):</translation>
    </message>
    <message>
        <source>Watches the line of a controller and says what a Kiv with the codes of FILE
would do with what it sends. The device is opened read only at FILE&apos;s rate
and parity: not a byte is sent. --device may name a second adapter that taps
the controller&apos;s line (its receive and ground only). Bytes that end in 25 ms
of quiet are one burst, as the Kiv frames them; each burst is one line on
stdout: the time, the bytes in hexadecimal and as the editor writes them, and
what the Kiv would do, by its codes (Ignore bytes and codes inside codes
included) or as a test message: &quot;output 3 on&quot;, &quot;output 8 pulse 2.0 s&quot;,
&quot;map 81: outputs 1 8 on, the others off&quot;, &quot;no code matches&quot;. Where no code
matched, the nearest code and the difference follow: &quot;Output 3 On expects
42 31 0D; got 42 31: the CR at the end is missing&quot;; bytes at another rate or
parity are named with the setting that reads them as a code. Ctrl-C ends it
(exit status 0) with a summary: bursts, outputs switched, bursts unmatched.
--json prints one object a burst, {&quot;time&quot;, &quot;bytes&quot;, &quot;length&quot;, &quot;text&quot;,
&quot;errors&quot;, &quot;reading&quot;, &quot;actions&quot;, &quot;near&quot;: {&quot;kind&quot;, &quot;output&quot;, &quot;code&quot;,
&quot;expects&quot;, &quot;text&quot;}}, and {&quot;summary&quot;: {...}} at the end.</source>
        <translation>Beobachtet die Leitung einer Steuerung und sagt, was ein Kiv mit den Codes der
DATEI mit dem Gesendeten täte. Das Gerät wird nur lesend mit Baudrate und
Parität der DATEI geöffnet: kein Byte wird gesendet. --device kann einen
zweiten Adapter nennen, der die Leitung der Steuerung abgreift (nur Empfang
und Masse). Bytes, auf die 25 ms Ruhe folgen, sind ein Block, wie der Kiv sie
abgrenzt; jeder Block ist eine Zeile auf stdout: die Zeit, die Bytes
hexadezimal und so, wie der Editor sie schreibt, und was der Kiv täte, nach
seinen Codes (Platzhalter-Bytes und Codes in Codes eingeschlossen) oder als
Testnachricht: &quot;output 3 on&quot;, &quot;output 8 pulse 2.0 s&quot;, &quot;map 81: outputs 1 8
on, the others off&quot;, &quot;no code matches&quot;. Passte kein Code, folgen der nächste
Code und der Unterschied: &quot;Ausgang 3 Ein erwartet 42 31 0D; kam 42 31: das CR
am Ende fehlt&quot;; Bytes mit anderer Baudrate oder Parität werden mit der
Einstellung genannt, die sie als Code liest. Strg-C beendet es (Status 0) mit
einer Zusammenfassung: Blöcke, geschaltete Ausgänge, Blöcke ohne Treffer.
--json gibt ein Objekt je Block aus, {&quot;time&quot;, &quot;bytes&quot;, &quot;length&quot;, &quot;text&quot;,
&quot;errors&quot;, &quot;reading&quot;, &quot;actions&quot;, &quot;near&quot;: {&quot;kind&quot;, &quot;output&quot;, &quot;code&quot;,
&quot;expects&quot;, &quot;text&quot;}}, und am Ende {&quot;summary&quot;: {...}}.</translation>
    </message>
    <message>
        <source>listen on port N, 1 to 4</source>
        <translation>an Port N mithören, 1 bis 4</translation>
    </message>
    <message>
        <source>listen on the serial device PATH, e.g. a tap (default without --port: KIVTOOL_DEVICE)</source>
        <translation>am seriellen Gerät PFAD mithören, etwa einem Abgriff (Vorgabe ohne --port: KIVTOOL_DEVICE)</translation>
    </message>
    <message>
        <source>print one JSON object a line instead</source>
        <translation>stattdessen ein JSON-Objekt je Zeile ausgeben</translation>
    </message>
    <message>
        <source>do not say on stderr where it listens</source>
        <translation>auf stderr nicht sagen, wo mitgehört wird</translation>
    </message>
    <message>
        <source>Finds out why a Kiv does not answer on port N or on PATH (without either, on
each port of the map that is used), by a fixed sequence of harmless probes: the
device file (absent, and then which USB serial adapters the kernel lists and
whether brltty took a CH340/CH341; no access, with the group to join; busy,
with the program that holds it; open in ModemManager, with the udev rule that
keeps it away), then the line: a restart command (a Kiv left in programming
mode by an interrupted download acknowledges it; a line that echoes returns
it) and the identification request at each rate, as the search sends it. A
device that answers is restarted; nothing is downloaded. One line a finding,
&quot;LEVEL: TEXT (EVIDENCE); fix: FIX&quot;, then &quot;verdict: ...&quot;. On a silent line it
takes under 5 s. Exits 0 when a Kiv answers, 3 (port-failed) when the device
cannot be opened, 4 (not-responding) otherwise. --json prints {&quot;device&quot;,
&quot;findings&quot;: [{&quot;name&quot;, &quot;level&quot;, &quot;text&quot;, &quot;evidence&quot;, &quot;fix&quot;}, ...],
&quot;verdict&quot;: {&quot;name&quot;, &quot;text&quot;, &quot;kiv&quot;}}; the names: absent,
brltty-took-adapter, usb-adapter-seen, no-usb-adapter, not-serial, no-access,
busy, open-failed, opens, open-elsewhere, echo, programming-mode, kiv,
other-device, garbage, silent.</source>
        <translation>Findet heraus, warum ein Kiv an Port N oder an PFAD nicht antwortet (ohne
beides an jedem benutzten Port der Zuordnung), mit einer festen Folge
harmloser Proben: die Gerätedatei (fehlt sie, welche USB-Seriell-Adapter der
Kernel kennt und ob brltty einen CH340/CH341 nahm; kein Zugriff, mit der
Gruppe zum Beitreten; belegt, mit dem Programm, das es hält; in ModemManager
offen, mit der udev-Regel, die es fernhält), dann die Leitung: ein
Neustartbefehl (ein Kiv, den ein abgebrochenes Laden im Programmiermodus
ließ, bestätigt ihn; eine Leitung mit Echo gibt ihn zurück) und die
Kennungsanfrage bei jeder Baudrate, wie die Suche sie sendet. Ein Gerät, das
antwortet, wird neu gestartet; nichts wird geladen. Eine Zeile je Befund,
&quot;STUFE: TEXT (BELEG); Abhilfe: ABHILFE&quot;, dann &quot;Urteil: ...&quot;. Auf einer
stillen Leitung dauert es unter 5 s. Status 0, wenn ein Kiv antwortet, 3
(port-failed), wenn das Gerät nicht aufgeht, sonst 4 (not-responding).
--json gibt {&quot;device&quot;, &quot;findings&quot;: [{&quot;name&quot;, &quot;level&quot;, &quot;text&quot;, &quot;evidence&quot;,
&quot;fix&quot;}, ...], &quot;verdict&quot;: {&quot;name&quot;, &quot;text&quot;, &quot;kiv&quot;}} aus; die Namen: absent,
brltty-took-adapter, usb-adapter-seen, no-usb-adapter, not-serial, no-access,
busy, open-failed, opens, open-elsewhere, echo, programming-mode, kiv,
other-device, garbage, silent.</translation>
    </message>
    <message>
        <source>diagnose port N, 1 to 4</source>
        <translation>Port N untersuchen, 1 bis 4</translation>
    </message>
    <message>
        <source>diagnose the serial device PATH (default without --port: KIVTOOL_DEVICE)</source>
        <translation>das serielle Gerät PFAD untersuchen (Vorgabe ohne --port: KIVTOOL_DEVICE)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no network port: write it as rfc2217://HOST:PORT</source>
        <translation>„%1“ ist kein Netzwerk-Port: schreiben Sie ihn als rfc2217://HOST:PORT</translation>
    </message>
    <message>
        <source>Lists the serial devices present, one a line (path, by-id name or &quot;-&quot;,
description), then ports 1 to 4 as the setting Ports/N maps them, each with
its state: present, absent, busy (with the program that holds it), no access
(with the group to join where that would help), not a serial device, the
emulated Kiv, or not used. Looking opens no device that another program holds
and removes no lock file. --json prints {&quot;devices&quot;: [{&quot;path&quot;, &quot;byId&quot;,
&quot;description&quot;, &quot;manufacturer&quot;, &quot;serialNumber&quot;}, ...], &quot;ports&quot;: [{&quot;port&quot;,
&quot;value&quot;, &quot;state&quot;, &quot;text&quot;}, ...]}, &quot;state&quot; one of present, absent, busy,
no-access, not-serial, failed, emulated, not-used; for a network serial port
rfc2217://HOST:PORT one of reachable, refused, no-such-host, timed-out.

ports set N DEVICE|emulator|none maps port N (1 to 4) to a device path (kept by
its by-id name where it has one), the emulated Kiv, or nothing. A device that
is not present now is mapped all the same, with a warning. DEVICE may be a
network serial port rfc2217://HOST:PORT (RFC 2217, as ser2net serves it).</source>
        <translation>Listet die vorhandenen seriellen Geräte auf, eines je Zeile (Pfad, by-id-Name
oder &quot;-&quot;, Beschreibung), dann die Ports 1 bis 4, wie die Einstellung Ports/N sie
zuordnet, jeder mit seinem Zustand: vorhanden, fehlt, belegt (mit dem Programm,
das ihn hält), kein Zugriff (mit der Gruppe, der beizutreten hülfe), kein
serielles Gerät, der emulierte Kiv oder nicht verwendet. Die Liste öffnet kein
Gerät, das ein anderes Programm hält, und entfernt keine Sperrdatei. --json gibt
auf Englisch {&quot;devices&quot;: [{&quot;path&quot;, &quot;byId&quot;, &quot;description&quot;, &quot;manufacturer&quot;,
&quot;serialNumber&quot;}, ...], &quot;ports&quot;: [{&quot;port&quot;, &quot;value&quot;, &quot;state&quot;, &quot;text&quot;}, ...]} aus,
&quot;state&quot; einer von present, absent, busy, no-access, not-serial, failed,
emulated, not-used; für einen seriellen Netzwerk-Port
rfc2217://HOST:PORT einer von reachable, refused, no-such-host, timed-out.

ports set N GERÄT|emulator|none ordnet Port N (1 bis 4) einem Gerätepfad zu
(unter seinem by-id-Namen, wo es einen hat), dem emulierten Kiv oder nichts. Ein
Gerät, das gerade nicht vorhanden ist, wird trotzdem zugeordnet, mit einer
Warnung.
GERÄT darf ein serieller Netzwerk-Port rfc2217://HOST:PORT sein (RFC 2217, wie
ser2net ihn anbietet).</translation>
    </message>
    <message>
        <source>hear each byte at the rate and parity the pty is set to, as a Kiv behind a serial server (ser2net) would</source>
        <translation>jedes Byte mit der Baudrate und Parität hören, auf die das pty gestellt ist, wie ein Kiv hinter einem seriellen Server (ser2net)</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <comment>the last of a list</comment>
        <translation>%1 oder %2</translation>
    </message>
</context>
</TS>

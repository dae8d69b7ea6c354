<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>EditorCommandLine</name>
    <message>
        <source>Usage: %1 [FILE.TRS]
Edits the configuration of a Serial Kiv: the serial codes of its eight
outputs, the baud rate and the parity; saves and opens .TRS files, exports
.KEX files, programs Kivs on serial ports 1 to 4 and sends test messages.

  FILE.TRS      the configuration to open; the whole command line is one
                file name, and one pair of surrounding double quotes is
                dropped
  -h, --help    print this help and exit
  --version     print the version and exit

Ports 1 to 4 map to serial devices in the Ports dialog, or with
&quot;kivtool ports set N DEVICE&quot;. kivtool(1) does the rest from a shell.
</source>
        <translation>Aufruf: %1 [DATEI.TRS]
Bearbeitet die Konfiguration eines Serial Kiv: die seriellen Codes seiner acht
Ausgänge, die Baudrate und die Parität; speichert und öffnet .TRS-Dateien,
exportiert .KEX-Dateien, programmiert Kivs an den seriellen Ports 1
bis 4 und sendet Testnachrichten.

  DATEI.TRS     die zu öffnende Konfiguration; die ganze Befehlszeile ist ein
                Dateiname, ein Paar umschließender doppelter Anführungszeichen
                wird entfernt
  -h, --help    diese Hilfe ausgeben und beenden
  --version     die Version ausgeben und beenden

Die Ports 1 bis 4 werden im Dialog „Ports“ seriellen Geräten
zugeordnet, oder mit &quot;kivtool ports set N GERÄT&quot;. kivtool(1) erledigt den Rest
in der Shell.
</translation>
    </message>
</context>
<context>
    <name>FileFilter</name>
    <message>
        <source>Configuration sheet (*.pdf)| *.pdf</source>
        <translation>Datenblatt der Konfiguration (*.pdf)| *.pdf</translation>
    </message>
</context>
<context>
    <name>Launcher</name>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>Pfad nicht gefunden</translation>
    </message>
    <message>
        <source>Access denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Speicher</translation>
    </message>
    <message>
        <source>Invalid EXE file or error in EXE image</source>
        <translation>Ungültige EXE-Datei oder Fehler im EXE-Abbild</translation>
    </message>
    <message>
        <source>A sharing violation occurred</source>
        <translation>Eine Freigabeverletzung ist aufgetreten</translation>
    </message>
    <message>
        <source>Incomplete or invalid file association</source>
        <translation>Unvollständige oder ungültige Dateizuordnung</translation>
    </message>
    <message>
        <source>DDE Time out</source>
        <translation>DDE-Zeitüberschreitung</translation>
    </message>
    <message>
        <source>DDE transaction failed</source>
        <translation>DDE-Transaktion fehlgeschlagen</translation>
    </message>
    <message>
        <source>DDE busy</source>
        <translation>DDE beschäftigt</translation>
    </message>
    <message>
        <source>No program is set up to open this kind of document</source>
        <translation>Für diese Art von Dokument ist kein Programm eingerichtet</translation>
    </message>
    <message>
        <source>DLL not found</source>
        <translation>DLL nicht gefunden</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Link Launch Error</source>
        <translation>Fehler beim Öffnen des Links</translation>
    </message>
</context>
<context>
    <name>SerialKiv</name>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Übertragen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
</context>
<context>
    <name>SerialKivCommands</name>
    <message>
        <source>Start new configuration</source>
        <translation>Neue Konfiguration beginnen</translation>
    </message>
    <message>
        <source>Open existing configuration</source>
        <translation>Vorhandene Konfiguration öffnen</translation>
    </message>
    <message>
        <source>Save configuration</source>
        <translation>Konfiguration speichern</translation>
    </message>
    <message>
        <source>Save configuration to different filename</source>
        <translation>Konfiguration unter anderem Dateinamen speichern</translation>
    </message>
    <message>
        <source>Export Kiv Configuration File</source>
        <translation>Kiv-Konfigurationsdatei exportieren</translation>
    </message>
    <message>
        <source>Set Kiv serial port settings (9600, No parity, 8 bit data, 1 Stop bit)</source>
        <translation>Serielle Einstellungen des Kiv festlegen (9600 Baud, keine Parität, 8 Datenbits, 1 Stoppbit)</translation>
    </message>
    <message>
        <source>Test Kiv by sending serial strings to Kiv</source>
        <translation>Kiv durch Senden serieller Zeichenfolgen testen</translation>
    </message>
    <message>
        <source>Download configuration to Kiv</source>
        <translation>Konfiguration in den Kiv übertragen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>A tool tip and its shortcut: &quot;Save configuration (Ctrl+S)&quot;</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The command stopped on an unexpected failure.</source>
        <translation>Der Befehl wurde durch einen unerwarteten Abbruch abgebrochen.</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Warnung!</translation>
    </message>
    <message>
        <source>%1 does not exist yet. It will be created when you save.</source>
        <translation>%1 existiert noch nicht. Die Datei wird beim Speichern angelegt.</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <source>Save changes?</source>
        <translation>Änderungen speichern?</translation>
    </message>
    <message>
        <source>Failed to save file: %1.</source>
        <translation>Die Datei konnte nicht gespeichert werden: %1.</translation>
    </message>
    <message>
        <source>Failed to save file, may be write protected

%1</source>
        <translation>Die Datei konnte nicht gespeichert werden, sie ist vielleicht schreibgeschützt

%1</translation>
    </message>
    <message>
        <source>Cannot open %1</source>
        <translation>%1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Set Kiv serial port settings (%1)</source>
        <translation>Serielle Einstellungen des Kiv festlegen (%1)</translation>
    </message>
    <message>
        <source>Kiv settings = %1</source>
        <translation>Kiv-Einstellungen = %1</translation>
    </message>
    <message>
        <source>The Kiv image cannot be built: %1.</source>
        <translation>Das Kiv-Abbild kann nicht erstellt werden: %1.</translation>
    </message>
    <message>
        <source>The codes have problems: %1 Download anyway?</source>
        <translation>Die Codes haben Probleme: %1 Trotzdem übertragen?</translation>
    </message>
    <message>
        <source>Failed to export!

%1: %2</source>
        <translation>Export fehlgeschlagen!

%1: %2</translation>
    </message>
    <message>
        <source>Successful</source>
        <translation>Erfolgreich</translation>
    </message>
    <message>
        <source>%1 has been successfully exported</source>
        <translation>%1 wurde erfolgreich exportiert</translation>
    </message>
    <message>
        <source>(not saved)</source>
        <translation>(nicht gespeichert)</translation>
    </message>
</context>
<context>
    <name>Shortcut</name>
    <message>
        <source>Ctrl+N</source>
        <translation>Strg+N</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Strg+S</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Strg+Umschalt+S</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Strg+Q</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Strg+O</translation>
    </message>
</context>
</TS>

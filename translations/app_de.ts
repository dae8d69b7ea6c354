<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>About</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>About Serial Kiv Editor</source>
        <translation>Über Serial Kiv Editor</translation>
    </message>
    <message>
        <source>Edits, saves, exports and downloads the configuration
of the Serial Kiv, the eight-output serial switch.</source>
        <translation>Bearbeitet, speichert, exportiert und überträgt die Konfiguration
des Serial Kiv, des seriellen Schalters mit acht Ausgängen.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>OutputControl</name>
    <message>
        <source>Output 1</source>
        <translation>Ausgang 1</translation>
    </message>
    <message>
        <source>On/Off</source>
        <translation>Ein/Aus</translation>
    </message>
    <message>
        <source>Outputs use separate On/Off serial codes</source>
        <translation>Ausgänge verwenden getrennte serielle Codes für Ein und Aus</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Impuls</translation>
    </message>
    <message>
        <source>Output On for &quot;Period&quot; seconds after serial code received</source>
        <translation>Ausgang nach Empfang des seriellen Codes für „Dauer“ Sekunden ein</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Serial code for ON</source>
        <translation>Serieller Code für EIN</translation>
    </message>
    <message>
        <source>Serial code for OFF</source>
        <translation>Serieller Code für AUS</translation>
    </message>
    <message>
        <source>Output %1</source>
        <translation>Ausgang %1</translation>
    </message>
    <message>
        <source>On period in seconds, 0 = 0.1 seconds </source>
        <translation>Einschaltdauer in Sekunden, 0 = 0,1 Sekunden </translation>
    </message>
    <message>
        <source>Output %1 On code</source>
        <translation>Ein-Code von Ausgang %1</translation>
    </message>
    <message>
        <source>Output %1 Off code</source>
        <translation>Aus-Code von Ausgang %1</translation>
    </message>
    <message>
        <source>Serial code to turn output On</source>
        <translation>Serieller Code zum Einschalten des Ausgangs</translation>
    </message>
    <message>
        <source>Serial code to turn output Off</source>
        <translation>Serieller Code zum Ausschalten des Ausgangs</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>The period takes whole seconds, 0 to 255; 0 means 0.1 s.</source>
        <translation>Die Dauer nimmt ganze Sekunden, 0 bis 255; 0 bedeutet 0,1 s.</translation>
    </message>
    <message>
        <source>= 0.1 s</source>
        <translation>= 0,1 s</translation>
    </message>
    <message>
        <source>s</source>
        <comment>unit of the period: seconds</comment>
        <translation>s</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Drive</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Verzeichnis</translation>
    </message>
    <message>
        <source>File Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Symbolischer Link</translation>
    </message>
    <message>
        <source>Alias</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
</context>
<context>
    <name>SerialKiv</name>
    <message>
        <source>Click to change the Kiv serial settings</source>
        <translation>Klicken, um die seriellen Einstellungen des Kiv zu ändern</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>Keine zuletzt geöffneten Dateien</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Warnung!</translation>
    </message>
    <message>
        <source>Cannot read the device types: %1

The built-in device types are used, and the file is left as it is.</source>
        <translation>Die Gerätetypen können nicht gelesen werden: %1

Die eingebauten Gerätetypen werden verwendet, die Datei bleibt unverändert.</translation>
    </message>
    <message>
        <source>The arrow in its corner, or holding the button, lists the recent files</source>
        <translation>Der Pfeil in ihrer Ecke oder langes Drücken der Schaltfläche zeigt die zuletzt geöffneten Dateien</translation>
    </message>
</context>
<context>
    <name>SettingsForm</name>
    <message>
        <source>Kiv serial settings</source>
        <translation>Serielle Einstellungen des Kiv</translation>
    </message>
    <message>
        <source>Baudrate</source>
        <translation>Baudrate</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Parität</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Ports…</source>
        <translation>Ports…</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <source>The program stopped on an unexpected failure.</source>
        <translation>Das Programm wurde durch einen unerwarteten Abbruch beendet.</translation>
    </message>
</context>
</TS>

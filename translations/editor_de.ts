<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>SerialEditor</name>
    <message>
        <source>current byte OF total number of bytes</source>
        <translation>aktuelles Byte VON Gesamtzahl der Bytes</translation>
    </message>
    <message>
        <source>Current byte mode</source>
        <translation>Aktueller Byte-Modus</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Insert Control</source>
        <translation>Steuerzeichen einfügen</translation>
    </message>
    <message>
        <source>Insert Ignore</source>
        <translation>Platzhalter-Byte einfügen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy All</source>
        <translation>Alles kopieren</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Display as</source>
        <translation>Anzeigen als</translation>
    </message>
    <message>
        <source>Show Leading zeros</source>
        <translation>Führende Nullen anzeigen</translation>
    </message>
</context>
</TS>

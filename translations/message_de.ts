<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>SerialEditorData</name>
    <message>
        <source>number %1 is outside the 16-bit range</source>
        <translation>die Zahl %1 liegt außerhalb des 16-Bit-Bereichs</translation>
    </message>
    <message>
        <source>the byte count</source>
        <translation>die Byteanzahl</translation>
    </message>
    <message>
        <source>the cursor</source>
        <translation>die Cursorposition</translation>
    </message>
    <message>
        <source>the entry mode</source>
        <translation>der Eingabemodus</translation>
    </message>
    <message>
        <source>Ignore allowed</source>
        <translation>Ignorieren erlaubt</translation>
    </message>
    <message>
        <source>byte %1&apos;s value</source>
        <translation>Wert von Byte %1</translation>
    </message>
    <message>
        <source>byte %1&apos;s type</source>
        <translation>Typ von Byte %1</translation>
    </message>
    <message>
        <source>the line is empty</source>
        <translation>die Zeile ist leer</translation>
    </message>
    <message>
        <source>field %1 (%2) &apos;%3&apos; has no comma after it; every field ends with one</source>
        <translation>nach Feld %1 (%2) „%3“ fehlt das Komma; jedes Feld endet mit einem</translation>
    </message>
    <message>
        <source>the line ends after field %1; field %2 (%3) is missing</source>
        <translation>die Zeile endet nach Feld %1; Feld %2 (%3) fehlt</translation>
    </message>
    <message>
        <source>field %1 (%2) is &apos;%3&apos;, not 0 or 1</source>
        <translation>Feld %1 (%2) ist „%3“, nicht 0 oder 1</translation>
    </message>
    <message>
        <source>field %1 (%2) is %3, not 0 to 6</source>
        <translation>Feld %1 (%2) ist %3, nicht 0 bis 6</translation>
    </message>
</context>
</TS>

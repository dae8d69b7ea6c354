<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TestLog</name>
    <message>
        <source>%1  port %2%3  %4  %5  %6</source>
        <translation>%1  Port %2%3  %4  %5  %6</translation>
    </message>
</context>
<context>
    <name>TestMessage</name>
    <message>
        <source>Nothing sent: %1</source>
        <translation>Nichts gesendet: %1</translation>
    </message>
    <message>
        <source>no port is chosen</source>
        <translation>kein Port gewählt</translation>
    </message>
    <message>
        <source>the message holds no bytes</source>
        <translation>die Nachricht enthält keine Bytes</translation>
    </message>
    <message>
        <source>byte %1 has the value %2, outside 0 to 255</source>
        <translation>Byte %1 hat den Wert %2, außerhalb von 0 bis 255</translation>
    </message>
    <message>
        <source>the settings %1 cannot be used</source>
        <translation>die Einstellungen %1 sind nicht verwendbar</translation>
    </message>
    <message>
        <source>port %1 cannot be opened</source>
        <translation>Port %1 lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>port %1 cannot be opened (%2)</source>
        <translation>Port %1 lässt sich nicht öffnen (%2)</translation>
    </message>
</context>
</TS>

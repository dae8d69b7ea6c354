<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>SerialEditorData</name>
    <message>
        <source>number %1 is outside the 16-bit range</source>
        <translation>die Zahl %1 liegt außerhalb des 16-Bit-Bereichs</translation>
    </message>
</context>
</TS>

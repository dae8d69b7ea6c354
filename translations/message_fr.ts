<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>SerialEditorData</name>
    <message>
        <source>number %1 is outside the 16-bit range</source>
        <translation>le nombre %1 est hors de la plage de 16 bits</translation>
    </message>
</context>
</TS>

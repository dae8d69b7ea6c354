<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ListenerText</name>
    <message>
        <source>no code matches</source>
        <translation>kein Code passt</translation>
    </message>
    <message>
        <source>map %1: every output off</source>
        <translation>Map %1: jeder Ausgang aus</translation>
    </message>
    <message>
        <source>map %1: outputs %2 on, the others off</source>
        <translation>Map %1: Ausgänge %2 ein, die anderen aus</translation>
    </message>
    <message>
        <source>bit: %1</source>
        <translation>Bit: %1</translation>
    </message>
    <message>
        <source>mask %1: %2</source>
        <translation>Mask %1: %2</translation>
    </message>
    <message>
        <source> … (%1 bytes)</source>
        <translation> … (%1 Bytes)</translation>
    </message>
    <message>
        <source>%1 bursts: %2 matched a code, %3 test messages, %4 matched nothing</source>
        <translation>%1 Blöcke: %2 passten auf einen Code, %3 Testnachrichten, %4 passten auf nichts</translation>
    </message>
    <message>
        <source>output %1: on %2, off %3</source>
        <translation>Ausgang %1: ein %2, aus %3</translation>
    </message>
</context>
<context>
    <name>NearMiss</name>
    <message>
        <source>%1 of %2 bytes came with parity or framing errors and no code reads so at another rate or parity: check that the controller sends at %3, and the line for noise or an adapter of the wrong level</source>
        <translation>%1 von %2 Bytes kamen mit Paritäts- oder Rahmenfehlern, und kein Code liest sich so bei anderer Baudrate oder Parität: prüfen, ob die Steuerung mit %3 sendet, und die Leitung auf Störungen oder einen Adapter mit falschem Pegel</translation>
    </message>
    <message>
        <source>Output %1 On matched: %2</source>
        <translation>Ein-Code von Ausgang %1 passte: %2</translation>
    </message>
    <message>
        <source>Output %1 Off matched: %2</source>
        <translation>Aus-Code von Ausgang %1 passte: %2</translation>
    </message>
    <message>
        <source>Output %1 On expects %2; got %3: %4</source>
        <translation>Ein-Code von Ausgang %1 erwartet %2; kam %3: %4</translation>
    </message>
    <message>
        <source>Output %1 Off expects %2; got %3: %4</source>
        <translation>Aus-Code von Ausgang %1 erwartet %2; kam %3: %4</translation>
    </message>
</context>
<context>
    <name>NearMissText</name>
    <message>
        <source>the CR at the end is missing</source>
        <translation>das CR am Ende fehlt</translation>
    </message>
    <message>
        <source>the LF at the end is missing</source>
        <translation>das LF am Ende fehlt</translation>
    </message>
    <message>
        <source>the CR LF at the end is missing</source>
        <translation>das CR LF am Ende fehlt</translation>
    </message>
    <message>
        <source>wrong letter case: %1 where the code has %2</source>
        <translation>falsche Groß-/Kleinschreibung: %1, wo der Code %2 hat</translation>
    </message>
    <message>
        <source> (%1 letters)</source>
        <translation> (%1 Buchstaben)</translation>
    </message>
    <message>
        <source>the character &apos;%1&apos; (%2)</source>
        <translation>das Zeichen &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>the number %1 (%2)</source>
        <translation>die Zahl %1 (%2)</translation>
    </message>
    <message>
        <source>byte %1 is %2 where the code has %3</source>
        <translation>Byte %1 ist %2, wo der Code %3 hat</translation>
    </message>
    <message>
        <source> (%1 bytes so)</source>
        <translation> (%1 Bytes so)</translation>
    </message>
    <message>
        <source>bytes %1 and %2 are swapped (%3 where the code has %4)</source>
        <translation>Bytes %1 und %2 sind vertauscht (%3, wo der Code %4 hat)</translation>
    </message>
    <message>
        <source>the first byte (%1) is missing</source>
        <translation>das erste Byte (%1) fehlt</translation>
    </message>
    <message>
        <source>byte %1 (%2) is missing</source>
        <translation>Byte %1 (%2) fehlt</translation>
    </message>
    <message>
        <source>one byte too many after byte %1: %2</source>
        <translation>ein Byte zu viel nach Byte %1: %2</translation>
    </message>
    <message>
        <source>only the first %1 of %2 bytes came: the last (%3) is missing</source>
        <translation>nur die ersten %1 von %2 Bytes kamen: das letzte (%3) fehlt</translation>
    </message>
    <message>
        <source>only the first %1 of %2 bytes came: the last %3 (%4) are missing</source>
        <translation>nur die ersten %1 von %2 Bytes kamen: die letzten %3 (%4) fehlen</translation>
    </message>
    <message>
        <source>even parity</source>
        <translation>gerader Parität</translation>
    </message>
    <message>
        <source>odd parity</source>
        <translation>ungerader Parität</translation>
    </message>
    <message>
        <source>no parity</source>
        <translation>ohne Parität</translation>
    </message>
    <message>
        <source>%1 baud with %2</source>
        <translation>%1 Baud mit %2</translation>
    </message>
    <message>
        <source>these are its bytes sent at %1, read at %2: the controller sends at %3, set the configuration to it (or the controller to %4)</source>
        <translation>das sind seine Bytes, gesendet mit %1, gelesen mit %2: die Steuerung sendet mit %3, stellen Sie die Konfiguration darauf ein (oder die Steuerung auf %4)</translation>
    </message>
    <message>
        <source>the byte before it (%1)</source>
        <translation>das Byte davor (%1)</translation>
    </message>
    <message>
        <source>the %1 bytes before it (%2)</source>
        <translation>die %1 Bytes davor (%2)</translation>
    </message>
    <message>
        <source>one byte too many at the end (%1)</source>
        <translation>ein Byte zu viel am Ende (%1)</translation>
    </message>
    <message>
        <source>%1 bytes too many at the end (%2)</source>
        <translation>%1 Bytes zu viel am Ende (%2)</translation>
    </message>
    <message>
        <source>%1 changed nothing</source>
        <translation>%1 änderte nichts</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
</context>
<context>
    <name>OutputWalk</name>
    <message>
        <source>output %1 on (pulse %2 s)</source>
        <translation>Ausgang %1 ein (Impuls %2 s)</translation>
    </message>
    <message>
        <source>output %1 on</source>
        <translation>Ausgang %1 ein</translation>
    </message>
    <message>
        <source>output %1 off</source>
        <translation>Ausgang %1 aus</translation>
    </message>
</context>
<context>
    <name>TestLog</name>
    <message>
        <source>%1  port %2%3  %4  %5  %6</source>
        <translation>%1  Port %2%3  %4  %5  %6</translation>
    </message>
    <message>
        <source>%1  %2  %3  %4  %5</source>
        <translation>%1  %2  %3  %4  %5</translation>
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
    <message>
        <source>byte %1</source>
        <translation>Byte %1</translation>
    </message>
</context>
<context>
    <name>TestMode</name>
    <message>
        <source>Map</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Mask</translation>
    </message>
    <message>
        <source>Bit</source>
        <translation>Bit</translation>
    </message>
    <message>
        <source>Kiv</source>
        <translation>Kiv</translation>
    </message>
</context>
</TS>

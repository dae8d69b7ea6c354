<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CodeCheck</name>
    <message>
        <source>error: </source>
        <translation>Fehler: </translation>
    </message>
    <message>
        <source>warning: </source>
        <translation>Warnung: </translation>
    </message>
    <message>
        <source>Output %1 is a Pulse output, so its Off code is not sent to the Kiv.</source>
        <translation>Ausgang %1 ist ein Impulsausgang, daher wird sein Aus-Code nicht an den Kiv gesendet.</translation>
    </message>
    <message>
        <source>Output %1&apos;s On code has a byte count of %2, which a Kiv cannot hold (0 to %3), so the configuration cannot be downloaded.</source>
        <translation>Der Ein-Code von Ausgang %1 hat eine Byteanzahl von %2, die ein Kiv nicht aufnehmen kann (0 bis %3), daher kann die Konfiguration nicht übertragen werden.</translation>
    </message>
    <message>
        <source>Output %1&apos;s Off code has a byte count of %2, which a Kiv cannot hold (0 to %3), so the configuration cannot be downloaded.</source>
        <translation>Der Aus-Code von Ausgang %1 hat eine Byteanzahl von %2, die ein Kiv nicht aufnehmen kann (0 bis %3), daher kann die Konfiguration nicht übertragen werden.</translation>
    </message>
    <message>
        <source>Byte %1 of Output %2&apos;s On code is shown as an Ignore byte but holds %3, so the Kiv waits for that exact byte instead of any byte.</source>
        <translation>Byte %1 im Ein-Code von Ausgang %2 wird als Platzhalter-Byte angezeigt, enthält aber %3, daher wartet der Kiv genau auf dieses Byte statt auf ein beliebiges.</translation>
    </message>
    <message>
        <source>Byte %1 of Output %2&apos;s Off code is shown as an Ignore byte but holds %3, so the Kiv waits for that exact byte instead of any byte.</source>
        <translation>Byte %1 im Aus-Code von Ausgang %2 wird als Platzhalter-Byte angezeigt, enthält aber %3, daher wartet der Kiv genau auf dieses Byte statt auf ein beliebiges.</translation>
    </message>
    <message>
        <source>Byte %1 of Output %2&apos;s On code is &quot;?&quot; (63), which the Kiv takes as an Ignore byte that matches any byte.</source>
        <translation>Byte %1 im Ein-Code von Ausgang %2 ist „?“ (63), was der Kiv als Platzhalter-Byte nimmt, das zu jedem Byte passt.</translation>
    </message>
    <message>
        <source>Byte %1 of Output %2&apos;s Off code is &quot;?&quot; (63), which the Kiv takes as an Ignore byte that matches any byte.</source>
        <translation>Byte %1 im Aus-Code von Ausgang %2 ist „?“ (63), was der Kiv als Platzhalter-Byte nimmt, das zu jedem Byte passt.</translation>
    </message>
    <message>
        <source>Output %1 has an Off code but no On code, so the Kiv can never switch it on.</source>
        <translation>Ausgang %1 hat einen Aus-Code, aber keinen Ein-Code, daher kann der Kiv ihn nie einschalten.</translation>
    </message>
    <message>
        <source>Output %1 has no Off code, so once switched on it stays on.</source>
        <translation>Ausgang %1 hat keinen Aus-Code, einmal eingeschaltet bleibt er daher eingeschaltet.</translation>
    </message>
    <message>
        <source>Output %1&apos;s On and Off codes are the same, so the Kiv always switches it on and the Off code never works.</source>
        <translation>Ein- und Aus-Code von Ausgang %1 sind gleich, daher schaltet der Kiv ihn immer ein und der Aus-Code wirkt nie.</translation>
    </message>
    <message>
        <source>Output %1&apos;s On code is the same as Output %2&apos;s On code: sending it switches Output %1 on and Output %2 on at once.</source>
        <translation>Der Ein-Code von Ausgang %1 ist gleich dem Ein-Code von Ausgang %2: Wird er gesendet, schaltet er Ausgang %1 und Ausgang %2 zugleich ein.</translation>
    </message>
    <message>
        <source>Output %1&apos;s On code is the same as Output %2&apos;s Off code: sending it switches Output %1 on and Output %2 off at once.</source>
        <translation>Der Ein-Code von Ausgang %1 ist gleich dem Aus-Code von Ausgang %2: Wird er gesendet, schaltet er Ausgang %1 ein und zugleich Ausgang %2 aus.</translation>
    </message>
    <message>
        <source>Output %1&apos;s Off code is the same as Output %2&apos;s On code: sending it switches Output %1 off and Output %2 on at once.</source>
        <translation>Der Aus-Code von Ausgang %1 ist gleich dem Ein-Code von Ausgang %2: Wird er gesendet, schaltet er Ausgang %1 aus und zugleich Ausgang %2 ein.</translation>
    </message>
    <message>
        <source>Output %1&apos;s Off code is the same as Output %2&apos;s Off code: sending it switches Output %1 off and Output %2 off at once.</source>
        <translation>Der Aus-Code von Ausgang %1 ist gleich dem Aus-Code von Ausgang %2: Wird er gesendet, schaltet er Ausgang %1 und Ausgang %2 zugleich aus.</translation>
    </message>
    <message>
        <source>Output %1&apos;s Off code can never switch it off: it ends with the output&apos;s On code, which the Kiv acts on instead.</source>
        <translation>Der Aus-Code von Ausgang %1 kann ihn nie ausschalten: Er endet mit dem Ein-Code des Ausgangs, auf den der Kiv stattdessen reagiert.</translation>
    </message>
    <message>
        <source>Sending Output %1&apos;s On code also switches Output %2 on, because the Kiv sees Output %2&apos;s On code inside it.</source>
        <translation>Wird der Ein-Code von Ausgang %1 gesendet, schaltet das auch Ausgang %2 ein, weil der Kiv darin den Ein-Code von Ausgang %2 erkennt.</translation>
    </message>
    <message>
        <source>Sending Output %1&apos;s On code also switches Output %2 off, because the Kiv sees Output %2&apos;s Off code inside it.</source>
        <translation>Wird der Ein-Code von Ausgang %1 gesendet, schaltet das auch Ausgang %2 aus, weil der Kiv darin den Aus-Code von Ausgang %2 erkennt.</translation>
    </message>
    <message>
        <source>Sending Output %1&apos;s Off code also switches Output %2 on, because the Kiv sees Output %2&apos;s On code inside it.</source>
        <translation>Wird der Aus-Code von Ausgang %1 gesendet, schaltet das auch Ausgang %2 ein, weil der Kiv darin den Ein-Code von Ausgang %2 erkennt.</translation>
    </message>
    <message>
        <source>Sending Output %1&apos;s Off code also switches Output %2 off, because the Kiv sees Output %2&apos;s Off code inside it.</source>
        <translation>Wird der Aus-Code von Ausgang %1 gesendet, schaltet das auch Ausgang %2 aus, weil der Kiv darin den Aus-Code von Ausgang %2 erkennt.</translation>
    </message>
    <message>
        <source>Sending Output %1&apos;s On code can also switch Output %2 on: the Kiv sees Output %2&apos;s On code inside it when its Ignore bytes are sent as bytes of Output %2&apos;s On code.</source>
        <translation>Wird der Ein-Code von Ausgang %1 gesendet, schaltet das unter Umständen auch Ausgang %2 ein: Der Kiv erkennt darin den Ein-Code von Ausgang %2, wenn seine Platzhalter-Bytes als Bytes aus dem Ein-Code von Ausgang %2 gesendet werden.</translation>
    </message>
    <message>
        <source>Sending Output %1&apos;s On code can also switch Output %2 off: the Kiv sees Output %2&apos;s Off code inside it when its Ignore bytes are sent as bytes of Output %2&apos;s Off code.</source>
        <translation>Wird der Ein-Code von Ausgang %1 gesendet, schaltet das unter Umständen auch Ausgang %2 aus: Der Kiv erkennt darin den Aus-Code von Ausgang %2, wenn seine Platzhalter-Bytes als Bytes aus dem Aus-Code von Ausgang %2 gesendet werden.</translation>
    </message>
    <message>
        <source>Sending Output %1&apos;s Off code can also switch Output %2 on: the Kiv sees Output %2&apos;s On code inside it when its Ignore bytes are sent as bytes of Output %2&apos;s On code.</source>
        <translation>Wird der Aus-Code von Ausgang %1 gesendet, schaltet das unter Umständen auch Ausgang %2 ein: Der Kiv erkennt darin den Ein-Code von Ausgang %2, wenn seine Platzhalter-Bytes als Bytes aus dem Ein-Code von Ausgang %2 gesendet werden.</translation>
    </message>
    <message>
        <source>Sending Output %1&apos;s Off code can also switch Output %2 off: the Kiv sees Output %2&apos;s Off code inside it when its Ignore bytes are sent as bytes of Output %2&apos;s Off code.</source>
        <translation>Wird der Aus-Code von Ausgang %1 gesendet, schaltet das unter Umständen auch Ausgang %2 aus: Der Kiv erkennt darin den Aus-Code von Ausgang %2, wenn seine Platzhalter-Bytes als Bytes aus dem Aus-Code von Ausgang %2 gesendet werden.</translation>
    </message>
    <message>
        <source>Byte %1 of Output %2&apos;s On code</source>
        <translation>Byte %1 im Ein-Code von Ausgang %2</translation>
    </message>
    <message>
        <source>Byte %1 of Output %2&apos;s Off code</source>
        <translation>Byte %1 im Aus-Code von Ausgang %2</translation>
    </message>
    <message>
        <source>%1, so the configuration cannot be downloaded.</source>
        <extracomment>%1 says which byte is no byte value, and what it is</extracomment>
        <translation>%1, daher kann die Konfiguration nicht übertragen werden.</translation>
    </message>
</context>
<context>
    <name>CodeMatch</name>
    <message>
        <source>output %1 pulse %2 s</source>
        <translation>Ausgang %1 Impuls %2 s</translation>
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
    <name>ConfigFile</name>
    <message>
        <source>%1: the byte count is %2, more than the %3 bytes a code can hold</source>
        <translation>%1: Die Byteanzahl ist %2, mehr als die %3 Bytes, die ein Code fassen kann</translation>
    </message>
    <message>
        <source>a number is expected, the line is empty</source>
        <translation>eine Zahl wird erwartet, die Zeile ist leer</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a number</source>
        <translation>„%1“ ist keine Zahl</translation>
    </message>
    <message>
        <source>%1 is outside -32768 to 32767</source>
        <translation>%1 liegt außerhalb von -32768 bis 32767</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a mode (True, False or a number)</source>
        <translation>„%1“ ist keine Betriebsart (True, False oder eine Zahl)</translation>
    </message>
    <message>
        <source>the file ends after line %1 of %2</source>
        <translation>die Datei endet nach Zeile %1 von %2</translation>
    </message>
    <message>
        <source>%1: the code cannot be read: %2</source>
        <translation>%1: Der Code kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>period of output %1: %2</source>
        <translation>Dauer von Ausgang %1: %2</translation>
    </message>
    <message>
        <source>mode of output %1: %2</source>
        <translation>Betriebsart von Ausgang %1: %2</translation>
    </message>
    <message>
        <source>baud setting: %1</source>
        <translation>Baudrate-Einstellung: %1</translation>
    </message>
    <message>
        <source>parity setting: %1</source>
        <translation>Paritätseinstellung: %1</translation>
    </message>
    <message>
        <source>Output %1 On code</source>
        <translation>Ein-Code von Ausgang %1</translation>
    </message>
    <message>
        <source>Output %1 Off code</source>
        <translation>Aus-Code von Ausgang %1</translation>
    </message>
</context>
<context>
    <name>ConfigImage</name>
    <message>
        <source>%1 is %2, outside 0 to 255</source>
        <translation>%1 ist %2, außerhalb von 0 bis 255</translation>
    </message>
    <message>
        <source>Output %1</source>
        <translation>Ausgang %1</translation>
    </message>
    <message>
        <source>%1: the byte count is %2, more than the %3 bytes a code can hold</source>
        <translation>%1: Die Byteanzahl ist %2, mehr als die %3 Bytes, die ein Code fassen kann</translation>
    </message>
    <message>
        <source>%1: the byte count</source>
        <translation>%1: die Byteanzahl</translation>
    </message>
    <message>
        <source>%1: byte %2</source>
        <translation>%1: Byte %2</translation>
    </message>
    <message>
        <source>%1: the period</source>
        <translation>%1: die Dauer</translation>
    </message>
    <message>
        <source>The baud rate setting is %1, which is not one of the Kiv&apos;s rates (0 to %2)</source>
        <translation>Die Baudrate-Einstellung ist %1, keine der Baudraten des Kiv (0 bis %2)</translation>
    </message>
    <message>
        <source>The parity setting is %1, which is not one of the Kiv&apos;s parities (0 to %2)</source>
        <translation>Die Paritätseinstellung ist %1, keine der Paritäten des Kiv (0 bis %2)</translation>
    </message>
    <message>
        <source>%1 On code</source>
        <translation>%1, Ein-Code</translation>
    </message>
    <message>
        <source>%1 Off code</source>
        <translation>%1, Aus-Code</translation>
    </message>
</context>
<context>
    <name>ConfigJson</name>
    <message>
        <source>unknown member</source>
        <translation>unbekanntes Element</translation>
    </message>
    <message>
        <source>a number is expected</source>
        <translation>eine Zahl wird erwartet</translation>
    </message>
    <message>
        <source>%1 is not a whole number</source>
        <translation>%1 ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>%1 is outside %2 to %3</source>
        <translation>%1 liegt außerhalb von %2 bis %3</translation>
    </message>
    <message>
        <source>true or false is expected</source>
        <translation>true oder false wird erwartet</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no byte type (ascii, decimal, hexadecimal, binary, control, ignore)</source>
        <translation>„%1“ ist kein Byte-Typ (ascii, decimal, hexadecimal, binary, control, ignore)</translation>
    </message>
    <message>
        <source>a code is an object or a list of byte values</source>
        <translation>ein Code ist ein Objekt oder eine Liste von Bytewerten</translation>
    </message>
    <message>
        <source>a list of byte values is expected</source>
        <translation>eine Liste von Bytewerten wird erwartet</translation>
    </message>
    <message>
        <source>%1 bytes; a code holds at most %2</source>
        <translation>%1 Bytes; ein Code fasst höchstens %2</translation>
    </message>
    <message>
        <source>a string is expected</source>
        <translation>eine Zeichenkette wird erwartet</translation>
    </message>
    <message>
        <source>%1 characters; a code holds at most %2</source>
        <translation>%1 Zeichen; ein Code fasst höchstens %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a byte (characters up to U+00FF)</source>
        <translation>„%1“ ist kein Byte (Zeichen bis U+00FF)</translation>
    </message>
    <message>
        <source>a list of byte types is expected</source>
        <translation>eine Liste von Byte-Typen wird erwartet</translation>
    </message>
    <message>
        <source>%1 types for %2 bytes</source>
        <translation>%1 Typen für %2 Bytes</translation>
    </message>
    <message>
        <source>&quot;Pulse&quot; or &quot;On/Off&quot; is expected</source>
        <translation>&quot;Pulse&quot; oder &quot;On/Off&quot; wird erwartet</translation>
    </message>
    <message>
        <source>seconds are 0.1 or a whole number 1 to 255</source>
        <translation>die Sekunden sind 0.1 oder eine ganze Zahl von 1 bis 255</translation>
    </message>
    <message>
        <source>%1 disagrees with &quot;period&quot;</source>
        <translation>%1 widerspricht &quot;period&quot;</translation>
    </message>
    <message>
        <source>an object is expected</source>
        <translation>ein Objekt wird erwartet</translation>
    </message>
    <message>
        <source>%1 disagrees with &quot;baudIndex&quot;</source>
        <translation>%1 widerspricht &quot;baudIndex&quot;</translation>
    </message>
    <message>
        <source>the Kiv runs at %1</source>
        <translation>der Kiv arbeitet mit %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; disagrees with &quot;parityIndex&quot;</source>
        <translation>&quot;%1&quot; widerspricht &quot;parityIndex&quot;</translation>
    </message>
    <message>
        <source>&quot;No&quot; (or &quot;None&quot;), &quot;Even&quot; or &quot;Odd&quot; is expected</source>
        <translation>&quot;No&quot; (oder &quot;None&quot;), &quot;Even&quot; oder &quot;Odd&quot; wird erwartet</translation>
    </message>
    <message>
        <source>format %1 is not known (this kivtool reads format %2)</source>
        <translation>das Format %1 ist unbekannt (dieses kivtool liest Format %2)</translation>
    </message>
    <message>
        <source>a list of outputs is expected</source>
        <translation>eine Liste von Ausgängen wird erwartet</translation>
    </message>
    <message>
        <source>%1 outputs; a Kiv has 8</source>
        <translation>%1 Ausgänge; ein Kiv hat 8</translation>
    </message>
    <message>
        <source>output %1 is given twice</source>
        <translation>Ausgang %1 ist zweimal angegeben</translation>
    </message>
    <message>
        <source>not valid JSON: line %1, column %2: %3</source>
        <translation>kein gültiges JSON: Zeile %1, Spalte %2: %3</translation>
    </message>
    <message>
        <source>not a configuration: the document is not an object</source>
        <translation>keine Konfiguration: das Dokument ist kein Objekt</translation>
    </message>
</context>
<context>
    <name>ConfigStore</name>
    <message>
        <source>%1, baud, %2 parity, 8 Bit data, 1 Stop bit</source>
        <extracomment>%1 the rate (&quot;9600&quot;), %2 the parity word (&quot;No&quot;, &quot;Even&quot;, &quot;Odd&quot;)</extracomment>
        <translation>%1 Baud, %2 Parität, 8 Datenbits, 1 Stoppbit</translation>
    </message>
</context>
<context>
    <name>FileFilter</name>
    <message>
        <source>Trel Serial Kiv configuration File (*.TRS)|*.TRS</source>
        <translation>Trel-Serial-Kiv-Konfigurationsdatei (*.TRS)|*.TRS</translation>
    </message>
    <message>
        <source>Tamule Export File (*.KEX)| *.KEX</source>
        <translation>Tamule-Exportdatei (*.KEX)| *.KEX</translation>
    </message>
</context>
<context>
    <name>LineSettings</name>
    <message>
        <source> or </source>
        <translation> oder </translation>
    </message>
</context>
<context>
    <name>ParityList</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Gerade</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Ungerade</translation>
    </message>
</context>
<context>
    <name>ParityWord</name>
    <message>
        <source>No</source>
        <extracomment>The parity in the settings description, before &quot;parity&quot;: &quot;No parity&quot;. A language that puts its words in another order may say the whole phrase here (&quot;keine Parität&quot;).</extracomment>
        <translation>keine</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>gerade</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>ungerade</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>the system gave no reason</source>
        <translation>das System nannte keinen Grund</translation>
    </message>
    <message>
        <source>%1: line %2: %3</source>
        <translation>%1: Zeile %2: %3</translation>
    </message>
    <message>
        <source>a folder, not a file</source>
        <translation>ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>the file system took no more bytes</source>
        <translation>das Dateisystem nahm keine weiteren Bytes an</translation>
    </message>
    <message>
        <source>the file is %1 bytes, more than the %2 bytes allowed</source>
        <translation>die Datei hat %1 Bytes, mehr als die erlaubten %2 Bytes</translation>
    </message>
    <message>
        <source>the file is more than the %1 bytes allowed</source>
        <translation>die Datei ist größer als die erlaubten %1 Bytes</translation>
    </message>
</context>
</TS>

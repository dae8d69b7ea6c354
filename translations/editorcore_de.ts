<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ByteText</name>
    <message>
        <source>NUL   Null </source>
        <extracomment>The short name and its spacing stay as they are; only the words after it change.</extracomment>
        <translation>NUL   Nullzeichen </translation>
    </message>
    <message>
        <source>SOH  Start of heading</source>
        <translation>SOH  Kopfanfang</translation>
    </message>
    <message>
        <source>SOT  Start of text</source>
        <translation>SOT  Textanfang</translation>
    </message>
    <message>
        <source>ETX   End of text</source>
        <translation>ETX   Textende</translation>
    </message>
    <message>
        <source>EOT  End of transmission</source>
        <translation>EOT  Übertragungsende</translation>
    </message>
    <message>
        <source>ENQ  Enquiry</source>
        <translation>ENQ  Stationsaufforderung</translation>
    </message>
    <message>
        <source>ACK  Acknowledge</source>
        <translation>ACK  Positive Rückmeldung</translation>
    </message>
    <message>
        <source>BEL   Bell</source>
        <translation>BEL   Klingel</translation>
    </message>
    <message>
        <source>BS    Backspace</source>
        <translation>BS    Rückschritt</translation>
    </message>
    <message>
        <source>HT    Horizontal tab</source>
        <translation>HT    Horizontaltabulator</translation>
    </message>
    <message>
        <source>LF     Linefeed</source>
        <translation>LF     Zeilenvorschub</translation>
    </message>
    <message>
        <source>VT    Vertical tab</source>
        <translation>VT    Vertikaltabulator</translation>
    </message>
    <message>
        <source>FF    Form feed</source>
        <translation>FF    Seitenvorschub</translation>
    </message>
    <message>
        <source>CR   Carriage return</source>
        <translation>CR   Wagenrücklauf</translation>
    </message>
    <message>
        <source>SO   Shift out</source>
        <translation>SO   Dauerumschaltung</translation>
    </message>
    <message>
        <source>SI    Shift in</source>
        <translation>SI    Rückschaltung</translation>
    </message>
    <message>
        <source>DLE  Data link escape</source>
        <translation>DLE  Datenübertragungsumschaltung</translation>
    </message>
    <message>
        <source>DC1  Device control 1</source>
        <translation>DC1  Gerätesteuerung 1</translation>
    </message>
    <message>
        <source>DC2  Device control 2</source>
        <translation>DC2  Gerätesteuerung 2</translation>
    </message>
    <message>
        <source>DC3  Device control 3</source>
        <translation>DC3  Gerätesteuerung 3</translation>
    </message>
    <message>
        <source>DC4  Device control 4</source>
        <translation>DC4  Gerätesteuerung 4</translation>
    </message>
    <message>
        <source>NAK  Negative acknowledge</source>
        <translation>NAK  Negative Rückmeldung</translation>
    </message>
    <message>
        <source>SYN  Synchronous idle</source>
        <translation>SYN  Synchronisierung</translation>
    </message>
    <message>
        <source>ETB  End of transmission block</source>
        <translation>ETB  Ende des Übertragungsblocks</translation>
    </message>
    <message>
        <source>CAN Cancel</source>
        <translation>CAN Abbruch</translation>
    </message>
    <message>
        <source>EM    End of medium</source>
        <translation>EM    Ende des Mediums</translation>
    </message>
    <message>
        <source>SUB  Substitute</source>
        <translation>SUB  Substitution</translation>
    </message>
    <message>
        <source>ESC  Escape</source>
        <translation>ESC  Umschaltung</translation>
    </message>
    <message>
        <source>FS    File separator</source>
        <translation>FS    Dateitrenner</translation>
    </message>
    <message>
        <source>GS   Group separator</source>
        <translation>GS   Gruppentrenner</translation>
    </message>
    <message>
        <source>RS   Record Separator</source>
        <translation>RS   Satztrenner</translation>
    </message>
    <message>
        <source>US   Unit separator</source>
        <translation>US   Einheitentrenner</translation>
    </message>
    <message>
        <source>&amp;ASCII</source>
        <translation>&amp;ASCII</translation>
    </message>
    <message>
        <source>ASCII</source>
        <translation>ASCII</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Dezimal</translation>
    </message>
    <message>
        <source>Hexadecimal</source>
        <translation>Hexadezimal</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binär</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Steuerzeichen</translation>
    </message>
    <message>
        <source>Individual</source>
        <translation>Einzeln</translation>
    </message>
</context>
<context>
    <name>OutputSummary</name>
    <message>
        <source>(none)</source>
        <translation>(keiner)</translation>
    </message>
    <message>
        <source>Pulse %1 s</source>
        <translation>Impuls %1 s</translation>
    </message>
    <message>
        <source>On/Off</source>
        <translation>Ein/Aus</translation>
    </message>
    <message>
        <source>%1  %2  On: %3</source>
        <translation>%1  %2  Ein: %3</translation>
    </message>
    <message>
        <source>  Off: %1</source>
        <translation>  Aus: %1</translation>
    </message>
</context>
</TS>

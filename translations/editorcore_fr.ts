<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>ByteText</name>
    <message>
        <source>NUL   Null </source>
        <extracomment>The short name and its spacing stay as they are; only the words after it change.</extracomment>
        <translation>NUL   Nul </translation>
    </message>
    <message>
        <source>SOH  Start of heading</source>
        <translation>SOH  Début d&apos;en-tête</translation>
    </message>
    <message>
        <source>SOT  Start of text</source>
        <translation>SOT  Début de texte</translation>
    </message>
    <message>
        <source>ETX   End of text</source>
        <translation>ETX   Fin de texte</translation>
    </message>
    <message>
        <source>EOT  End of transmission</source>
        <translation>EOT  Fin de transmission</translation>
    </message>
    <message>
        <source>ENQ  Enquiry</source>
        <translation>ENQ  Demande</translation>
    </message>
    <message>
        <source>ACK  Acknowledge</source>
        <translation>ACK  Accusé de réception</translation>
    </message>
    <message>
        <source>BEL   Bell</source>
        <translation>BEL   Sonnerie</translation>
    </message>
    <message>
        <source>BS    Backspace</source>
        <translation>BS    Retour arrière</translation>
    </message>
    <message>
        <source>HT    Horizontal tab</source>
        <translation>HT    Tabulation horizontale</translation>
    </message>
    <message>
        <source>LF     Linefeed</source>
        <translation>LF     Saut de ligne</translation>
    </message>
    <message>
        <source>VT    Vertical tab</source>
        <translation>VT    Tabulation verticale</translation>
    </message>
    <message>
        <source>FF    Form feed</source>
        <translation>FF    Saut de page</translation>
    </message>
    <message>
        <source>CR   Carriage return</source>
        <translation>CR   Retour chariot</translation>
    </message>
    <message>
        <source>SO   Shift out</source>
        <translation>SO   Hors code</translation>
    </message>
    <message>
        <source>SI    Shift in</source>
        <translation>SI    En code</translation>
    </message>
    <message>
        <source>DLE  Data link escape</source>
        <translation>DLE  Échappement de transmission</translation>
    </message>
    <message>
        <source>DC1  Device control 1</source>
        <translation>DC1  Commande d&apos;appareil 1</translation>
    </message>
    <message>
        <source>DC2  Device control 2</source>
        <translation>DC2  Commande d&apos;appareil 2</translation>
    </message>
    <message>
        <source>DC3  Device control 3</source>
        <translation>DC3  Commande d&apos;appareil 3</translation>
    </message>
    <message>
        <source>DC4  Device control 4</source>
        <translation>DC4  Commande d&apos;appareil 4</translation>
    </message>
    <message>
        <source>NAK  Negative acknowledge</source>
        <translation>NAK  Accusé de réception négatif</translation>
    </message>
    <message>
        <source>SYN  Synchronous idle</source>
        <translation>SYN  Synchronisation</translation>
    </message>
    <message>
        <source>ETB  End of transmission block</source>
        <translation>ETB  Fin de bloc de transmission</translation>
    </message>
    <message>
        <source>CAN Cancel</source>
        <translation>CAN Annulation</translation>
    </message>
    <message>
        <source>EM    End of medium</source>
        <translation>EM    Fin de support</translation>
    </message>
    <message>
        <source>SUB  Substitute</source>
        <translation>SUB  Substitution</translation>
    </message>
    <message>
        <source>ESC  Escape</source>
        <translation>ESC  Échappement</translation>
    </message>
    <message>
        <source>FS    File separator</source>
        <translation>FS    Séparateur de fichier</translation>
    </message>
    <message>
        <source>GS   Group separator</source>
        <translation>GS   Séparateur de groupe</translation>
    </message>
    <message>
        <source>RS   Record Separator</source>
        <translation>RS   Séparateur d&apos;enregistrement</translation>
    </message>
    <message>
        <source>US   Unit separator</source>
        <translation>US   Séparateur d&apos;unité</translation>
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
        <translation>Décimal</translation>
    </message>
    <message>
        <source>Hexadecimal</source>
        <translation>Hexadécimal</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binaire</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Contrôle</translation>
    </message>
    <message>
        <source>Individual</source>
        <translation>Individuel</translation>
    </message>
</context>
<context>
    <name>OutputSummary</name>
    <message>
        <source>(none)</source>
        <translation>(aucun)</translation>
    </message>
    <message>
        <source>Pulse %1 s</source>
        <translation>Impulsion %1 s</translation>
    </message>
    <message>
        <source>On/Off</source>
        <translation>Marche/Arrêt</translation>
    </message>
    <message>
        <source>%1  %2  On: %3</source>
        <translation>%1  %2  Marche&#xa0;: %3</translation>
    </message>
    <message>
        <source>  Off: %1</source>
        <translation>  Arrêt&#xa0;: %1</translation>
    </message>
</context>
</TS>

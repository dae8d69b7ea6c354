<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>SerialEditor</name>
    <message>
        <source>current byte OF total number of bytes</source>
        <translation>octet courant SUR nombre total d&apos;octets</translation>
    </message>
    <message>
        <source>Current byte mode</source>
        <translation>Mode de l&apos;octet courant</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Insert Control</source>
        <translation>Insérer un caractère de contrôle</translation>
    </message>
    <message>
        <source>Insert Ignore</source>
        <translation>Insérer un octet joker</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy All</source>
        <translation>Tout copier</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Display as</source>
        <translation>Afficher en</translation>
    </message>
    <message>
        <source>Show Leading zeros</source>
        <translation>Afficher les zéros non significatifs</translation>
    </message>
</context>
</TS>

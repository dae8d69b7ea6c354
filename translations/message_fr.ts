<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>SerialEditorData</name>
    <message>
        <source>number %1 is outside the 16-bit range</source>
        <translation>le nombre %1 est hors de la plage de 16 bits</translation>
    </message>
    <message>
        <source>the byte count</source>
        <translation>le nombre d&apos;octets</translation>
    </message>
    <message>
        <source>the cursor</source>
        <translation>la position du curseur</translation>
    </message>
    <message>
        <source>the entry mode</source>
        <translation>le mode de saisie</translation>
    </message>
    <message>
        <source>Ignore allowed</source>
        <translation>Ignorer permis</translation>
    </message>
    <message>
        <source>byte %1&apos;s value</source>
        <translation>valeur de l&apos;octet %1</translation>
    </message>
    <message>
        <source>byte %1&apos;s type</source>
        <translation>type de l&apos;octet %1</translation>
    </message>
    <message>
        <source>the line is empty</source>
        <translation>la ligne est vide</translation>
    </message>
    <message>
        <source>field %1 (%2) &apos;%3&apos; has no comma after it; every field ends with one</source>
        <translation>le champ %1 (%2) «&#xa0;%3&#xa0;» n&apos;est pas suivi d&apos;une virgule&#xa0;; chaque champ se termine par une virgule</translation>
    </message>
    <message>
        <source>the line ends after field %1; field %2 (%3) is missing</source>
        <translation>la ligne se termine après le champ %1&#xa0;; le champ %2 (%3) manque</translation>
    </message>
    <message>
        <source>field %1 (%2) is &apos;%3&apos;, not 0 or 1</source>
        <translation>le champ %1 (%2) vaut «&#xa0;%3&#xa0;», pas 0 ou 1</translation>
    </message>
    <message>
        <source>field %1 (%2) is %3, not 0 to 6</source>
        <translation>le champ %1 (%2) vaut %3, pas 0 à 6</translation>
    </message>
</context>
</TS>

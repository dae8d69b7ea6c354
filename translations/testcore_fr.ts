<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>TestLog</name>
    <message>
        <source>%1  port %2%3  %4  %5  %6</source>
        <translation>%1  port %2%3  %4  %5  %6</translation>
    </message>
</context>
<context>
    <name>TestMessage</name>
    <message>
        <source>Nothing sent: %1</source>
        <translation>Rien envoyé : %1</translation>
    </message>
    <message>
        <source>no port is chosen</source>
        <translation>aucun port choisi</translation>
    </message>
    <message>
        <source>the message holds no bytes</source>
        <translation>le message ne contient aucun octet</translation>
    </message>
    <message>
        <source>byte %1 has the value %2, outside 0 to 255</source>
        <translation>l&apos;octet %1 vaut %2, hors de 0 à 255</translation>
    </message>
    <message>
        <source>the settings %1 cannot be used</source>
        <translation>les paramètres %1 ne sont pas utilisables</translation>
    </message>
    <message>
        <source>port %1 cannot be opened</source>
        <translation>le port %1 ne peut pas être ouvert</translation>
    </message>
    <message>
        <source>port %1 cannot be opened (%2)</source>
        <translation>le port %1 ne peut pas être ouvert (%2)</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>ListenerText</name>
    <message>
        <source>no code matches</source>
        <translation>aucun code ne correspond</translation>
    </message>
    <message>
        <source>map %1: every output off</source>
        <translation>map %1&#xa0;: toutes les sorties à l&apos;arrêt</translation>
    </message>
    <message>
        <source>map %1: outputs %2 on, the others off</source>
        <translation>map %1&#xa0;: sorties %2 en marche, les autres à l&apos;arrêt</translation>
    </message>
    <message>
        <source>bit: %1</source>
        <translation>bit&#xa0;: %1</translation>
    </message>
    <message>
        <source>mask %1: %2</source>
        <translation>mask %1&#xa0;: %2</translation>
    </message>
    <message>
        <source> … (%1 bytes)</source>
        <translation> … (%1 octets)</translation>
    </message>
    <message>
        <source>%1 bursts: %2 matched a code, %3 test messages, %4 matched nothing</source>
        <translation>%1 salves&#xa0;: %2 correspondaient à un code, %3 messages de test, %4 à rien</translation>
    </message>
    <message>
        <source>output %1: on %2, off %3</source>
        <translation>sortie %1&#xa0;: marche %2, arrêt %3</translation>
    </message>
</context>
<context>
    <name>NearMiss</name>
    <message>
        <source>%1 of %2 bytes came with parity or framing errors and no code reads so at another rate or parity: check that the controller sends at %3, and the line for noise or an adapter of the wrong level</source>
        <translation>%1 octets sur %2 sont venus avec des erreurs de parité ou de trame, et aucun code ne se lit ainsi à un autre débit ou une autre parité&#xa0;: vérifier que l&apos;automate envoie à %3, et la ligne pour du bruit ou un adaptateur au mauvais niveau</translation>
    </message>
    <message>
        <source>Output %1 On matched: %2</source>
        <translation>Le code Marche de la sortie %1 a correspondu&#xa0;: %2</translation>
    </message>
    <message>
        <source>Output %1 Off matched: %2</source>
        <translation>Le code Arrêt de la sortie %1 a correspondu&#xa0;: %2</translation>
    </message>
    <message>
        <source>Output %1 On expects %2; got %3: %4</source>
        <translation>Le code Marche de la sortie %1 attend %2&#xa0;; reçu %3&#xa0;: %4</translation>
    </message>
    <message>
        <source>Output %1 Off expects %2; got %3: %4</source>
        <translation>Le code Arrêt de la sortie %1 attend %2&#xa0;; reçu %3&#xa0;: %4</translation>
    </message>
</context>
<context>
    <name>NearMissText</name>
    <message>
        <source>the CR at the end is missing</source>
        <translation>le CR de la fin manque</translation>
    </message>
    <message>
        <source>the LF at the end is missing</source>
        <translation>le LF de la fin manque</translation>
    </message>
    <message>
        <source>the CR LF at the end is missing</source>
        <translation>le CR LF de la fin manque</translation>
    </message>
    <message>
        <source>wrong letter case: %1 where the code has %2</source>
        <translation>mauvaise casse&#xa0;: %1 là où le code a %2</translation>
    </message>
    <message>
        <source> (%1 letters)</source>
        <translation> (%1 lettres)</translation>
    </message>
    <message>
        <source>the character &apos;%1&apos; (%2)</source>
        <translation>le caractère &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>the number %1 (%2)</source>
        <translation>le nombre %1 (%2)</translation>
    </message>
    <message>
        <source>byte %1 is %2 where the code has %3</source>
        <translation>l&apos;octet %1 est %2 là où le code a %3</translation>
    </message>
    <message>
        <source> (%1 bytes so)</source>
        <translation> (%1 octets ainsi)</translation>
    </message>
    <message>
        <source>bytes %1 and %2 are swapped (%3 where the code has %4)</source>
        <translation>les octets %1 et %2 sont permutés (%3 là où le code a %4)</translation>
    </message>
    <message>
        <source>the first byte (%1) is missing</source>
        <translation>le premier octet (%1) manque</translation>
    </message>
    <message>
        <source>byte %1 (%2) is missing</source>
        <translation>l&apos;octet %1 (%2) manque</translation>
    </message>
    <message>
        <source>one byte too many after byte %1: %2</source>
        <translation>un octet de trop après l&apos;octet %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>only the first %1 of %2 bytes came: the last (%3) is missing</source>
        <translation>seuls les %1 premiers des %2 octets sont venus&#xa0;: le dernier (%3) manque</translation>
    </message>
    <message>
        <source>only the first %1 of %2 bytes came: the last %3 (%4) are missing</source>
        <translation>seuls les %1 premiers des %2 octets sont venus&#xa0;: les %3 derniers (%4) manquent</translation>
    </message>
    <message>
        <source>even parity</source>
        <translation>parité paire</translation>
    </message>
    <message>
        <source>odd parity</source>
        <translation>parité impaire</translation>
    </message>
    <message>
        <source>no parity</source>
        <translation>sans parité</translation>
    </message>
    <message>
        <source>%1 baud with %2</source>
        <translation>%1 bauds avec %2</translation>
    </message>
    <message>
        <source>these are its bytes sent at %1, read at %2: the controller sends at %3, set the configuration to it (or the controller to %4)</source>
        <translation>ce sont ses octets envoyés à %1, lus à %2&#xa0;: l&apos;automate envoie à %3, réglez la configuration ainsi (ou l&apos;automate à %4)</translation>
    </message>
    <message>
        <source>the byte before it (%1)</source>
        <translation>l&apos;octet avant lui (%1)</translation>
    </message>
    <message>
        <source>the %1 bytes before it (%2)</source>
        <translation>les %1 octets avant lui (%2)</translation>
    </message>
    <message>
        <source>one byte too many at the end (%1)</source>
        <translation>un octet de trop à la fin (%1)</translation>
    </message>
    <message>
        <source>%1 bytes too many at the end (%2)</source>
        <translation>%1 octets de trop à la fin (%2)</translation>
    </message>
    <message>
        <source>%1 changed nothing</source>
        <translation>%1 n&apos;a rien changé</translation>
    </message>
    <message>
        <source> and </source>
        <translation> et </translation>
    </message>
</context>
<context>
    <name>OutputWalk</name>
    <message>
        <source>output %1 on (pulse %2 s)</source>
        <translation>sortie %1 en marche (impulsion %2 s)</translation>
    </message>
    <message>
        <source>output %1 on</source>
        <translation>sortie %1 en marche</translation>
    </message>
    <message>
        <source>output %1 off</source>
        <translation>sortie %1 à l&apos;arrêt</translation>
    </message>
</context>
<context>
    <name>TestLog</name>
    <message>
        <source>%1  port %2%3  %4  %5  %6</source>
        <translation>%1  port %2%3  %4  %5  %6</translation>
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
        <translation>Rien envoyé&#xa0;: %1</translation>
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
    <message>
        <source>byte %1</source>
        <translation>l&apos;octet %1</translation>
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

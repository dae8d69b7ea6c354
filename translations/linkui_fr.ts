<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PortPanel</name>
    <message>
        <source>port %1: %2</source>
        <translation>port %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>No Kiv found on ports 1 to 4</source>
        <translation>Aucun Kiv trouvé sur les ports 1 à 4</translation>
    </message>
    <message>
        <source>Ports…</source>
        <translation>Ports…</translation>
    </message>
    <message>
        <source>Please Wait Searching for Kivs</source>
        <translation>Veuillez patienter, recherche des Kiv</translation>
    </message>
    <message>
        <source>Diagnose</source>
        <translation>Diagnostiquer</translation>
    </message>
    <message>
        <source>Finds out why a Kiv does not answer: each port that is used, probe by probe</source>
        <translation>Trouve pourquoi un Kiv ne répond pas&#xa0;: chaque port utilisé, sonde par sonde</translation>
    </message>
    <message>
        <source>port %1</source>
        <translation>port %1</translation>
    </message>
    <message>
        <source>Port %1 (%2):</source>
        <translation>Port %1 (%2)&#xa0;:</translation>
    </message>
    <message>
        <source>Emulated Kiv</source>
        <translation>Kiv émulé</translation>
    </message>
    <message>
        <source>No port is used: choose the devices with Ports…</source>
        <translation>Aucun port n&apos;est utilisé&#xa0;: choisissez les appareils avec Ports…</translation>
    </message>
    <message>
        <source>Diagnosis</source>
        <translation>Diagnostic</translation>
    </message>
    <message>
        <source>port %1 %2: %3</source>
        <translation>port %1 %2&#xa0;: %3</translation>
    </message>
</context>
<context>
    <name>PortsDialog</name>
    <message>
        <source>Ports</source>
        <translation>Ports</translation>
    </message>
    <message>
        <source>Port %1</source>
        <translation>Port %1</translation>
    </message>
    <message>
        <source>Other path, e.g. /dev/ttyACM0</source>
        <translation>Autre chemin, p. ex. /dev/ttyACM0</translation>
    </message>
    <message>
        <source>not used: type the path of the device</source>
        <translation>non utilisé&#xa0;: saisir le chemin du périphérique</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Tester la connexion</translation>
    </message>
    <message>
        <source>Connect to the network serial port rfc2217://HOST:PORT and see whether its server carries the line settings</source>
        <translation>Se connecter au port série réseau rfc2217://HOTE:PORT et voir si son serveur transmet les réglages de ligne</translation>
    </message>
    <message>
        <source>A device path, or a network serial port: rfc2217://HOST:PORT</source>
        <translation>Un chemin de périphérique, ou un port série réseau&#xa0;: rfc2217://HOTE:PORT</translation>
    </message>
    <message>
        <source>connecting to %1 ...</source>
        <translation>connexion à %1 ...</translation>
    </message>
    <message>
        <source>not a network port: write it as rfc2217://HOST:PORT</source>
        <translation>pas un port réseau&#xa0;: écrivez-le rfc2217://HOTE:PORT</translation>
    </message>
    <message>
        <source>a network serial port at %1: Test connection connects to it</source>
        <translation>un port série réseau à %1&#xa0;: «&#xa0;Tester la connexion&#xa0;» s&apos;y connecte</translation>
    </message>
</context>
<context>
    <name>TamComms</name>
    <message>
        <source>Stop programming? The Kiv will not work until it is programmed again.</source>
        <translation>Arrêter la programmation&#xa0;? Le Kiv ne fonctionnera plus tant qu&apos;il n&apos;aura pas été reprogrammé.</translation>
    </message>
    <message>
        <source>Programming stopped. The Kiv was left unprogrammed and will not work until it is programmed again.</source>
        <translation>Programmation arrêtée. Le Kiv est resté non programmé et ne fonctionnera plus tant qu&apos;il n&apos;aura pas été reprogrammé.</translation>
    </message>
    <message>
        <source>Kiv program</source>
        <translation>Programmation du Kiv</translation>
    </message>
    <message>
        <source>Search for Kiv</source>
        <translation>Rechercher le Kiv</translation>
    </message>
    <message>
        <source>Program Kiv</source>
        <translation>Programmer le Kiv</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Please wait programming data</source>
        <translation>Veuillez patienter, programmation des données</translation>
    </message>
    <message>
        <source>Percentage complete</source>
        <translation>Pourcentage effectué</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Avertissement&#xa0;!</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Erreur&#xa0;!</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>EmulatorWindow</name>
    <message>
        <source>Emulated Kiv</source>
        <translation>Kiv émulé</translation>
    </message>
    <message>
        <source>Outputs of the emulated Kiv on port %1</source>
        <translation>Sorties du Kiv émulé sur le port %1</translation>
    </message>
    <message>
        <source>Listens at:</source>
        <translation>Écoute à&#xa0;:</translation>
    </message>
    <message>
        <source>Last bytes received:</source>
        <translation>Derniers octets reçus&#xa0;:</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Mode&#xa0;:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version&#xa0;:</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Marche</translation>
    </message>
    <message>
        <source>Pulse %1 s</source>
        <translation>Impulsion %1 s</translation>
    </message>
    <message>
        <source>(nothing yet)</source>
        <translation>(rien encore)</translation>
    </message>
    <message>
        <source>Programming</source>
        <translation>programmation</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>fonctionnement</translation>
    </message>
</context>
<context>
    <name>SerialTestForm</name>
    <message>
        <source>Serial test</source>
        <translation>Test série</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Switch  Output</source>
        <translation>Commuter la sortie</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Marche</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Select outputs on</source>
        <translation>Choisir les sorties en marche</translation>
    </message>
    <message>
        <source>Select output to switch</source>
        <translation>Choisir la sortie à commuter</translation>
    </message>
    <message>
        <source>Serial message</source>
        <translation>Message série</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Répéter</translation>
    </message>
    <message>
        <source> times</source>
        <translation> fois</translation>
    </message>
    <message>
        <source>every</source>
        <translation>toutes les</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Emulated Kiv</source>
        <translation>Kiv émulé</translation>
    </message>
    <message>
        <source>Save log…</source>
        <translation>Enregistrer le journal…</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Target Kiv</source>
        <translation>Kiv cible</translation>
    </message>
    <message>
        <source>Search for Kiv</source>
        <translation>Rechercher le Kiv</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Test all</source>
        <translation>Tout tester</translation>
    </message>
    <message>
        <source>Each output with an On code in turn: On, the hold, then Off</source>
        <translation>Chaque sortie ayant un code Marche, l&apos;une après l&apos;autre&#xa0;: Marche, le maintien, puis Arrêt</translation>
    </message>
    <message>
        <source> ms on</source>
        <translation> ms en marche</translation>
    </message>
    <message>
        <source>Choose On or Off</source>
        <translation>Choisir Marche ou Arrêt</translation>
    </message>
    <message>
        <source>Output %1 has no On code</source>
        <translation>La sortie %1 n&apos;a pas de code Marche</translation>
    </message>
    <message>
        <source>Output %1 has no Off code</source>
        <translation>La sortie %1 n&apos;a pas de code Arrêt</translation>
    </message>
    <message>
        <source>Choose a port</source>
        <translation>Choisir un port</translation>
    </message>
    <message>
        <source>Sent to port %1: %2 (%3)</source>
        <translation>Envoyé au port %1&#xa0;: %2 (%3)</translation>
    </message>
    <message>
        <source>Text files (*.txt)|*.txt|All files (*)|*</source>
        <translation>Fichiers texte (*.txt)|*.txt|Tous les fichiers (*)|*</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>Enregistrer le journal</translation>
    </message>
    <message>
        <source>The log was not saved: %1</source>
        <translation>Le journal n&apos;a pas été enregistré&#xa0;: %1</translation>
    </message>
    <message>
        <source>Test all: %1</source>
        <translation>Tout tester&#xa0;: %1</translation>
    </message>
    <message>
        <source>Test all ended: a step sent nothing</source>
        <translation>Tout tester terminé&#xa0;: une étape n&apos;a rien envoyé</translation>
    </message>
    <message>
        <source>Test all stopped</source>
        <translation>Tout tester arrêté</translation>
    </message>
    <message>
        <source>Test all done</source>
        <translation>Tout tester terminé</translation>
    </message>
    <message>
        <source>Test all: no output has an On code</source>
        <translation>Tout tester&#xa0;: aucune sortie n&apos;a de code Marche</translation>
    </message>
    <message>
        <source>Test all on port %1, each output on for %2 ms</source>
        <translation>Tout tester sur le port %1, chaque sortie en marche pendant %2 ms</translation>
    </message>
    <message>
        <source>Repeating: %1 of %2 sent, every %3 ms</source>
        <translation>Répétition&#xa0;: %1 sur %2 envoyés, toutes les %3 ms</translation>
    </message>
    <message>
        <source>Repeat ended: %1 of %2 sent</source>
        <translation>Répétition terminée&#xa0;: %1 sur %2 envoyés</translation>
    </message>
    <message>
        <source>Listen to the controller</source>
        <translation>Écouter l&apos;automate</translation>
    </message>
    <message>
        <source>Listen on</source>
        <translation>Écouter sur</translation>
    </message>
    <message>
        <source>port %1</source>
        <translation>port %1</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Écouter</translation>
    </message>
    <message>
        <source>Opens the port read only and says what a Kiv with this configuration would do with each message the controller sends</source>
        <translation>Ouvre le port en lecture seule et dit ce que ferait un Kiv avec cette configuration de chaque message de l&apos;automate</translation>
    </message>
    <message>
        <source>Not listening: the console is sending</source>
        <translation>Pas d&apos;écoute&#xa0;: la console envoie</translation>
    </message>
    <message>
        <source>Not listening: port %1 has no serial device (an emulated Kiv or a port not used has no line to listen to)</source>
        <translation>Pas d&apos;écoute&#xa0;: le port %1 n&apos;a pas d&apos;appareil série (un Kiv émulé ou un port inutilisé n&apos;a pas de ligne à écouter)</translation>
    </message>
    <message>
        <source>Listening ended: %1</source>
        <translation>Écoute terminée&#xa0;: %1</translation>
    </message>
    <message>
        <source>Not listening: %1</source>
        <translation>Pas d&apos;écoute&#xa0;: %1</translation>
    </message>
    <message>
        <source>Listening on port %1 (%2) at %3, read only</source>
        <translation>Écoute sur le port %1 (%2) à %3, en lecture seule</translation>
    </message>
    <message>
        <source>Listening on port %1 (%2) at %3</source>
        <translation>Écoute sur le port %1 (%2) à %3</translation>
    </message>
    <message>
        <source>Stop listening</source>
        <translation>Arrêter l&apos;écoute</translation>
    </message>
    <message>
        <source>Listen: what the Kiv would do</source>
        <translation>Écoute&#xa0;: ce que ferait le Kiv</translation>
    </message>
    <message>
        <source>Outputs a Kiv with this configuration would switch on port %1</source>
        <translation>Sorties que commuterait un Kiv avec cette configuration sur le port %1</translation>
    </message>
    <message>
        <source>On time for Test all</source>
        <translation>Durée en marche pour Tout tester</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>About</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>About Serial Kiv Editor</source>
        <translation>À propos de Serial Kiv Editor</translation>
    </message>
    <message>
        <source>Edits, saves, exports and downloads the configuration
of the Serial Kiv, the eight-output serial switch.</source>
        <translation>Modifie, enregistre, exporte et transfère la configuration
du Serial Kiv, le commutateur série à huit sorties.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>OutputControl</name>
    <message>
        <source>Output 1</source>
        <translation>Sortie 1</translation>
    </message>
    <message>
        <source>On/Off</source>
        <translation>Marche/Arrêt</translation>
    </message>
    <message>
        <source>Outputs use separate On/Off serial codes</source>
        <translation>Les sorties utilisent des codes série distincts pour Marche et Arrêt</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Impulsion</translation>
    </message>
    <message>
        <source>Output On for &quot;Period&quot; seconds after serial code received</source>
        <translation>Sortie en marche pendant «&#xa0;Durée&#xa0;» secondes après réception du code série</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Serial code for ON</source>
        <translation>Code série pour MARCHE</translation>
    </message>
    <message>
        <source>Serial code for OFF</source>
        <translation>Code série pour ARRÊT</translation>
    </message>
    <message>
        <source>Output %1</source>
        <translation>Sortie %1</translation>
    </message>
    <message>
        <source>On period in seconds, 0 = 0.1 seconds </source>
        <translation>Durée de marche en secondes, 0 = 0,1 seconde </translation>
    </message>
    <message>
        <source>Output %1 On code</source>
        <translation>Code Marche de la sortie %1</translation>
    </message>
    <message>
        <source>Output %1 Off code</source>
        <translation>Code Arrêt de la sortie %1</translation>
    </message>
    <message>
        <source>Serial code to turn output On</source>
        <translation>Code série pour mettre la sortie en marche</translation>
    </message>
    <message>
        <source>Serial code to turn output Off</source>
        <translation>Code série pour arrêter la sortie</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Erreur&#xa0;: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Avertissement&#xa0;: %1</translation>
    </message>
    <message>
        <source>The period takes whole seconds, 0 to 255; 0 means 0.1 s.</source>
        <translation>La durée se donne en secondes entières, de 0 à 255&#xa0;; 0 signifie 0,1 s.</translation>
    </message>
    <message>
        <source>= 0.1 s</source>
        <translation>= 0,1 s</translation>
    </message>
    <message>
        <source>s</source>
        <comment>unit of the period: seconds</comment>
        <translation>s</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Drive</source>
        <translation>Lecteur</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>File Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Lien symbolique</translation>
    </message>
    <message>
        <source>Alias</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
</context>
<context>
    <name>SerialKiv</name>
    <message>
        <source>Click to change the Kiv serial settings</source>
        <translation>Cliquer pour modifier les paramètres série du Kiv</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>Aucun fichier récent</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Avertissement&#xa0;!</translation>
    </message>
    <message>
        <source>Cannot read the device types: %1

The built-in device types are used, and the file is left as it is.</source>
        <translation>Impossible de lire les types d&apos;appareil&#xa0;: %1

Les types d&apos;appareil intégrés sont utilisés, et le fichier reste tel quel.</translation>
    </message>
    <message>
        <source>The arrow in its corner, or holding the button, lists the recent files</source>
        <translation>La flèche dans son coin, ou un appui prolongé sur le bouton, affiche les fichiers récents</translation>
    </message>
</context>
<context>
    <name>SettingsForm</name>
    <message>
        <source>Kiv serial settings</source>
        <translation>Paramètres série du Kiv</translation>
    </message>
    <message>
        <source>Baudrate</source>
        <translation>Débit</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Parité</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Ports…</source>
        <translation>Ports…</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Error!</source>
        <translation>Erreur&#xa0;!</translation>
    </message>
    <message>
        <source>The program stopped on an unexpected failure.</source>
        <translation>Le programme s&apos;est arrêté à la suite d&apos;une erreur inattendue.</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>ConfigSheet</name>
    <message>
        <source>(none)</source>
        <translation>(aucun)</translation>
    </message>
    <message>
        <source>Serial Kiv configuration</source>
        <translation>Configuration du Serial Kiv</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Impulsion</translation>
    </message>
    <message>
        <source>On/Off</source>
        <translation>Marche/Arrêt</translation>
    </message>
    <message>
        <source>0.1 s</source>
        <translation>0,1 s</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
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
        <source>line %1: not a line of the commissioning log: %2</source>
        <translation>ligne %1&#xa0;: pas une ligne du journal de mise en service&#xa0;: %2</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Last changed</source>
        <translation>Dernière modification</translation>
    </message>
    <message>
        <source>Line settings</source>
        <translation>Paramètres de ligne</translation>
    </message>
    <message>
        <source>Image SHA-256</source>
        <translation>SHA-256 de l&apos;image</translation>
    </message>
    <message>
        <source>not built: %1</source>
        <translation>non construite&#xa0;: %1</translation>
    </message>
    <message>
        <source>Outputs</source>
        <translation>Sorties</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>As the editor shows it</source>
        <translation>Tel que l&apos;éditeur l&apos;affiche</translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>Output %1</source>
        <translation>Sortie %1</translation>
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
        <source>Code check</source>
        <translation>Vérification des codes</translation>
    </message>
    <message>
        <source>No findings: every code can act as configured.</source>
        <translation>Aucune remarque&#xa0;: chaque code peut agir comme configuré.</translation>
    </message>
    <message>
        <source>Commissioning</source>
        <translation>Mise en service</translation>
    </message>
    <message>
        <source>The commissioning log switched no output.</source>
        <translation>Le journal de mise en service n&apos;a commuté aucune sortie.</translation>
    </message>
    <message>
        <source>Switched on</source>
        <translation>Mise en marche</translation>
    </message>
    <message>
        <source>Switched off</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>not logged</source>
        <translation>non journalisé</translation>
    </message>
</context>
</TS>

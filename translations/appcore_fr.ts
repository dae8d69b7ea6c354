<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>EditorCommandLine</name>
    <message>
        <source>Usage: %1 [FILE.TRS]
Edits the configuration of a Serial Kiv: the serial codes of its eight
outputs, the baud rate and the parity; saves and opens .TRS files, exports
.KEX files, programs Kivs on serial ports 1 to 4 and sends test messages.

  FILE.TRS      the configuration to open; the whole command line is one
                file name, and one pair of surrounding double quotes is
                dropped
  -h, --help    print this help and exit
  --version     print the version and exit

Ports 1 to 4 map to serial devices in the Ports dialog, or with
&quot;kivtool ports set N DEVICE&quot;. kivtool(1) does the rest from a shell.
</source>
        <translation>Usage&#xa0;: %1 [FICHIER.TRS]
Modifie la configuration d&apos;un Serial Kiv&#xa0;: les codes série de ses huit sorties,
le débit et la parité&#xa0;; enregistre et ouvre les fichiers .TRS, exporte les
fichiers .KEX, programme les Kiv sur les ports série 1 à 4 et envoie des
messages de test.

  FICHIER.TRS   la configuration à ouvrir&#xa0;; toute la ligne de commande est un
                seul nom de fichier, et une paire de guillemets doubles qui
                l&apos;entoure est retirée
  -h, --help    affiche cette aide et quitte
  --version     affiche la version et quitte

Les ports 1 à 4 sont associés à des périphériques série dans la boîte de
dialogue des ports, ou avec &quot;kivtool ports set N PÉRIPHÉRIQUE&quot;. kivtool(1) fait
le reste depuis un shell.
</translation>
    </message>
</context>
<context>
    <name>FileFilter</name>
    <message>
        <source>Configuration sheet (*.pdf)| *.pdf</source>
        <translation>Fiche de configuration (*.pdf)| *.pdf</translation>
    </message>
</context>
<context>
    <name>Launcher</name>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>Chemin introuvable</translation>
    </message>
    <message>
        <source>Access denied</source>
        <translation>Accès refusé</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Invalid EXE file or error in EXE image</source>
        <translation>Fichier EXE non valide ou erreur dans l&apos;image EXE</translation>
    </message>
    <message>
        <source>A sharing violation occurred</source>
        <translation>Une violation de partage s&apos;est produite</translation>
    </message>
    <message>
        <source>Incomplete or invalid file association</source>
        <translation>Association de fichier incomplète ou non valide</translation>
    </message>
    <message>
        <source>DDE Time out</source>
        <translation>Délai DDE dépassé</translation>
    </message>
    <message>
        <source>DDE transaction failed</source>
        <translation>Échec de la transaction DDE</translation>
    </message>
    <message>
        <source>DDE busy</source>
        <translation>DDE occupé</translation>
    </message>
    <message>
        <source>No program is set up to open this kind of document</source>
        <translation>Aucun programme n&apos;est configuré pour ouvrir ce type de document</translation>
    </message>
    <message>
        <source>DLL not found</source>
        <translation>DLL introuvable</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>Link Launch Error</source>
        <translation>Erreur d&apos;ouverture du lien</translation>
    </message>
</context>
<context>
    <name>SerialKiv</name>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Transférer</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
</context>
<context>
    <name>SerialKivCommands</name>
    <message>
        <source>Start new configuration</source>
        <translation>Commencer une nouvelle configuration</translation>
    </message>
    <message>
        <source>Open existing configuration</source>
        <translation>Ouvrir une configuration existante</translation>
    </message>
    <message>
        <source>Save configuration</source>
        <translation>Enregistrer la configuration</translation>
    </message>
    <message>
        <source>Save configuration to different filename</source>
        <translation>Enregistrer la configuration sous un autre nom</translation>
    </message>
    <message>
        <source>Export Kiv Configuration File</source>
        <translation>Exporter le fichier de configuration du Kiv</translation>
    </message>
    <message>
        <source>Set Kiv serial port settings (9600, No parity, 8 bit data, 1 Stop bit)</source>
        <translation>Régler les paramètres du port série du Kiv (9600 bauds, sans parité, 8 bits de données, 1 bit de stop)</translation>
    </message>
    <message>
        <source>Test Kiv by sending serial strings to Kiv</source>
        <translation>Tester le Kiv en lui envoyant des chaînes série</translation>
    </message>
    <message>
        <source>Download configuration to Kiv</source>
        <translation>Transférer la configuration vers le Kiv</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>A tool tip and its shortcut: &quot;Save configuration (Ctrl+S)&quot;</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The command stopped on an unexpected failure.</source>
        <translation>La commande s&apos;est arrêtée à la suite d&apos;une erreur inattendue.</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Avertissement&#xa0;!</translation>
    </message>
    <message>
        <source>%1 does not exist yet. It will be created when you save.</source>
        <translation>%1 n&apos;existe pas encore. Le fichier sera créé à l&apos;enregistrement.</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Erreur&#xa0;!</translation>
    </message>
    <message>
        <source>Save changes?</source>
        <translation>Enregistrer les modifications&#xa0;?</translation>
    </message>
    <message>
        <source>Failed to save file: %1.</source>
        <translation>Échec de l&apos;enregistrement du fichier&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Failed to save file, may be write protected

%1</source>
        <translation>Échec de l&apos;enregistrement du fichier, il est peut-être protégé en écriture

%1</translation>
    </message>
    <message>
        <source>Cannot open %1</source>
        <translation>Impossible d&apos;ouvrir %1</translation>
    </message>
    <message>
        <source>Set Kiv serial port settings (%1)</source>
        <translation>Régler les paramètres du port série du Kiv (%1)</translation>
    </message>
    <message>
        <source>Kiv settings = %1</source>
        <translation>Paramètres du Kiv = %1</translation>
    </message>
    <message>
        <source>The Kiv image cannot be built: %1.</source>
        <translation>Impossible de construire l&apos;image du Kiv&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The codes have problems: %1 Download anyway?</source>
        <translation>Les codes posent problème&#xa0;: %1 Transférer quand même&#xa0;?</translation>
    </message>
    <message>
        <source>Failed to export!

%1: %2</source>
        <translation>Échec de l&apos;exportation&#xa0;!

%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Successful</source>
        <translation>Réussi</translation>
    </message>
    <message>
        <source>%1 has been successfully exported</source>
        <translation>%1 a été exporté avec succès</translation>
    </message>
    <message>
        <source>(not saved)</source>
        <translation>(non enregistrée)</translation>
    </message>
</context>
<context>
    <name>Shortcut</name>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Maj+S</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CommPort</name>
    <message>
        <source>No serial device for port %1</source>
        <translation>Aucun périphérique série pour le port %1</translation>
    </message>
    <message>
        <source>busy: </source>
        <translation>occupé&#xa0;: </translation>
    </message>
    <message>
        <source>%1: busy: %2</source>
        <translation>%1&#xa0;: occupé&#xa0;: %2</translation>
    </message>
    <message>
        <source>the device went away</source>
        <translation>le périphérique a disparu</translation>
    </message>
    <message>
        <source>Cannot set %1: %2</source>
        <translation>Impossible de régler %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>DoctorText</name>
    <message>
        <source>%1 is owned by %2, group %3, mode %4</source>
        <translation>%1 appartient à %2, groupe %3, droits %4</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 n&apos;existe pas</translation>
    </message>
    <message>
        <source>a link to a device that is gone</source>
        <translation>un lien vers un appareil disparu</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>aucun fichier de ce nom</translation>
    </message>
    <message>
        <source>plug the adapter in, or choose the device it is (kivtool ports lists those present)</source>
        <translation>brancher l&apos;adaptateur, ou choisir son appareil (kivtool ports liste ceux présents)</translation>
    </message>
    <message>
        <source>plug the adapter in</source>
        <translation>brancher l&apos;adaptateur</translation>
    </message>
    <message>
        <source>%1 is not a serial device</source>
        <translation>%1 n&apos;est pas un appareil série</translation>
    </message>
    <message>
        <source>a regular file</source>
        <translation>un fichier ordinaire</translation>
    </message>
    <message>
        <source>a device that is no terminal</source>
        <translation>un appareil qui n&apos;est pas un terminal</translation>
    </message>
    <message>
        <source>choose the serial device the Kiv is on (kivtool ports lists those present)</source>
        <translation>choisir l&apos;appareil série du Kiv (kivtool ports liste ceux présents)</translation>
    </message>
    <message>
        <source>%1 is busy: %2</source>
        <translation>%1 est occupé&#xa0;: %2</translation>
    </message>
    <message>
        <source>a lock on the device</source>
        <translation>un verrou sur l&apos;appareil</translation>
    </message>
    <message>
        <source>close that program, or wait until it is done</source>
        <translation>fermer ce programme, ou attendre qu&apos;il ait fini</translation>
    </message>
    <message>
        <source>%1 does not open</source>
        <translation>%1 ne s&apos;ouvre pas</translation>
    </message>
    <message>
        <source>unplug the adapter and plug it in again</source>
        <translation>débrancher l&apos;adaptateur et le rebrancher</translation>
    </message>
    <message>
        <source>%1 may not open %2, and no group gives access</source>
        <translation>%1 ne peut pas ouvrir %2, et aucun groupe n&apos;en donne l&apos;accès</translation>
    </message>
    <message>
        <source>ask the administrator to give the device to a group (dialout) that may read and write it</source>
        <translation>demander à l&apos;administrateur de donner l&apos;appareil à un groupe (dialout) qui peut le lire et l&apos;écrire</translation>
    </message>
    <message>
        <source>%1 may not open %2 yet: %1 is in the group %3, but this login began before that</source>
        <translation>%1 ne peut pas encore ouvrir %2&#xa0;: %1 est dans le groupe %3, mais cette session a commencé avant</translation>
    </message>
    <message>
        <source>log out and log in again (a new login takes the group)</source>
        <translation>se déconnecter et se reconnecter (une nouvelle session prend le groupe)</translation>
    </message>
    <message>
        <source>%1 may not open %2: it belongs to the group %3, which %1 is not in</source>
        <translation>%1 ne peut pas ouvrir %2&#xa0;: il appartient au groupe %3, dont %1 n&apos;est pas membre</translation>
    </message>
    <message>
        <source>sudo adduser %1 %2, then log out and log in again (a new login is needed)</source>
        <translation>sudo adduser %1 %2, puis se déconnecter et se reconnecter (une nouvelle session est nécessaire)</translation>
    </message>
    <message>
        <source>another program has %1 open without a lock: it may take the Kiv&apos;s answers</source>
        <translation>un autre programme a ouvert %1 sans verrou&#xa0;: il peut prendre les réponses du Kiv</translation>
    </message>
    <message>
        <source>close that program</source>
        <translation>fermer ce programme</translation>
    </message>
    <message>
        <source>make ModemManager leave this adapter alone: put the line
  ATTRS{idVendor}==&quot;%1&quot;, ATTRS{idProduct}==&quot;%2&quot;, ENV{ID_MM_DEVICE_IGNORE}=&quot;1&quot;
into /etc/udev/rules.d/99-serial-kiv.rules, run sudo udevadm control --reload, and plug the adapter in again</source>
        <translation>faire que ModemManager laisse cet adaptateur&#xa0;: mettre la ligne
  ATTRS{idVendor}==&quot;%1&quot;, ATTRS{idProduct}==&quot;%2&quot;, ENV{ID_MM_DEVICE_IGNORE}=&quot;1&quot;
dans /etc/udev/rules.d/99-serial-kiv.rules, lancer sudo udevadm control --reload et rebrancher l&apos;adaptateur</translation>
    </message>
    <message>
        <source>stop ModemManager while you work: sudo systemctl stop ModemManager</source>
        <translation>arrêter ModemManager pendant le travail&#xa0;: sudo systemctl stop ModemManager</translation>
    </message>
    <message>
        <source>ModemManager has %1 open: it probes new serial devices and takes their answers</source>
        <translation>ModemManager a ouvert %1&#xa0;: il sonde les nouveaux appareils série et prend leurs réponses</translation>
    </message>
    <message>
        <source>no USB serial adapter is in the kernel&apos;s device list</source>
        <translation>aucun adaptateur série USB n&apos;est dans la liste des appareils du noyau</translation>
    </message>
    <message>
        <source>nothing of FTDI, Prolific, CH340/CH341 or CP210x under %1</source>
        <translation>rien de FTDI, Prolific, CH340/CH341 ou CP210x sous %1</translation>
    </message>
    <message>
        <source>plug the adapter in (another socket, another cable)</source>
        <translation>brancher l&apos;adaptateur (une autre prise, un autre câble)</translation>
    </message>
    <message>
        <source>the %1 adapter is plugged in, but brltty took it for a braille display</source>
        <translation>l&apos;adaptateur %1 est branché, mais brltty l&apos;a pris pour un afficheur braille</translation>
    </message>
    <message>
        <source>the adapter has no serial device; brltty is running (pid %1)</source>
        <translation>l&apos;adaptateur n&apos;a pas d&apos;appareil série&#xa0;; brltty tourne (pid %1)</translation>
    </message>
    <message>
        <source>sudo apt-get remove brltty (or, to keep it, sudo systemctl mask brltty-udev.service), then plug the adapter in again</source>
        <translation>sudo apt-get remove brltty (ou, pour le garder, sudo systemctl mask brltty-udev.service), puis rebrancher l&apos;adaptateur</translation>
    </message>
    <message>
        <source>a %1 adapter is plugged in, with another serial device</source>
        <translation>un adaptateur %1 est branché, avec un autre appareil série</translation>
    </message>
    <message>
        <source>a %1 adapter is plugged in, but no driver made a serial device of it</source>
        <translation>un adaptateur %1 est branché, mais aucun pilote n&apos;en a fait un appareil série</translation>
    </message>
    <message>
        <source>in the kernel&apos;s device list, %1</source>
        <translation>dans la liste des appareils du noyau, %1</translation>
    </message>
    <message>
        <source>choose its device (kivtool ports lists those present)</source>
        <translation>choisir son appareil (kivtool ports liste ceux présents)</translation>
    </message>
    <message>
        <source>plug it in again, and see what dmesg says of it</source>
        <translation>le rebrancher, et voir ce qu&apos;en dit dmesg</translation>
    </message>
    <message>
        <source>%1 opens</source>
        <translation>%1 s&apos;ouvre</translation>
    </message>
    <message>
        <source>opened for reading and writing</source>
        <translation>ouvert en lecture et écriture</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>the line returns what is sent: a loop-back plug, or a wiring fault that joins transmit and receive</source>
        <translation>la ligne renvoie ce qui est envoyé&#xa0;: une fiche de bouclage, ou un défaut de câblage qui relie émission et réception</translation>
    </message>
    <message>
        <source>sent 33 FF, got back %1</source>
        <translation>envoyé 33 FF, reçu en retour %1</translation>
    </message>
    <message>
        <source>take the loop-back plug off and connect the Kiv; otherwise check the cable&apos;s transmit and receive wires</source>
        <translation>retirer la fiche de bouclage et brancher le Kiv&#xa0;; sinon vérifier les fils d&apos;émission et de réception du câble</translation>
    </message>
    <message>
        <source>a Kiv was in programming mode, as an interrupted download leaves it, and has been restarted</source>
        <translation>un Kiv était en mode programmation, comme le laisse un chargement interrompu, et a été redémarré</translation>
    </message>
    <message>
        <source>it acknowledged the restart command: %1</source>
        <translation>il a acquitté la commande de redémarrage&#xa0;: %1</translation>
    </message>
    <message>
        <source>program it again: that repairs it</source>
        <translation>le programmer à nouveau&#xa0;: cela le répare</translation>
    </message>
    <message>
        <source>a Kiv answers at %1 baud, version %2</source>
        <translation>un Kiv répond à %1 bauds, version %2</translation>
    </message>
    <message>
        <source>identified at %1: %2</source>
        <translation>identifié à %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 %2 answers, not a Kiv</source>
        <translation>%1 %2 répond, ce n&apos;est pas un Kiv</translation>
    </message>
    <message>
        <source>connect the Kiv, or choose the port it is on</source>
        <translation>brancher le Kiv, ou choisir le port où il est</translation>
    </message>
    <message>
        <source>bytes come back, but no frame checks at any rate</source>
        <translation>des octets reviennent, mais aucune trame n&apos;est correcte à aucun débit</translation>
    </message>
    <message>
        <source>%1 bytes to the identification at 7 rates: %2</source>
        <translation>%1 octets en réponse à l&apos;identification à 7 débits&#xa0;: %2</translation>
    </message>
    <message>
        <source>noise on the line or an adapter of the wrong level: use an RS-232 adapter (not a TTL one), check the ground wire and keep the cable away from mains</source>
        <translation>du bruit sur la ligne ou un adaptateur au mauvais niveau&#xa0;: utiliser un adaptateur RS-232 (pas TTL), vérifier le fil de masse et éloigner le câble du secteur</translation>
    </message>
    <message>
        <source>nothing comes back at any rate</source>
        <translation>rien ne revient à aucun débit</translation>
    </message>
    <message>
        <source>no byte to the restart command or to the identification at 7 rates</source>
        <translation>aucun octet en réponse à la commande de redémarrage ni à l&apos;identification à 7 débits</translation>
    </message>
    <message>
        <source>check first that the Kiv has power, then that the cable is seated at both ends, then the kind of cable: a null-modem one where a straight one is needed, or the reverse</source>
        <translation>vérifier d&apos;abord que le Kiv est alimenté, puis que le câble est bien enfiché aux deux bouts, puis le type de câble&#xa0;: un câble null-modem là où il faut un câble droit, ou l&apos;inverse</translation>
    </message>
    <message>
        <source>the port</source>
        <translation>le port</translation>
    </message>
    <message>
        <source>a Kiv %1 answers on %2 at %3 baud</source>
        <translation>un Kiv %1 répond sur %2 à %3 bauds</translation>
    </message>
    <message>
        <source>no Kiv answers on %1</source>
        <translation>aucun Kiv ne répond sur %1</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>bon</translation>
    </message>
    <message>
        <source>note</source>
        <translation>note</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>avertissement</translation>
    </message>
    <message>
        <source>problem</source>
        <translation>problème</translation>
    </message>
    <message>
        <source>; fix: %1</source>
        <translation>; remède&#xa0;: %1</translation>
    </message>
    <message>
        <source>verdict: %1</source>
        <translation>verdict&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>MachineStore</name>
    <message>
        <source>%1: cannot create the folder</source>
        <translation>%1&#xa0;: impossible de créer le dossier</translation>
    </message>
    <message>
        <source>%1: not a folder</source>
        <translation>%1&#xa0;: pas un dossier</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>ligne %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>not a JSON object</source>
        <translation>pas un objet JSON</translation>
    </message>
    <message>
        <source>no &quot;keys&quot; object</source>
        <translation>pas d&apos;objet «&#xa0;keys&#xa0;»</translation>
    </message>
    <message>
        <source>key &quot;%1&quot; is not an object</source>
        <translation>la clé «&#xa0;%1&#xa0;» n&apos;est pas un objet</translation>
    </message>
    <message>
        <source>%1: opened for reading only</source>
        <translation>%1&#xa0;: ouvert en lecture seule</translation>
    </message>
</context>
<context>
    <name>PortLock</name>
    <message>
        <source>in use by another program</source>
        <translation>utilisé par un autre programme</translation>
    </message>
    <message>
        <source>pid %1</source>
        <translation>PID %1</translation>
    </message>
    <message>
        <source>already open in this program</source>
        <translation>déjà ouvert dans ce programme</translation>
    </message>
    <message>
        <source>in use by another program (%1)</source>
        <translation>utilisé par un autre programme (%1)</translation>
    </message>
    <message>
        <source>also open in %1</source>
        <translation>aussi ouvert dans %1</translation>
    </message>
    <message>
        <source>not a serial device</source>
        <translation>pas un périphérique série</translation>
    </message>
    <message>
        <source>locked by %1</source>
        <translation>verrouillé par %1</translation>
    </message>
    <message>
        <source>%1: stale lock file of a dead process (pid %2), which this user may not remove</source>
        <translation>%1&#xa0;: fichier de verrou périmé d&apos;un processus mort (PID %2), que cet utilisateur ne peut pas supprimer</translation>
    </message>
</context>
<context>
    <name>PortMap</name>
    <message>
        <source>not available</source>
        <translation>non disponible</translation>
    </message>
    <message>
        <source>not used</source>
        <translation>non utilisé</translation>
    </message>
    <message>
        <source>the emulated Kiv</source>
        <translation>le Kiv émulé</translation>
    </message>
    <message>
        <source>present: %1</source>
        <translation>présent&#xa0;: %1</translation>
    </message>
    <message>
        <source>present</source>
        <translation>présent</translation>
    </message>
    <message>
        <source>absent: %1 is not connected</source>
        <translation>absent&#xa0;: %1 n&apos;est pas branché</translation>
    </message>
    <message>
        <source>absent</source>
        <translation>absent</translation>
    </message>
    <message>
        <source>no access: %1: %2</source>
        <translation>pas d&apos;accès&#xa0;: %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>no access: %1</source>
        <translation>pas d&apos;accès&#xa0;: %1</translation>
    </message>
    <message>
        <source>busy: %1: %2</source>
        <translation>occupé&#xa0;: %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>busy: %1</source>
        <translation>occupé&#xa0;: %1</translation>
    </message>
    <message>
        <source>not a serial device: %1</source>
        <translation>pas un périphérique série&#xa0;: %1</translation>
    </message>
    <message>
        <source>not a serial device</source>
        <translation>pas un périphérique série</translation>
    </message>
    <message>
        <source>cannot open: %1: %2</source>
        <translation>ouverture impossible&#xa0;: %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>cannot open: %1</source>
        <translation>ouverture impossible&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 Not used</source>
        <translation>%1 Non utilisé</translation>
    </message>
    <message>
        <source>%1 Emulated Kiv</source>
        <translation>%1 Kiv émulé</translation>
    </message>
    <message>
        <source>%1 %2 (absent)</source>
        <translation>%1 %2 (absent)</translation>
    </message>
    <message>
        <source>To get access on Debian, add your user to the %1 group (sudo adduser $USER %1), then log out and log in again.</source>
        <translation>Pour y accéder sous Debian, ajoutez votre utilisateur au groupe %1 (sudo adduser $USER %1), puis déconnectez-vous et reconnectez-vous.</translation>
    </message>
    <message>
        <source>Port not open: %1</source>
        <translation>Port non ouvert&#xa0;: %1</translation>
    </message>
    <message>
        <source>Port not open: port %1</source>
        <translation>Port non ouvert&#xa0;: port %1</translation>
    </message>
    <message>
        <source>Emulated Kiv</source>
        <translation>Kiv émulé</translation>
    </message>
    <message>
        <source>Not used</source>
        <translation>Non utilisé</translation>
    </message>
    <message>
        <source>Other path</source>
        <translation>Autre chemin</translation>
    </message>
    <message>
        <source>reachable: %1, round trip %2 ms</source>
        <translation>joignable&#xa0;: %1, aller-retour %2 ms</translation>
    </message>
    <message>
        <source>reachable</source>
        <translation>joignable</translation>
    </message>
    <message>
        <source>refused: %1</source>
        <translation>refusé&#xa0;: %1</translation>
    </message>
    <message>
        <source>no such host: %1</source>
        <translation>hôte inconnu&#xa0;: %1</translation>
    </message>
    <message>
        <source>no such host</source>
        <translation>hôte inconnu</translation>
    </message>
    <message>
        <source>timed out: %1</source>
        <translation>délai dépassé&#xa0;: %1</translation>
    </message>
    <message>
        <source>timed out</source>
        <translation>délai dépassé</translation>
    </message>
</context>
<context>
    <name>ProductionLog</name>
    <message>
        <source>not a production log (its first line is not &quot;%1&quot;)</source>
        <translation>pas un journal de production (sa première ligne n&apos;est pas «&#xa0;%1&#xa0;»)</translation>
    </message>
    <message>
        <source>the log is not open</source>
        <translation>le journal n&apos;est pas ouvert</translation>
    </message>
</context>
<context>
    <name>Rfc2217CommPort</name>
    <message>
        <source>%1: not a network port; write it as rfc2217://HOST:PORT</source>
        <translation>%1&#xa0;: pas un port réseau&#xa0;; écrivez-le rfc2217://HOTE:PORT</translation>
    </message>
    <message>
        <source>the connection was lost</source>
        <translation>la connexion a été perdue</translation>
    </message>
    <message>
        <source>%1: no such host</source>
        <translation>%1&#xa0;: hôte inconnu</translation>
    </message>
    <message>
        <source>%1: connection refused: nothing listens on that port</source>
        <translation>%1&#xa0;: connexion refusée&#xa0;: rien n&apos;écoute sur ce port</translation>
    </message>
    <message>
        <source>%1: no answer (timed out)</source>
        <translation>%1&#xa0;: pas de réponse (délai dépassé)</translation>
    </message>
    <message>
        <source>%1 baud</source>
        <translation>%1 bauds</translation>
    </message>
    <message>
        <source>%1 data bits</source>
        <translation>%1 bits de données</translation>
    </message>
    <message>
        <source>%1 stop bits</source>
        <translation>%1 bits d&apos;arrêt</translation>
    </message>
    <message>
        <source>asked for %1, it set %2</source>
        <translation>%1 demandé, il a réglé %2</translation>
    </message>
    <message>
        <source>no parity</source>
        <translation>sans parité</translation>
    </message>
    <message>
        <source>odd parity</source>
        <translation>parité impaire</translation>
    </message>
    <message>
        <source>even parity</source>
        <translation>parité paire</translation>
    </message>
    <message>
        <source>parity %1</source>
        <translation>parité %1</translation>
    </message>
    <message>
        <source>%1: the server does not carry line settings (RFC 2217), which the Kiv needs</source>
        <translation>%1&#xa0;: le serveur ne transmet pas les réglages de ligne (RFC 2217) dont le Kiv a besoin</translation>
    </message>
</context>
<context>
    <name>TamLink</name>
    <message>
        <source>Error!</source>
        <translation>Erreur&#xa0;!</translation>
    </message>
    <message>
        <source>port %1</source>
        <translation>port %1</translation>
    </message>
    <message>
        <source>%1: stopped before the Kiv could be restarted: it may stay in programming mode, not answering its codes, until it is powered off and on</source>
        <translation>%1&#xa0;: arrêté avant que le Kiv ait pu redémarrer&#xa0;: il peut rester en mode programmation, sans répondre à ses codes, jusqu&apos;à ce qu&apos;il soit éteint puis rallumé</translation>
    </message>
    <message>
        <source>port %1: %2</source>
        <translation>port %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Avertissement&#xa0;!</translation>
    </message>
    <message>
        <source>No reply to restart: no answer in time</source>
        <translation>Pas de réponse au redémarrage&#xa0;: aucune réponse à temps</translation>
    </message>
    <message>
        <source>Reply fail to restart</source>
        <translation>Redémarrage refusé</translation>
    </message>
    <message>
        <source>No reply to restart</source>
        <translation>Pas de réponse au redémarrage</translation>
    </message>
    <message>
        <source>No reply to download: no answer in time</source>
        <translation>Pas de réponse au transfert&#xa0;: aucune réponse à temps</translation>
    </message>
    <message>
        <source>Reply to download failed</source>
        <translation>Transfert refusé</translation>
    </message>
    <message>
        <source>No reply to download</source>
        <translation>Pas de réponse au transfert</translation>
    </message>
    <message>
        <source>Error!  %1</source>
        <translation>Erreur&#xa0;!  %1</translation>
    </message>
    <message>
        <source>Port lost</source>
        <translation>Port perdu</translation>
    </message>
    <message>
        <source>Port lost: %1</source>
        <translation>Port perdu&#xa0;: %1</translation>
    </message>
    <message>
        <source>Kiv not responding</source>
        <translation>Le Kiv ne répond pas</translation>
    </message>
    <message>
        <source>device</source>
        <translation>périphérique</translation>
    </message>
    <message>
        <source>%1: a %2 answered, not a Kiv</source>
        <translation>%1&#xa0;: un %2 a répondu, pas un Kiv</translation>
    </message>
    <message>
        <source>All sent ok</source>
        <translation>Tout a été envoyé</translation>
    </message>
    <message>
        <source>Program another kiv</source>
        <translation>Programmer un autre Kiv</translation>
    </message>
    <message>
        <source>Program failed, Kiv will fail to operate correctly until reprogrammed, Try powering the kiv off/wait/on and reprogram again</source>
        <translation>Échec de la programmation&#xa0;: le Kiv ne fonctionnera pas correctement tant qu&apos;il n&apos;est pas reprogrammé. Éteignez le Kiv, attendez, rallumez-le et programmez-le de nouveau</translation>
    </message>
    <message>
        <source>cannot open</source>
        <translation>ouverture impossible</translation>
    </message>
    <message>
        <source>%1: the Kiv was left unprogrammed and will not work until it is programmed again</source>
        <translation>%1&#xa0;: le Kiv est resté non programmé et ne fonctionnera pas avant d&apos;être programmé de nouveau</translation>
    </message>
    <message>
        <source>identification</source>
        <translation>identification</translation>
    </message>
    <message>
        <source>restart</source>
        <translation>redémarrage</translation>
    </message>
    <message>
        <source>block %1</source>
        <translation>bloc %1</translation>
    </message>
    <message>
        <source>%1: the Kiv answers late (%2, %3 ms)</source>
        <translation>%1&#xa0;: le Kiv répond tard (%2, %3 ms)</translation>
    </message>
    <message>
        <source>Reply fail to restart: the Kiv answered twice</source>
        <translation>Redémarrage refusé&#xa0;: le Kiv a répondu deux fois</translation>
    </message>
    <message>
        <source>Reply to download failed: the Kiv answered twice</source>
        <translation>Transfert refusé&#xa0;: le Kiv a répondu deux fois</translation>
    </message>
</context>
</TS>

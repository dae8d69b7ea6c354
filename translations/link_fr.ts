<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CommPort</name>
    <message>
        <source>busy: in use by another program</source>
        <translation>occupé : utilisé par un autre programme</translation>
    </message>
    <message>
        <source>No serial device for port %1</source>
        <translation>Aucun périphérique série pour le port %1</translation>
    </message>
    <message>
        <source>busy: </source>
        <translation>occupé : </translation>
    </message>
    <message>
        <source>%1: busy: %2</source>
        <translation>%1: occupé : %2</translation>
    </message>
    <message>
        <source>the device went away</source>
        <translation>le périphérique a disparu</translation>
    </message>
    <message>
        <source>Cannot set %1: %2</source>
        <translation>Impossible de régler %1 : %2</translation>
    </message>
</context>
<context>
    <name>MachineStore</name>
    <message>
        <source>%1: cannot create the folder</source>
        <translation>%1: impossible de créer le dossier</translation>
    </message>
    <message>
        <source>%1: not a folder</source>
        <translation>%1: pas un dossier</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>ligne %1 : %2</translation>
    </message>
    <message>
        <source>not a JSON object</source>
        <translation>pas un objet JSON</translation>
    </message>
    <message>
        <source>no &quot;keys&quot; object</source>
        <translation>pas d&apos;objet « keys »</translation>
    </message>
    <message>
        <source>key &quot;%1&quot; is not an object</source>
        <translation>la clé « %1 » n&apos;est pas un objet</translation>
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
        <translation>présent : %1</translation>
    </message>
    <message>
        <source>present</source>
        <translation>présent</translation>
    </message>
    <message>
        <source>absent: %1 is not connected</source>
        <translation>absent : %1 n&apos;est pas branché</translation>
    </message>
    <message>
        <source>absent</source>
        <translation>absent</translation>
    </message>
    <message>
        <source>no access: %1: %2</source>
        <translation>pas d&apos;accès : %1 : %2</translation>
    </message>
    <message>
        <source>no access: %1</source>
        <translation>pas d&apos;accès : %1</translation>
    </message>
    <message>
        <source>busy: %1: %2</source>
        <translation>occupé : %1 : %2</translation>
    </message>
    <message>
        <source>busy: %1</source>
        <translation>occupé : %1</translation>
    </message>
    <message>
        <source>not a serial device: %1</source>
        <translation>pas un périphérique série : %1</translation>
    </message>
    <message>
        <source>not a serial device</source>
        <translation>pas un périphérique série</translation>
    </message>
    <message>
        <source>cannot open: %1: %2</source>
        <translation>ouverture impossible : %1 : %2</translation>
    </message>
    <message>
        <source>cannot open: %1</source>
        <translation>ouverture impossible : %1</translation>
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
        <translation>Port non ouvert : %1</translation>
    </message>
    <message>
        <source>Port not open: port %1</source>
        <translation>Port non ouvert : port %1</translation>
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
        <translation>joignable : %1, aller-retour %2 ms</translation>
    </message>
    <message>
        <source>reachable</source>
        <translation>joignable</translation>
    </message>
    <message>
        <source>refused: %1</source>
        <translation>refusé : %1</translation>
    </message>
    <message>
        <source>no such host: %1</source>
        <translation>hôte inconnu : %1</translation>
    </message>
    <message>
        <source>no such host</source>
        <translation>hôte inconnu</translation>
    </message>
    <message>
        <source>timed out: %1</source>
        <translation>délai dépassé : %1</translation>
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
        <translation>pas un journal de production (sa première ligne n&apos;est pas « %1 »)</translation>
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
        <translation>%1 : pas un port réseau ; écrivez-le rfc2217://HOTE:PORT</translation>
    </message>
    <message>
        <source>the connection was lost</source>
        <translation>la connexion a été perdue</translation>
    </message>
    <message>
        <source>%1: no such host</source>
        <translation>%1 : hôte inconnu</translation>
    </message>
    <message>
        <source>%1: connection refused: nothing listens on that port</source>
        <translation>%1 : connexion refusée : rien n&apos;écoute sur ce port</translation>
    </message>
    <message>
        <source>%1: no answer (timed out)</source>
        <translation>%1 : pas de réponse (délai dépassé)</translation>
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
        <translation>%1 : le serveur ne transmet pas les réglages de ligne (RFC 2217) dont le Kiv a besoin</translation>
    </message>
</context>
<context>
    <name>TamLink</name>
    <message>
        <source>Error!</source>
        <translation>Erreur !</translation>
    </message>
    <message>
        <source>port %1</source>
        <translation>port %1</translation>
    </message>
    <message>
        <source>%1: stopped before the Kiv could be restarted: it may stay in programming mode, not answering its codes, until it is powered off and on</source>
        <translation>%1: arrêté avant que le Kiv ait pu redémarrer : il peut rester en mode programmation, sans répondre à ses codes, jusqu&apos;à ce qu&apos;il soit éteint puis rallumé</translation>
    </message>
    <message>
        <source>port %1: %2</source>
        <translation>port %1: %2</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Attention !</translation>
    </message>
    <message>
        <source>No reply to restart: no answer in time</source>
        <translation>Pas de réponse au redémarrage : aucune réponse à temps</translation>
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
        <translation>Pas de réponse au transfert : aucune réponse à temps</translation>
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
        <translation>Erreur !  %1</translation>
    </message>
    <message>
        <source>Port lost</source>
        <translation>Port perdu</translation>
    </message>
    <message>
        <source>Port lost: %1</source>
        <translation>Port perdu : %1</translation>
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
        <translation>%1: un %2 a répondu, pas un Kiv</translation>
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
        <translation>Échec de la programmation : le Kiv ne fonctionnera pas correctement tant qu&apos;il n&apos;est pas reprogrammé. Éteignez le Kiv, attendez, rallumez-le et programmez-le de nouveau</translation>
    </message>
    <message>
        <source>cannot open</source>
        <translation>ouverture impossible</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>kivtool</name>
    <message>
        <source>show this help</source>
        <translation>afficher cette aide</translation>
    </message>
    <message>
        <source>kivtool %1, the Serial Kiv Editor&apos;s command-line companion

usage: kivtool COMMAND [OPTION]... [ARGUMENT]...
       kivtool help [COMMAND]
       kivtool (-h | --help | -V | --version)

commands:
</source>
        <translation>kivtool %1, le compagnon en ligne de commande de Serial Kiv Editor

usage&#xa0;: kivtool COMMANDE [OPTION]... [ARGUMENT]...
        kivtool help [COMMANDE]
        kivtool (-h | --help | -V | --version)

commandes&#xa0;:
</translation>
    </message>
    <message>
        <source>
examples:
  switch output 3 on and off every second:
    while sleep 1; do kivtool send kiv site.TRS 3 on --port 1; sleep 1
      kivtool send kiv site.TRS 3 off --port 1; done
  commission a Kiv, each output on for two seconds:
    kivtool test site.TRS --port 1 --hold 2000
  keep a configuration as JSON in git, and build it again:
    kivtool show --json site.TRS &gt; site.json
    kivtool new site.TRS --force --from site.json
</source>
        <translation>
exemples&#xa0;:
  mettre la sortie 3 en marche puis à l&apos;arrêt chaque seconde&#xa0;:
    while sleep 1; do kivtool send kiv site.TRS 3 on --port 1; sleep 1
      kivtool send kiv site.TRS 3 off --port 1; done
  mettre un Kiv en service, chaque sortie en marche deux secondes&#xa0;:
    kivtool test site.TRS --port 1 --hold 2000
  garder une configuration en JSON dans git, et la reconstruire&#xa0;:
    kivtool show --json site.TRS &gt; site.json
    kivtool new site.TRS --force --from site.json
</translation>
    </message>
    <message>
        <source>
options:
</source>
        <translation>
options&#xa0;:
</translation>
    </message>
    <message>
        <source>print kivtool&apos;s version</source>
        <translation>afficher la version de kivtool</translation>
    </message>
    <message>
        <source>usage: kivtool help [COMMAND]
print kivtool&apos;s help, or COMMAND&apos;s (as kivtool COMMAND --help does)

options:
</source>
        <translation>usage&#xa0;: kivtool help [COMMANDE]
afficher l&apos;aide de kivtool, ou celle de COMMANDE (comme kivtool COMMANDE --help)

options&#xa0;:
</translation>
    </message>
    <message>
        <source>
exit status:
</source>
        <translation>
code de sortie&#xa0;:
</translation>
    </message>
    <message>
        <source>unknown option &apos;%1%2&apos;</source>
        <translation>option inconnue «&#xa0;%1%2&#xa0;»</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos; (try kivtool --help)</source>
        <translation>commande inconnue «&#xa0;%1&#xa0;» (voir kivtool --help)</translation>
    </message>
    <message>
        <source>%1 (try kivtool --help)</source>
        <translation>%1 (voir kivtool --help)</translation>
    </message>
    <message>
        <source>no command given; usage: kivtool COMMAND [OPTION]... (try kivtool --help)</source>
        <translation>aucune commande donnée&#xa0;; usage&#xa0;: kivtool COMMANDE [OPTION]... (voir kivtool --help)</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;; usage: kivtool help [COMMAND]</source>
        <translation>option inconnue «&#xa0;%1&#xa0;»&#xa0;; usage&#xa0;: kivtool help [COMMANDE]</translation>
    </message>
    <message>
        <source>help takes one command; usage: kivtool help [COMMAND]</source>
        <translation>help prend une seule commande&#xa0;; usage&#xa0;: kivtool help [COMMANDE]</translation>
    </message>
    <message>
        <source>done (program: every Kiv attempted was programmed)</source>
        <translation>terminé (program&#xa0;: chaque Kiv tenté est programmé)</translation>
    </message>
    <message>
        <source>a file not read/written, no pty made, or check: an error</source>
        <translation>fichier non lu/écrit, pas de pty, ou check&#xa0;: une erreur</translation>
    </message>
    <message>
        <source>the command line was wrong</source>
        <translation>la ligne de commande était fausse</translation>
    </message>
    <message>
        <source>program, search: no Kiv answered</source>
        <translation>program, search&#xa0;: aucun Kiv n&apos;a répondu</translation>
    </message>
    <message>
        <source>program: a block was not acknowledged</source>
        <translation>program&#xa0;: un bloc n&apos;a pas été acquitté</translation>
    </message>
    <message>
        <source>program: the restart was not acknowledged</source>
        <translation>program&#xa0;: le redémarrage n&apos;a pas été acquitté</translation>
    </message>
    <message>
        <source>new FILE [--force] [--from JSON|-]</source>
        <translation>new FICHIER [--force] [--from JSON|-]</translation>
    </message>
    <message>
        <source>write a configuration file, empty or from JSON (FILE - : stdout)</source>
        <translation>écrire une configuration, vide ou d&apos;après JSON (FICHIER -&#xa0;: stdout)</translation>
    </message>
    <message>
        <source>image FILE [--json]</source>
        <translation>image FICHIER [--json]</translation>
    </message>
    <message>
        <source>print the 256-byte image of a configuration file</source>
        <translation>afficher l&apos;image de 256 octets d&apos;un fichier de configuration</translation>
    </message>
    <message>
        <source>export FILE OUT [--force]</source>
        <translation>export FICHIER CIBLE [--force]</translation>
    </message>
    <message>
        <source>write the export file (.KEX) of a configuration file (OUT - : stdout)</source>
        <translation>écrire l&apos;export (.KEX) d&apos;un fichier de configuration (CIBLE -&#xa0;: stdout)</translation>
    </message>
    <message>
        <source>show FILE [--json]</source>
        <translation>show FICHIER [--json]</translation>
    </message>
    <message>
        <source>print the settings and the eight outputs of a configuration file</source>
        <translation>afficher les paramètres et les huit sorties d&apos;un fichier de configuration</translation>
    </message>
    <message>
        <source>check FILE [--json]</source>
        <translation>check FICHIER [--json]</translation>
    </message>
    <message>
        <source>check the codes of a configuration file against each other</source>
        <translation>vérifier les codes d&apos;un fichier de configuration les uns contre les autres</translation>
    </message>
    <message>
        <source>ports [--json] | ports set N DEVICE|emulator|none</source>
        <translation>ports [--json] | ports set N PÉRIPH|emulator|none</translation>
    </message>
    <message>
        <source>list the serial devices present and ports 1-4, or map port N</source>
        <translation>lister les périphériques série et les ports 1-4, ou affecter le port N</translation>
    </message>
    <message>
        <source>search [--device PATH] [--json] [-v]</source>
        <translation>search [--device CHEMIN] [--json] [-v]</translation>
    </message>
    <message>
        <source>probe ports 1-4 for a Kiv and other known devices</source>
        <translation>sonder les ports 1-4 à la recherche d&apos;un Kiv et d&apos;autres appareils connus</translation>
    </message>
    <message>
        <source>program FILE (--port N | --device PATH)... [OPTION]...</source>
        <translation>program FICHIER (--port N | --device CHEMIN)... [OPTION]...</translation>
    </message>
    <message>
        <source>download a configuration into a Kiv</source>
        <translation>programmer une configuration dans un Kiv</translation>
    </message>
    <message>
        <source>send MESSAGE (--port N | --device PATH) [OPTION]...</source>
        <translation>send MESSAGE (--port N | --device CHEMIN) [OPTION]...</translation>
    </message>
    <message>
        <source>send one of the test console&apos;s messages to a Kiv</source>
        <translation>envoyer à un Kiv l&apos;un des messages de la console de test</translation>
    </message>
    <message>
        <source>test FILE (--port N | --device PATH) [--output N]... [--hold MS]</source>
        <translation>test FICHIER (--port N | --device CHEMIN) [--output N]... [--hold MS]</translation>
    </message>
    <message>
        <source>switch each output on and off in turn, for commissioning</source>
        <translation>mettre chaque sortie en marche puis à l&apos;arrêt, pour la mise en service</translation>
    </message>
    <message>
        <source>emulate --pty [OPTION]...</source>
        <translation>emulate --pty [OPTION]...</translation>
    </message>
    <message>
        <source>serve an emulated Kiv on a pseudo-terminal</source>
        <translation>servir un Kiv émulé sur un pseudo-terminal</translation>
    </message>
    <message>
        <source>usage: kivtool %1
%2

options:
</source>
        <translation>usage&#xa0;:
  kivtool %1
%2

options&#xa0;:
</translation>
    </message>
    <message>
        <source>%1; usage: kivtool %2</source>
        <translation>%1&#xa0;; usage&#xa0;: kivtool %2</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argument inattendu «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>expected 1 argument, got %1</source>
        <translation>1 argument attendu, %1 reçu(s)</translation>
    </message>
    <message>
        <source>expected %1 arguments, got %2</source>
        <translation>%1 arguments attendus, %2 reçu(s)</translation>
    </message>
    <message>
        <source>stopped on an unexpected failure</source>
        <translation>arrêté sur une erreur inattendue</translation>
    </message>
    <message>
        <source>print one JSON document instead</source>
        <translation>afficher plutôt un document JSON</translation>
    </message>
    <message>
        <source>replace FILE when it exists</source>
        <translation>remplacer FICHIER s&apos;il existe</translation>
    </message>
    <message>
        <source>write the configuration the JSON file describes (- : stdin)</source>
        <translation>écrire la configuration que décrit le fichier JSON (-&#xa0;: stdin)</translation>
    </message>
    <message>
        <source>JSON</source>
        <translation>JSON</translation>
    </message>
    <message>
        <source>--from JSON writes the configuration that the JSON document describes, as
show --json prints it (format 1, docs/configuration-json.md). Members left out
keep the empty configuration&apos;s values; a code may be {&quot;bytes&quot;: [49, 13]},
[49, 13] or {&quot;text&quot;: &quot;1\r&quot;}. Anything wrong (not JSON, an unknown member, a
code over 14 bytes, a period or byte outside 0-255) is one line naming the
member, and nothing is written.

example: a configuration kept as JSON in git
  kivtool show --json site.TRS &gt; site.json &amp;&amp; git add site.json
  kivtool new site.TRS --force --from site.json</source>
        <translation>--from JSON écrit la configuration que décrit le document JSON, tel que show
--json l&apos;affiche (format 1, docs/configuration-json.md). Les membres omis
gardent les valeurs de la configuration vide&#xa0;; un code peut être {&quot;bytes&quot;: [49,
13]}, [49, 13] ou {&quot;text&quot;: &quot;1\r&quot;}. Toute erreur (pas du JSON, un membre inconnu,
un code de plus de 14 octets, une durée ou un octet hors de 0-255) tient en une
ligne qui nomme le membre, et rien n&apos;est écrit.

exemple&#xa0;: une configuration gardée en JSON dans git
  kivtool show --json site.TRS &gt; site.json &amp;&amp; git add site.json
  kivtool new site.TRS --force --from site.json</translation>
    </message>
    <message>
        <source>replace OUT when it exists (never FILE itself)</source>
        <translation>remplacer CIBLE s&apos;il existe (jamais FICHIER lui-même)</translation>
    </message>
    <message>
        <source>%1: the file exists already (use --force to replace it)</source>
        <translation>%1&#xa0;: le fichier existe déjà (--force le remplace)</translation>
    </message>
    <message>
        <source>stdin</source>
        <translation>stdin</translation>
    </message>
    <message>
        <source>stdin: %1</source>
        <translation>stdin&#xa0;: %1</translation>
    </message>
    <message>
        <source>stdin: more than %1 bytes; not a configuration</source>
        <translation>stdin&#xa0;: plus de %1 octets&#xa0;; pas une configuration</translation>
    </message>
    <message>
        <source>stdout: %1</source>
        <translation>stdout&#xa0;: %1</translation>
    </message>
    <message>
        <source>stdout: a terminal; the export file is binary (redirect stdout or name a file)</source>
        <translation>stdout&#xa0;: un terminal&#xa0;; le fichier d&apos;export est binaire (redirigez stdout ou nommez un fichier)</translation>
    </message>
    <message>
        <source>%1: the same file as %2; the export would replace the configuration (name another OUT)</source>
        <translation>%1&#xa0;: le même fichier que %2&#xa0;; l&apos;export remplacerait la configuration (nommez une autre CIBLE)</translation>
    </message>
    <message>
        <source>--json prints everything the file holds (format 1, docs/configuration-json.md):
{&quot;format&quot;: 1, &quot;file&quot;, &quot;settings&quot;: {&quot;text&quot;, &quot;baud&quot;, &quot;parity&quot;, &quot;baudIndex&quot;,
&quot;parityIndex&quot;}, &quot;outputs&quot;: [{&quot;output&quot;, &quot;mode&quot;, &quot;periodSetting&quot;, &quot;period&quot;
(Pulse only, seconds), &quot;on&quot; and &quot;off&quot;: {&quot;text&quot;, &quot;bytes&quot;, &quot;types&quot;, &quot;cursor&quot;,
&quot;entry&quot;, &quot;ignore&quot;}}, ...]}. kivtool new FILE --from reads it back.</source>
        <translation>--json affiche tout ce que contient le fichier (format 1,
docs/configuration-json.md)&#xa0;: {&quot;format&quot;: 1, &quot;file&quot;, &quot;settings&quot;: {&quot;text&quot;, &quot;baud&quot;,
&quot;parity&quot;, &quot;baudIndex&quot;, &quot;parityIndex&quot;}, &quot;outputs&quot;: [{&quot;output&quot;, &quot;mode&quot;,
&quot;periodSetting&quot;, &quot;period&quot; (Impulsion seulement, secondes), &quot;on&quot; et &quot;off&quot;:
{&quot;text&quot;, &quot;bytes&quot;, &quot;types&quot;, &quot;cursor&quot;, &quot;entry&quot;, &quot;ignore&quot;}}, ...]}. kivtool new
FICHIER --from le relit.</translation>
    </message>
    <message>
        <source>print one JSON array instead</source>
        <translation>afficher plutôt un tableau JSON</translation>
    </message>
    <message>
        <source>cannot read the device types: %1; using the built-in ones</source>
        <translation>impossible de lire les types d&apos;appareils&#xa0;: %1&#xa0;; ceux intégrés sont utilisés</translation>
    </message>
    <message>
        <source> [Y/n] </source>
        <translation> [O/n] </translation>
    </message>
    <message>
        <source> [y/N] </source>
        <translation> [o/N] </translation>
    </message>
    <message>
        <source>y</source>
        <translation>o</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>oui</translation>
    </message>
    <message>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <source>no</source>
        <translation>non</translation>
    </message>
    <message>
        <source>%1: the Kiv answers late (%2, %3 ms)</source>
        <translation>%1&#xa0;: le Kiv répond tard (%2, %3 ms)</translation>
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
        <source>%1: waiting for the Kiv to be unplugged</source>
        <translation>%1&#xa0;: attente du débranchement du Kiv</translation>
    </message>
    <message>
        <source>Waiting for the next Kiv</source>
        <translation>Attente du Kiv suivant</translation>
    </message>
    <message>
        <source>(not used)</source>
        <translation>(non utilisé)</translation>
    </message>
    <message>
        <source>trace every frame sent and received, with times in ms, on stderr</source>
        <translation>tracer sur stderr chaque trame envoyée et reçue, avec les temps en ms</translation>
    </message>
    <message>
        <source>programming %1 on %2</source>
        <translation>programmation de %1 sur %2</translation>
    </message>
    <message>
        <source>%1: programmed</source>
        <translation>%1&#xa0;: programmé</translation>
    </message>
    <message>
        <source>stopped while programming: the Kiv was left unprogrammed and will not work until it is programmed again</source>
        <translation>arrêté pendant la programmation&#xa0;: le Kiv est resté non programmé et ne fonctionnera pas avant d&apos;être programmé de nouveau</translation>
    </message>
    <message>
        <source>probe the serial device PATH alone (default: KIVTOOL_DEVICE)</source>
        <translation>sonder le seul périphérique série CHEMIN (par défaut&#xa0;: KIVTOOL_DEVICE)</translation>
    </message>
    <message>
        <source>PATH</source>
        <translation>CHEMIN</translation>
    </message>
    <message>
        <source>the Kiv is on port N, 1 to 4; repeat for several at once</source>
        <translation>le Kiv est sur le port N, 1 à 4&#xa0;; à répéter pour plusieurs à la fois</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>the Kiv is on the serial device PATH, repeatable (default without --port: KIVTOOL_DEVICE)</source>
        <translation>le Kiv est sur le périphérique série CHEMIN, répétable (par défaut sans --port&#xa0;: KIVTOOL_DEVICE)</translation>
    </message>
    <message>
        <source>ask &quot;Program another kiv&quot; after each success</source>
        <translation>demander «&#xa0;Programmer un autre Kiv&#xa0;» après chaque réussite</translation>
    </message>
    <message>
        <source>program N Kivs one after another, 0 until stopped</source>
        <translation>programmer N Kiv l&apos;un après l&apos;autre, 0 jusqu&apos;à l&apos;arrêt</translation>
    </message>
    <message>
        <source>append a CSV line per Kiv attempted to LOG</source>
        <translation>ajouter à JOURNAL une ligne CSV par Kiv tenté</translation>
    </message>
    <message>
        <source>print one JSON document of each Kiv tried at the end (below)</source>
        <translation>afficher à la fin un document JSON de chaque Kiv tenté (ci-dessous)</translation>
    </message>
    <message>
        <source>LOG</source>
        <translation>JOURNAL</translation>
    </message>
    <message>
        <source>print nothing but errors (and --repeat&apos;s question)</source>
        <translation>n&apos;afficher que les erreurs (et la question de --repeat)</translation>
    </message>
    <message>
        <source>serve it on a pseudo-terminal (required)</source>
        <translation>le servir sur un pseudo-terminal (obligatoire)</translation>
    </message>
    <message>
        <source>the rate it listens at before it is programmed: %1 (default %2)</source>
        <translation>le débit qu&apos;il écoute avant d&apos;être programmé&#xa0;: %1 (par défaut %2)</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>the version it reports (default 1.2)</source>
        <translation>la version qu&apos;il annonce (par défaut 1.2)</translation>
    </message>
    <message>
        <source>M.m</source>
        <translation>M.m</translation>
    </message>
    <message>
        <source>write the 256-byte image it holds to FILE after each restart</source>
        <translation>écrire dans FICHIER l&apos;image de 256 octets qu&apos;il contient après chaque redémarrage</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FICHIER</translation>
    </message>
    <message>
        <source>script a fault (below)</source>
        <translation>simuler un défaut (voir ci-dessous)</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>stand in for N Kivs: each restart after a download unplugs the Kiv, the next answers --swap-ms later</source>
        <translation>tenir lieu de N Kiv&#xa0;: chaque redémarrage après un transfert débranche le Kiv, le suivant répond --swap-ms plus tard</translation>
    </message>
    <message>
        <source>with --units, how long no Kiv answers (default 1000)</source>
        <translation>avec --units, combien de temps aucun Kiv ne répond (par défaut 1000)</translation>
    </message>
    <message>
        <source>MS</source>
        <translation>MS</translation>
    </message>
    <message>
        <source>print a line on stdout for each output that switches</source>
        <translation>afficher sur stdout une ligne pour chaque sortie qui commute</translation>
    </message>
    <message>
        <source>how a lone byte that is no code switches the outputs: map (default) or mask, as kivtool send map or mask sends it</source>
        <translation>comment un octet seul qui n&apos;est pas un code commute les sorties&#xa0;: map (par défaut) ou mask, comme kivtool send map ou mask l&apos;envoie</translation>
    </message>
    <message>
        <source>map|mask</source>
        <translation>map|mask</translation>
    </message>
    <message>
        <source>do not log the frames it receives</source>
        <translation>ne pas journaliser les trames reçues</translation>
    </message>
    <message>
        <source>ports set takes N and DEVICE, emulator or none</source>
        <translation>ports set prend N et PÉRIPH, emulator ou none</translation>
    </message>
    <message>
        <source>N is 1 to 4</source>
        <translation>N vaut 1 à 4</translation>
    </message>
    <message>
        <source>no device named &apos;%1&apos;</source>
        <translation>aucun périphérique nommé «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>%1 is not present now; port %2 is mapped to it all the same</source>
        <translation>%1 n&apos;est pas présent maintenant&#xa0;; le port %2 lui est affecté quand même</translation>
    </message>
    <message>
        <source>devices: none
</source>
        <translation>périphériques&#xa0;: aucun
</translation>
    </message>
    <message>
        <source>devices:
</source>
        <translation>périphériques&#xa0;:
</translation>
    </message>
    <message>
        <source>ports:
</source>
        <translation>ports&#xa0;:
</translation>
    </message>
    <message>
        <source>--device takes a path</source>
        <translation>--device prend un chemin</translation>
    </message>
    <message>
        <source>--port takes 1 to 4</source>
        <translation>--port prend 1 à 4</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 est donné deux fois</translation>
    </message>
    <message>
        <source>--%1 takes a single --port or --device</source>
        <translation>--%1 prend un seul --port ou --device</translation>
    </message>
    <message>
        <source>no configuration file</source>
        <translation>aucun fichier de configuration</translation>
    </message>
    <message>
        <source>--count takes 0 or more</source>
        <translation>--count prend 0 ou plus</translation>
    </message>
    <message>
        <source>--count programs without asking; drop --repeat</source>
        <translation>--count programme sans demander&#xa0;; retirez --repeat</translation>
    </message>
    <message>
        <source>--log takes a file</source>
        <translation>--log prend un fichier</translation>
    </message>
    <message>
        <source>--log takes a file, not -</source>
        <translation>--log prend un fichier, pas -</translation>
    </message>
    <message>
        <source>give either --port or --device</source>
        <translation>donnez soit --port, soit --device</translation>
    </message>
    <message>
        <source>port %1</source>
        <translation>port %1</translation>
    </message>
    <message>
        <source>Kiv %1 programmed on %2</source>
        <translation>Kiv %1 programmé sur %2</translation>
    </message>
    <message>
        <source>the device went away</source>
        <translation>le périphérique a disparu</translation>
    </message>
    <message>
        <source>stopped while programming: the Kiv on %1 was left unprogrammed and will not work until it is programmed again</source>
        <translation>arrêté pendant la programmation&#xa0;: le Kiv sur %1 est resté non programmé et ne fonctionnera pas avant d&apos;être programmé de nouveau</translation>
    </message>
    <message>
        <source>--baud takes %1</source>
        <translation>--baud prend %1</translation>
    </message>
    <message>
        <source>--version takes M.m, each 0 to 255</source>
        <translation>--version prend M.m, chacun de 0 à 255</translation>
    </message>
    <message>
        <source>--save-image takes a file, not - (stdout holds the pty&apos;s path)</source>
        <translation>--save-image prend un fichier, pas - (stdout porte le chemin du pty)</translation>
    </message>
    <message>
        <source>unknown fault &apos;%1&apos;</source>
        <translation>défaut inconnu «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>--units takes 1 or more</source>
        <translation>--units prend 1 ou plus</translation>
    </message>
    <message>
        <source>--swap-ms takes 0 to 600000</source>
        <translation>--swap-ms prend 0 à 600000</translation>
    </message>
    <message>
        <source>--swap-ms needs --units</source>
        <translation>--swap-ms demande --units</translation>
    </message>
    <message>
        <source>--lone-byte takes map or mask</source>
        <translation>--lone-byte prend map ou mask</translation>
    </message>
    <message>
        <source>--pty is the only way to serve it</source>
        <translation>--pty est le seul moyen de le servir</translation>
    </message>
    <message>
        <source>cannot create a pseudo-terminal: %1</source>
        <translation>impossible de créer un pseudo-terminal&#xa0;: %1</translation>
    </message>
    <message>
        <source>the Kiv is on port N, 1 to 4</source>
        <translation>le Kiv est sur le port N, 1 à 4</translation>
    </message>
    <message>
        <source>the Kiv is on the serial device PATH (default without --port: KIVTOOL_DEVICE)</source>
        <translation>le Kiv est sur le périphérique série CHEMIN (par défaut sans --port&#xa0;: KIVTOOL_DEVICE)</translation>
    </message>
    <message>
        <source>%1: nothing sent: %2</source>
        <translation>%1&#xa0;: rien envoyé&#xa0;: %2</translation>
    </message>
    <message>
        <source>Sends one of the test console&apos;s messages to the Kiv on port N or on PATH, with
the console&apos;s bytes and settings. MESSAGE is one of:
  map OUTPUTS           the Map byte of the outputs to be on (&quot;1,8&quot;, or none)
  mask OUTPUT on|off    the Mask byte of one output
  bit OUTPUT on|off     the two Bit bytes, 255 or 0 and the output number
  kiv FILE OUTPUT on|off  that output&apos;s On or Off code from FILE
Map, Mask and Bit go at 9600,n,8,1, a Kiv code at FILE&apos;s own settings. Each send
prints the console&apos;s log line: time, port, settings, bytes in hex and as shown.
--repeat N sends it N times, --every MS apart (default 500), never faster than
the line takes. --json prints {&quot;mode&quot;, &quot;port&quot; or &quot;device&quot;, &quot;settings&quot;,
&quot;bytes&quot;, &quot;hex&quot;, &quot;sent&quot;} instead. An empty code, an output outside 1-8 or a
word that names nothing is refused before the port is touched.

example: switch output 3 on and off every second
  while sleep 1; do kivtool send kiv site.TRS 3 on --port 1; sleep 1
    kivtool send kiv site.TRS 3 off --port 1; done</source>
        <translation>Envoie au Kiv sur le port N ou sur CHEMIN l&apos;un des messages de la console de
test, avec les octets et les paramètres de la console. MESSAGE est l&apos;un de&#xa0;:
  map SORTIES            l&apos;octet Map des sorties à mettre en marche
                         (&quot;1,8&quot; ou none)
  mask SORTIE on|off     l&apos;octet Mask d&apos;une sortie
  bit SORTIE on|off      les deux octets Bit, 255 ou 0 et le numéro de sortie
  kiv FICHIER SORTIE on|off  code Marche ou Arrêt de cette sortie dans FICHIER
Map, Mask et Bit partent à 9600,n,8,1, un code Kiv avec les paramètres de
FICHIER. Chaque envoi affiche la ligne de journal de la console&#xa0;: heure, port,
paramètres, octets en hexadécimal et tels qu&apos;affichés. --repeat N l&apos;envoie N
fois, à --every MS d&apos;intervalle (par défaut 500), jamais plus vite que la ligne
ne le permet. --json affiche à la place {&quot;mode&quot;, &quot;port&quot; ou &quot;device&quot;, &quot;settings&quot;,
&quot;bytes&quot;, &quot;hex&quot;, &quot;sent&quot;}. Un code vide, une sortie hors de 1-8 ou un mot qui ne
désigne rien est refusé avant de toucher au port.

exemple&#xa0;: mettre la sortie 3 en marche puis à l&apos;arrêt chaque seconde
  while sleep 1; do kivtool send kiv site.TRS 3 on --port 1; sleep 1
    kivtool send kiv site.TRS 3 off --port 1; done</translation>
    </message>
    <message>
        <source>send it N times, %1 to %2</source>
        <translation>l&apos;envoyer N fois, %1 à %2</translation>
    </message>
    <message>
        <source>with --repeat, MS between sends, %1 to %2 (default 500)</source>
        <translation>avec --repeat, MS entre les envois, %1 à %2 (par défaut 500)</translation>
    </message>
    <message>
        <source>print one JSON document of what was sent</source>
        <translation>afficher un document JSON de ce qui a été envoyé</translation>
    </message>
    <message>
        <source>no message given (%1)</source>
        <translation>aucun message donné (%1)</translation>
    </message>
    <message>
        <source>send %1 takes OUTPUTS (e.g. 1,8 or none)</source>
        <translation>send %1 prend SORTIES (p. ex. 1,8 ou none)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no output 1 to 8</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas une sortie de 1 à 8</translation>
    </message>
    <message>
        <source>send %1 takes FILE OUTPUT on|off</source>
        <translation>send %1 prend FICHIER SORTIE on|off</translation>
    </message>
    <message>
        <source>send %1 takes OUTPUT on|off</source>
        <translation>send %1 prend SORTIE on|off</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither on nor off</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est ni on ni off</translation>
    </message>
    <message>
        <source>%1: output %2 is a Pulse output: it has only an On code</source>
        <translation>%1&#xa0;: la sortie %2 est une sortie Impulsion&#xa0;: elle n&apos;a qu&apos;un code Marche</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no message (%2)</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un message (%2)</translation>
    </message>
    <message>
        <source>--repeat takes %1 to %2</source>
        <translation>--repeat prend %1 à %2</translation>
    </message>
    <message>
        <source>--every takes %1 to %2</source>
        <translation>--every prend %1 à %2</translation>
    </message>
    <message>
        <source>--every needs --repeat</source>
        <translation>--every demande --repeat</translation>
    </message>
    <message>
        <source>%1: output %2&apos;s On code is empty: nothing to send</source>
        <translation>%1&#xa0;: le code Marche de la sortie %2 est vide&#xa0;: rien à envoyer</translation>
    </message>
    <message>
        <source>%1: output %2&apos;s Off code is empty: nothing to send</source>
        <translation>%1&#xa0;: le code Arrêt de la sortie %2 est vide&#xa0;: rien à envoyer</translation>
    </message>
    <message>
        <source>Commissions a Kiv output by output with the codes of FILE: each output that has
an On code, in order, gets its On code, then after --hold ms its Off code; a
Pulse output gets its On code and a wait for its period, or --hold when that
is shorter. One line per step on stdout: &quot;output 3 on&quot;, &quot;output 3 off&quot;.
--output N (repeatable) takes only those outputs, in the order given. Ctrl-C
stops after the step in progress and sends the Off code of the output that is
on; the exit status is then 130.

example: commissioning outputs 3 and 5, two seconds each
  kivtool test site.TRS --port 1 --output 3 --output 5 --hold 2000</source>
        <translation>Met un Kiv en service sortie par sortie avec les codes de FICHIER&#xa0;: chaque
sortie qui a un code Marche reçoit à son tour son code Marche, puis après --hold
ms son code Arrêt&#xa0;; une sortie Impulsion reçoit son code Marche et une attente
de sa durée, ou de --hold quand c&apos;est plus court. Une ligne par étape sur
stdout, en anglais pour les scripts&#xa0;: &quot;output 3 on&quot;, &quot;output 3 off&quot;. --output N
(répétable) ne prend que ces sorties, dans l&apos;ordre donné. Ctrl-C arrête après
l&apos;étape en cours et envoie le code Arrêt de la sortie en marche&#xa0;; le code de
sortie est alors 130.

exemple&#xa0;: mise en service des sorties 3 et 5, deux secondes chacune
  kivtool test site.TRS --port 1 --output 3 --output 5 --hold 2000</translation>
    </message>
    <message>
        <source>only output N, 1 to 8; repeatable</source>
        <translation>seulement la sortie N, 1 à 8&#xa0;; répétable</translation>
    </message>
    <message>
        <source>how long each output stays on, in ms (default 1000)</source>
        <translation>combien de temps chaque sortie reste en marche, en ms (par défaut 1000)</translation>
    </message>
    <message>
        <source>--output takes 1 to 8</source>
        <translation>--output prend 1 à 8</translation>
    </message>
    <message>
        <source>--hold takes 0 to 600000</source>
        <translation>--hold prend 0 à 600000</translation>
    </message>
    <message>
        <source>%1: output %2 has no On code</source>
        <translation>%1&#xa0;: la sortie %2 n&apos;a pas de code Marche</translation>
    </message>
    <message>
        <source>%1: no output has an On code</source>
        <translation>%1&#xa0;: aucune sortie n&apos;a de code Marche</translation>
    </message>
    <message>
        <source>%1: the same file as %2; the configuration would replace its JSON (name another FILE)</source>
        <translation>%1&#xa0;: le même fichier que %2&#xa0;; la configuration remplacerait son JSON (nommez un autre FICHIER)</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>arrêté</translation>
    </message>
    <message>
        <source>program: port not opened or lost; search: busy/no access</source>
        <translation>program&#xa0;: port fermé/perdu&#xa0;; search&#xa0;: occupé/sans accès</translation>
    </message>
    <message>
        <source>stopped by Ctrl-C (SIGINT)</source>
        <translation>arrêté par Ctrl-C (SIGINT)</translation>
    </message>
    <message>
        <source>the reader of stdout went away</source>
        <translation>le lecteur de stdout est parti</translation>
    </message>
    <message>
        <source>stopped by SIGTERM</source>
        <translation>arrêté par SIGTERM</translation>
    </message>
    <message>
        <source>Probes ports 1-4 (setting Ports/N; the value &quot;emulator&quot; attaches an emulated
Kiv) and prints one line a port, its number and device, then what answered:
&quot;1 /dev/ttyUSB0: Serial Kiv 1.2&quot;, &quot;--------------&quot; when the port opened but
nothing known answered, or why it did not open: &quot;absent&quot;, &quot;busy: in use by
another program (picocom, pid 1234)&quot;, &quot;no access: Permission denied&quot;, &quot;not a
serial device&quot;, &quot;not available&quot; for a port not used. A port that another
program holds (its flock or its lock file) is never opened. A program that has
the port open without a lock is named on stderr (&quot;also open in ModemManager
(pid 812)&quot;). With --device PATH, or KIVTOOL_DEVICE in the environment, it
probes that device alone: &quot;PATH: Serial Kiv 1.2&quot;. Exits 4 (not-responding)
when no Kiv answered, 3 (port-failed) when none answered and a port was busy
or could not be opened for lack of access.
--json prints {&quot;ports&quot;: [{&quot;port&quot;, &quot;device&quot;, &quot;available&quot;, &quot;answer&quot;,
&quot;kiv&quot;, &quot;state&quot;, &quot;text&quot;}, ...]}, with &quot;answer&quot; null where the text shows
no answer, &quot;state&quot; one of present, emulated, absent, busy, no-access,
not-serial, failed, not-used, and &quot;text&quot; what follows the device in the line
(no &quot;port&quot; with a device).</source>
        <translation>Sonde les ports 1-4 (paramètre Ports/N&#xa0;; la valeur &quot;emulator&quot; branche un Kiv
émulé) et affiche une ligne par port, son numéro et son périphérique, puis ce
qui a répondu&#xa0;: &quot;1 /dev/ttyUSB0: Serial Kiv 1.2&quot;, &quot;--------------&quot; quand le
port s&apos;est ouvert mais que rien de connu n&apos;a répondu, ou pourquoi il ne s&apos;est
pas ouvert&#xa0;: &quot;absent&quot;, &quot;occupé&#xa0;: utilisé par un autre programme (picocom, PID
1234)&quot;, &quot;pas d&apos;accès&#xa0;: Permission denied&quot;, &quot;pas un périphérique série&quot;, &quot;non
disponible&quot; pour un port non utilisé. Un port qu&apos;un autre programme tient (son
flock ou son fichier de verrou) n&apos;est jamais ouvert. Un programme qui a le port
ouvert sans verrou est nommé sur stderr (&quot;aussi ouvert dans ModemManager (PID
812)&quot;). Avec --device CHEMIN, ou KIVTOOL_DEVICE dans l&apos;environnement, il ne
sonde que ce périphérique&#xa0;: &quot;CHEMIN: Serial Kiv 1.2&quot;. Code de sortie 4
(not-responding) quand aucun Kiv n&apos;a répondu, 3 (port-failed) quand aucun n&apos;a
répondu et qu&apos;un port était occupé ou ne s&apos;ouvrait pas faute d&apos;accès.
--json affiche {&quot;ports&quot;: [{&quot;port&quot;, &quot;device&quot;,
&quot;available&quot;, &quot;answer&quot;, &quot;kiv&quot;, &quot;state&quot;, &quot;text&quot;}, ...]}, avec &quot;answer&quot; à null là
où le texte ne montre aucune réponse, &quot;state&quot; parmi present, emulated, absent,
busy, no-access, not-serial, failed, not-used, et &quot;text&quot; ce qui suit le
périphérique dans la ligne, en anglais (pas de &quot;port&quot; avec un périphérique).</translation>
    </message>
    <message>
        <source>
kivtool COMMAND --help (or kivtool help COMMAND) tells the command&apos;s options.
Options take their value as --opt VALUE or --opt=VALUE; -- ends the options.
A configuration FILE that is read may be -, standard input (show - &lt; a.TRS).
A write to stdout that fails is a failure: &quot;kivtool: stdout: REASON&quot;, status 1.

exit status:
</source>
        <translation>
kivtool COMMANDE --help (ou kivtool help COMMANDE) donne les options de la
commande. Une option prend sa valeur en --opt VALEUR ou --opt=VALEUR&#xa0;;
-- termine les options.
Un FICHIER de configuration lu peut être -, l&apos;entrée standard
(show - &lt; a.TRS). Une écriture sur stdout qui échoue est un échec&#xa0;:
&quot;kivtool: stdout&#xa0;: RAISON&quot;, code de sortie 1.

code de sortie&#xa0;:
</translation>
    </message>
    <message>
        <source>report FILE -o OUT.pdf [--force] [--test-log LOG]</source>
        <translation>report FICHIER -o CIBLE.pdf [--force] [--test-log JOURNAL]</translation>
    </message>
    <message>
        <source>write the configuration&apos;s sheet as a one-page PDF</source>
        <translation>écrire la fiche de la configuration en PDF d&apos;une page</translation>
    </message>
    <message>
        <source>completion bash|zsh|fish</source>
        <translation>completion bash|zsh|fish</translation>
    </message>
    <message>
        <source>print the shell&apos;s completion script for kivtool</source>
        <translation>afficher le script de complètement du shell pour kivtool</translation>
    </message>
    <message>
        <source>-o OUT.pdf is needed</source>
        <translation>-o CIBLE.pdf est nécessaire</translation>
    </message>
    <message>
        <source>-o takes a file name; the PDF is not written to stdout</source>
        <translation>-o attend un nom de fichier&#xa0;; le PDF n&apos;est pas écrit sur stdout</translation>
    </message>
    <message>
        <source>%1: the same file as %2; the report would replace the configuration (name another OUT)</source>
        <translation>%1&#xa0;: le même fichier que %2&#xa0;; la fiche remplacerait la configuration (nommez une autre CIBLE)</translation>
    </message>
    <message>
        <source>SHELL is bash, zsh or fish</source>
        <translation>SHELL est bash, zsh ou fish</translation>
    </message>
    <message>
        <source>--port takes 1 to 4; for a device path use --device %1</source>
        <translation>--port prend 1 à 4&#xa0;; pour un chemin de périphérique, utilisez --device %1</translation>
    </message>
    <message>
        <source>append each step sent, with its time, to LOG (for report --test-log)</source>
        <translation>ajouter chaque étape envoyée, avec son heure, à JOURNAL (pour report --test-log)</translation>
    </message>
    <message>
        <source>the PDF to write</source>
        <translation>le PDF à écrire</translation>
    </message>
    <message>
        <source>OUT.pdf</source>
        <translation>CIBLE.pdf</translation>
    </message>
    <message>
        <source>replace OUT.pdf when it exists</source>
        <translation>remplacer CIBLE.pdf s&apos;il existe</translation>
    </message>
    <message>
        <source>add the commissioning walk from LOG, as kivtool test writes it</source>
        <translation>ajouter le parcours de mise en service écrit par kivtool test --log</translation>
    </message>
    <message>
        <source>Writes one A4 page to leave with the Kiv: the file&apos;s name and date, the line
settings, each output&apos;s mode, period and codes (as the editor shows them and in
hex), what check finds, and the SHA-256 of the image that program downloads (the
one the production log records). With --test-log, when the commissioning walk
switched each output on and off.</source>
        <translation>Écrit une page A4 à laisser avec le Kiv&#xa0;: le nom et la date du fichier, les
paramètres de ligne, le mode, la durée et les codes de chaque sortie (tels que
l&apos;éditeur les affiche et en hexadécimal), ce que check trouve, et le SHA-256 de
l&apos;image que program télécharge (celui que le journal de production enregistre).
Avec --test-log, quand le parcours de mise en service a mis chaque sortie en
marche et à l&apos;arrêt.</translation>
    </message>
    <message>
        <source>Prints the completion script of a shell, made from kivtool&apos;s own commands and
options, so that it never offers one that kivtool does not take. The package
installs all three; to try one from a build:
  source &lt;(kivtool completion bash)
  kivtool completion zsh &gt; ~/.zfunc/_kivtool   (a folder on $fpath)
  kivtool completion fish &gt; ~/.config/fish/completions/kivtool.fish</source>
        <translation>Affiche le script de complètement d&apos;un shell, produit à partir des commandes et
options de kivtool lui-même, de sorte qu&apos;il n&apos;en propose jamais une que kivtool
n&apos;accepte pas. Le paquet installe les trois&#xa0;; pour en essayer un depuis un build&#xa0;:
  source &lt;(kivtool completion bash)
  kivtool completion zsh &gt; ~/.zfunc/_kivtool   (un dossier de $fpath)
  kivtool completion fish &gt; ~/.config/fish/completions/kivtool.fish</translation>
    </message>
    <message>
        <source>Checks the codes of FILE against each other as the Kiv matches them: two
outputs with the same code, an On code equal to its Off code, a code the Kiv
also sees inside another (Ignore bytes included), an empty code, and a code
that cannot reach the Kiv as written. One finding a line, &quot;error: ...&quot; or
&quot;warning: ...&quot; (in the user&apos;s language); --json prints {&quot;format&quot;: 1, &quot;file&quot;,
&quot;findings&quot;: [{&quot;level&quot; (&quot;error&quot; or &quot;warning&quot;), &quot;check&quot;, &quot;outputs&quot;, &quot;codes&quot;,
&quot;text&quot;}, ...]}. Exits 1 when a finding is an error, else 0 (warnings too).</source>
        <translation>Vérifie les codes de FICHIER les uns par rapport aux autres, comme le Kiv les
reconnaît&#xa0;: deux sorties avec le même code, un code Marche égal à son code
Arrêt, un code que le Kiv voit aussi dans un autre (octets ignorés compris), un
code vide et un code qui ne peut pas atteindre le Kiv tel qu&apos;il est écrit. Un
constat par ligne, &quot;erreur&#xa0;: ...&quot; ou &quot;avertissement&#xa0;: ...&quot;&#xa0;; --json affiche
{&quot;format&quot;: 1, &quot;file&quot;, &quot;findings&quot;: [{&quot;level&quot; (&quot;error&quot; ou &quot;warning&quot;), &quot;check&quot;,
&quot;outputs&quot;, &quot;codes&quot;, &quot;text&quot;}, ...]}. Code de sortie 1 quand un constat est une
erreur, sinon 0 (avertissements compris).</translation>
    </message>
    <message>
        <source>Identifies, downloads the image of FILE and restarts the Kiv on port N (setting
Ports/N) or on the device PATH. Progress goes to stderr: a bar on a terminal,
else one line at the start, &quot;port 1: 40.6%&quot; every 5 s and one at the end;
late answers are said once (&quot;port 1: the Kiv answers late (block 5, 620 ms)&quot;).
Each error is one line.

--repeat asks &quot;Program another kiv&quot; after each success and programs the next
on the same port. --count N programs N Kivs (0: until stopped) without asking:
after each it waits until the Kiv stops answering (is unplugged), then until a
Kiv answers again; each probe that finds it restarts it. A swap is seen only
when no Kiv answers for two rounds of probes, 0.35 s (0.7 s when the image
sets another rate than 9600): one answer lost is no swap. After 3 s of a Kiv
that stays, &quot;port 1: waiting for the Kiv to be unplugged&quot;. Ctrl-C stops it;
the log keeps every Kiv attempted.

--log LOG appends one CSV line per Kiv attempted, flushed at once, under the
header time,port,version,outcome,seconds,image_sha256 (written to a new file):
ISO 8601 start, &quot;port N&quot; or PATH, the Kiv&apos;s version, the outcome (programmed,
port-not-open, port-lost, not-responding, download-failed, restart-failed,
interrupted), seconds taken and the SHA-256 of the configuration image.
With --repeat or --count the exit status is that of the last Kiv that failed.

Several --port and --device (e.g. --port 1 --port 3) program a Kiv on each at
the same time: progress is one line per port (&quot;port 1: 40%&quot;), and at the end
one line per port, &quot;port 1: programmed&quot; or &quot;port 3: MESSAGE (OUTCOME)&quot;. The
exit status is 0 when all were programmed, else that of the worst failure.
--repeat, --count, --log and -v take a single port.

--json prints at the end, on stdout, {&quot;file&quot;, &quot;units&quot;: [{&quot;port&quot;, &quot;device&quot;,
&quot;outcome&quot;, &quot;version&quot;, &quot;found&quot;, &quot;block&quot;, &quot;started&quot;, &quot;seconds&quot;}, ...]}: one
member per Kiv tried, in order (side by side, one per port as given), with
&quot;port&quot; for port N alone, &quot;outcome&quot; the word of --log, &quot;version&quot; and &quot;found&quot;
(&quot;Serial Kiv 1.2&quot;) null when nothing answered, &quot;block&quot; the block a download
was cut short at or null, &quot;started&quot; and &quot;seconds&quot; as in --log. Messages and
progress stay on stderr.</source>
        <translation>Identifie le Kiv sur le port N (paramètre Ports/N) ou sur le périphérique
CHEMIN, y transfère l&apos;image de FICHIER et le redémarre. La progression va sur
stderr&#xa0;: une barre sur un terminal, sinon une ligne au début, &quot;port 1&#xa0;: 40.6%&quot;
toutes les 5 s et une à la fin&#xa0;; les réponses tardives sont signalées une fois
(&quot;port 1&#xa0;: le Kiv répond tard (bloc 5, 620 ms)&quot;). Chaque erreur tient en une
ligne.

--repeat demande &quot;Programmer un autre Kiv&quot; après chaque réussite et programme le
suivant sur le même port. --count N programme N Kiv (0&#xa0;: jusqu&apos;à l&apos;arrêt) sans
demander&#xa0;: après chacun, il attend que le Kiv ne réponde plus (soit débranché),
puis qu&apos;un Kiv réponde de nouveau&#xa0;; chaque sondage qui le trouve le redémarre.
Un échange n&apos;est vu que si aucun Kiv ne répond pendant deux tours de
sondages, 0,35 s (0,7 s quand l&apos;image règle un autre débit que 9600)&#xa0;: une
réponse perdue n&apos;est pas un échange. Après 3 s d&apos;un Kiv qui reste, &quot;port 1&#xa0;:
attente du débranchement du Kiv&quot;. Ctrl-C l&apos;arrête&#xa0;; le journal garde chaque Kiv
tenté.

--log JOURNAL ajoute une ligne CSV par Kiv tenté, écrite aussitôt, sous
l&apos;en-tête time,port,version,outcome,seconds,image_sha256 (écrit dans un nouveau
fichier), en anglais dans toutes les langues&#xa0;: début en ISO 8601, &quot;port N&quot; ou
CHEMIN, la version du Kiv, le résultat (programmed, port-not-open, port-lost,
not-responding, download-failed, restart-failed, interrupted), les secondes
prises et le SHA-256 de l&apos;image de configuration. Avec --repeat ou --count, le
code de sortie est celui du dernier Kiv en échec.

Plusieurs --port et --device (p. ex. --port 1 --port 3) programment un Kiv sur
chacun en même temps&#xa0;: la progression est une ligne par port (&quot;port 1&#xa0;: 40%&quot;),
et à la fin une ligne par port, &quot;port 1&#xa0;: programmé&quot; ou &quot;port 3&#xa0;: MESSAGE
(RÉSULTAT)&quot;. Le code de sortie est 0 quand tous ont été programmés, sinon celui
du pire échec. --repeat, --count, --log et -v ne prennent qu&apos;un seul port.

--json affiche à la fin, sur stdout, {&quot;file&quot;, &quot;units&quot;&#xa0;: [{&quot;port&quot;, &quot;device&quot;,
&quot;outcome&quot;, &quot;version&quot;, &quot;found&quot;, &quot;block&quot;, &quot;started&quot;, &quot;seconds&quot;}, ...]}&#xa0;: un
membre par Kiv tenté, dans l&apos;ordre (côte à côte, un par port comme donné), avec
&quot;port&quot; pour le port N seul, &quot;outcome&quot; le mot de --log, &quot;version&quot; et &quot;found&quot;
(&quot;Serial Kiv 1.2&quot;) à null quand rien n&apos;a répondu, &quot;block&quot; le bloc où un
transfert s&apos;est interrompu, ou null, &quot;started&quot; et &quot;seconds&quot; comme dans --log.
Les messages et la progression restent sur stderr.</translation>
    </message>
    <message>
        <source>Serves an emulated Kiv on a new pseudo-terminal until SIGINT or SIGTERM, its
normal end (&quot;stopped&quot;, exit status 0); prints the pty&apos;s path on the first line
of stdout and each received frame on stderr.
--show-outputs prints, on stdout after the path, one line for each output that
switches: &quot;output 3 on&quot;, &quot;output 3 on (pulse 2.0 s)&quot;, &quot;output 3 off&quot;.
Besides its codes it takes the test messages of kivtool send: a lone byte that
is no code as a Map (or with --lone-byte mask as a Mask), two bytes S N as a Bit
message; a message ends when the line is quiet for 25 ms.

faults (--fault F, repeatable):
  silent, bad-check, slow=MS, slow-ack=MS (block and restart answers alone),
  code=N, restart-lost, restart-nak, restart-one-byte, lost-block=K,
  nak-block=K, one-byte-block=K (each may add ,times=T: only its first T sends),
  unplug-block=K (the pty goes away when block K arrives), lost-identify=N
  (the answer to the Nth identify request, from 1, is lost)</source>
        <translation>Sert un Kiv émulé sur un nouveau pseudo-terminal jusqu&apos;à SIGINT ou SIGTERM,
sa fin normale (&quot;arrêté&quot;, code de sortie 0)&#xa0;; affiche le chemin du pty sur la
première ligne de stdout et chaque trame reçue sur stderr.
--show-outputs affiche sur stdout, après le chemin, une ligne pour chaque sortie
qui commute, en anglais pour les scripts&#xa0;: &quot;output 3 on&quot;, &quot;output 3 on (pulse
2.0 s)&quot;, &quot;output 3 off&quot;. Outre ses codes, il accepte les messages de test de
kivtool send&#xa0;: un octet seul qui n&apos;est pas un code comme un Map (ou avec
--lone-byte mask comme un Mask), deux octets S N comme un message Bit&#xa0;; un
message se termine quand la ligne reste muette 25 ms.

défauts (--fault F, répétable)&#xa0;:
  silent, bad-check, slow=MS,
  slow-ack=MS (seulement les réponses aux blocs et au redémarrage), code=N,
  restart-lost, restart-nak, restart-one-byte, lost-block=K, nak-block=K,
  one-byte-block=K (chacun peut ajouter ,times=T&#xa0;: ses T premiers envois),
  unplug-block=K (le pty disparaît à l&apos;arrivée du bloc K), lost-identify=N
  (la réponse à la N-ième demande d&apos;identification, à partir de 1, est perdue)</translation>
    </message>
    <message>
        <source>listen FILE (--port N | --device PATH) [--json]</source>
        <translation>listen FICHIER (--port N | --device CHEMIN) [--json]</translation>
    </message>
    <message>
        <source>watch a controller&apos;s line: what a Kiv with FILE&apos;s codes would do</source>
        <translation>observer un automate&#xa0;: ce que ferait un Kiv avec les codes du FICHIER</translation>
    </message>
    <message>
        <source>doctor [--port N | --device PATH] [--json]</source>
        <translation>doctor [--port N | --device CHEMIN] [--json]</translation>
    </message>
    <message>
        <source>find out why a Kiv does not answer: probe by probe, with the fix</source>
        <translation>trouver pourquoi un Kiv ne répond pas&#xa0;: sonde par sonde, avec le remède</translation>
    </message>
    <message>
        <source>port %1 is the emulated Kiv: there is no line to listen to</source>
        <translation>le port %1 est le Kiv émulé&#xa0;: il n&apos;y a pas de ligne à écouter</translation>
    </message>
    <message>
        <source>port %1 is not used: map it to the device that taps the line</source>
        <translation>le port %1 n&apos;est pas utilisé&#xa0;: associez-lui l&apos;appareil qui se branche sur la ligne</translation>
    </message>
    <message>
        <source>listening on %1 at %2, read only; Ctrl-C ends</source>
        <translation>écoute sur %1 à %2, en lecture seule&#xa0;; Ctrl-C arrête</translation>
    </message>
    <message>
        <source>no port is mapped to a device: give --port or --device</source>
        <translation>aucun port n&apos;est associé à un appareil&#xa0;: indiquez --port ou --device</translation>
    </message>
    <message>
        <source>port %1 (%2):</source>
        <translation>port %1 (%2)&#xa0;:</translation>
    </message>
    <message>
        <source>Watches the line of a controller and says what a Kiv with the codes of FILE
would do with what it sends. The device is opened read only at FILE&apos;s rate
and parity: not a byte is sent. --device may name a second adapter that taps
the controller&apos;s line (its receive and ground only). Bytes that end in 25 ms
of quiet are one burst, as the Kiv frames them; each burst is one line on
stdout: the time, the bytes in hexadecimal and as the editor writes them, and
what the Kiv would do, by its codes (Ignore bytes and codes inside codes
included) or as a test message: &quot;output 3 on&quot;, &quot;output 8 pulse 2.0 s&quot;,
&quot;map 81: outputs 1 8 on, the others off&quot;, &quot;no code matches&quot;. Where no code
matched, the nearest code and the difference follow: &quot;Output 3 On expects
42 31 0D; got 42 31: the CR at the end is missing&quot;; bytes at another rate or
parity are named with the setting that reads them as a code. Ctrl-C ends it
(exit status 0) with a summary: bursts, outputs switched, bursts unmatched.
--json prints one object a burst, {&quot;time&quot;, &quot;bytes&quot;, &quot;length&quot;, &quot;text&quot;,
&quot;errors&quot;, &quot;reading&quot;, &quot;actions&quot;, &quot;near&quot;: {&quot;kind&quot;, &quot;output&quot;, &quot;code&quot;,
&quot;expects&quot;, &quot;text&quot;}}, and {&quot;summary&quot;: {...}} at the end.</source>
        <translation>Observe la ligne d&apos;un automate et dit ce que ferait un Kiv avec les codes du
FICHIER de ce qu&apos;il envoie. L&apos;appareil est ouvert en lecture seule au débit
et à la parité du FICHIER&#xa0;: aucun octet n&apos;est envoyé. --device peut désigner
un second adaptateur branché sur la ligne de l&apos;automate (réception et masse
seulement). Les octets suivis de 25 ms de silence forment une salve, comme
le Kiv les délimite&#xa0;; chaque salve est une ligne sur stdout&#xa0;: l&apos;heure, les
octets en hexadécimal et tels que l&apos;éditeur les écrit, et ce que ferait le
Kiv, selon ses codes (octets ignorés et codes dans des codes compris) ou
comme message de test&#xa0;: &quot;output 3 on&quot;, &quot;output 8 pulse 2.0 s&quot;, &quot;map 81:
outputs 1 8 on, the others off&quot;, &quot;no code matches&quot;. Si aucun code ne
correspond, suivent le code le plus proche et la différence&#xa0;: &quot;Sortie 3
Marche attend 42 31 0D&#xa0;; reçu 42 31&#xa0;: le CR de la fin manque&quot;&#xa0;; des octets à
un autre débit ou une autre parité sont nommés avec le réglage qui les lit
comme un code. Ctrl-C l&apos;arrête (état 0) avec un résumé&#xa0;: salves, sorties
commutées, salves sans code. --json affiche un objet par salve, {&quot;time&quot;,
&quot;bytes&quot;, &quot;length&quot;, &quot;text&quot;, &quot;errors&quot;, &quot;reading&quot;, &quot;actions&quot;, &quot;near&quot;: {&quot;kind&quot;,
&quot;output&quot;, &quot;code&quot;, &quot;expects&quot;, &quot;text&quot;}}, et {&quot;summary&quot;: {...}} à la fin.</translation>
    </message>
    <message>
        <source>listen on port N, 1 to 4</source>
        <translation>écouter sur le port N, 1 à 4</translation>
    </message>
    <message>
        <source>listen on the serial device PATH, e.g. a tap (default without --port: KIVTOOL_DEVICE)</source>
        <translation>écouter sur l&apos;appareil série CHEMIN, par exemple une dérivation (par défaut sans --port&#xa0;: KIVTOOL_DEVICE)</translation>
    </message>
    <message>
        <source>print one JSON object a line instead</source>
        <translation>afficher plutôt un objet JSON par ligne</translation>
    </message>
    <message>
        <source>do not say on stderr where it listens</source>
        <translation>ne pas dire sur stderr où il écoute</translation>
    </message>
    <message>
        <source>Finds out why a Kiv does not answer on port N or on PATH (without either, on
each port of the map that is used), by a fixed sequence of harmless probes: the
device file (absent, and then which USB serial adapters the kernel lists and
whether brltty took a CH340/CH341; no access, with the group to join; busy,
with the program that holds it; open in ModemManager, with the udev rule that
keeps it away), then the line: a restart command (a Kiv left in programming
mode by an interrupted download acknowledges it; a line that echoes returns
it) and the identification request at each rate, as the search sends it. A
device that answers is restarted; nothing is downloaded. One line a finding,
&quot;LEVEL: TEXT (EVIDENCE); fix: FIX&quot;, then &quot;verdict: ...&quot;. On a silent line it
takes under 5 s. Exits 0 when a Kiv answers, 3 (port-failed) when the device
cannot be opened, 4 (not-responding) otherwise. --json prints {&quot;device&quot;,
&quot;findings&quot;: [{&quot;name&quot;, &quot;level&quot;, &quot;text&quot;, &quot;evidence&quot;, &quot;fix&quot;}, ...],
&quot;verdict&quot;: {&quot;name&quot;, &quot;text&quot;, &quot;kiv&quot;}}; the names: absent,
brltty-took-adapter, usb-adapter-seen, no-usb-adapter, not-serial, no-access,
busy, open-failed, opens, open-elsewhere, echo, programming-mode, kiv,
other-device, garbage, silent.</source>
        <translation>Trouve pourquoi un Kiv ne répond pas sur le port N ou sur CHEMIN (sans l&apos;un
ni l&apos;autre, sur chaque port utilisé de la table), par une suite fixe de
sondes sans danger&#xa0;: le fichier de l&apos;appareil (absent, puis quels
adaptateurs série USB le noyau liste et si brltty a pris un CH340/CH341&#xa0;;
pas d&apos;accès, avec le groupe à rejoindre&#xa0;; occupé, avec le programme qui le
tient&#xa0;; ouvert par ModemManager, avec la règle udev qui l&apos;en écarte), puis
la ligne&#xa0;: une commande de redémarrage (un Kiv laissé en mode programmation
par un chargement interrompu l&apos;acquitte&#xa0;; une ligne en écho la renvoie) et
la demande d&apos;identification à chaque débit, comme la recherche l&apos;envoie. Un
appareil qui répond est redémarré&#xa0;; rien n&apos;est chargé. Une ligne par
constat, &quot;NIVEAU&#xa0;: TEXTE (INDICE)&#xa0;; remède&#xa0;: REMÈDE&quot;, puis &quot;verdict&#xa0;: ...&quot;.
Sur une ligne muette il faut moins de 5 s. État 0 quand un Kiv répond, 3
(port-failed) quand l&apos;appareil ne s&apos;ouvre pas, 4 (not-responding) sinon.
--json affiche {&quot;device&quot;, &quot;findings&quot;: [{&quot;name&quot;, &quot;level&quot;, &quot;text&quot;,
&quot;evidence&quot;, &quot;fix&quot;}, ...], &quot;verdict&quot;: {&quot;name&quot;, &quot;text&quot;, &quot;kiv&quot;}}&#xa0;; les noms&#xa0;:
absent, brltty-took-adapter, usb-adapter-seen, no-usb-adapter, not-serial,
no-access, busy, open-failed, opens, open-elsewhere, echo, programming-mode,
kiv, other-device, garbage, silent.</translation>
    </message>
    <message>
        <source>diagnose port N, 1 to 4</source>
        <translation>diagnostiquer le port N, 1 à 4</translation>
    </message>
    <message>
        <source>diagnose the serial device PATH (default without --port: KIVTOOL_DEVICE)</source>
        <translation>diagnostiquer l&apos;appareil série CHEMIN (par défaut sans --port&#xa0;: KIVTOOL_DEVICE)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no network port: write it as rfc2217://HOST:PORT</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un port réseau&#xa0;: écrivez-le rfc2217://HOTE:PORT</translation>
    </message>
    <message>
        <source>Lists the serial devices present, one a line (path, by-id name or &quot;-&quot;,
description), then ports 1 to 4 as the setting Ports/N maps them, each with
its state: present, absent, busy (with the program that holds it), no access
(with the group to join where that would help), not a serial device, the
emulated Kiv, or not used. Looking opens no device that another program holds
and removes no lock file. --json prints {&quot;devices&quot;: [{&quot;path&quot;, &quot;byId&quot;,
&quot;description&quot;, &quot;manufacturer&quot;, &quot;serialNumber&quot;}, ...], &quot;ports&quot;: [{&quot;port&quot;,
&quot;value&quot;, &quot;state&quot;, &quot;text&quot;}, ...]}, &quot;state&quot; one of present, absent, busy,
no-access, not-serial, failed, emulated, not-used; for a network serial port
rfc2217://HOST:PORT one of reachable, refused, no-such-host, timed-out.

ports set N DEVICE|emulator|none maps port N (1 to 4) to a device path (kept by
its by-id name where it has one), the emulated Kiv, or nothing. A device that
is not present now is mapped all the same, with a warning. DEVICE may be a
network serial port rfc2217://HOST:PORT (RFC 2217, as ser2net serves it).</source>
        <translation>Liste les périphériques série présents, un par ligne (chemin, nom by-id ou &quot;-&quot;,
description), puis les ports 1 à 4 tels que le paramètre Ports/N les affecte,
chacun avec son état&#xa0;: présent, absent, occupé (avec le programme qui le tient),
pas d&apos;accès (avec le groupe à rejoindre quand cela aiderait), pas un
périphérique série, le Kiv émulé ou non utilisé. Regarder n&apos;ouvre aucun
périphérique qu&apos;un autre programme tient et ne supprime aucun fichier de verrou.
--json affiche en anglais {&quot;devices&quot;: [{&quot;path&quot;, &quot;byId&quot;, &quot;description&quot;,
&quot;manufacturer&quot;, &quot;serialNumber&quot;}, ...], &quot;ports&quot;: [{&quot;port&quot;, &quot;value&quot;, &quot;state&quot;,
&quot;text&quot;}, ...]}, &quot;state&quot; parmi present, absent, busy, no-access, not-serial,
failed, emulated, not-used&#xa0;; pour un port série réseau rfc2217://HOST:PORT
parmi reachable, refused, no-such-host, timed-out.

ports set N PÉRIPH|emulator|none affecte le port N (1 à 4) à un chemin de
périphérique (gardé sous son nom by-id s&apos;il en a un), au Kiv émulé ou à rien. Un
périphérique absent en ce moment est affecté quand même, avec un avertissement.
PÉRIPH peut être un port série réseau rfc2217://HOST:PORT (RFC 2217, tel que
ser2net le sert).</translation>
    </message>
    <message>
        <source>hear each byte at the rate and parity the pty is set to, as a Kiv behind a serial server (ser2net) would</source>
        <translation>entendre chaque octet au débit et à la parité du pty, comme un Kiv derrière un serveur série (ser2net)</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <comment>the last of a list</comment>
        <translation>%1 ou %2</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CodeCheck</name>
    <message>
        <source>error: </source>
        <translation>erreur&#xa0;: </translation>
    </message>
    <message>
        <source>warning: </source>
        <translation>avertissement&#xa0;: </translation>
    </message>
    <message>
        <source>Output %1 is a Pulse output, so its Off code is not sent to the Kiv.</source>
        <translation>La sortie %1 est une sortie à impulsion&#xa0;: son code Arrêt n&apos;est donc pas envoyé au Kiv.</translation>
    </message>
    <message>
        <source>Output %1&apos;s On code has a byte count of %2, which a Kiv cannot hold (0 to %3), so the configuration cannot be downloaded.</source>
        <translation>Le code Marche de la sortie %1 compte %2 octets, ce qu&apos;un Kiv ne peut pas contenir (0 à %3)&#xa0;: la configuration ne peut donc pas être transférée.</translation>
    </message>
    <message>
        <source>Output %1&apos;s Off code has a byte count of %2, which a Kiv cannot hold (0 to %3), so the configuration cannot be downloaded.</source>
        <translation>Le code Arrêt de la sortie %1 compte %2 octets, ce qu&apos;un Kiv ne peut pas contenir (0 à %3)&#xa0;: la configuration ne peut donc pas être transférée.</translation>
    </message>
    <message>
        <source>Byte %1 of Output %2&apos;s On code is shown as an Ignore byte but holds %3, so the Kiv waits for that exact byte instead of any byte.</source>
        <translation>L&apos;octet %1 du code Marche de la sortie %2 est affiché comme octet joker mais contient %3&#xa0;: le Kiv attend donc exactement cet octet au lieu de n&apos;importe quel octet.</translation>
    </message>
    <message>
        <source>Byte %1 of Output %2&apos;s Off code is shown as an Ignore byte but holds %3, so the Kiv waits for that exact byte instead of any byte.</source>
        <translation>L&apos;octet %1 du code Arrêt de la sortie %2 est affiché comme octet joker mais contient %3&#xa0;: le Kiv attend donc exactement cet octet au lieu de n&apos;importe quel octet.</translation>
    </message>
    <message>
        <source>Byte %1 of Output %2&apos;s On code is &quot;?&quot; (63), which the Kiv takes as an Ignore byte that matches any byte.</source>
        <translation>L&apos;octet %1 du code Marche de la sortie %2 est «&#xa0;?&#xa0;» (63), que le Kiv prend pour un octet joker qui correspond à n&apos;importe quel octet.</translation>
    </message>
    <message>
        <source>Byte %1 of Output %2&apos;s Off code is &quot;?&quot; (63), which the Kiv takes as an Ignore byte that matches any byte.</source>
        <translation>L&apos;octet %1 du code Arrêt de la sortie %2 est «&#xa0;?&#xa0;» (63), que le Kiv prend pour un octet joker qui correspond à n&apos;importe quel octet.</translation>
    </message>
    <message>
        <source>Output %1 has an Off code but no On code, so the Kiv can never switch it on.</source>
        <translation>La sortie %1 a un code Arrêt mais pas de code Marche&#xa0;: le Kiv ne peut donc jamais la mettre en marche.</translation>
    </message>
    <message>
        <source>Output %1 has no Off code, so once switched on it stays on.</source>
        <translation>La sortie %1 n&apos;a pas de code Arrêt&#xa0;: une fois en marche, elle y reste.</translation>
    </message>
    <message>
        <source>Output %1&apos;s On and Off codes are the same, so the Kiv always switches it on and the Off code never works.</source>
        <translation>Les codes Marche et Arrêt de la sortie %1 sont identiques&#xa0;: le Kiv la met donc toujours en marche et le code Arrêt ne fonctionne jamais.</translation>
    </message>
    <message>
        <source>Output %1&apos;s On code is the same as Output %2&apos;s On code: sending it switches Output %1 on and Output %2 on at once.</source>
        <translation>Le code Marche de la sortie %1 est identique au code Marche de la sortie %2&#xa0;: l&apos;envoyer met en marche la sortie %1 et la sortie %2 en même temps.</translation>
    </message>
    <message>
        <source>Output %1&apos;s On code is the same as Output %2&apos;s Off code: sending it switches Output %1 on and Output %2 off at once.</source>
        <translation>Le code Marche de la sortie %1 est identique au code Arrêt de la sortie %2&#xa0;: l&apos;envoyer met en marche la sortie %1 et arrête la sortie %2 en même temps.</translation>
    </message>
    <message>
        <source>Output %1&apos;s Off code is the same as Output %2&apos;s On code: sending it switches Output %1 off and Output %2 on at once.</source>
        <translation>Le code Arrêt de la sortie %1 est identique au code Marche de la sortie %2&#xa0;: l&apos;envoyer arrête la sortie %1 et met en marche la sortie %2 en même temps.</translation>
    </message>
    <message>
        <source>Output %1&apos;s Off code is the same as Output %2&apos;s Off code: sending it switches Output %1 off and Output %2 off at once.</source>
        <translation>Le code Arrêt de la sortie %1 est identique au code Arrêt de la sortie %2&#xa0;: l&apos;envoyer arrête la sortie %1 et la sortie %2 en même temps.</translation>
    </message>
    <message>
        <source>Output %1&apos;s Off code can never switch it off: it ends with the output&apos;s On code, which the Kiv acts on instead.</source>
        <translation>Le code Arrêt de la sortie %1 ne peut jamais l&apos;arrêter&#xa0;: il se termine par le code Marche de la sortie, auquel le Kiv réagit à la place.</translation>
    </message>
    <message>
        <source>Sending Output %1&apos;s On code also switches Output %2 on, because the Kiv sees Output %2&apos;s On code inside it.</source>
        <translation>L&apos;envoi du code Marche de la sortie %1 met aussi en marche la sortie %2, car le Kiv y reconnaît le code Marche de la sortie %2.</translation>
    </message>
    <message>
        <source>Sending Output %1&apos;s On code also switches Output %2 off, because the Kiv sees Output %2&apos;s Off code inside it.</source>
        <translation>L&apos;envoi du code Marche de la sortie %1 arrête aussi la sortie %2, car le Kiv y reconnaît le code Arrêt de la sortie %2.</translation>
    </message>
    <message>
        <source>Sending Output %1&apos;s Off code also switches Output %2 on, because the Kiv sees Output %2&apos;s On code inside it.</source>
        <translation>L&apos;envoi du code Arrêt de la sortie %1 met aussi en marche la sortie %2, car le Kiv y reconnaît le code Marche de la sortie %2.</translation>
    </message>
    <message>
        <source>Sending Output %1&apos;s Off code also switches Output %2 off, because the Kiv sees Output %2&apos;s Off code inside it.</source>
        <translation>L&apos;envoi du code Arrêt de la sortie %1 arrête aussi la sortie %2, car le Kiv y reconnaît le code Arrêt de la sortie %2.</translation>
    </message>
    <message>
        <source>Sending Output %1&apos;s On code can also switch Output %2 on: the Kiv sees Output %2&apos;s On code inside it when its Ignore bytes are sent as bytes of Output %2&apos;s On code.</source>
        <translation>L&apos;envoi du code Marche de la sortie %1 peut aussi mettre en marche la sortie %2&#xa0;: le Kiv y reconnaît le code Marche de la sortie %2 lorsque ses octets joker sont envoyés comme octets du code Marche de la sortie %2.</translation>
    </message>
    <message>
        <source>Sending Output %1&apos;s On code can also switch Output %2 off: the Kiv sees Output %2&apos;s Off code inside it when its Ignore bytes are sent as bytes of Output %2&apos;s Off code.</source>
        <translation>L&apos;envoi du code Marche de la sortie %1 peut aussi arrêter la sortie %2&#xa0;: le Kiv y reconnaît le code Arrêt de la sortie %2 lorsque ses octets joker sont envoyés comme octets du code Arrêt de la sortie %2.</translation>
    </message>
    <message>
        <source>Sending Output %1&apos;s Off code can also switch Output %2 on: the Kiv sees Output %2&apos;s On code inside it when its Ignore bytes are sent as bytes of Output %2&apos;s On code.</source>
        <translation>L&apos;envoi du code Arrêt de la sortie %1 peut aussi mettre en marche la sortie %2&#xa0;: le Kiv y reconnaît le code Marche de la sortie %2 lorsque ses octets joker sont envoyés comme octets du code Marche de la sortie %2.</translation>
    </message>
    <message>
        <source>Sending Output %1&apos;s Off code can also switch Output %2 off: the Kiv sees Output %2&apos;s Off code inside it when its Ignore bytes are sent as bytes of Output %2&apos;s Off code.</source>
        <translation>L&apos;envoi du code Arrêt de la sortie %1 peut aussi arrêter la sortie %2&#xa0;: le Kiv y reconnaît le code Arrêt de la sortie %2 lorsque ses octets joker sont envoyés comme octets du code Arrêt de la sortie %2.</translation>
    </message>
    <message>
        <source>Byte %1 of Output %2&apos;s On code</source>
        <translation>L&apos;octet %1 du code Marche de la sortie %2</translation>
    </message>
    <message>
        <source>Byte %1 of Output %2&apos;s Off code</source>
        <translation>L&apos;octet %1 du code Arrêt de la sortie %2</translation>
    </message>
    <message>
        <source>%1, so the configuration cannot be downloaded.</source>
        <extracomment>%1 says which byte is no byte value, and what it is</extracomment>
        <translation>%1&#xa0;: la configuration ne peut donc pas être transférée.</translation>
    </message>
</context>
<context>
    <name>CodeMatch</name>
    <message>
        <source>output %1 pulse %2 s</source>
        <translation>sortie %1 impulsion %2 s</translation>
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
    <name>ConfigFile</name>
    <message>
        <source>%1: the byte count is %2, more than the %3 bytes a code can hold</source>
        <translation>%1&#xa0;: le nombre d&apos;octets est %2, plus que les %3 octets que peut contenir un code</translation>
    </message>
    <message>
        <source>a number is expected, the line is empty</source>
        <translation>un nombre est attendu, la ligne est vide</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a number</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un nombre</translation>
    </message>
    <message>
        <source>%1 is outside -32768 to 32767</source>
        <translation>%1 est hors de la plage -32768 à 32767</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a mode (True, False or a number)</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un mode (True, False ou un nombre)</translation>
    </message>
    <message>
        <source>the file ends after line %1 of %2</source>
        <translation>le fichier se termine après la ligne %1 sur %2</translation>
    </message>
    <message>
        <source>%1: the code cannot be read: %2</source>
        <translation>%1&#xa0;: le code ne peut pas être lu&#xa0;: %2</translation>
    </message>
    <message>
        <source>period of output %1: %2</source>
        <translation>durée de la sortie %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>mode of output %1: %2</source>
        <translation>mode de la sortie %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>baud setting: %1</source>
        <translation>paramètre de débit&#xa0;: %1</translation>
    </message>
    <message>
        <source>parity setting: %1</source>
        <translation>paramètre de parité&#xa0;: %1</translation>
    </message>
    <message>
        <source>Output %1 On code</source>
        <translation>code Marche de la sortie %1</translation>
    </message>
    <message>
        <source>Output %1 Off code</source>
        <translation>code Arrêt de la sortie %1</translation>
    </message>
</context>
<context>
    <name>ConfigImage</name>
    <message>
        <source>%1 is %2, outside 0 to 255</source>
        <translation>%1 vaut %2, hors de 0 à 255</translation>
    </message>
    <message>
        <source>Output %1</source>
        <translation>Sortie %1</translation>
    </message>
    <message>
        <source>%1: the byte count is %2, more than the %3 bytes a code can hold</source>
        <translation>%1&#xa0;: le nombre d&apos;octets est %2, plus que les %3 octets que peut contenir un code</translation>
    </message>
    <message>
        <source>%1: the byte count</source>
        <translation>%1&#xa0;: le nombre d&apos;octets</translation>
    </message>
    <message>
        <source>%1: byte %2</source>
        <translation>%1&#xa0;: octet %2</translation>
    </message>
    <message>
        <source>%1: the period</source>
        <translation>%1&#xa0;: la durée</translation>
    </message>
    <message>
        <source>The baud rate setting is %1, which is not one of the Kiv&apos;s rates (0 to %2)</source>
        <translation>Le paramètre de débit est %1, qui n&apos;est pas l&apos;un des débits du Kiv (0 à %2)</translation>
    </message>
    <message>
        <source>The parity setting is %1, which is not one of the Kiv&apos;s parities (0 to %2)</source>
        <translation>Le paramètre de parité est %1, qui n&apos;est pas l&apos;une des parités du Kiv (0 à %2)</translation>
    </message>
    <message>
        <source>%1 On code</source>
        <translation>%1, code Marche</translation>
    </message>
    <message>
        <source>%1 Off code</source>
        <translation>%1, code Arrêt</translation>
    </message>
</context>
<context>
    <name>ConfigJson</name>
    <message>
        <source>unknown member</source>
        <translation>membre inconnu</translation>
    </message>
    <message>
        <source>a number is expected</source>
        <translation>un nombre est attendu</translation>
    </message>
    <message>
        <source>%1 is not a whole number</source>
        <translation>%1 n&apos;est pas un nombre entier</translation>
    </message>
    <message>
        <source>%1 is outside %2 to %3</source>
        <translation>%1 est hors de la plage %2 à %3</translation>
    </message>
    <message>
        <source>true or false is expected</source>
        <translation>true ou false est attendu</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no byte type (ascii, decimal, hexadecimal, binary, control, ignore)</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un type d&apos;octet (ascii, decimal, hexadecimal, binary, control, ignore)</translation>
    </message>
    <message>
        <source>a code is an object or a list of byte values</source>
        <translation>un code est un objet ou une liste de valeurs d&apos;octet</translation>
    </message>
    <message>
        <source>a list of byte values is expected</source>
        <translation>une liste de valeurs d&apos;octet est attendue</translation>
    </message>
    <message>
        <source>%1 bytes; a code holds at most %2</source>
        <translation>%1 octets&#xa0;; un code en contient au plus %2</translation>
    </message>
    <message>
        <source>a string is expected</source>
        <translation>une chaîne est attendue</translation>
    </message>
    <message>
        <source>%1 characters; a code holds at most %2</source>
        <translation>%1 caractères&#xa0;; un code en contient au plus %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a byte (characters up to U+00FF)</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un octet (caractères jusqu&apos;à U+00FF)</translation>
    </message>
    <message>
        <source>a list of byte types is expected</source>
        <translation>une liste de types d&apos;octet est attendue</translation>
    </message>
    <message>
        <source>%1 types for %2 bytes</source>
        <translation>%1 types pour %2 octets</translation>
    </message>
    <message>
        <source>&quot;Pulse&quot; or &quot;On/Off&quot; is expected</source>
        <translation>&quot;Pulse&quot; ou &quot;On/Off&quot; est attendu</translation>
    </message>
    <message>
        <source>seconds are 0.1 or a whole number 1 to 255</source>
        <translation>les secondes valent 0.1 ou un nombre entier de 1 à 255</translation>
    </message>
    <message>
        <source>%1 disagrees with &quot;period&quot;</source>
        <translation>%1 contredit &quot;period&quot;</translation>
    </message>
    <message>
        <source>an object is expected</source>
        <translation>un objet est attendu</translation>
    </message>
    <message>
        <source>%1 disagrees with &quot;baudIndex&quot;</source>
        <translation>%1 contredit &quot;baudIndex&quot;</translation>
    </message>
    <message>
        <source>the Kiv runs at %1</source>
        <translation>le Kiv fonctionne à %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; disagrees with &quot;parityIndex&quot;</source>
        <translation>&quot;%1&quot; contredit &quot;parityIndex&quot;</translation>
    </message>
    <message>
        <source>&quot;No&quot; (or &quot;None&quot;), &quot;Even&quot; or &quot;Odd&quot; is expected</source>
        <translation>&quot;No&quot; (ou &quot;None&quot;), &quot;Even&quot; ou &quot;Odd&quot; est attendu</translation>
    </message>
    <message>
        <source>format %1 is not known (this kivtool reads format %2)</source>
        <translation>le format %1 est inconnu (ce kivtool lit le format %2)</translation>
    </message>
    <message>
        <source>a list of outputs is expected</source>
        <translation>une liste de sorties est attendue</translation>
    </message>
    <message>
        <source>%1 outputs; a Kiv has 8</source>
        <translation>%1 sorties&#xa0;; un Kiv en a 8</translation>
    </message>
    <message>
        <source>output %1 is given twice</source>
        <translation>la sortie %1 est donnée deux fois</translation>
    </message>
    <message>
        <source>not valid JSON: line %1, column %2: %3</source>
        <translation>JSON non valide&#xa0;: ligne %1, colonne %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>not a configuration: the document is not an object</source>
        <translation>pas une configuration&#xa0;: le document n&apos;est pas un objet</translation>
    </message>
</context>
<context>
    <name>ConfigStore</name>
    <message>
        <source>%1, baud, %2 parity, 8 Bit data, 1 Stop bit</source>
        <extracomment>%1 the rate (&quot;9600&quot;), %2 the parity word (&quot;No&quot;, &quot;Even&quot;, &quot;Odd&quot;)</extracomment>
        <translation>%1 bauds, %2, 8 bits de données, 1 bit de stop</translation>
    </message>
</context>
<context>
    <name>FileFilter</name>
    <message>
        <source>Trel Serial Kiv configuration File (*.TRS)|*.TRS</source>
        <translation>Fichier de configuration Trel Serial Kiv (*.TRS)|*.TRS</translation>
    </message>
    <message>
        <source>Tamule Export File (*.KEX)| *.KEX</source>
        <translation>Fichier d&apos;exportation Tamule (*.KEX)| *.KEX</translation>
    </message>
</context>
<context>
    <name>LineSettings</name>
    <message>
        <source> or </source>
        <translation> ou </translation>
    </message>
</context>
<context>
    <name>ParityList</name>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Paire</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Impaire</translation>
    </message>
</context>
<context>
    <name>ParityWord</name>
    <message>
        <source>No</source>
        <extracomment>The parity in the settings description, before &quot;parity&quot;: &quot;No parity&quot;. A language that puts its words in another order may say the whole phrase here (&quot;keine Parität&quot;).</extracomment>
        <translation>sans parité</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>parité paire</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>parité impaire</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>the system gave no reason</source>
        <translation>le système n&apos;a donné aucune raison</translation>
    </message>
    <message>
        <source>%1: line %2: %3</source>
        <translation>%1&#xa0;: ligne %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>a folder, not a file</source>
        <translation>un dossier, pas un fichier</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>the file system took no more bytes</source>
        <translation>le système de fichiers n&apos;a plus accepté d&apos;octets</translation>
    </message>
    <message>
        <source>the file is %1 bytes, more than the %2 bytes allowed</source>
        <translation>le fichier fait %1 octets, plus que les %2 octets permis</translation>
    </message>
    <message>
        <source>the file is more than the %1 bytes allowed</source>
        <translation>le fichier dépasse les %1 octets permis</translation>
    </message>
</context>
</TS>

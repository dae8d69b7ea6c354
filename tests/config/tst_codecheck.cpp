/*
 * Checks what CheckCodes finds in the On and Off codes of a configuration, and how the findings
 * are worded and exported. Configurations are written as short texts that storeFromText turns into
 * a ConfigStore, and most findings are compared as the short strings that signatures makes of
 * them. Further tests fix the full sentences, the order in which an output's findings are shown
 * and the JSON form. The last one compares the checker's verdict with BuildConfigImage, which
 * throws when the configuration does not fit the image.
 */
#include "config/codecheck.h"
#include "config/configimage.h"

#include "support/codetable.h"

#include <QJsonDocument>
#include <QtTest>

class TestCodeCheck : public QObject {
    Q_OBJECT
private slots:
    void findings_data();
    void findings();
    void sentences_data();
    void sentences();
    void linesAndJson();
    void cannotBeDownloadedAgreesWithTheImage_data();
    void cannotBeDownloadedAgreesWithTheImage();
};

// "1p AB/CD" is output 1 as a Pulse with On code AB and Off code CD. In a code "?" is an Ignore
// byte, "#" a typed question mark, "!" an Ignore mark on another value and "%" a value beyond a
// byte. A result gives E or W for error or warning, the check, and the codes; for "inside" the
// containing code comes first.
void TestCodeCheck::findings_data() {
    QTest::addColumn<QString>("config");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("new configuration") << QString() << QStringList();
    QTest::newRow("distinct codes") << "1 AB/CD, 2 EF/GH" << QStringList();
    QTest::newRow("On equals Off") << "1 AB/AB" << QStringList{"E on-equals-off 1On+1Off"};
    QTest::newRow("two outputs, same On code") << "1 AB/CD, 2 AB/EF" << QStringList{"W same-code 1On+2On"};
    QTest::newRow("On of one is Off of another") << "1 AB/CD, 2 XY/AB" << QStringList{"W same-code 1On+2Off"};
    // Reported pair by pair: three equal codes give three findings.
    QTest::newRow("three outputs share a code")
        << "1 AB/C, 2 AB/D, 3 AB/E"
        << QStringList{"W same-code 1On+2On", "W same-code 1On+3On", "W same-code 2On+3On"};
    QTest::newRow("code inside another") << "1 AB/CD, 2 XABY/EF" << QStringList{"W inside 2On+1On"};
    QTest::newRow("code at the start of another") << "1 AB/CD, 2 ABXY/EF" << QStringList{"W inside 2On+1On"};
    // At the second byte of XAZ, A meets A and the Ignore byte takes Z.
    QTest::newRow("Ignore byte in the shorter code")
        << "1 A?/CD, 2 XAZ/EF" << QStringList{"W inside 2On+1On"};
    // Here the Ignore byte is in the code being sent: X?B holds AB if the byte sent in its place
    // is A.
    QTest::newRow("Ignore byte in the longer code") << "1 AB/CD, 2 X?B/EF" << QStringList{"W inside 2On+1On"};
    // AB fails at both places: A is not X at the first, and at the second "?" can be A but C is
    // not B.
    QTest::newRow("Ignore bytes that cannot line up") << "1 AB/CD, 2 X?C/EF" << QStringList();
    // Each lies inside the other: always one way, through the Ignore byte the other way.
    QTest::newRow("same length, Ignore byte")
        << "1 A?C/DE, 2 ABC/FG" << QStringList{"W inside 1On+2On", "W inside 2On+1On"};
    QTest::newRow("Pulse output's On code inside another")
        << "1p AB, 2 XAB/Y" << QStringList{"W inside 2On+1On"};
    // Both codes are complete at the same last byte and On wins there, so the Off code can never
    // work: an error.
    QTest::newRow("On code ends the Off code") << "1 AB/CAB" << QStringList{"E inside 1Off+1On"};
    // On is complete at B and Off one byte later at C, so the output goes on briefly and then off:
    // a warning.
    QTest::newRow("On code starts the Off code") << "1 AB/ABC" << QStringList{"W inside 1Off+1On"};
    // The On code wins at its own last byte, so the Off code at its end does nothing.
    QTest::newRow("Off code ends the On code") << "1 ABC/BC" << QStringList();
    // The Ignore byte matches D, the last byte of the Off code, so On wins there as in "On code
    // ends the Off code".
    QTest::newRow("On code of one Ignore byte") << "1 ?/CD" << QStringList{"E inside 1Off+1On"};
    // Lacking an Off code is a warning, since the output can still be switched on; lacking the On
    // code in the next row is an error.
    QTest::newRow("no Off code") << "1 AB/" << QStringList{"W empty-code 1Off+1On"};
    QTest::newRow("no On code") << "1 /AB" << QStringList{"E empty-code 1On+1Off"};
    QTest::newRow("Pulse output with an Off code") << "1p AB/CD" << QStringList{"W pulse-off-code 1Off"};
    // A Pulse output's Off code is not in the image, so it meets no other code.
    QTest::newRow("Pulse output, On equals hidden Off") << "1p AB/AB" << QStringList{"W pulse-off-code 1Off"};
    QTest::newRow("Pulse output without codes") << "1p /" << QStringList();
    QTest::newRow("typed question mark") << "1 A#/CD" << QStringList{"W question-mark 1On"};
    // The Kiv knows no byte types: a typed "?" matches any byte like an Ignore byte.
    QTest::newRow("typed question mark matches inside")
        << "1 A#/CD, 2 XAZ/EF" << QStringList{"W question-mark 1On", "W inside 2On+1On"};
    QTest::newRow("Ignore mark on another value") << "1 A!/CD" << QStringList{"E ignore-value 1On"};
    // A code with such a value is not compared with others. Otherwise output 2's A would be found
    // at the start of output 1's code.
    QTest::newRow("value beyond a byte") << "1 A%/CD, 2 A/X" << QStringList{"E not-a-byte 1On"};
    QTest::newRow("fifteen bytes") << "1 ABCDEFGHIJKLMNO/CD" << QStringList{"E too-long 1On"};
    // A Pulse output's Off code is not downloaded, so its length does not matter; just its
    // presence is reported.
    QTest::newRow("fifteen bytes in a Pulse output's Off code")
        << "1p AB/ABCDEFGHIJKLMNO" << QStringList{"W pulse-off-code 1Off"};
}

void TestCodeCheck::findings() {
    QFETCH(QString, config);
    QFETCH(QStringList, expected);
    const ConfigStore store = storeFromText(config);
    // The order of the findings counts too, as whole lists are compared.
    QCOMPARE(signatures(CheckCodes(store)), expected);
}

// Each configuration is chosen to give exactly one finding, so that its sentence can be compared
// in full.
void TestCodeCheck::sentences_data() {
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("text");
    QTest::newRow("equal")
        << "3 AB/AB"
        << "Output 3's On and Off codes are the same, so the Kiv always switches it on and "
           "the Off code never works.";
    QTest::newRow("same") << "1 AB/CD, 2 XY/AB"
                          << "Output 1's On code is the same as Output 2's Off code: sending it switches "
                             "Output 1 on and Output 2 off at once.";
    QTest::newRow("inside") << "1 AB/CD, 2 XABY/EF"
                            << "Sending Output 2's On code also switches Output 1 on, because the Kiv sees "
                               "Output 1's On code inside it.";
    // "can also" instead of "also": whether it happens depends on the bytes sent for the Ignore
    // bytes.
    QTest::newRow("inside through Ignore bytes")
        << "1 AB/CD, 2 X?B/EF"
        << "Sending Output 2's On code can also switch Output 1 on: the Kiv sees Output 1's On code inside "
           "it when its Ignore bytes are sent as bytes of Output 1's On code.";
    QTest::newRow("dead Off") << "1 AB/CAB"
                              << "Output 1's Off code can never switch it off: it ends with the output's On "
                                 "code, which the Kiv acts on instead.";
    QTest::newRow("pulse Off") << "4p AB/CD"
                               << "Output 4 is a Pulse output, so its Off code is not sent to the Kiv.";
    // Bytes are counted from 1 in the sentences, and the value is given in decimal.
    QTest::newRow("question mark") << "1 A#/CD"
                                   << "Byte 2 of Output 1's On code is \"?\" (63), which the Kiv takes as an "
                                      "Ignore byte that matches any byte.";
}

void TestCodeCheck::sentences() {
    QFETCH(QString, config);
    QFETCH(QString, text);
    const std::vector<CodeFinding> f = CheckCodes(storeFromText(config));
    // Ends the test on an empty result before f[0] is read.
    QCOMPARE(int(f.size()), 1);
    QCOMPARE(f[0].text, text);
}

void TestCodeCheck::linesAndJson() {
    // Output 2's On code equals both codes of output 1, which adds two warnings to output 1's own
    // error.
    const std::vector<CodeFinding> f = CheckCodes(storeFromText("1 AB/AB, 2 AB/"));
    QVERIFY(HasErrorFinding(f));
    // A warning alone does not count as an error.
    QVERIFY(!HasErrorFinding(CheckCodes(storeFromText("1 AB/"))));
    // The first finding is a warning and the error follows, so the list itself is not sorted by
    // severity; FindingTextsFor does that for one output.
    QCOMPARE(FindingLine(f[0]),
             QStringLiteral("warning: Output 2 has no Off code, so once switched on it stays on."));
    QVERIFY(FindingLine(f[1]).startsWith(QStringLiteral("error: Output 1's On and Off codes")));
    // The panel of output 1 shows its error before its warning.
    const QStringList one = FindingTextsFor(f, 0);
    // The error and the two warnings shared with output 2. The index passed counts from 0, so 0 is
    // output 1 and 5 is output 6.
    QCOMPARE(one.size(), 3);
    QVERIFY(one[0].startsWith(QStringLiteral("Output 1's On and Off")));
    QVERIFY(FindingTextsFor(f, 5).isEmpty());

    const QJsonArray json = FindingsJson(f);
    QCOMPARE(json.size(), int(f.size()));
    // The JSON keeps the order of the findings, so entry 1 is the error f[1].
    const QJsonObject first = json[1].toObject();
    QCOMPARE(first[QStringLiteral("level")].toString(), QStringLiteral("error"));
    QCOMPARE(first[QStringLiteral("check")].toString(), QStringLiteral("on-equals-off"));
    // Both codes belong to output 1, yet it is listed once; outputs are numbered from 1 here.
    QCOMPARE(first[QStringLiteral("outputs")].toArray(), QJsonArray{1});
    // QJsonObject keeps its keys sorted, so "code" comes before "output" however they were
    // inserted.
    QCOMPARE(QJsonDocument(first[QStringLiteral("codes")].toArray()).toJson(QJsonDocument::Compact),
             QByteArray(R"([{"code":"On","output":1},{"code":"Off","output":1}])"));
}

void TestCodeCheck::cannotBeDownloadedAgreesWithTheImage_data() {
    QTest::addColumn<QString>("config");
    // Good despite the value beyond a byte, because it stands in the Off code of a Pulse output,
    // which is not in the image.
    QTest::newRow("good") << "1 AB/CD, 2p ?X/%";
    QTest::newRow("value beyond a byte") << "1 A%/CD";
    QTest::newRow("fifteen bytes") << "2 A/ABCDEFGHIJKLMNO";
    QTest::newRow("Pulse Off of fifteen bytes") << "2p A/ABCDEFGHIJKLMNO";
}

// The checker's "cannot be downloaded" is exactly when the image cannot be built.
void TestCodeCheck::cannotBeDownloadedAgreesWithTheImage() {
    QFETCH(QString, config);
    ConfigStore store = storeFromText(config);
    bool checkerRefuses = false;
    // The refusal is recognised by the end of the sentence, so rewording it in the checker means
    // changing it here too.
    for (const CodeFinding& f : CheckCodes(store))
        checkerRefuses |= f.text.endsWith(QStringLiteral("the configuration cannot be downloaded."));
    bool built = true;
    // The image itself is not looked at; what matters is whether building it throws. Another type
    // of exception is not taken for a refusal.
    try {
        BuildConfigImage(store);
    } catch (const std::out_of_range&) {
        built = false;
    }
    // Fails both ways: when the checker misses a configuration that cannot be built and when it
    // refuses one that can.
    QCOMPARE(checkerRefuses, !built);
}

QTEST_GUILESS_MAIN(TestCodeCheck)
#include "tst_codecheck.moc"

#include "support/linkrig.h"

#include "config/linesettings.h"

#include <QtTest>

#include <algorithm>
#include <limits>

namespace {
QByteArray rampImage() {
    QByteArray image(256, '\0');
    for (int i = 0; i < 256; ++i)
        image[i] = char(i * 7 + 3);
    return image;
}

// "time settings bytes" lines of a trace, time in whole ms.
QStringList traceLines(const EmulatedCommPort& port, qint64 fromUs = 0) {
    QStringList out;
    for (const auto& e : port.trace()) {
        if (e.timeUs < fromUs) continue;
        out << QStringLiteral("%1 %2 %3")
                   .arg(e.timeUs / 1000)
                   .arg(e.settings, e.bytes.isEmpty() ? QStringLiteral("-")
                                                      : QString::fromLatin1(e.bytes.toHex(' ').toUpper()));
    }
    return out;
}

const QString LeftUnprogrammed =
    QStringLiteral("port 1: the Kiv was left unprogrammed and will not work until it is programmed again");
} // namespace

class TstTamProtocol : public QObject {
    Q_OBJECT
private slots:
    void identifyTraceAndBreak();
    void identifyReplyShapes_data();
    void identifyReplyShapes();
    void answersOnlyAtOneRate();
    void identifyAtOneRate_data();
    void identifyAtOneRate();
    void programsWhatWasJustIdentified_data();
    void programsWhatWasJustIdentified();
    void lastIdentification_data();
    void lastIdentification();
    void slowReply_data();
    void slowReply();
    void unknownCode_data();
    void unknownCode();
    void unloadingDuringReplyWait();
    void restartTrace();
    void restartFaults_data();
    void restartFaults();
    void downloadBlocks_data();
    void downloadBlocks();
    void downloadBlockCount_data();
    void downloadBlockCount();
    void downloadOfTheLargestCount();
    void downloadTrace();
    void downloadAcknowledgedThroughout();
    void downloadFaults_data();
    void downloadFaults();
    void oneByteAckStaysWithItsBlock();
    void lateReplies_data();
    void lateReplies();
    void answersOutOfTheirWaits_data();
    void answersOutOfTheirWaits();
    void portLostEndsTheDownload_data();
    void portLostEndsTheDownload();
    void configureResults_data();
    void configureResults();
    void outcomesCarryTheirMessages_data();
    void outcomesCarryTheirMessages();
    void unloadingEndsQuietly_data();
    void unloadingEndsQuietly();
    void stopLeavesNoKivInProgrammingMode_data();
    void stopLeavesNoKivInProgrammingMode();
};

void TstTamProtocol::identifyTraceAndBreak() {
    OnePortRig rig;
    const int32_t v = rig.link.Find_tam(false);
    QCOMPARE(v, 0x16 + 256 * 1 + 65536 * 2);
    // The break, then the request one byte at a time, 10 ms apart, at the first rate.
    const QStringList expected = {
        "0 110,n,8,2 -",     "0 110,n,8,2 00",    "200 9600,n,8,2 -",  "200 9600,n,8,2 FF",
        "210 9600,n,8,2 53", "220 9600,n,8,2 45", "230 9600,n,8,2 54", "240 9600,n,8,2 54",
        "250 9600,n,8,2 41", "260 9600,n,8,2 4D",
    };
    QCOMPARE(traceLines(rig.port), expected);
    QCOMPARE(rig.kiv->mode(), KivEmulator::Mode::Programming);
    QVERIFY(rig.prompts.shown.empty());
}

void TstTamProtocol::identifyReplyShapes_data() {
    QTest::addColumn<int>("leading");
    QTest::addColumn<int>("trailing");
    QTest::addColumn<bool>("badCheck");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("identifications");
    const int kiv12 = 0x16 + 0x100 + 0x20000;
    QTest::newRow("four bytes") << 0 << 0 << false << kiv12 << 1;
    QTest::newRow("five bytes") << 0 << 1 << false << kiv12 << 1;
    QTest::newRow("six bytes, frame is bytes 1-4") << 1 << 1 << false << kiv12 << 1;
    // The wait ends at five bytes, before the frame is complete: nothing is accepted.
    QTest::newRow("three bytes before the frame") << 3 << 1 << false << 0 << 3;
    // Answered at 9600 in each of the three passes, never accepted.
    QTest::newRow("failed check") << 0 << 1 << true << 0 << 3;
    QTest::newRow("three bytes only") << 0 << -1 << false << 0 << 1;
}

void TstTamProtocol::identifyReplyShapes() {
    QFETCH(int, leading);
    QFETCH(int, trailing);
    QFETCH(bool, badCheck);
    QFETCH(int, expected);
    QFETCH(int, identifications);
    KivOptions o;
    o.faults.leadingBytes = leading;
    o.faults.trailingBytes = trailing;
    o.faults.badCheck = badCheck;
    OnePortRig rig(o);
    QCOMPARE(rig.link.Find_tam(false), expected);
    QCOMPARE(rig.kiv->identifications(), identifications);
    // Identified, it is left for the download that follows; answered but not identified,
    // nothing follows, so it is restarted at the end rather than left in programming mode.
    QCOMPARE(rig.kiv->restarts(), expected == 0 ? 1 : 0);
    QCOMPARE(rig.kiv->mode(), expected == 0 ? KivEmulator::Mode::Running : KivEmulator::Mode::Programming);
}

void TstTamProtocol::answersOnlyAtOneRate() {
    KivOptions o;
    o.baudCode = 0; // 2400
    OnePortRig rig(o);
    QCOMPARE(rig.link.Find_tam(false), 0x16 + 0x100 + 0x20000);
    // Found at the last rate of the first pass: 9600 first, where a new Kiv listens, then the
    // others from the fastest down.
    QStringList rates;
    for (const auto& e : rig.port.trace())
        if (e.bytes == QByteArray(1, char(0xFF))) rates << e.settings;
    QStringList expected{QStringLiteral("%1,n,8,2").arg(ProgrammingRate)};
    std::vector<int> others;
    for (const BaudRow& r : BaudRows)
        if (r.rate != ProgrammingRate) others.push_back(r.rate);
    std::sort(others.rbegin(), others.rend());
    for (const int rate : others)
        expected << QStringLiteral("%1,n,8,2").arg(rate);
    QCOMPARE(rates, expected);
    QCOMPARE(rates.last(), QStringLiteral("%1,n,8,2").arg(BaudRowOfKivCode(0)->rate));
}

// One request at one rate, as Find_tam sends it at each rate, and nothing else: no break,
// no other rate, no restart.
void TstTamProtocol::identifyAtOneRate_data() {
    QTest::addColumn<int>("kivBaud"); // the rate the Kiv listens at
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("askedBaud"); // 0: a row that does not exist
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("answered");
    const int kiv12 = 0x16 + 0x100 + 0x20000;
    QTest::newRow("at its rate") << 9600 << "" << 9600 << kiv12 << true;
    QTest::newRow("at another rate") << 2400 << "" << 9600 << 0 << false;
    QTest::newRow("at a slow rate") << 2400 << "" << 2400 << kiv12 << true;
    QTest::newRow("bad check") << 9600 << "bad-check" << 9600 << 0 << true;
    QTest::newRow("unknown code") << 9600 << "code" << 9600 << 0 << true;
    QTest::newRow("silent") << 9600 << "silent" << 9600 << 0 << false;
    QTest::newRow("no such rate") << 9600 << "" << 0 << 0 << false;
}

void TstTamProtocol::identifyAtOneRate() {
    QFETCH(int, kivBaud);
    QFETCH(QString, fault);
    QFETCH(int, askedBaud);
    KivOptions o;
    o.baudCode = BaudRowOfRate(kivBaud)->kivCode;
    o.faults.badCheck = fault == "bad-check";
    o.faults.silent = fault == "silent";
    if (fault == "code") o.code = 0x99;
    const int index = askedBaud ? BaudRowOfRate(askedBaud)->index : int(BaudRows.size());
    QFETCH(bool, answered);
    QFETCH(int, expected);
    // IdentifyForDownload leaves a Kiv it identified for the download; anything else that
    // answered goes back to work as after IdentifyAt.
    for (const bool forDownload : {false, true}) {
        OnePortRig rig(o);
        const int32_t v = forDownload ? rig.link.protocol().IdentifyForDownload(index)
                                      : rig.link.protocol().IdentifyAt(index);
        QCOMPARE(int(v), expected);
        const bool kept = forDownload && expected != 0;
        QStringList settings;
        for (const auto& e : rig.port.trace())
            if (!e.bytes.isEmpty()) settings << e.settings;
        settings.removeDuplicates();
        // The request at the one rate, with no break; after an answer, the restart that puts
        // the Kiv back to work.
        QStringList expectedSettings;
        if (askedBaud) expectedSettings << QStringLiteral("%1,n,8,2").arg(askedBaud);
        if (answered && !kept)
            expectedSettings << QStringLiteral("9600,o,8,1") << QStringLiteral("9600,e,8,1");
        QCOMPARE(settings, expectedSettings);
        QCOMPARE(rig.kiv->restarts(), answered && !kept ? 1 : 0);
        if (answered)
            QCOMPARE(rig.kiv->mode(), kept ? KivEmulator::Mode::Programming : KivEmulator::Mode::Running);
        QCOMPARE(rig.prompts.shown.size(), size_t(0));
    }
}

// Configure_Tam given what was just identified downloads at once: no break, no second
// identification, and the identification is still the attempt's.
void TstTamProtocol::programsWhatWasJustIdentified_data() {
    QTest::addColumn<bool>("atOneRate"); // IdentifyForDownload, else Find_tam(false)
    QTest::newRow("one rate") << true;
    QTest::newRow("search of the rates") << false;
}

void TstTamProtocol::programsWhatWasJustIdentified() {
    QFETCH(bool, atOneRate);
    OnePortRig rig;
    rig.link.protocol().setImage(rampImage());
    const int32_t v = atOneRate ? rig.link.protocol().IdentifyForDownload(BaudRowOfRate(9600)->index)
                                : rig.link.Find_tam(false);
    QCOMPARE(v, 0x16 + 0x100 + 0x20000);
    const size_t before = rig.port.trace().size();
    QCOMPARE(rig.link.session().Configure_Tam(v), int16_t(0));
    QCOMPARE(rig.link.protocol().lastOutcome(), TamProtocol::Outcome::Programmed);
    QCOMPARE(rig.link.protocol().lastIdentification(), v);
    QCOMPARE(rig.kiv->identifications(), 1);
    QCOMPARE(rig.kiv->restarts(), 1);
    QCOMPARE(rig.kiv->image(), rampImage());
    for (size_t i = before; i < rig.port.trace().size(); ++i) {
        const auto& e = rig.port.trace()[i];
        QVERIFY2(e.bytes.isEmpty() || !e.settings.contains(QLatin1String(",n,")), qPrintable(e.settings));
    }
    QCOMPARE(rig.prompts.messageTexts().last(), QStringLiteral("Program another kiv"));
}

// What Configure_Tam identified, kept for the production log; 0 when nothing answered.
void TstTamProtocol::lastIdentification_data() {
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("expected");
    QTest::newRow("a Kiv 1.2") << false << 0x16 + 0x100 + 0x20000;
    QTest::newRow("nothing") << true << 0;
}

void TstTamProtocol::lastIdentification() {
    QFETCH(bool, silent);
    KivOptions o;
    o.faults.silent = silent;
    OnePortRig rig(o);
    rig.prompts.answers = {PromptAnswer::Ok, PromptAnswer::No};
    rig.link.protocol().setImage(rampImage());
    rig.link.session().Configure_Tam();
    QTEST(int(rig.link.protocol().lastIdentification()), "expected");
}

void TstTamProtocol::slowReply_data() {
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("restart"); // Find_tam(true), as the search calls it
    QTest::addColumn<bool>("identified");
    QTest::addColumn<QString>("late"); // the warning about a late answer, if any
    for (const bool restart : {true, false}) {
        const char* how = restart ? "with restart" : "without restart";
        QTest::addRow("50 ms, %s", how) << 50 << restart << true << QString();
        // The restart's acknowledgement still falls inside its 500 ms.
        QTest::addRow("90 ms, %s", how) << 90 << restart << true << QString();
        // Each of these comes after its reply wait, in a request at a later rate, and is
        // dropped there. The Kiv heard a whole request all the same: it is restarted. How
        // late is seen at the request's 10 ms steps, from the first request not answered.
        QTest::addRow("150 ms, %s", how) << 150 << restart << false << "identification, 160 ms";
        QTest::addRow("300 ms, %s", how) << 300 << restart << false << "identification, 310 ms";
        QTest::addRow("1 s, %s", how) << 1000 << restart << false << "identification, 1010 ms";
        // Comes just after the third rate's request, in its reply wait: nothing tells it
        // from that rate's own answer.
        QTest::addRow("350 ms, %s", how) << 350 << restart << true << QString();
    }
}

void TstTamProtocol::slowReply() {
    QFETCH(int, delayMs);
    QFETCH(bool, restart);
    QFETCH(bool, identified);
    QFETCH(QString, late);
    KivOptions o;
    o.faults.replyDelayMs = delayMs;
    OnePortRig rig(o);
    QCOMPARE(rig.link.Find_tam(restart) != 0, identified);
    // Identified without restart, it waits for the download; anything else that heard a
    // whole request is restarted, so no Kiv is left in programming mode.
    const bool restarted = restart || !identified;
    QCOMPARE(rig.kiv->restarts(), restarted ? 1 : 0);
    QCOMPARE(rig.kiv->mode(), restarted ? KivEmulator::Mode::Running : KivEmulator::Mode::Programming);
    // The late answer is said once, as a warning.
    if (late.isEmpty()) {
        QVERIFY(rig.prompts.shown.empty());
    } else {
        QCOMPARE(rig.prompts.messageTexts(), QStringList{"port 1: the Kiv answers late (" + late + ")"});
        QCOMPARE(rig.prompts.shown.front().title, QStringLiteral("Warning!"));
    }
}

void TstTamProtocol::unknownCode_data() {
    QTest::addColumn<bool>("restart");
    QTest::newRow("with restart") << true;
    QTest::newRow("without restart") << false;
}

void TstTamProtocol::unknownCode() {
    QFETCH(bool, restart);
    KivOptions o;
    o.code = 0x99;
    OnePortRig rig(o);
    QCOMPARE(rig.link.Find_tam(restart), 0);
    QCOMPARE(rig.kiv->identifications(), 3);
    // A dumb restart after each pass: "3" at odd parity, 0xFF at even parity, then 3 s.
    // Without them, one restart at the end, since no download follows a failed search.
    const int dumb = restart ? 3 : 0;
    const int restarts = restart ? 3 : 1;
    QCOMPARE(rig.countWrites("3", "9600,o,8,1"), restarts);
    QCOMPARE(rig.countWrites(QByteArray(1, char(0xFF)), "9600,e,8,1"), restarts);
    QCOMPARE(rig.kiv->restarts(), restarts);
    QCOMPARE(rig.kiv->mode(), KivEmulator::Mode::Running);
    // Three passes of every rate at 170 ms after the 200 ms break, plus 3010 ms a restart;
    // the reply at 9600 is already waiting when its reply wait starts. The restart at the
    // end waits for its acknowledgement, 500 ms at the most.
    const int passesMs = 200 + 3 * (int(BaudRows.size()) * 170 - 100) + dumb * 3010;
    if (restart)
        QCOMPARE(rig.waits.nowMs(), passesMs);
    else
        QVERIFY(rig.waits.nowMs() > passesMs + 10 && rig.waits.nowMs() <= passesMs + 510);
    QVERIFY(rig.prompts.shown.empty());
}

void TstTamProtocol::unloadingDuringReplyWait() {
    OnePortRig rig(KivOptions(), true);
    // The first reply wait runs from 270 ms to 370 ms.
    rig.clock.scheduleAt(300 * 1000, [&] { rig.waits.setUnloading(true); });
    QCOMPARE(rig.link.Find_tam(true), 0);
    // A device may have heard the whole request: only its restart goes out after the stop,
    // "3" and 0xFF 10 ms apart, with no wait for an answer.
    QStringList after;
    for (const auto& e : rig.port.trace())
        if (!e.bytes.isEmpty() && e.timeUs >= 300 * 1000)
            after << QString::fromLatin1(e.bytes.toHex().toUpper());
    QCOMPARE(after, (QStringList{"33", "FF"}));
    QCOMPARE(rig.waits.nowMs(), 320);
}

void TstTamProtocol::restartTrace() {
    OnePortRig rig;
    QVERIFY(rig.link.Find_tam(false));
    const qint64 from = rig.clock.nowUs();
    QVERIFY(rig.link.restart_unit());
    const qint64 t0 = from / 1000;
    const QStringList expected = {
        QStringLiteral("%1 9600,o,8,1 -").arg(t0),
        QStringLiteral("%1 9600,o,8,1 33").arg(t0),
        QStringLiteral("%1 9600,e,8,1 -").arg(t0 + 10),
        QStringLiteral("%1 9600,e,8,1 FF").arg(t0 + 10),
    };
    QCOMPARE(traceLines(rig.port, from), expected);
    QCOMPARE(rig.kiv->restarts(), 1);
    QCOMPARE(rig.kiv->mode(), KivEmulator::Mode::Running);
    QCOMPARE(rig.port.settings().text(), QStringLiteral("9600,e,8,1"));
}

void TstTamProtocol::restartFaults_data() {
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("silentLine");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("commands");
    QTest::addColumn<QString>("message");
    QTest::newRow("F0 00") << int(KivAckFault::None) << false << true << 1 << QString();
    QTest::newRow("00 00 four times")
        << int(KivAckFault::Nak) << false << false << 4 << QStringLiteral("port 1: Reply fail to restart");
    // Restarted without a word; the later commands reach a running Kiv, which ignores them.
    QTest::newRow("no acknowledgement")
        << int(KivAckFault::Lost) << false << false << 4 << QStringLiteral("port 1: No reply to restart");
    QTest::newRow("single F0") << int(KivAckFault::OneByte) << false << false << 4
                               << QStringLiteral("port 1: No reply to restart");
    QTest::newRow("nothing on the line")
        << int(KivAckFault::None) << true << false << 4 << QStringLiteral("port 1: No reply to restart");
}

void TstTamProtocol::restartFaults() {
    QFETCH(int, fault);
    QFETCH(bool, silentLine);
    QFETCH(bool, result);
    QFETCH(int, commands);
    QFETCH(QString, message);
    KivOptions o;
    o.faults.restart = KivAckFault(fault);
    OnePortRig rig(o, silentLine);
    if (!silentLine) QVERIFY(rig.link.Find_tam(false));
    const qint64 from = rig.clock.nowUs();
    QCOMPARE(rig.link.restart_unit(), result);
    QCOMPARE(rig.countWrites("3", "9600,o,8,1"), commands);
    std::vector<qint64> at;
    for (const auto& e : rig.port.trace())
        if (e.bytes == "3") at.push_back(e.timeUs);
    if (commands == 4 && fault != int(KivAckFault::Nak)) {
        // 10 ms pause plus the full 500 ms reply wait between commands.
        for (std::size_t i = 1; i < at.size(); ++i)
            QCOMPARE((at[i] - at[i - 1]) / 1000, qint64(510));
    }
    QVERIFY(at.front() >= from);
    if (message.isEmpty()) {
        QVERIFY(rig.prompts.shown.empty());
    } else {
        QCOMPARE(rig.prompts.messageTexts(), QStringList{message});
        QCOMPARE(rig.prompts.shown.front().title, QStringLiteral("Error!"));
        QCOMPARE(rig.prompts.shown.front().icon, PromptIcon::Exclamation);
        QCOMPARE(rig.prompts.shown.front().buttons, PromptButtons::Ok);
    }
}

void TstTamProtocol::downloadBlocks_data() {
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("expected");
    const QByteArray zero(256, '\0');
    QTest::newRow("block 0 of zeros") << zero << 0 << "00 00 00 00 00 00 00 00 00 00 FF";
    QTest::newRow("block 1 of zeros") << zero << 1 << "00 01 00 00 00 00 00 00 00 00 FE";
    QByteArray tail = zero;
    for (int i = 248; i < 256; ++i)
        tail[i] = char(i - 247);
    // 00 1F, bytes 248-255 = 1..8, check 0xFF - (0x1F + 36).
    QTest::newRow("block 31") << tail << 31 << "00 1F 01 02 03 04 05 06 07 08 BC";
    QTest::newRow("check wraps") << QByteArray(256, char(0xFF)) << 2 << "00 02 FF FF FF FF FF FF FF FF 05";
}

void TstTamProtocol::downloadBlocks() {
    QFETCH(QByteArray, image);
    QFETCH(int, block);
    QFETCH(QString, expected);
    const QByteArray b = TamProtocol::DownloadBlock(image, block);
    QCOMPARE(QString::fromLatin1(b.toHex(' ').toUpper()), expected);
    QVERIFY(TamProtocol::FrameCheck(b));
}

void TstTamProtocol::downloadBlockCount_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("blocks");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one byte") << 1 << 1;
    QTest::newRow("nine bytes") << 9 << 2;
    QTest::newRow("the image") << 256 << 32;
}

void TstTamProtocol::downloadBlockCount() {
    QFETCH(int, count);
    QFETCH(int, blocks);
    OnePortRig rig;
    rig.link.protocol().setImage(rampImage());
    QVERIFY(rig.link.Find_tam(false));
    rig.port.clearTrace();
    QVERIFY(rig.link.download_data(count));
    QCOMPARE(rig.countWrites(QByteArray(1, 0x11), "9600,o,8,1"), blocks);
    QCOMPARE(rig.view.labels.last(), QStringLiteral("100%"));
}

void TstTamProtocol::downloadOfTheLargestCount() {
    // The count rounds up to blocks without overflowing: block 0 is tried and fails, rather
    // than a wrapped, negative block count that sends nothing and reports success.
    OnePortRig rig(KivOptions(), true);
    QVERIFY(!rig.link.download_data(std::numeric_limits<int32_t>::max()));
    QCOMPARE(int(rig.prompts.shown.size()), 1);
    QCOMPARE(rig.prompts.shown.front().title, QStringLiteral("Error!  0"));
    QCOMPARE(rig.prompts.shown.front().text, QStringLiteral("No reply to download"));
}

void TstTamProtocol::downloadTrace() {
    OnePortRig rig;
    rig.link.protocol().setImage(rampImage());
    QVERIFY(rig.link.Find_tam(false));
    rig.port.clearTrace();
    QVERIFY(rig.link.download_data(256));
    // Each block: 0x11 at odd parity, 10 ms, the block in one write at even parity.
    const auto& t = rig.port.trace();
    QCOMPARE(int(t.size()), 32 * 4);
    for (int k = 0; k < 32; ++k) {
        QCOMPARE(t[4 * k].settings, QStringLiteral("9600,o,8,1"));
        QCOMPARE(t[4 * k + 1].bytes, QByteArray(1, 0x11));
        QCOMPARE(t[4 * k + 2].settings, QStringLiteral("9600,e,8,1"));
        QCOMPARE(t[4 * k + 3].bytes, TamProtocol::DownloadBlock(rampImage(), k));
        QCOMPARE(t[4 * k + 3].timeUs - t[4 * k + 1].timeUs, qint64(10000));
    }
    QCOMPARE(QString::fromLatin1(t[3].bytes.left(2).toHex()), QStringLiteral("0000"));
    QCOMPARE(QString::fromLatin1(t[7].bytes.left(2).toHex()), QStringLiteral("0001"));
    QCOMPARE(t[31 * 4 + 3].bytes.mid(2, 8), rampImage().mid(248, 8));
}

void TstTamProtocol::downloadAcknowledgedThroughout() {
    OnePortRig rig;
    rig.link.protocol().setImage(rampImage());
    rig.port.setPortOpen(true);
    QCOMPARE(rig.link.session().Configure_Tam(), int16_t(0)); // No is the default answer
    QCOMPARE(rig.link.protocol().lastOutcome(), TamProtocol::Outcome::Programmed);
    QStringList labels{"0%"};
    std::vector<int> values{0};
    for (int k = 0; k < 32; ++k) {
        const int p = k * 1000 / 32;
        labels << QString::number(p / 10.0, 'f', 1) + "%";
        values.push_back(p);
    }
    labels << "100%";
    values.push_back(1000);
    QCOMPARE(rig.view.labels, labels);
    QCOMPARE(rig.view.values, values);
    QCOMPARE(rig.view.labels.at(1), QStringLiteral("0.0%"));
    QCOMPARE(rig.view.labels.at(32), QStringLiteral("96.8%"));
    QCOMPARE(rig.view.pleaseWait, 1);
    QCOMPARE(rig.kiv->restarts(), 1);
    QCOMPARE(rig.kiv->image(), rampImage());
    QCOMPARE(rig.prompts.shown.size(), std::size_t(1));
    const auto& q = rig.prompts.shown.front();
    QCOMPARE(q.title, QStringLiteral("All sent ok"));
    QCOMPARE(q.text, QStringLiteral("Program another kiv"));
    QCOMPARE(q.icon, PromptIcon::Question);
    QCOMPARE(q.buttons, PromptButtons::YesNo);
    QCOMPARE(q.defaultButton, PromptAnswer::No);
}

void TstTamProtocol::downloadFaults_data() {
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("times");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("sends");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("lastLabel");
    QTest::newRow("no reply to block 0")
        << 0 << int(KivAckFault::Lost) << -1 << false << 4 << "No reply to download"
        << "0%";
    QTest::newRow("00 00 to block 3")
        << 3 << int(KivAckFault::Nak) << -1 << false << 4 << "Reply to download failed"
        << "6.2%";
    QTest::newRow("block 5 lost three times")
        << 5 << int(KivAckFault::Lost) << 3 << true << 4 << QString() << "100%";
    QTest::newRow("block 9 refused once")
        << 9 << int(KivAckFault::Nak) << 1 << true << 2 << QString() << "100%";
}

void TstTamProtocol::downloadFaults() {
    QFETCH(int, block);
    QFETCH(int, fault);
    QFETCH(int, times);
    QFETCH(bool, ok);
    QFETCH(int, sends);
    QFETCH(QString, message);
    QFETCH(QString, lastLabel);
    KivOptions o;
    o.faults.blocks[block] = {KivAckFault(fault), times};
    OnePortRig rig(o);
    rig.link.protocol().setImage(rampImage());
    const int16_t r = rig.link.session().Configure_Tam();
    QCOMPARE(r, int16_t(0));
    QCOMPARE(rig.link.protocol().lastOutcome(),
             ok ? TamProtocol::Outcome::Programmed : TamProtocol::Outcome::DownloadFailed);
    int n = 0;
    for (const auto& e : rig.port.trace())
        if (e.bytes == TamProtocol::DownloadBlock(rampImage(), block)) ++n;
    QCOMPARE(n, sends);
    QCOMPARE(rig.view.labels.last(), lastLabel);
    QCOMPARE(rig.kiv->restarts(), ok ? 1 : 0);
    if (ok) {
        QCOMPARE(rig.prompts.messageTexts(), QStringList{"Program another kiv"});
    } else {
        // The reason, then what it leaves the Kiv in.
        QCOMPARE(rig.prompts.messageTexts(), (QStringList{message, LeftUnprogrammed}));
        QCOMPARE(rig.prompts.shown.front().title, QStringLiteral("Error!  %1").arg(block));
        QCOMPARE(rig.prompts.shown.back().title, QStringLiteral("Warning!"));
        QVERIFY(rig.link.protocol().leftUnprogrammed());
        QCOMPARE(rig.kiv->mode(), KivEmulator::Mode::Programming);
        QCOMPARE(rig.prompts.shown.front().icon, PromptIcon::Exclamation);
        // Stopped where it failed: no later block was sent.
        for (const auto& e : rig.port.trace())
            QVERIFY(e.bytes != TamProtocol::DownloadBlock(rampImage(), block + 1));
    }
}

void TstTamProtocol::oneByteAckStaysWithItsBlock() {
    // F0 alone is no acknowledgement. It is dropped before the resend, whose own F0 00
    // passes block 4; block 5's answer then passes it at its first send.
    KivOptions o;
    o.faults.blocks[4] = {KivAckFault::OneByte, 1};
    OnePortRig rig(o);
    rig.link.protocol().setImage(rampImage());
    QVERIFY(rig.link.Find_tam(false));
    QVERIFY(rig.link.download_data(256));
    auto sends = [&](int k) {
        int n = 0;
        for (const auto& e : rig.port.trace())
            if (e.bytes == TamProtocol::DownloadBlock(rampImage(), k)) ++n;
        return n;
    };
    QCOMPARE(sends(4), 2);
    QCOMPARE(sends(5), 1);
    QVERIFY(rig.prompts.shown.empty());
}

void TstTamProtocol::lateReplies_data() {
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<bool>("identifyLate");
    QTest::addColumn<int>("refusedBlock");
    // Up to 110 ms after "M" the identify reply is in time, and up to 500 ms after a
    // block its acknowledgement; later answers come while the link waits for another send.
    const int delays[] = {0, 50, 99, 101, 300, 480, 499, 501, 520, 700, 1000, 1500, 2100};
    for (int late : delays) {
        for (bool identifyLate : {false, true}) {
            const char* which = identifyLate ? "every answer" : "acknowledgements";
            QTest::addRow("%s %d ms late", which, late) << late << identifyLate << -1;
            QTest::addRow("%s %d ms late, block 10 refused once", which, late) << late << identifyLate << 10;
        }
    }
}

void TstTamProtocol::lateReplies() {
    QFETCH(int, lateMs);
    QFETCH(bool, identifyLate);
    QFETCH(int, refusedBlock);
    KivOptions o;
    o.faults.ackDelayMs = lateMs;
    if (identifyLate) o.faults.replyDelayMs = lateMs;
    if (refusedBlock >= 0) o.faults.blocks[refusedBlock] = {KivAckFault::Nak, 1};
    OnePortRig rig(o);
    const QByteArray before = rig.kiv->image();
    rig.link.protocol().setImage(rampImage());
    rig.link.session().Configure_Tam();
    // What the Kiv answered to each block it received, in order.
    std::map<int, QStringList> answers;
    for (const QString& line : rig.kivLog) {
        const QStringList f = line.split(QLatin1Char(' '));
        if (f.size() > 1 && f[0] == QLatin1String("block")) answers[f[1].toInt()] << line.section(", ", 1);
    }
    const TamProtocol::Outcome outcome = rig.link.protocol().lastOutcome();
    if (outcome == TamProtocol::Outcome::Programmed) {
        // Every block was acknowledged by the Kiv itself, the refused one after a resend.
        for (int k = 0; k < 32; ++k)
            QVERIFY2(
                answers[k].contains(QStringLiteral("answer F0 00")),
                qPrintable(QStringLiteral("block %1: %2").arg(QString::number(k), answers[k].join("; "))));
        QCOMPARE(rig.kiv->image(), rampImage());
        QCOMPARE(rig.kiv->restarts(), 1);
    } else {
        QCOMPARE(rig.kiv->image(), before);
        QVERIFY(!rig.prompts.shown.empty()); // a failure always says so
    }
    // Answers that come in time keep the old timings and always program the Kiv.
    // (11 bytes and the answer take 15 ms of line at 9600 baud: 480 ms late is in time.)
    if (lateMs <= 99 || (!identifyLate && lateMs <= 480)) QCOMPARE(outcome, TamProtocol::Outcome::Programmed);
}

namespace {
// A Kiv in programming mode whose answer to each send of a block, or of the restart, comes
// from a script: a delay and the bytes, or nothing; then, optionally, more bytes later. The
// restart is answered F0 00 at once where its script has no answer.
class ScriptedKivPort : public CommPort {
public:
    struct Answer {
        Answer() = default;
        Answer(int delay, QByteArray first, int thenAfterMs = -1, QByteArray more = QByteArray())
            : delayMs(delay), bytes(std::move(first)), thenMs(thenAfterMs), then(std::move(more)) {}
        int delayMs = -1; // -1: no answer
        QByteArray bytes;
        int thenMs = -1; // more bytes this long after the first, in a write of their own
        QByteArray then;
    };
    ScriptedKivPort(VirtualClock& clock, QList<Answer> answers, QList<Answer> restarts = {})
        : m_clock(clock), m_answers(std::move(answers)), m_restarts(std::move(restarts)) {}
    void setCommPort(int) override {}
    int commPort() const override { return 1; }
    bool setSettings(const PortSettings& s) override {
        m_settings = s;
        return true;
    }
    PortSettings settings() const override { return m_settings; }
    void setPortOpen(bool open) override { m_open = open; }
    bool portOpen() const override { return m_open; }
    void output(const QByteArray& bytes) override {
        if (m_settings.parity != 'e') return;
        Answer a;
        if (bytes.size() == 11)
            a = m_answers.value(sends++);
        else if (bytes == QByteArray(1, char(0xFF)))
            a = restarts < m_restarts.size() ? m_restarts.value(restarts++)
                                             : (++restarts, Answer{0, QByteArray("\xF0\x00", 2)});
        if (a.delayMs < 0) return;
        const qint64 at = m_clock.nowUs() + qint64(a.delayMs) * 1000;
        m_clock.scheduleAt(at, [this, a] { m_inbox += a.bytes; });
        if (a.thenMs >= 0) m_clock.scheduleAt(at + qint64(a.thenMs) * 1000, [this, a] { m_inbox += a.then; });
    }
    int inBufferCount() override { return int(m_inbox.size()); }
    QByteArray input() override {
        const QByteArray out = m_inbox;
        m_inbox.clear();
        return out;
    }
    QString errorString() const override { return QString(); }
    int sends = 0;
    int restarts = 0;

private:
    VirtualClock& m_clock;
    QList<Answer> m_answers;
    QList<Answer> m_restarts;
    PortSettings m_settings;
    bool m_open = true;
    QByteArray m_inbox;
};
} // namespace

Q_DECLARE_METATYPE(QList<ScriptedKivPort::Answer>)

void TstTamProtocol::answersOutOfTheirWaits_data() {
    using A = ScriptedKivPort::Answer;
    QTest::addColumn<bool>("restart"); // the restart's answers, else block 0's
    QTest::addColumn<QList<A>>("answers");
    QTest::addColumn<QString>("message"); // empty: acknowledged
    QTest::addColumn<int>("sends");
    QTest::addColumn<QStringList>("late");
    const QByteArray ack("\xF0\x00", 2);
    const QByteArray nak("\x00\x00", 2);
    const QList<A> none;
    auto four = [](A a) { return QList<A>(4, a); };
    for (const bool restart : {false, true}) {
        const char* what = restart ? "restart" : "block";
        const QString refused = restart ? "port 1: Reply fail to restart" : "Reply to download failed";
        const QString noReply = restart ? "port 1: No reply to restart" : "No reply to download";
        // Two bytes, F0 first: the device's acknowledgement, whatever the second byte.
        QTest::addRow("%s: F0 00", what) << restart << QList<A>{A{1, ack}} << QString() << 1 << QStringList();
        QTest::addRow("%s: F0 01", what)
            << restart << QList<A>{A{1, QByteArray::fromHex("F001")}} << QString() << 1 << QStringList();
        QTest::addRow("%s: F0 FF", what)
            << restart << QList<A>{A{1, QByteArray::fromHex("F0FF")}} << QString() << 1 << QStringList();
        QTest::addRow("%s: 00 00, then F0 00", what)
            << restart << QList<A>{A{1, nak}, A{1, ack}} << QString() << 2 << QStringList();
        QTest::addRow("%s: 00 00", what) << restart << four(A{1, nak}) << refused << 4 << QStringList();
        QTest::addRow("%s: 00 F0", what)
            << restart << four(A{1, QByteArray::fromHex("00F0")}) << refused << 4 << QStringList();
        QTest::addRow("%s: F0 alone", what)
            << restart << four(A{1, QByteArray::fromHex("F0")}) << noReply << 4 << QStringList();
        QTest::addRow("%s: nothing", what) << restart << four(A{}) << noReply << 4 << QStringList();
        // More than two bytes in one wait are no acknowledgement, even when they start with F0.
        QTest::addRow("%s: F0 00 00", what)
            << restart << four(A{1, QByteArray::fromHex("F00000")}) << refused << 4 << QStringList();
        QTest::addRow("%s: stray F0 00 F0 F0 F0 ahead of each refusal", what)
            << restart << four(A{1, QByteArray::fromHex("F000F0F0F00F00")}) << refused << 4 << QStringList();
        QTest::addRow("%s: F0 00 F0 00, said as it is", what)
            << restart << four(A{1, QByteArray::fromHex("F000F000")}) << refused + ": the Kiv answered twice"
            << 4 << QStringList();
        QTest::addRow("%s: in time", what)
            << restart << QList<A>{A{480, ack}} << QString() << 1 << QStringList();
    }
    // After the restart's acknowledgement what comes within 100 ms is read with it: noise
    // shaped like an acknowledgement ahead of a refusal is no restart.
    QTest::newRow("restart: F0 00, then 00 00 5 ms later")
        << true << QList<A>(4, A{1, ack, 5, nak}) << "port 1: Reply fail to restart" << 4 << QStringList();
    QTest::newRow("restart: F0 00, then 00 00 5 ms later, then F0 00")
        << true << QList<A>{A{1, ack, 5, nak}, A{1, ack}} << QString() << 2 << QStringList();
    QTest::newRow("restart: F0 00, then F0 00 20 ms later")
        << true << QList<A>(4, A{1, ack, 20, ack}) << "port 1: Reply fail to restart: the Kiv answered twice"
        << 4 << QStringList();
    QTest::newRow("restart: F0 00, then 00 00 150 ms later")
        << true << QList<A>{A{1, ack, 150, nak}} << QString() << 1 << QStringList();
    // Block 0's data go out at 10, 520, 1030 and 1540 ms, each followed by its 500 ms wait.
    // After a block's acknowledgement what comes is read before the next send.
    QTest::newRow("block: F0 00, then 00 00 5 ms later")
        << false << QList<A>{A{1, ack, 5, nak}} << QString() << 1 << QStringList();
    // The first two answers come together in the third wait: two acknowledgements at once,
    // said as they are, not as late.
    QTest::newRow("block: two acknowledgements in one wait")
        << false << QList<A>{A{1200, ack}, A{690, ack}} << "Reply to download failed: the Kiv answered twice"
        << 4 << QStringList();
    // The answer to the first send passes the second; the second's own comes after its wait.
    QTest::newRow("block: acknowledgements 620 ms late")
        << false << QList<A>{A{620, ack}, A{620, ack}} << QString() << 2 << QStringList{"block 0, 620 ms"};
}

// The bytes a wait brings decide alone: two bytes with F0 first acknowledge, anything else
// does not; answers too late for their sends are said to be late, not refusals, and two
// acknowledgements in one wait are said to be two.
void TstTamProtocol::answersOutOfTheirWaits() {
    QFETCH(bool, restart);
    QFETCH(QList<ScriptedKivPort::Answer>, answers);
    QFETCH(QString, message);
    QFETCH(int, sends);
    QFETCH(QStringList, late);
    VirtualClock clock;
    VirtualWaits waits(clock);
    const auto types = TestTamTypes();
    ScriptedPrompts prompts;
    RecordingView view;
    ScriptedKivPort port(clock, restart ? QList<ScriptedKivPort::Answer>() : answers,
                         restart ? answers : QList<ScriptedKivPort::Answer>());
    TamLink link(port, waits, types, prompts, &view);
    link.protocol().setImage(rampImage());
    const bool done = restart ? link.restart_unit() : link.download_data(8);
    QCOMPARE(done, message.isEmpty());
    QCOMPARE(prompts.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(restart ? port.restarts : port.sends, sends);
    QCOMPARE(view.late, late);
}

void TstTamProtocol::portLostEndsTheDownload_data() {
    QTest::addColumn<int>("block");
    QTest::newRow("at block 0") << 0;
    QTest::newRow("at block 10") << 10;
    QTest::newRow("at the last block") << 31;
}

void TstTamProtocol::portLostEndsTheDownload() {
    QFETCH(int, block);
    KivOptions o;
    o.faults.unplugAtBlock = block;
    OnePortRig rig(o);
    rig.link.protocol().setImage(rampImage());
    QCOMPARE(rig.link.session().Configure_Tam(), int16_t(0));
    QCOMPARE(rig.link.protocol().lastOutcome(), TamProtocol::Outcome::PortLost);
    QVERIFY(rig.link.protocol().leftUnprogrammed());
    QCOMPARE(rig.prompts.messageTexts(), (QStringList{"Port lost: the device went away", LeftUnprogrammed}));
    QCOMPARE(rig.prompts.shown.front().title, QStringLiteral("Error!"));
    QVERIFY(!rig.port.portOpen());
    // Ended at once: the lost block was not sent again, nothing was sent after it.
    const auto& t = rig.port.trace();
    QCOMPARE(t.back().bytes, TamProtocol::DownloadBlock(rampImage(), block));
    QCOMPARE(rig.countWrites(TamProtocol::DownloadBlock(rampImage(), block), "9600,e,8,1"), 1);
    QVERIFY(rig.clock.nowUs() - t.back().timeUs < 100 * 1000);
    QCOMPARE(rig.kiv->restarts(), 0);
}

void TstTamProtocol::configureResults_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    QTest::newRow("1: Yes to another")
        << "yes" << 1 << int(TamProtocol::Outcome::Programmed) << "Program another kiv";
    QTest::newRow("0: No to another")
        << "no" << 0 << int(TamProtocol::Outcome::Programmed) << "Program another kiv";
    QTest::newRow("0: download failed")
        << "nak0" << 0 << int(TamProtocol::Outcome::DownloadFailed) << "Reply to download failed";
    QTest::newRow("-1: port not open")
        << "closed" << -1 << int(TamProtocol::Outcome::PortNotOpen) << "Port not open: port 1";
    QTest::newRow("-2: nothing answers")
        << "silent" << -2 << int(TamProtocol::Outcome::NotResponding) << "Kiv not responding";
    QTest::newRow("-2: another device") << "other" << -2 << int(TamProtocol::Outcome::NotResponding)
                                        << "port 1: a Relay board answered, not a Kiv";
    QTest::newRow("-4: restart not acknowledged")
        << "norestart" << -4 << int(TamProtocol::Outcome::RestartFailed)
        << "Program failed, Kiv will fail to operate correctly until reprogrammed, Try powering the kiv "
           "off/wait/on and reprogram again";
}

void TstTamProtocol::configureResults() {
    QFETCH(QString, setup);
    QFETCH(int, result);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    KivOptions o;
    if (setup == "nak0") o.faults.blocks[0] = {KivAckFault::Nak, -1};
    if (setup == "silent") o.faults.silent = true;
    if (setup == "other") o.code = 0x55;
    if (setup == "norestart") o.faults.restart = KivAckFault::Lost;
    OnePortRig rig(o);
    if (setup == "closed") rig.port.setPortOpen(false);
    if (setup == "yes") rig.prompts.answers.push_back(PromptAnswer::Yes);
    rig.link.protocol().setImage(rampImage());
    QCOMPARE(int(rig.link.session().Configure_Tam()), result);
    QCOMPARE(int(rig.link.protocol().lastOutcome()), outcome);
    // A failed download's own message comes before what it leaves the Kiv in.
    const int last = int(rig.prompts.shown.size()) - (setup == "nak0" ? 2 : 1);
    QCOMPARE(rig.prompts.messageTexts().value(last), message);
    QCOMPARE(rig.prompts.shown.at(size_t(last)).title,
             setup == "yes" || setup == "no"
                 ? QStringLiteral("All sent ok")
                 : (setup == "nak0" ? QStringLiteral("Error!  0") : QStringLiteral("Error!")));
    QCOMPARE(rig.view.labels.first(), QStringLiteral("0%"));
    if (setup == "other") {
        // Nothing downloaded to it; only the restart that puts it back to work.
        QCOMPARE(rig.writes("9600,e,8,1"), QStringList{"FF"});
        QCOMPARE(rig.kiv->mode(), KivEmulator::Mode::Running);
    }
}

// The protocol object alone, with no prompts to show anything on: each ending is its
// outcome, and what the user is to be told comes with it, in order, for the caller to show.
void TstTamProtocol::outcomesCarryTheirMessages_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("notices"); // "title|text" of each
    QTest::newRow("programmed") << "ok" << int(TamProtocol::Outcome::Programmed) << QStringList();
    QTest::newRow("download failed") << "nak0" << int(TamProtocol::Outcome::DownloadFailed)
                                     << QStringList{"Error!  0|Reply to download failed",
                                                    "Warning!|" + LeftUnprogrammed};
    // The answer dropped as late all the same puts the Kiv back to work.
    QTest::newRow("identify answer late")
        << "late" << int(TamProtocol::Outcome::NotResponding)
        << QStringList{"Warning!|port 1: the Kiv answers late (identification, 310 ms)",
                       "|Kiv not responding"};
    QTest::newRow("port not open") << "closed" << int(TamProtocol::Outcome::PortNotOpen)
                                   << QStringList{"|Port not open: port 1"};
    QTest::newRow("nothing answers") << "silent" << int(TamProtocol::Outcome::NotResponding)
                                     << QStringList{"|Kiv not responding"};
    // The restart's own reason first, then what it means for the Kiv.
    QTest::newRow("restart not acknowledged")
        << "norestart" << int(TamProtocol::Outcome::RestartFailed)
        << QStringList{"|port 1: No reply to restart",
                       "|Program failed, Kiv will fail to operate correctly until reprogrammed, Try "
                       "powering the kiv off/wait/on and reprogram again"};
}

void TstTamProtocol::outcomesCarryTheirMessages() {
    QFETCH(QString, setup);
    QFETCH(int, outcome);
    QFETCH(QStringList, notices);
    KivOptions o;
    if (setup == "nak0") o.faults.blocks[0] = {KivAckFault::Nak, -1};
    if (setup == "silent") o.faults.silent = true;
    if (setup == "norestart") o.faults.restart = KivAckFault::Lost;
    if (setup == "late") o.faults.replyDelayMs = 300;
    VirtualClock clock;
    VirtualWaits waits(clock);
    const auto types = TestTamTypes();
    auto kiv = std::make_shared<KivEmulator>(o);
    EmulatedCommPort port(clock, kiv);
    if (setup != "closed") port.setPortOpen(true);
    TamProtocol link(port, waits, types);
    link.setImage(rampImage());
    QCOMPARE(int(link.Configure_Tam()), outcome);
    QCOMPARE(int(link.lastOutcome()), outcome);
    QStringList got;
    for (const LinkNotice& n : link.notices())
        got << n.title + '|' + n.text;
    QCOMPARE(got, notices);
    // The outcome was known at its first message, or when the Kiv restarted.
    QVERIFY(link.attemptEndMs() >= 0);
    QCOMPARE(link.attemptEndMs() <= waits.nowMs(), true);
    QCOMPARE(int(link.takeNotices().size()), notices.size());
    QVERIFY(link.notices().empty());
    if (setup == "late") QCOMPARE(kiv->mode(), KivEmulator::Mode::Running);
}

void TstTamProtocol::unloadingEndsQuietly_data() {
    QTest::addColumn<int>("atMs");
    QTest::addColumn<bool>("restartLost");
    QTest::addColumn<int>("lastWriteMs");
    // The request starts at 200 ms and its pauses do not look at Unloading, so "M" still
    // goes out at 260 ms; the download starts at about 270 ms, 32 blocks of about 25 ms.
    QTest::newRow("during identification") << 230 << false << 260;
    QTest::newRow("during the download") << 500 << false << 500;
    QTest::newRow("during the restart's retries") << 1400 << true << 1400;
}

void TstTamProtocol::unloadingEndsQuietly() {
    QFETCH(int, atMs);
    QFETCH(bool, restartLost);
    QFETCH(int, lastWriteMs);
    KivOptions o;
    if (restartLost) o.faults.restart = KivAckFault::Lost;
    OnePortRig rig(o);
    rig.link.protocol().setImage(rampImage());
    rig.clock.scheduleAt(qint64(atMs) * 1000, [&] { rig.waits.setUnloading(true); });
    QCOMPARE(rig.link.session().Configure_Tam(), int16_t(0));
    QCOMPARE(rig.link.protocol().lastOutcome(), TamProtocol::Outcome::Interrupted);
    QVERIFY(rig.prompts.shown.empty());
    QVERIFY(rig.port.trace().back().timeUs <= qint64(lastWriteMs) * 1000);
}

void TstTamProtocol::stopLeavesNoKivInProgrammingMode_data() {
    QTest::addColumn<int>("atMs"); // -1: before Configure_Tam starts
    QTest::addColumn<bool>("closePort");
    QTest::addColumn<QStringList>("writtenFromStop");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("leftInProgramming");
    QTest::addColumn<bool>("leftUnprogrammed");
    // Break at 0 ms, request 200-260 ms ("M" last), its reply in before 270 ms, block 0's
    // command at 270 ms and its data at 280 ms.
    QTest::newRow("before the first byte") << -1 << false << QStringList() << true << false << false;
    QTest::newRow("in the break") << 30 << false << QStringList() << true << false << false;
    QTest::newRow("in the request") << 230 << false << QStringList() << true << false << false;
    QTest::newRow("after the whole request")
        << 265 << false << QStringList{"33", "FF"} << true << false << false;
    QTest::newRow("after the whole request, port closed")
        << 265 << true << QStringList() << false << true << false;
    // The Kiv waits for a block it will not get: no restart can reach it now.
    QTest::newRow("between block 0's command and its data")
        << 275 << false << QStringList() << false << true << false;
    QTest::newRow("in the download") << 500 << false << QStringList() << false << false << true;
}

// A stop sends nothing more than the restart of a Kiv that has heard a whole request, and
// where even that cannot go out, the link says so.
void TstTamProtocol::stopLeavesNoKivInProgrammingMode() {
    QFETCH(int, atMs);
    QFETCH(bool, closePort);
    QFETCH(QStringList, writtenFromStop);
    QFETCH(bool, running);
    QFETCH(bool, leftInProgramming);
    QFETCH(bool, leftUnprogrammed);
    OnePortRig rig;
    rig.link.protocol().setImage(rampImage());
    auto stop = [&] {
        rig.waits.setUnloading(true);
        if (closePort) rig.port.setPortOpen(false);
    };
    if (atMs < 0)
        stop();
    else
        rig.clock.scheduleAt(qint64(atMs) * 1000, stop);
    QCOMPARE(rig.link.session().Configure_Tam(), int16_t(0));
    QCOMPARE(rig.link.protocol().lastOutcome(), TamProtocol::Outcome::Interrupted);
    QStringList written;
    for (const auto& e : rig.port.trace())
        if (!e.bytes.isEmpty() && e.timeUs >= qint64(qMax(atMs, 0)) * 1000)
            written << QString::fromLatin1(e.bytes.toHex(' ').toUpper());
    QCOMPARE(written, writtenFromStop);
    if (atMs < 0) QVERIFY(rig.port.trace().empty() || rig.writes().isEmpty());
    QCOMPARE(rig.kiv->mode() == KivEmulator::Mode::Running, running);
    QCOMPARE(rig.link.protocol().leftInProgrammingMode(), leftInProgramming);
    if (leftInProgramming) QCOMPARE(rig.link.protocol().leftInProgrammingPorts(), QStringList{"port 1"});
    QCOMPARE(rig.link.protocol().leftUnprogrammed(), leftUnprogrammed);
    QVERIFY(rig.prompts.shown.empty());                // the caller says it
    QCOMPARE(rig.kiv->image(), KivEmulator().image()); // the old image kept in each case
}

QTEST_GUILESS_MAIN(TstTamProtocol)
#include "tst_tamprotocol.moc"

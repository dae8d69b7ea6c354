#pragma once

#include "link/devicetypes/tamtypes.h"
#include "link/port/commport.h"
#include "link/protocol/linkview.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class Prompts;
class Waits;

// A message the link has for the user: what a message box would show. An empty title is
// "Error!".
struct LinkNotice {
    QString title;
    QString text;
};

// Identification, restart and download of a Kiv over one serial port: the exchanges
// alone. It shows nothing: how an operation ended is its Outcome, and what the user is to
// be told is in notices(), for the caller to show (ShowNotices).
class TamProtocol {
public:
    // How the last Configure_Tam ended, since its result 0 covers several endings.
    enum class Outcome {
        None,
        Programmed,
        PortNotOpen,
        NotResponding,
        DownloadFailed,
        Interrupted,
        RestartFailed,
        PortLost // the port went away during the attempt; it is closed
    };

    static constexpr uint8_t Acknowledge = 0xF0;
    static constexpr const char* NoDevice = "--------------";
    static constexpr int Ports = 4;

    TamProtocol(CommPort& port, Waits& waits, const std::vector<TamTypeRecord>& types,
                LinkView* view = nullptr);

    CommPort& port() const { return MSComm1; }
    Waits& waits() const { return m_waits; }
    const std::vector<TamTypeRecord>& types() const { return m_types; }
    LinkView& view() const { return m_view; }

    // Identification value: code + 256 * major + 65536 * minor, 0 for none. An answer that
    // came after its reply wait is dropped, and whatever sent it restarted as one that
    // answered in time; the notices say once how late it was ("the Kiv answers late
    // (identification, 310 ms)").
    int32_t Find_tam(bool restart);
    // One identification request at the rate of BaudRows' row baudIndex (no parity, two
    // stop bits), as Find_tam sends it at each of its rates, without a break: the
    // identification value of a known device that answered, 0 for none. Whatever answered
    // is restarted at once, quietly, so that a Kiv goes back to its codes.
    int32_t IdentifyAt(int baudIndex);
    // The same request, for a caller that programs what answers next: the identification
    // value of a known device that answered, which is left in programming mode for
    // Configure_Tam(value); 0 for none, and then whatever answered is restarted at once.
    int32_t IdentifyForDownload(int baudIndex);
    void send_break();
    bool restart_unit();
    void dumb_restart_unit();
    // One attempt at programming the Kiv on the open port: identifies it, downloads the
    // image and restarts it. identified is the identification value of a device this link
    // has just identified and left in programming mode (Find_tam(false),
    // IdentifyForDownload): it is programmed without a break and an identification of its
    // own. 0 identifies first. Asks nothing: a Kiv programmed is Outcome::Programmed.
    Outcome Configure_Tam(int32_t identified = 0);
    bool download_data(int32_t count);

    // The image Configure_Tam sends.
    void setImage(const QByteArray& image) { m_image = image; }
    template <std::size_t N> void setImage(const std::array<uint8_t, N>& image) {
        m_image = QByteArray(reinterpret_cast<const char*>(image.data()), int(N));
    }
    const QByteArray& image() const { return m_image; }

    Outcome lastOutcome() const { return m_outcome; }
    // The identification value the last Configure_Tam found, 0 when nothing answered.
    int32_t lastIdentification() const { return m_identification; }
    // The block the last Configure_Tam's download was at when it ended unfinished (refused,
    // unanswered, stopped, the port lost), -1 when no download was cut short.
    int failedBlock() const { return m_failedBlock; }
    // When the outcome of the last Configure_Tam was known, on the waits' clock: its first
    // notice, or the restart of the Kiv programmed; -1 when neither came.
    qint64 attemptEndMs() const { return m_attemptEndMs; }
    // What the operations since the last takeNotices, or since the start of the last
    // Configure_Tam, have to tell the user, in order.
    const std::vector<LinkNotice>& notices() const { return m_notices; }
    std::vector<LinkNotice> takeNotices();
    // True from the first block of a download until its restart has ended: a stop now
    // leaves the Kiv holding part of an image.
    bool downloading() const { return m_downloading; }
    // The last Configure_Tam was stopped while downloading (Outcome::Interrupted), or its
    // download failed after the first block went out (DownloadFailed, PortLost; its notices
    // end with LeftUnprogrammedText then), so the Kiv holds no whole image and will not work
    // until it is programmed again.
    bool leftUnprogrammed() const { return m_leftUnprogrammed; }
    // A stop or the loss of the port came after a device had answered an identification
    // and before it could be restarted: it stays in programming mode, deaf to its codes,
    // until it is restarted or powered off and on. Cleared at the start of each search and
    // each Configure_Tam; the ports where it happened are in leftInProgrammingPorts.
    bool leftInProgrammingMode() const { return !m_leftInProgramming.isEmpty(); }
    const QStringList& leftInProgrammingPorts() const { return m_leftInProgramming; }
    void clearLeftInProgramming() { m_leftInProgramming.clear(); }
    // Ports where other links of the same search left a device in programming mode.
    void addLeftInProgramming(const QStringList& ports) { m_leftInProgramming += ports; }
    // Restarts a device that answered an identification and was not restarted since, so
    // that it goes back to its codes: the restart command, then up to 500 ms for its
    // acknowledgement, quietly. After a stop the command alone goes out, its pause not
    // looking at the stop. Where the port is closed, notes the port in
    // leftInProgrammingPorts instead. Every operation that identifies calls this where no
    // download follows; a caller that stops between operations calls it before it closes.
    void restartIfAnswered();

    // How messages name this link's port: "port N" by default, or what is set here (a
    // device path).
    void setPortName(const QString& name) { m_portName = name; }
    QString portName() const;

    // A reply that has not come this long after its send is taken as never coming.
    static constexpr int LateReplyLimitMs = 3000;

    // "PORT: the search was stopped ..." or "PORT: stopped ...": a Kiv left in programming
    // mode on port (a port name).
    static QString LeftInProgrammingText(const QString& port);

    // "PORT: the Kiv was left unprogrammed ...": a download that failed after its first block,
    // which leaves the Kiv in programming mode with part of an image.
    static QString LeftUnprogrammedText(const QString& port);

    // What a late answer answered, for LinkView::answersLate and AnswersLateText: a block
    // number, or one of these.
    static constexpr int RestartExchange = -1;
    static constexpr int IdentifyExchange = -2;
    // "WHERE: the Kiv answers late (block 5, 620 ms)", "(restart, ...)", "(identification, ...)".
    static QString AnswersLateText(const QString& where, int exchange, int lateMs);

    // The frame check: the 8-bit sum of a frame is 0xFF.
    static bool FrameCheck(const QByteArray& frame);
    // Download block k of an image: number high and low, eight image bytes, check byte.
    static QByteArray DownloadBlock(const QByteArray& image, int k);
    // "0.0%" for p = 0 .. "96.8%" for p = 968, from a progress value of 0-1000.
    static QString ProgressLabel(int p);
    // "1.2" from an identification value (major in its second byte, minor in its third);
    // empty for 0, which is no identification.
    static QString VersionText(int32_t identification);

    // The settings identification probes, in order: first the rate a new Kiv listens at,
    // then every other rate of BaudRows from the fastest down; no parity, two stop bits.
    static const std::vector<PortSettings>& IdentifySettings();
    // The line of an identification request at a rate: no parity, two stop bits.
    static PortSettings IdentifyLine(int rate) { return PortSettings{rate, 'n', 8, 2}; }

    // Shows each notice as a message box with an Ok button, in order.
    static void ShowNotices(Prompts& prompts, const std::vector<LinkNotice>& notices);

private:
    enum class Probe { Ended, Silent, Received };
    // One identification request at settings. Ended when a stop or the port's loss ended
    // the wait; Received when four bytes or more came, then value holds the identification
    // value if they held a checked frame of a known device, else 0.
    Probe identifyStep(const PortSettings& settings, int32_t& value);
    // In an identify request: notes when bytes first came outside the reply wait of the
    // request before it.
    void watchIdentifyAnswers();
    // Before a request and before its last byte: drops what is waiting. Bytes that came
    // after the reply wait of the request before are its answer, late: the device that sent
    // them is restarted as one that answered in time, and the notices say once how late.
    void dropIdentifyAnswers();
    void discardInput();
    // A command byte at odd parity, the pause, then its data at even parity. False when
    // Unloading was set before it, or ended the pause of a block command; nothing more is
    // sent then. The restart command, once begun, is always sent whole.
    bool sendCommand(char command, const QByteArray& data);
    enum class Reply { Acknowledged, Refused, Twice, None, Unloading, PortLost };
    // The 500 ms wait for the two-byte answer to a command sent at sentMs, ended by the
    // second byte: see classifyReply. None for fewer than two bytes.
    Reply awaitAcknowledge(qint64 sentMs);
    // What the bytes read in a wait are: Acknowledged when they are two and the first is F0,
    // whatever the second; Twice for two such answers or more; else Refused.
    Reply classifyReply(const QByteArray& reply);
    // After the restart's acknowledgement: what else comes within a settle time is read with
    // it, as one reply (Acknowledged when nothing came).
    Reply afterRestartAcknowledged();
    // Before a send of the current exchange: drops what is waiting, an answer that came too
    // late for an earlier send.
    void dropBeforeSend();
    // Counts what came in a wait (inWait) or outside every wait, n bytes, as answers to the
    // oldest sends left; one that came outside its send's wait makes the exchange late.
    void noteAnswers(int n, bool inWait);
    // The restart command once, then a wait of up to 500 ms for its acknowledgement; no
    // retries, no message. For a device that answered an identification no download follows.
    void quietRestart();
    // The restart command sent just now reached the device: it has nothing to be restarted
    // for, and what comes now answers no identify request.
    void restartSent() {
        m_answered = false;
        m_identify = IdentifyAnswers{-1, 0, -1, m_identify.lateSaid};
    }
    // Before a new block or the restart: when an answer to the block just done may still be
    // on its way, waits until LateReplyLimitMs after its last send and drops all that came,
    // so no late answer is taken for the next send. Costs nothing when every send was
    // answered cleanly in time. False when Unloading or a lost port ended it.
    bool settle();
    // Forgets what the last attempt left and shows its progress at 0.
    void startAttempt();
    // Notes "Port lost" with the port's reason and closes the port.
    void portLost();
    // Notes a message for the user; an empty title is "Error!".
    void error(const QString& text, const QString& title = QString());

    CommPort& MSComm1;
    Waits& m_waits;
    const std::vector<TamTypeRecord>& m_types;
    LinkView m_noView;
    LinkView& m_view;
    QByteArray m_image;
    Outcome m_outcome = Outcome::None;
    int32_t m_identification = 0;
    int m_failedBlock = -1;
    // When the current attempt's outcome was known: its first message or its question.
    qint64 m_attemptEndMs = -1;
    std::vector<LinkNotice> m_notices;
    bool m_downloading = false;
    bool m_leftUnprogrammed = false;
    bool m_blockSent = false;  // a download block's data went out in this attempt
    bool m_commandCut = false; // a block command went out without its data
    // Something answered an identification request and has not been restarted since.
    bool m_answered = false;
    QStringList m_leftInProgramming;
    QString m_portName;
    bool m_lateSaid = false;
    // The answers to the identify requests sent since the last restart command.
    struct IdentifyAnswers {
        qint64 sentMs = -1; // when the first request not answered yet ended; -1 for none
        int kept = 0;       // bytes of a short answer its reply wait left waiting
        qint64 seenMs = -1; // when bytes first came after that wait, -1 for none yet
        bool lateSaid = false;
    } m_identify;
    // The sends of the current block or restart. An answer is owed when a send got no clean
    // answer in its wait (none, a refusal, or more or fewer than the two bytes of an
    // acknowledgement): its real answer may still be on the line.
    struct Exchange {
        int block = -1; // -1 for the restart
        bool owed = false;
        qint64 lastSendMs = 0;
        std::vector<qint64> sendsMs; // when each send went out
        int answers = 0;             // answers taken so far, each for the oldest send left
        int kept = 0;                // bytes a wait that got too few left waiting
        bool late = false;           // an answer came after the wait of its send had ended
        bool twice = false;          // a wait brought two acknowledgements or more
        QByteArray lastReply;        // what the last wait read
    } m_exchange;
};

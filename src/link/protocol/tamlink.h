#pragma once

#include "config/prompts.h"
#include "link/devicetypes/tamtypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class CommPort;
class SideBySide;
class ProductionLog;
class Waits;

// What one port row of the dialog shows: the option button Option1(i), the text box
// TamType(i) and the cover Blanking(i).
struct PortRow {
    bool optionVisible = false;
    bool optionEnabled = false;
    bool optionChecked = false;
    bool typeVisible = false;
    bool typeEnabled = false;
    QString typeText;
    bool blankingVisible = false;
    // The last probe found the port would not open, for the reason openError (the port's
    // errorString(), empty when it gave none).
    bool notOpened = false;
    QString openError;

    bool operator==(const PortRow& o) const {
        return optionVisible == o.optionVisible && optionEnabled == o.optionEnabled &&
               optionChecked == o.optionChecked && typeVisible == o.typeVisible &&
               typeEnabled == o.typeEnabled && typeText == o.typeText &&
               blankingVisible == o.blankingVisible && notOpened == o.notOpened && openError == o.openError;
    }
};

// Where the link's visible state goes. The programming dialog and the test console plug
// in here; the defaults do nothing.
class LinkView {
public:
    virtual ~LinkView() = default;
    virtual void rowChanged(int /*row*/, const PortRow& /*state*/) {}
    // Label2's text and ProgressBar1's value (0-1000).
    virtual void progressChanged(const QString& /*label*/, int /*value*/) {}
    virtual void pleaseWaitShown() {}
    // Before a search touches anything, and after it has cleared the option buttons: the
    // dialog disables "Program Kiv" here, the console hides and recomposes its Send.
    virtual void searchStarting() {}
    virtual void searchFinished() {}
    // In the programming loop, before each Configure_Tam: the chosen port is open now, or
    // would not open. The dialog shows PleaseWait here, kivtool says why the port failed.
    virtual void attemptStarting() {}
    // An answer to a block (or to the restart, block -1) came after its wait had ended,
    // lateMs after the send it answers. Once an attempt, at the first late answer.
    virtual void answersLate(int /*block*/, int /*lateMs*/) {}
};

// Search, identification, restart and download of a Kiv over one serial port. One
// implementation for the programming dialog, the test console and kivtool.
class TamLink {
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

    TamLink(CommPort& port, Waits& waits, const std::vector<TamTypeRecord>& types, Prompts& prompts,
            LinkView* view = nullptr);

    // Probes ports 1-4 and fills the rows. One after another on this link's port, or side
    // by side when lines are set: each row then uncovers as soon as its own port is done.
    void search_for_tam();
    // The lines a search probes the ports on, side by side; nullptr for one after another.
    void setSearchLines(SideBySide* lines) { m_searchLines = lines; }
    // Identification value: code + 256 * major + 65536 * minor, 0 for none.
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
    void set_active_port();
    bool restart_unit();
    void dumb_restart_unit();
    // 1 programmed, user wants another; 0 failed, interrupted or no other wanted;
    // -1 port not open; -2 no Kiv answered; -4 restart not acknowledged. identified is the
    // identification value of a device this link has just identified and left in programming
    // mode (Find_tam(false), IdentifyForDownload): it is programmed without a break and an
    // identification of its own. 0 identifies first.
    int16_t Configure_Tam(int32_t identified = 0);
    bool download_data(int32_t count);
    // The programming loop: opens the port of the checked row and programs the Kiv on it,
    // again on the same port while Configure_Tam gives 1 and nothing has stopped it, then
    // closes the port. Returns how many Kivs took their image and restarted; lastOutcome()
    // tells how the last attempt ended. With opened, the caller has just opened the port of
    // the checked row (set_active_port), and the first attempt takes it as it is.
    int ProgramKivs(bool opened = false);
    // The production log ProgramKivs appends one line to after each attempt, or nullptr
    // for none; where names the port in it, "port N" of the checked row when empty. The
    // log must be open and outlive the programming. A line that cannot be written shows
    // "Error!" with the log's path and reason and ends the programming.
    void setLog(ProductionLog* log, const QString& where = QString()) {
        m_log = log;
        m_logWhere = where;
    }
    // The last programming ended because its log could not be written.
    bool logFailed() const { return m_logFailed; }

    // The image Configure_Tam sends.
    void setImage(const QByteArray& image) { m_image = image; }
    template <std::size_t N> void setImage(const std::array<uint8_t, N>& image) {
        m_image = QByteArray(reinterpret_cast<const char*>(image.data()), int(N));
    }

    const PortRow& row(int i) const { return m_rows.at(i); }
    // A click on Option1(i): checks that row alone. Ignored unless the row can be picked.
    bool selectRow(int i);
    // Checks row i alone without a search, for callers that already know their port.
    void choosePort(int i);
    Outcome lastOutcome() const { return m_outcome; }
    // The identification value the last Configure_Tam found, 0 when nothing answered.
    int32_t lastIdentification() const { return m_identification; }
    // True from the first block of a download until its restart has ended: a stop now
    // leaves the Kiv holding part of an image.
    bool downloading() const { return m_downloading; }
    // The last Configure_Tam was stopped while downloading, so the Kiv holds no whole
    // image and will not work until it is programmed again.
    bool leftUnprogrammed() const { return m_leftUnprogrammed; }
    // A stop or the loss of the port came after a device had answered an identification
    // and before it could be restarted: it stays in programming mode, deaf to its codes,
    // until it is restarted or powered off and on. Cleared at the start of each search and
    // each Configure_Tam; the ports where it happened are in leftInProgrammingPorts.
    bool leftInProgrammingMode() const { return !m_leftInProgramming.isEmpty(); }
    const QStringList& leftInProgrammingPorts() const { return m_leftInProgramming; }
    // Ports that opened for the last search while another program had the device open
    // without a lock, which may take the answers: "port 2: also open in ModemManager (pid 812)".
    const QStringList& openWarnings() const { return m_openWarnings; }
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

    // The frame check: the 8-bit sum of a frame is 0xFF.
    static bool FrameCheck(const QByteArray& frame);
    // Download block k of an image: number high and low, eight image bytes, check byte.
    static QByteArray DownloadBlock(const QByteArray& image, int k);
    // "0.0%" for p = 0 .. "96.8%" for p = 968, from a progress value of 0-1000.
    static QString ProgressLabel(int p);

    // The settings identification probes, in order: first the rate a new Kiv listens at,
    // then every other rate of BaudRows from the fastest down; no parity, two stop bits.
    static const std::vector<QString>& IdentifySettings();

private:
    void setRow(int i, const PortRow& r);
    // Probes port i + 1 on this link's port: opens it, identifies (and restarts) what
    // answers, closes it. Returns row r as it shows the result, still covered.
    PortRow probe(int i, PortRow r);
    enum class Probe { Ended, Silent, Received };
    // One identification request at settings. Ended when a stop or the port's loss ended
    // the wait; Received when four bytes or more came, then value holds the identification
    // value if they held a checked frame of a known device, else 0.
    Probe identifyStep(const QString& settings, int32_t& value);
    // Appends the line of the attempt that started at startedAt (nowMs startedMs) to m_log.
    bool logAttempt(const QDateTime& startedAt, qint64 startedMs);
    void discardInput();
    // A command byte at odd parity, the pause, then its data at even parity. False when
    // Unloading was set before it, or ended the pause of a block command; nothing more is
    // sent then. The restart command, once begun, is always sent whole.
    bool sendCommand(char command, const QByteArray& data);
    enum class Reply { Acknowledged, Refused, None, Unloading, PortLost };
    // The 500 ms wait for the two-byte answer to a command sent at sentMs. Acknowledged only
    // when exactly F0 00 came in the wait and nothing else; anything else is a refusal.
    Reply awaitAcknowledge(qint64 sentMs);
    // Before a send of the current exchange: drops what is waiting, an answer that came too
    // late for an earlier send.
    void dropBeforeSend();
    // Counts what came in a wait (inWait) or outside every wait, n bytes, as answers to the
    // oldest sends left; one that came outside its send's wait makes the exchange late.
    void noteAnswers(int n, bool inWait);
    // The restart command once, then a wait of up to 500 ms for its acknowledgement; no
    // retries, no message. For a device that answered an identification no download follows.
    void quietRestart();
    // The restart command sent just now reached the device: it has nothing to be restarted for.
    void restartSent() { m_answered = false; }
    // Before a new block or the restart: when an answer to the block just done may still be
    // on its way, waits until LateReplyLimitMs after its last send and drops all that came,
    // so no late answer is taken for the next send. Costs nothing when every send was
    // answered cleanly in time. False when Unloading or a lost port ended it.
    bool settle();
    // Shows "Port lost" with the port's reason and closes the port.
    void portLost();
    // An empty title is "Error!".
    void error(const QString& text, const QString& title = QString());

    CommPort& MSComm1;
    Waits& m_waits;
    const std::vector<TamTypeRecord>& m_types;
    Prompts& m_prompts;
    LinkView m_noView;
    LinkView& m_view;
    SideBySide* m_searchLines = nullptr;
    std::array<PortRow, Ports> m_rows{};
    QByteArray m_image;
    Outcome m_outcome = Outcome::None;
    int32_t m_identification = 0;
    // When the current attempt's outcome was known: its first message or its question.
    qint64 m_attemptEndMs = -1;
    ProductionLog* m_log = nullptr;
    QString m_logWhere;
    bool m_logFailed = false;
    bool m_downloading = false;
    bool m_leftUnprogrammed = false;
    bool m_blockSent = false;  // a download block's data went out in this attempt
    bool m_commandCut = false; // a block command went out without its data
    // Something answered an identification request and has not been restarted since.
    bool m_answered = false;
    QStringList m_leftInProgramming;
    QStringList m_openWarnings;
    QString m_portName;
    bool m_lateSaid = false;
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
    } m_exchange;
};

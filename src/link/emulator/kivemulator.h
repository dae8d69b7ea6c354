#pragma once

#include "config/codematch.h"
#include "config/configimage.h"
#include "config/linesettings.h"
#include "link/devicetypes/tamtypes.h"
#include "link/port/commport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

// How a chosen acknowledgement goes wrong.
enum class KivAckFault {
    None,
    Nak,     // answers 00 00
    Lost,    // answers nothing
    OneByte, // answers F0 alone
};
struct KivBlockFault {
    KivAckFault kind = KivAckFault::None;
    int times = -1; // how many sends of the block it spoils; -1 every one
};
// What tests and kivtool can script.
struct KivFaults {
    bool silent = false;   // never answers anything
    bool badCheck = false; // identify reply with a wrong check byte
    int replyDelayMs = 1;  // time from the last received byte to the first answered
    int ackDelayMs = -1;   // when 0 or more, the delay of block and restart answers alone
    int leadingBytes = 0;  // extra bytes before the identify frame
    int trailingBytes = 1; // bytes after the frame (a Kiv sends one)
    std::map<int, KivBlockFault> blocks;
    KivAckFault restart = KivAckFault::None; // Nak refuses the restart; Lost and OneByte restart
    int unplugAtBlock = -1;                  // the line goes away as this block arrives
    // Identify requests, counted from 1, whose answer the line loses: the Kiv heard the
    // request and is in programming mode all the same.
    std::set<int> lostIdentifies;
};
// How the Kiv reads a lone byte that matches none of its codes: as a Map (every output as
// its bit says) or as a Mask (one bit set: that output on; one bit clear: that one off).
enum class KivOneByte { Map, Mask };
struct KivOptions {
    uint8_t code = TamTypeTable::KivReply;
    KivOneByte oneByte = KivOneByte::Map;
    uint8_t major = 1;
    uint8_t minor = 2;
    // the rate it listens at before anything is programmed
    int baudCode = BaudRowAt(DefaultBaudIndex)->kivCode;
    KivFaults faults;
    // A bench of units: when units is 1 or more, each restart after a download, whole or
    // failed, unplugs the Kiv (the one that failed goes aside once it is back at work). It then ignores
    // everything for swapMs, as if nothing were connected, and answers again as the next unit, fresh from the
    // factory. After the last unit's restart it stays silent. 0 units: the one Kiv stays plugged in.
    int units = 0;
    int swapMs = 1000;
};

// Whatever carries the emulated Kiv's line to a host: an emulated port while it is open,
// or a pseudo-terminal. It attaches itself to the Kiv and detaches itself before it goes.
class KivLine {
public:
    // Answers: bytes to send back, starting delayMs after the byte that caused them.
    virtual void kivTransmits(const QByteArray& bytes, int delayMs) = 0;
    // The scripted loss of the line: whatever carries it must go away now.
    virtual void kivUnplugged() = 0;

protected:
    ~KivLine() = default;
};

// The emulated Kiv. It is fed every byte it receives together with the line settings the
// byte was written under (or none on a pseudo-terminal, where it works by framing alone:
// a command byte followed by the known number of data bytes). Its answers go out, with a
// delay, to every line attached. It keeps no clock of its own: time is passed in.
struct KivView;

// What an emulated Kiv tells whoever made it, given at construction; either may be empty.
struct KivHooks {
    // One line for each frame received.
    std::function<void(const QString& line)> log;
    // Called after each restart with the image taken into use.
    std::function<void(const QByteArray& image)> restarted;
};

class KivEmulator {
public:
    static constexpr int ImageSize = KivImage::Size;

    using AckFault = KivAckFault;
    using BlockFault = KivBlockFault;
    using Faults = KivFaults;
    using Options = KivOptions;
    using Hooks = KivHooks;

    enum class Mode { Running, Programming };

    explicit KivEmulator(const KivOptions& options = KivOptions(), KivHooks hooks = {});

    // A line attached twice is attached once; detaching one not attached does nothing.
    void attach(KivLine& line);
    void detach(KivLine& line);

    // One received byte; settings are those it was written under, or none on a pty.
    void receive(uint8_t byte, const std::optional<PortSettings>& settings, qint64 nowUs);
    // Whatever carries the line calls this QuietUs after the last byte it delivered. A burst
    // (bytes with no quiet gap between them) that switched nothing through the codes is
    // read as one of the test console's messages: one byte a Map or a Mask
    // (options().oneByte), two bytes S N a Bit message (S 255 on or 0 off, N the output
    // 1 to 8). The identify request, which comes a byte at a time, is none of them.
    void endOfBurst(qint64 nowUs);
    static constexpr qint64 QuietUs = KivMatcher::QuietUs;

    Options& options() { return m_options; }
    const Hooks& hooks() const { return m_hooks; }
    Mode mode() const { return m_mode; }
    // The image in use; the image being downloaded is taken into use at the restart.
    const QByteArray& image() const { return m_image; }
    void setImage(const QByteArray& image);
    int listeningBaud() const;
    bool outputOn(int output, qint64 nowUs) const;
    int restarts() const { return m_restarts; }
    int identifications() const { return m_identifications; }
    // Which unit of the bench is plugged in, from 1.
    int unit() const { return m_unit; }

    // What it shows of itself at nowUs, for a window or a printout that follows it.
    KivView view(qint64 nowUs) const;
    // Called after every byte received and every new image; a listener reads view() then.
    // Returns the id that removes it again; removing an unknown id does nothing.
    int addListener(std::function<void()> listener);
    void removeListener(int id);
    // How many of the last bytes received at its rate view() holds.
    static constexpr int ReceivedKept = 14;

    // Kiv baud code (byte 9 of the image) to a rate; the rate of a new Kiv for a code it
    // does not know.
    static int BaudOfCode(int code);
    // 0xFF minus the 8-bit sum of the bytes: what makes a frame sum to 0xFF.
    static uint8_t CheckByte(const QByteArray& bytes);

private:
    enum class Expect { Command, Block, RestartTail, Identify };

    void resetRequest();
    void eachLine(const std::function<void(KivLine&)>& fn);
    void say(const QByteArray& bytes, const QString& what, bool acknowledgement);
    void note(const QString& line);
    void feedIdentify(uint8_t byte);
    void answerIdentify();
    void blockReceived();
    void restartReceived();
    void serviceByte(uint8_t byte, qint64 nowUs);
    void switchOutput(const KivAction& action, qint64 nowUs);
    QByteArray ackFor(AckFault fault) const;
    // Whether the bench holds nothing at nowUs; plugs the next unit in when its time has come.
    bool benchEmpty(qint64 nowUs);

    Options m_options;
    Hooks m_hooks;
    std::vector<KivLine*> m_lines;
    Mode m_mode = Mode::Running;
    QByteArray m_image;
    QByteArray m_pending;
    Expect m_expect = Expect::Command;
    QByteArray m_frame;
    int m_identifyPos = 0;
    std::map<int, int> m_blockSends;
    bool m_downloaded = false; // a block came since this unit was plugged in
    int m_restarts = 0;
    int m_identifications = 0;
    KivMatcher m_matcher;              // what it received in service, read by the one rule
    bool m_burstInIdentify = false;    // the burst began inside an identify request
    std::array<qint64, 8> m_onUntil{}; // -1 on until switched off, 0 off, else pulse end
    // The bench: the unit plugged in, and while swapping, when the next one comes (-1 never).
    int m_unit = 1;
    bool m_swapping = false;
    qint64 m_nextUnitUs = 0;
    qint64 m_nowUs = 0;
    void changed();
    QByteArray m_received; // the last bytes received at its rate, in any mode
    // Listeners may be added and removed on one thread while the Kiv is driven from another
    // (a search runs each port on a thread of its own): once removeListener returns, the
    // listener is not called again.
    mutable std::recursive_mutex m_listenersLock;
    std::map<int, std::function<void()>> m_listeners;
    int m_nextListener = 1;
};

// One output as the Kiv holds it at a moment.
struct KivOutputView {
    bool on = false;
    bool pulse = false;  // a Pulse output: on only for its period
    int remainingMs = 0; // of a Pulse output that is on, rounded up
    int periodMs = 0;    // of a Pulse output
};
// The emulated Kiv at a moment: what a user would see of a Kiv on the desk, and a little more.
struct KivView {
    KivEmulator::Mode mode = KivEmulator::Mode::Running;
    // The settings it listens at: its rate in service ("9600,n,8,1", parity as configured),
    // or the programming rate with odd command and even data bytes ("9600,o/e,8,1").
    QString lineSettings;
    QByteArray lastReceived;                // the last bytes at its rate, oldest first
    uint8_t code = 0, major = 0, minor = 0; // what it reports when identified
    std::array<KivOutputView, 8> outputs{};
};

// "Running" or "Programming".
QString KivModeText(KivEmulator::Mode mode);
// "1.2": the version the Kiv reports.
QString KivVersionText(const KivView& view);
// One line per output that changed between two views, e.g. "output 3 on (pulse 2.0 s)",
// "output 3 off"; none when nothing switched. For a printout that follows the Kiv.
QStringList OutputChangeLines(const KivView& before, const KivView& now);

#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Telnet (RFC 854, 856, 858) as a client of a serial device server speaks it, and the
// COM-PORT-OPTION of RFC 2217 on top: the option negotiation, the data stream and its
// escaping, the COM-PORT commands and the server's answers. No sockets and no clock: bytes
// in, bytes out.
namespace ComPort {
// Our commands; the server answers each with its code + ServerOffset.
constexpr quint8 SetBaudrate = 1, SetDatasize = 2, SetParity = 3, SetStopsize = 4, SetControl = 5;
constexpr quint8 ServerOffset = 100;
// The SET-CONTROL value that asks "what is the flow control?", which changes nothing on the
// line: its answer proves the server has read what came before it.
constexpr quint8 FlowQuery = 0;

// The SET-PARITY value of 'n', 'o' or 'e'.
quint32 ParityCode(char parity);
// A command with its value in width bytes, most significant first, escaped.
QByteArray Command(quint8 command, quint32 value, int width);
// Data bytes as they go on the telnet stream (IAC doubled).
QByteArray Data(const QByteArray& bytes);
// The value of an answer, most significant byte first.
quint32 Value(const QByteArray& value);
// Why an answer is not what was asked: "asked for 110 baud, it set 9600 baud".
QString RefusalText(quint8 answerCode, quint32 asked, quint32 answered);
} // namespace ComPort

// The client's side of the telnet stream: takes what the server sent, hands on the line's
// data, answers the server's option negotiation, passes COM-PORT answers on.
class TelnetClient {
public:
    // Bytes for the server (answers to its negotiation).
    std::function<void(const QByteArray&)> send;
    // A COM-PORT answer or notification of the server: its code and value.
    std::function<void(quint8 code, const QByteArray& value)> comPortAnswer;

    void reset();
    // Our offer: COM-PORT-OPTION, binary both ways, no go-ahead; what the server asked for
    // already is not offered again.
    QByteArray offer();
    // Takes bytes the server sent; the line's data is appended to data. Stops as soon as
    // goOn() is false after a callback (the connection ended, or the owner went).
    void receive(const QByteArray& bytes, QByteArray& data, const std::function<bool()>& goOn);

    bool heard() const { return m_heard; }                   // the server said something
    bool comPortAgreed() const { return m_comPort; }         // it agreed to COM-PORT-OPTION
    bool comPortRefused() const { return m_comPortRefused; } // it declined it

private:
    void command(quint8 verb, quint8 option);
    void subnegotiation(const QByteArray& sb);

    enum class Rx { Data, Iac, Verb, Sb, SbIac };
    Rx m_rx = Rx::Data;
    quint8 m_verb = 0;
    QByteArray m_sb;
    bool m_heard = false;
    bool m_comPort = false;
    bool m_comPortRefused = false;
    bool m_weWill[256] = {}; // options we offered or agreed to
    bool m_weDo[256] = {};
};

#pragma once

#include "link/protocol/linkview.h"
#include "link/protocol/portfactory.h"
#include "link/protocol/portsearch.h"
#include "link/protocol/programmingsession.h"
#include "link/protocol/sidebyside.h"
#include "link/protocol/tamprotocol.h"
#include "link/protocol/waits.h"

#include <functional>
#include <memory>
#include <vector>

class Prompts;
class TracingCommPort;

// The one place a link is built, for the programming dialog, the test console, kivtool, the
// lines of a side-by-side search or programming, and the doctor:
// the port and its waits (made here, or the caller's), and over them the protocol parts
// only as far as asked for: the protocol object (the exchanges; shows nothing), the port
// search that owns the rows, the programming session with the loop, the log and the
// questions. A link that only sends (kivtool send, test) asks for none of them, and so
// needs no device types.
class TamLink {
public:
    // How far the protocol parts go; each holds the ones before it.
    enum class Parts { None, Protocol, Search, Session };

    // Over a port and its waits the caller keeps: a dialog's, a test's, a line of a
    // side-by-side run.
    TamLink(CommPort& port, Waits& waits);
    // The same with its parts at once; the search and the session show through prompts.
    TamLink(CommPort& port, Waits& waits, const std::vector<TamTypeRecord>& types, Prompts& prompts,
            LinkView* view = nullptr, Parts parts = Parts::Session);
    // The protocol alone over a caller's port: a line of a side-by-side search, the doctor.
    TamLink(CommPort& port, Waits& waits, const std::vector<TamTypeRecord>& types, LinkView* view = nullptr);
    // Over the run's ports: the real waits, a port whose number picks its backend at each
    // open (MSComm1), and the lines of a side-by-side search, each on its own thread,
    // through the same routing. With a device, that device is port 1 and no other number
    // has one; the protocol's messages then name the device.
    explicit TamLink(PortFactory& ports, const QString& device = QString());
    // The same with lines of one's own, e.g. several places programmed side by side.
    TamLink(PortFactory& ports, ThreadedLines::MakerFn lines);
    ~TamLink();
    TamLink(const TamLink&) = delete;
    TamLink& operator=(const TamLink&) = delete;

    // Puts a trace around the port: each open, close and frame as one line, times from
    // the waits' clock. Before build: the parts talk through the traced port.
    void trace(std::function<void(const QString&)> line);

    // Makes the protocol parts over the port as far as parts, once. types must outlive the
    // link; prompts is needed from Parts::Search on.
    void build(Parts parts, const std::vector<TamTypeRecord>& types, Prompts* prompts,
               LinkView* view = nullptr);
    Parts parts() const { return m_parts; }

    // The port the parts talk through: the traced one where there is a trace.
    CommPort& port() const { return *m_port; }
    Waits& waits() const { return *m_waits; }
    // The lines side by side searches and programming runs use; nullptr over a caller's port.
    ThreadedLines* lines() const { return m_lines.get(); }

    // The parts, where built; asking for one not built stops the program with its name.
    TamProtocol& protocol() const;
    PortSearch& search() const;
    ProgrammingSession& session() const;

    // The protocol's operations that can end in a message, which the session shows
    // through the prompts when they end.
    int32_t Find_tam(bool restart);
    bool restart_unit();
    bool download_data(int32_t count);

private:
    TamLink(RoutedCommPort::MakerFn port, ThreadedLines::MakerFn lines);
    void showNotices();

    std::unique_ptr<QtWaits> m_ownWaits;
    std::unique_ptr<RoutedCommPort> m_routed;
    std::unique_ptr<ThreadedLines> m_lines;
    std::unique_ptr<TracingCommPort> m_traced;
    CommPort* m_port;
    Waits* m_waits;
    QString m_device;
    Parts m_parts = Parts::None;
    std::unique_ptr<TamProtocol> m_protocol;
    std::unique_ptr<PortSearch> m_search;
    std::unique_ptr<ProgrammingSession> m_session;
};

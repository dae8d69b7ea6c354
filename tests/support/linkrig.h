#pragma once

#include "link/emulator/emulatedcommport.h"
#include "link/emulator/kivemulator.h"
#include "link/port/forwardingcommport.h"
#include "link/protocol/portfactory.h"
#include "link/protocol/tamlink.h"
#include "link/protocol/waits.h"
#include "support/scriptedprompts.h"

#include <QStringList>

#include <map>
#include <memory>

// A few device types: the Kiv and two others.
inline std::vector<TamTypeRecord> TestTamTypes() {
    std::vector<TamTypeRecord> t;
    t.push_back({0, 0x11, QStringLiteral("Type zero "), QStringLiteral("Type zero ")});
    t.push_back({4, 0x55, QStringLiteral("Relay board "), QStringLiteral("Relay boot ")});
    t.push_back({24, 0x16, QStringLiteral("Serial Kiv "), QStringLiteral("Serial Kiv ")});
    return t;
}

// Records what the link shows.
struct RecordingView : LinkView {
    QStringList labels;
    std::vector<int> values;
    int pleaseWait = 0;
    QStringList events;
    void rowChanged(int, const PortRow&) override {}
    void progressChanged(const QString& label, int value) override {
        labels << label;
        values.push_back(value);
    }
    void pleaseWaitShown() override { ++pleaseWait; }
    void searchStarting() override { events << QStringLiteral("starting"); }
    void searchFinished() override { events << QStringLiteral("finished"); }
    // "block 5, 620 ms" for each late answer the link reported.
    QStringList late;
    void answersLate(int block, int lateMs) override {
        late << QStringLiteral("block %1, %2 ms").arg(block).arg(lateMs);
    }
};

// One emulated Kiv on one open port, on a virtual clock.
struct OnePortRig {
    VirtualClock clock;
    VirtualWaits waits{clock};
    std::vector<TamTypeRecord> types = TestTamTypes();
    ScriptedPrompts prompts;
    RecordingView view;
    QStringList kivLog; // before kiv, which logs into it
    std::shared_ptr<KivEmulator> kiv;
    EmulatedCommPort port;
    TamLink link{port, waits, types, prompts, &view};

    explicit OnePortRig(const KivOptions& options = KivOptions(), bool silentLine = false)
        : kiv(silentLine ? nullptr
                         : std::make_shared<KivEmulator>(
                               options, KivHooks{[this](const QString& line) { kivLog << line; }, {}})),
          port(clock, kiv) {
        port.setPortOpen(true);
    }

    // The bytes written under the given settings, in order, as hex strings.
    QStringList writes(const QString& settings = QString()) const {
        QStringList out;
        for (const auto& e : port.trace())
            if (!e.bytes.isEmpty() && (settings.isEmpty() || e.settings == settings))
                out << QString::fromLatin1(e.bytes.toHex(' ').toUpper());
        return out;
    }
    int countWrites(const QByteArray& bytes, const QString& settings) const {
        int n = 0;
        for (const auto& e : port.trace())
            if (e.bytes == bytes && e.settings == settings) ++n;
        return n;
    }
};

// A port that hands everything to an emulated port the test keeps, so that its trace
// outlives the opens and closes of a search.
class KeptPort : public ForwardingCommPort {
public:
    explicit KeptPort(std::shared_ptr<EmulatedCommPort> inner) : ForwardingCommPort(std::move(inner)) {}
};

// A trace as text, one "time settings bytes" line per entry, to compare traces whole.
inline QStringList TraceText(const std::vector<EmulatedCommPort::TraceEntry>& trace) {
    QStringList out;
    for (const auto& e : trace)
        out << QStringLiteral("%1 %2 %3")
                   .arg(e.timeUs)
                   .arg(e.settings, QString::fromLatin1(e.bytes.toHex(' ')));
    return out;
}

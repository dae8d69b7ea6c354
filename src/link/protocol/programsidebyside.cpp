#include "link/protocol/programsidebyside.h"

#include <QCoreApplication>

#include "link/port/commport.h"
#include "link/protocol/outcomes.h"
#include "link/protocol/portfactory.h"
#include "link/protocol/portsearch.h"
#include "link/protocol/programmingsession.h"
#include "link/protocol/waits.h"

QString KivPlace::name() const {
    return device.isEmpty() ? QCoreApplication::translate("TamLink", "port %1").arg(port) : device;
}

// The places are copied into the maker, but ports is held by reference and must outlive it. An
// index outside the places gives a null port.
ThreadedLines::MakerFn PlacesMaker(const std::vector<KivPlace>& places, PortFactory& ports) {
    return [places, &ports](int i, Scheduler& scheduler) -> std::unique_ptr<CommPort> {
        if (i < 0 || i >= int(places.size())) return nullptr;
        const KivPlace& p = places[size_t(i)];
        return p.device.isEmpty() ? ports.create(p.port, scheduler) : DevicePort(p.device);
    };
}

namespace {

// A line's prompts, noting the last error shown on it.
class NotingPrompts : public Prompts {
public:
    NotingPrompts(Prompts& inner, QString& last) : m_inner(inner), m_last(last) {}
    PromptAnswer message(const QString& title, const QString& text, PromptIcon icon, PromptButtons buttons,
                         PromptAnswer defaultButton) override {
        // A warning follows the reason (the Kiv left unprogrammed) or is none (a late answer).
        if (icon == PromptIcon::Exclamation && title != QCoreApplication::translate("TamLink", "Warning!"))
            m_last = text;
        return m_inner.message(title, text, icon, buttons, defaultButton);
    }
    QString openFileName(const FileDialogRequest& r) override { return m_inner.openFileName(r); }
    QString saveFileName(const FileDialogRequest& r) override { return m_inner.saveFileName(r); }

private:
    Prompts& m_inner;
    QString& m_last;
};

// A line's view: hands each display to the caller's thread.
class LineView : public LinkView {
public:
    LineView(SideLine& line, const ProgramSideBySideView& view) : m_line(line), m_view(view) {}
    void progressChanged(const QString& label, int value) override {
        // Capturing by reference works because onCaller returns only after the call has run.
        if (m_view.progress) m_line.onCaller([&] { m_view.progress(m_line.index, label, value); });
    }
    // ProgramKivs calls this after its try at opening, so a closed port here means the opening
    // failed. A later attempt that opens the port does not clear portError.
    void attemptStarting() override {
        const QString why =
            m_line.port.portOpen()
                ? QString()
                : (m_line.port.errorString().isEmpty() ? QCoreApplication::translate("TamLink", "cannot open")
                                                       : m_line.port.errorString());
        if (!why.isEmpty()) portError = why;
        if (m_view.attemptStarting) m_line.onCaller([&] { m_view.attemptStarting(m_line.index, why); });
    }
    QString portError;

private:
    SideLine& m_line;
    const ProgramSideBySideView& m_view;
};

int rank(TamProtocol::Outcome o) {
    return OutcomeRowOf(o).rank;
}

} // namespace

std::vector<KivProgramming> ProgramKivsSideBySide(SideBySide& lines, int count, Waits& caller,
                                                  Prompts& prompts, const std::vector<TamTypeRecord>& types,
                                                  const QByteArray& image,
                                                  const ProgramSideBySideView& view) {
    std::vector<KivProgramming> results(size_t(qMax(0, count)));
    lines.run(
        count, caller, prompts,
        [&](SideLine& line) {
            KivProgramming& result = results[size_t(line.index)];
            NotingPrompts noting(line.prompts, result.message);
            LineView lineView(line, view);
            TamLink link(line.port, line.waits, types, noting, &lineView);
            link.protocol().setImage(image);
            // The line's maker knows its place; the row only tells the loop to open it.
            link.search().choosePort(0);
            link.session().setAttemptEnded([&](const ProductionLog::Entry& attempt) {
                result.attempt = attempt;
                result.failedBlock = link.protocol().failedBlock();
            });
            result.programmed = link.session().ProgramKivs();
            result.device = line.port.deviceName();
            result.outcome = link.protocol().lastOutcome();
            // A stop at the question after a Kiv was programmed is still a stop.
            if (line.waits.Unloading()) result.outcome = TamProtocol::Outcome::Interrupted;
            result.leftUnprogrammed = link.protocol().leftUnprogrammed();
            result.portError = lineView.portError;
        },
        [&](int i) {
            if (view.finished) view.finished(i, results[size_t(i)]);
        });
    return results;
}

TamProtocol::Outcome WorstOutcome(const std::vector<KivProgramming>& results) {
    TamProtocol::Outcome worst = TamProtocol::Outcome::Programmed;
    for (const KivProgramming& r : results)
        if (rank(r.outcome) > rank(worst)) worst = r.outcome;
    return worst;
}

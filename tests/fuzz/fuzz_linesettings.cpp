// The line settings text ("9600,n,8,2"): what ParsePortSettings takes is in range and
// writes back as a text that parses to the same settings; a port refuses exactly what the
// parser refuses and keeps its settings then.

#include "fuzzcheck.h"
#include "link/emulator/emulatedcommport.h"
#include "link/port/commport.h"
#include "link/port/qtcommport.h"
#include "link/protocol/waits.h"

#include <memory>

namespace {

void checkText(const QString& text) {
    const std::optional<PortSettings> s = ParsePortSettings(text);
    if (s) {
        FUZZ_CHECK(s->baud > 0);
        FUZZ_CHECK(s->parity == 'n' || s->parity == 'o' || s->parity == 'e');
        FUZZ_CHECK(s->dataBits >= 5 && s->dataBits <= 8);
        FUZZ_CHECK(s->stopBits == 1 || s->stopBits == 2);
        const QString written = s->text();
        const std::optional<PortSettings> back = ParsePortSettings(written);
        FUZZ_CHECK(back && *back == *s);
        FUZZ_CHECK(back->text() == written);
        FUZZ_CHECK(EmulatedCommPort::ByteTimeUs(*s) >= 0); // no time at all past 11 Mbaud
    }

    // Both backends take a settings text the same way, open or not.
    static VirtualClock clock;
    static EmulatedCommPort emulated(clock, nullptr);
    static QtCommPort real(QStringLiteral("/nonexistent/ske-fuzz-port"));
    for (CommPort* port : {static_cast<CommPort*>(&emulated), static_cast<CommPort*>(&real)}) {
        FUZZ_CHECK(port->setSettings(PortSettings{2400, 'e', 7, 2}));
        const PortSettings kept = port->settings();
        const bool taken = s && port->setSettings(*s);
        FUZZ_CHECK(taken == s.has_value());
        FUZZ_CHECK(port->settings() == (taken ? *s : kept));
    }
    emulated.clearTrace();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray raw(reinterpret_cast<const char*>(data), int(size));
    checkText(QString::fromLatin1(raw));
    checkText(QString::fromUtf8(raw));
    return 0;
}

// The parity-mark decoder: however the raw stream is split into reads, it decodes to the
// same bytes and ends in the same state as one read of the whole; a stream without 0xFF
// passes unchanged; nothing comes out that was not paid for by a byte that went in.

#include "fuzzcheck.h"
#include "link/port/paritymarkdecoder.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    // The first bytes say where the reads end; the rest is the raw stream.
    const int cuts = in.below(16);
    std::vector<int> lengths;
    for (int i = 0; i < cuts; ++i)
        lengths.push_back(in.below(9));
    const QByteArray raw = in.rest();

    ParityMarkDecoder whole;
    const QByteArray once = whole.decode(raw);
    FUZZ_CHECK(once.size() <= raw.size());
    if (!raw.contains(char(0xFF))) FUZZ_CHECK(once == raw && !whole.pending());

    ParityMarkDecoder split;
    QByteArray pieces;
    int at = 0;
    for (int len : lengths) {
        pieces += split.decode(raw.mid(at, len));
        at = qMin(at + len, int(raw.size()));
    }
    pieces += split.decode(raw.mid(at));
    FUZZ_CHECK(pieces == once);
    FUZZ_CHECK(split.pending() == whole.pending());

    // An empty read changes nothing, and after a reset the decoder starts afresh.
    FUZZ_CHECK(split.decode(QByteArray()).isEmpty());
    FUZZ_CHECK(split.pending() == whole.pending());
    split.reset();
    FUZZ_CHECK(!split.pending());
    ParityMarkDecoder fresh;
    FUZZ_CHECK(split.decode(raw) == fresh.decode(raw));
    return 0;
}

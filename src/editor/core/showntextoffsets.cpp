#include "editor/core/showntextoffsets.h"

#include "editor/core/bytetext.h"

#include <algorithm>

ShownTextOffsets::ShownTextOffsets(const SerialEditorData& message, int forcedMode, bool zeros) {
    const int count = std::clamp<int>(message.NumberOfBytesInMessage(), 0, SerialEditorData::MaxBytes);
    m_starts.reserve(size_t(count) + 1);
    m_separators.reserve(size_t(count) + 1);
    int offset = 0;
    for (int i = 0; i < count; ++i) {
        m_starts.push_back(offset);
        m_separators.push_back(NeedsSeparatorOf(message, i, forcedMode) ? 1 : 0);
        offset += int(ShownByteTextOf(message, i, forcedMode, zeros).size());
    }
    m_starts.push_back(offset);
    m_separators.push_back(0); // the end has no text of its own
}

int ShownTextOffsets::ByteStart(int i) const {
    return m_starts[size_t(std::clamp(i, 0, count()))];
}

int ShownTextOffsets::TextStart(int i) const {
    const int b = std::clamp(i, 0, count());
    return m_starts[size_t(b)] + m_separators[size_t(b)];
}

int ShownTextOffsets::ByteAt(int offset) const {
    if (offset <= 0) return 0;
    // The first byte that starts after offset is the one after the byte that holds it.
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end() - 1, offset);
    return std::min(int(after - m_starts.begin()) - 1, count());
}

int ShownTextOffsets::CaretOffset(int cursor, int anchor, int digit) const {
    const int c = std::clamp(cursor, 0, count());
    if (digit > 0) return std::min(TextStart(c) + digit - 1, ByteStart(c + 1));
    if (c > anchor) return ByteStart(c + 1);
    return TextStart(c);
}

std::pair<int, int> ShownTextOffsets::SelectionOffsets(int first, int end) const {
    const int f = std::clamp(first, 0, count());
    const int e = std::clamp(end, f, count());
    if (e == f) return {TextStart(f), TextStart(f)};
    return {TextStart(f), ByteStart(e)};
}

std::pair<int, int> ShownTextOffsets::BytesOf(int startOffset, int endOffset) const {
    const int lo = std::clamp(std::min(startOffset, endOffset), 0, length());
    const int hi = std::clamp(std::max(startOffset, endOffset), 0, length());
    if (lo == hi) {
        const int b = ByteAt(lo);
        return {b, b};
    }
    // A comma belongs to the byte after it: a range that ends on one leaves that byte out.
    const int first = ByteAt(lo);
    int last = ByteAt(hi - 1);
    if (hi - 1 < TextStart(last)) --last;
    return {first, std::max(first, last + 1)};
}

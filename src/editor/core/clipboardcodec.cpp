#include "editor/core/clipboardcodec.h"

#include <stdexcept>

namespace {

// Lenient field reading: false when the number is beyond 16 bits.
bool lenientField(const QString& field, int& value) {
    try {
        value = PackedFieldValue(field);
        return true;
    } catch (const std::overflow_error&) {
        return false;
    }
}

} // namespace

namespace ClipboardCodec {

QString Marker() {
    return QStringLiteral("TRELBYTES");
}

bool HasMarker(const QString& text) {
    return text.startsWith(Marker());
}

QString Encode(const SerialEditorData& m, int lo, int hi) {
    QString text = Marker() + QString::number(hi - lo + 1) + QLatin1Char(',');
    for (int i = lo; i <= hi; ++i)
        text += QString::number(m.ByteValue(i)) + QLatin1Char(',') + QString::number(m.ByteType(i)) +
                QLatin1Char(',');
    return text;
}

std::vector<ClipboardByte> Decode(const QString& text) {
    if (!HasMarker(text)) return {};
    int pos = static_cast<int>(Marker().size());
    auto nextField = [&](int& value) {
        const int comma = static_cast<int>(text.indexOf(QLatin1Char(','), pos));
        if (comma < 0) return false;
        const bool ok = lenientField(text.mid(pos, comma - pos), value);
        pos = comma + 1;
        return ok;
    };
    int n = 0;
    if (!nextField(n) || n == 0) return {};
    // The editor's own copies never hold more than 14 bytes, values outside a byte or
    // unknown type codes; a text with any of these did not come from an editor and is
    // refused whole.
    if (n < 0 || n > SerialEditorData::MaxBytes) return {};
    std::vector<ClipboardByte> bytes;
    for (int i = 0; i < n; ++i) {
        int value = 0;
        int type = 0;
        if (!nextField(value) || !nextField(type)) return {};
        if (value < 0 || value > 255 || type < 0 || type > ByteTypes::Ignore) return {};
        bytes.push_back({static_cast<int16_t>(value), static_cast<int16_t>(type)});
    }
    return bytes;
}

} // namespace ClipboardCodec

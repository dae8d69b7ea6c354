#pragma once

#include "message/serialeditordata.h"

#include <QString>

#include <cstdint>
#include <vector>

// One byte as the clipboard byte text carries it.
struct ClipboardByte {
    int16_t value = 0;
    int16_t type = 0;
    bool operator==(const ClipboardByte& o) const { return value == o.value && type == o.type; }
};

// The clipboard byte text, the one clipboard format the editor writes and reads: the
// marker "TRELBYTES", the count and ",", then each byte's value and type code with ","
// after each, all decimal, e.g. TRELBYTES2,65,0,13,4, for "A" and CR. Pure functions.
namespace ClipboardCodec {

QString Marker();
bool HasMarker(const QString& text);
// The text of bytes lo..hi of m.
QString Encode(const SerialEditorData& m, int lo, int hi);
// The bytes of a text an editor could have written: empty for any other text, also one
// with the marker but a missing comma, no bytes, more than 14, a value outside a byte or
// an unknown type code. Its numbers are read leniently, as the packed text's fields are.
std::vector<ClipboardByte> Decode(const QString& text);

} // namespace ClipboardCodec

/*
 * Builds a message by writing value and type at each index from 0, then setting its byte count.
 */
#include "support/messages.h"

SerialEditorData code(std::initializer_list<int> values, int16_t type) {
    SerialEditorData m;
    int i = 0;
    for (int v : values) {
        m.setByteValue(i, int16_t(v));
        // Both setters must hit the same index, so i moves on in the second call only.
        m.setByteType(i++, type);
    }
    m.setNumberOfBytesInMessage(int16_t(values.size()));
    return m;
}

SerialEditorData makeMessage(std::initializer_list<std::pair<int, int>> bytes, bool canIgnore) {
    SerialEditorData m;
    int i = 0;
    for (const auto& b : bytes) {
        m.setByteValue(i, int16_t(b.first));
        m.setByteType(i, int16_t(b.second));
        ++i;
    }
    m.setNumberOfBytesInMessage(int16_t(i));
    m.setCanDoIgnore(canIgnore);
    return m;
}

SerialEditorData asciiMessage(const char* text, bool canIgnore) {
    SerialEditorData m;
    int i = 0;
    // The closing zero ends the loop and is not stored: "AB" gives two bytes.
    for (; text[i]; ++i) {
        m.setByteValue(i, int16_t(text[i]));
        m.setByteType(i, ByteTypes::Ascii);
    }
    m.setNumberOfBytesInMessage(int16_t(i));
    m.setCanDoIgnore(canIgnore);
    return m;
}

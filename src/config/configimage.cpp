#include "config/configimage.h"

#include <stdexcept>
#include <string>

int KivBaudCode(int baudIndex) {
    // The settings list starts at 9600; the Kiv counts its rates upwards from 2400.
    static const int codes[] = {2, 0, 1, 3, 4, 5, 6};
    return baudIndex >= 0 && baudIndex < 7 ? codes[baudIndex] : -1;
}

int KivParityCode(int parityIndex) {
    static const int codes[] = {0, 2, 1}; // None, Even, Odd -> Kiv 0 none, 1 odd, 2 even
    return parityIndex >= 0 && parityIndex < 3 ? codes[parityIndex] : -1;
}

namespace {

uint8_t toByte(int value, const std::string& what) {
    if (value < 0 || value > 255)
        throw std::out_of_range(what + " is " + std::to_string(value) + ", outside 0 to 255");
    return static_cast<uint8_t>(value);
}

std::string outputName(int i) {
    return "Output " + std::to_string(i + 1);
}

void writeRecord(ConfigStore& store, int offset, const SerialEditorData& message, const std::string& name) {
    // A record has room for 14 values: a larger count would make the Kiv read the next
    // record's count as a code byte.
    const int count = message.NumberOfBytesInMessage();
    if (count > SerialEditorData::MaxBytes)
        throw std::out_of_range(name + ": the byte count is " + std::to_string(count) + ", more than the " +
                                std::to_string(SerialEditorData::MaxBytes) + " bytes a code can hold");
    store.ConfigImage[offset] = toByte(count, name + ": the byte count");
    for (int k = 0; k < SerialEditorData::MaxBytes; ++k)
        store.ConfigImage[offset + 1 + k] =
            toByte(message.ByteValue(k), name + ": byte " + std::to_string(k + 1));
}

} // namespace

void BuildConfigImage(ConfigStore& store, const std::function<void(int)>& colate) {
    auto& image = store.ConfigImage;
    for (int i = 0; i < ConfigStore::Outputs; ++i)
        image[i] = toByte(store.OutputPeriod[i], outputName(i) + ": the period");

    uint8_t mask = 0;
    for (int i = 0; i < ConfigStore::Outputs; ++i)
        if (store.PulseMode[i]) mask |= uint8_t(1u << i);
    image[8] = mask;

    // A Kiv given a rate or parity it does not know could no longer be reached.
    const int baud = KivBaudCode(store.BaudIndex);
    if (baud < 0)
        throw std::out_of_range("The baud rate setting is " + std::to_string(store.BaudIndex) +
                                ", which is not one of the Kiv's rates (0 to 6)");
    image[9] = uint8_t(baud);
    const int parity = KivParityCode(store.ParityIndex);
    if (parity < 0)
        throw std::out_of_range("The parity setting is " + std::to_string(store.ParityIndex) +
                                ", which is not one of the Kiv's parities (0 to 2)");
    image[10] = uint8_t(parity);
    for (int b = 11; b < 16; ++b)
        image[b] = 0;

    for (int i = 0; i < ConfigStore::Outputs; ++i) {
        if (colate) colate(i);
        writeRecord(store, 16 + 15 * i, store.OnMessage[i], outputName(i) + " On code");
    }
    for (int i = 0; i < ConfigStore::Outputs; ++i) {
        const int offset = 136 + 15 * i;
        if (store.PulseMode[i]) {
            image[offset] = 0; // the values of the last Off code stay in the record
            continue;
        }
        if (colate) colate(i);
        writeRecord(store, offset, store.OffMessage[i], outputName(i) + " Off code");
    }
}

#include "config/configimage.h"

#include <stdexcept>
#include <string>

int KivBaudCode(int baudIndex) {
    const BaudRow* row = BaudRowAt(baudIndex);
    return row ? row->kivCode : -1;
}

int KivParityCode(int parityIndex) {
    const ParityRow* row = ParityRowAt(parityIndex);
    return row ? row->kivCode : -1;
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
        image[KivImage::Periods + i] = toByte(store.OutputPeriod[i], outputName(i) + ": the period");

    uint8_t mask = 0;
    for (int i = 0; i < ConfigStore::Outputs; ++i)
        if (store.PulseMode[i]) mask |= uint8_t(1u << i);
    image[KivImage::PulseMask] = mask;

    // A Kiv given a rate or parity it does not know could no longer be reached.
    const int baud = KivBaudCode(store.BaudIndex);
    if (baud < 0)
        throw std::out_of_range("The baud rate setting is " + std::to_string(store.BaudIndex) +
                                ", which is not one of the Kiv's rates (0 to " +
                                std::to_string(BaudRows.size() - 1) + ")");
    image[KivImage::BaudCode] = uint8_t(baud);
    const int parity = KivParityCode(store.ParityIndex);
    if (parity < 0)
        throw std::out_of_range("The parity setting is " + std::to_string(store.ParityIndex) +
                                ", which is not one of the Kiv's parities (0 to " +
                                std::to_string(ParityRows.size() - 1) + ")");
    image[KivImage::ParityCode] = uint8_t(parity);
    for (int b = KivImage::ReservedFirst; b < KivImage::ReservedEnd; ++b)
        image[b] = 0;

    for (int i = 0; i < ConfigStore::Outputs; ++i) {
        if (colate) colate(i);
        writeRecord(store, KivImage::OnRecord(i), store.OnMessage[i], outputName(i) + " On code");
    }
    for (int i = 0; i < ConfigStore::Outputs; ++i) {
        const int offset = KivImage::OffRecord(i);
        if (store.PulseMode[i]) {
            image[offset] = 0; // the values of the last Off code stay in the record
            continue;
        }
        if (colate) colate(i);
        writeRecord(store, offset, store.OffMessage[i], outputName(i) + " Off code");
    }
}

#include "config/configimage.h"

#include <QCoreApplication>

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

QString OutsideByteText(const QString& what, int value) {
    return QCoreApplication::translate("ConfigImage", "%1 is %2, outside 0 to 255").arg(what).arg(value);
}

namespace {

// The failure's text in the user's language, in UTF-8 as every what() of the program.
[[noreturn]] void fail(const QString& text) {
    throw std::out_of_range(text.toStdString());
}

uint8_t toByte(int value, const QString& what) {
    if (!IsKivByte(value)) fail(OutsideByteText(what, value));
    return static_cast<uint8_t>(value);
}

QString outputName(int i) {
    return QCoreApplication::translate("ConfigImage", "Output %1").arg(i + 1);
}

// Writes and checks all 14 slots, not only those within the count, so a bad value behind the end
// of a code stops the build too. A negative count gets past the first test and is refused by
// toByte.
void writeRecord(ConfigStore& store, int offset, const SerialEditorData& message, const QString& name) {
    // A record has room for 14 values: a larger count would make the Kiv read the next
    // record's count as a code byte.
    const int count = message.NumberOfBytesInMessage();
    if (count > SerialEditorData::MaxBytes)
        fail(QCoreApplication::translate("ConfigImage",
                                         "%1: the byte count is %2, more than the %3 bytes a code can hold")
                 .arg(name)
                 .arg(count)
                 .arg(SerialEditorData::MaxBytes));
    store.ConfigImage[offset] =
        toByte(count, QCoreApplication::translate("ConfigImage", "%1: the byte count").arg(name));
    for (int k = 0; k < SerialEditorData::MaxBytes; ++k)
        store.ConfigImage[offset + 1 + k] =
            toByte(message.ByteValue(k),
                   QCoreApplication::translate("ConfigImage", "%1: byte %2").arg(name).arg(k + 1));
}

} // namespace

void BuildConfigImage(ConfigStore& store) {
    auto& image = store.ConfigImage;
    for (int i = 0; i < ConfigStore::Outputs; ++i)
        image[KivImage::Periods + i] =
            toByte(store.OutputPeriod[i],
                   QCoreApplication::translate("ConfigImage", "%1: the period").arg(outputName(i)));

    uint8_t mask = 0;
    for (int i = 0; i < ConfigStore::Outputs; ++i)
        if (store.PulseMode[i]) mask |= uint8_t(1u << i);
    image[KivImage::PulseMask] = mask;

    // A Kiv given a rate or parity it does not know could no longer be reached.
    const int baud = KivBaudCode(store.BaudIndex);
    if (baud < 0)
        fail(QCoreApplication::translate(
                 "ConfigImage", "The baud rate setting is %1, which is not one of the Kiv's rates (0 to %2)")
                 .arg(store.BaudIndex)
                 .arg(BaudRows.size() - 1));
    image[KivImage::BaudCode] = uint8_t(baud);
    const int parity = KivParityCode(store.ParityIndex);
    if (parity < 0)
        fail(QCoreApplication::translate(
                 "ConfigImage", "The parity setting is %1, which is not one of the Kiv's parities (0 to %2)")
                 .arg(store.ParityIndex)
                 .arg(ParityRows.size() - 1));
    image[KivImage::ParityCode] = uint8_t(parity);
    for (int b = KivImage::ReservedFirst; b < KivImage::ReservedEnd; ++b)
        image[b] = 0;

    for (int i = 0; i < ConfigStore::Outputs; ++i) {
        writeRecord(store, KivImage::OnRecord(i), store.OnMessage[i],
                    QCoreApplication::translate("ConfigImage", "%1 On code").arg(outputName(i)));
    }
    for (int i = 0; i < ConfigStore::Outputs; ++i) {
        const int offset = KivImage::OffRecord(i);
        if (store.PulseMode[i]) {
            image[offset] = 0; // the values of the last Off code stay in the record
            continue;
        }
        writeRecord(store, offset, store.OffMessage[i],
                    QCoreApplication::translate("ConfigImage", "%1 Off code").arg(outputName(i)));
    }
}

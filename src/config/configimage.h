#pragma once

#include "config/configstore.h"

// The configuration image: the 256 bytes a Kiv keeps. The one statement of its layout,
// used by the image builder here and by the emulated Kiv that reads it.
//   0-7     period of outputs 1-8
//   8       Pulse mask, bit i for output i+1
//   9, 10   Kiv baud code, Kiv parity code
//   11-15   zero
//   16+15i  On record of output i: count, then slot values 0-13
//   136+15i Off record of output i; a Pulse output writes count 0 and keeps the old values
namespace KivImage {
constexpr int Size = ConfigStore::ImageSize;
constexpr int Periods = 0; // one byte per output
constexpr int PulseMask = 8;
constexpr int BaudCode = 9;
constexpr int ParityCode = 10;
constexpr int ReservedFirst = 11, ReservedEnd = 16;
constexpr int RecordSize = 1 + SerialEditorData::MaxBytes; // count, then the slot values
constexpr int OnRecords = 16;
constexpr int OffRecords = OnRecords + ConfigStore::Outputs * RecordSize;
constexpr int OnRecord(int output) {
    return OnRecords + RecordSize * output;
}
constexpr int OffRecord(int output) {
    return OffRecords + RecordSize * output;
}
static_assert(OffRecord(ConfigStore::Outputs) == Size, "the records fill the image to its end");
} // namespace KivImage

// The Kiv's own numbers for a BaudIndex and a ParityIndex (config/linesettings.h); -1 when
// there is none.
int KivBaudCode(int baudIndex);
int KivParityCode(int parityIndex);

// The one rule for a value the Kiv takes as a byte (a code's byte or count, a period), and the
// one text for a value that breaks it: "<what> is <value>, outside 0 to 255".
constexpr bool IsKivByte(int value) {
    return value >= 0 && value <= 255;
}
QString OutsideByteText(const QString& what, int value);

// Rebuilds store.ConfigImage in place from the store alone. A value that does not fit in a
// byte, a code count above 14, or a setting with no Kiv code, stops the build with
// std::out_of_range whose text names the output or setting and the value; bytes written before it stay.
void BuildConfigImage(ConfigStore& store);

#pragma once

#include "config/linesettings.h"
#include "message/serialeditordata.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// The header record of an export file, as the program holds it.
struct ExportHeaderRecord {
    uint8_t TypeCode = 0;   // device type code; 24 for a Kiv
    int32_t UsedLength = 0; // bytes used in area 1; 256 for a Kiv
};

// The one copy of the configuration the program edits. The application owns exactly
// one and hands it to windows and dialogs by reference; tests build their own.
class ConfigStore {
public:
    static constexpr int Outputs = 8;
    static constexpr int ImageSize = 256;
    static constexpr int ExportAreaSize = 32769;

    ConfigStore();

    std::array<SerialEditorData, Outputs> OnMessage{};
    std::array<SerialEditorData, Outputs> OffMessage{};
    std::array<int16_t, Outputs> OutputPeriod{}; // whole seconds, 0 meaning 0.1 s
    std::array<bool, Outputs> PulseMode{};
    int16_t BaudIndex = DefaultBaudIndex; // a row of BaudRows (config/linesettings.h)
    int16_t ParityIndex = 0;              // a row of ParityRows
    bool ConfigChanged = false;
    std::array<uint8_t, ImageSize> ConfigImage{};

    ExportHeaderRecord ExportHeader;
    QByteArray ExportArea1; // ExportAreaSize bytes
    QByteArray ExportArea2; // ExportAreaSize bytes, never written

    // The store's part of a new configuration: outputs emptied, On/Off, period 1,
    // ConfigChanged cleared. Serial settings and the image stay as they were.
    void NewConfiguration();

    // The serial settings in words, e.g. "9600, baud, No parity, 8 Bit data, 1 Stop bit".
    QString SettingsDescription() const;
};

#include "config/configstore.h"

const std::array<const char*, 7>& BaudWords() {
    static const std::array<const char*, 7> words{"9600", "2400", "4800", "14400", "19200", "28800", "38400"};
    return words;
}

const std::array<const char*, 3>& ParityWords() {
    static const std::array<const char*, 3> words{"No", "Even", "Odd"};
    return words;
}

ConfigStore::ConfigStore() : ExportArea1(ExportAreaSize, '\0'), ExportArea2(ExportAreaSize, '\0') {
    OutputPeriod.fill(1);
}

void ConfigStore::NewConfiguration() {
    ConfigChanged = false;
    for (int i = 0; i < Outputs; ++i) {
        PulseMode[i] = false;
        OutputPeriod[i] = 1;
        OffMessage[i].EmptyOut();
        OnMessage[i].EmptyOut();
    }
}

QString ConfigStore::SettingsDescription() const {
    QString text;
    if (BaudIndex >= 0 && BaudIndex < int(BaudWords().size())) text += QLatin1String(BaudWords()[BaudIndex]);
    text += QLatin1String(", baud, ");
    if (ParityIndex >= 0 && ParityIndex < int(ParityWords().size()))
        text += QLatin1String(ParityWords()[ParityIndex]);
    text += QLatin1String(" parity, 8 Bit data, 1 Stop bit");
    return text;
}

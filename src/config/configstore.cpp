#include "config/configstore.h"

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
    if (const BaudRow* baud = BaudRowAt(BaudIndex)) text += QLatin1String(baud->word);
    text += QLatin1String(", baud, ");
    if (const ParityRow* parity = ParityRowAt(ParityIndex)) text += QLatin1String(parity->word);
    text += QLatin1String(" parity, 8 Bit data, 1 Stop bit");
    return text;
}

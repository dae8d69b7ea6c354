/*
 * Sets up and resets the configuration held in memory, and puts its serial settings into words
 * through the tables of config/linesettings.h.
 */
#include "config/configstore.h"

#include <QCoreApplication>

ConfigStore::ConfigStore() : ExportArea1(ExportAreaSize, '\0'), ExportArea2(ExportAreaSize, '\0') {
    // A zeroed period would mean 0.1 s.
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
    // An index outside its table gives nullptr, and that word is then left empty.
    const BaudRow* baud = BaudRowAt(BaudIndex);
    const ParityRow* parity = ParityRowAt(ParityIndex);
    //: %1 the rate ("9600"), %2 the parity word ("No", "Even", "Odd")
    return QCoreApplication::translate("ConfigStore", "%1, baud, %2 parity, 8 Bit data, 1 Stop bit")
        .arg(baud ? QString::fromLatin1(baud->word) : QString(),
             parity ? QCoreApplication::translate("ParityWord", parity->word) : QString());
}

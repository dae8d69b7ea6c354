#include "config/configjson.h"

#include "config/linesettings.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>

namespace {

// The position of a word is its byte type number, so the order must not change. The 7 in
// typeOfWord and ByteTypeWord and the upper bound 6 in typeCode and TakeEntryModesFromFile depend
// on the number of entries.
const char* const typeWords[] = {"ascii",   "decimal",    "hexadecimal", "binary",
                                 "control", "unassigned", "ignore"};

// Builds the JSON object of one code, with the member names that Reader::code accepts. "text"
// appears only when the caller supplies shownText, which is not called for an empty code.
QJsonObject codeJson(const SerialEditorData& code, const CodeTextFn& shownText) {
    QJsonArray bytes, types;
    const int n = code.NumberOfBytesInMessage();
    // A count a file line can carry; a larger one (15 from a hand-edited file) shows its slots.
    for (int k = 0; k < qBound(0, n, int(SerialEditorData::Slots)); ++k) {
        bytes.append(int(code.ByteValue(k)));
        const QString word = ByteTypeWord(code.ByteType(k));
        // A type without a word is written as its number instead of being left out, so "types"
        // stays as long as "bytes"; Reader::code refuses lists of different lengths.
        types.append(word.isEmpty() ? QJsonValue(int(code.ByteType(k))) : QJsonValue(word));
    }
    QJsonObject o;
    if (shownText) o.insert(QStringLiteral("text"), n > 0 ? shownText(code) : QString());
    o.insert(QStringLiteral("bytes"), bytes);
    o.insert(QStringLiteral("types"), types);
    o.insert(QStringLiteral("cursor"), int(code.CurrentByte()));
    const QString entry = ByteTypeWord(code.CurrentMode());
    o.insert(QStringLiteral("entry"),
             entry.isEmpty() ? QJsonValue(int(code.CurrentMode())) : QJsonValue(entry));
    o.insert(QStringLiteral("ignore"), code.CanDoIgnore());
    return o;
}

} // namespace

// Gives an empty string for a number outside 0 to 6; codeJson takes that as the sign to write the
// number itself.
QString ByteTypeWord(int16_t type) {
    return type >= 0 && type < 7 ? QString::fromLatin1(typeWords[type]) : QString();
}

// Writes every output in full, the Off code of a Pulse output included, so changing the mode later
// does not lose it. "periodSetting" is the raw value and present for each output; "period" is
// added only for a pulse, where 0 appears as 0.1.
QJsonObject ConfigToJson(const ConfigStore& store, const CodeTextFn& shownText) {
    QJsonArray outputs;
    for (size_t i = 0; i < ConfigStore::Outputs; ++i) {
        const bool pulse = store.PulseMode[i];
        const int period = store.OutputPeriod[i];
        QJsonObject o{{QStringLiteral("output"), int(i) + 1},
                      {QStringLiteral("mode"), pulse ? QStringLiteral("Pulse") : QStringLiteral("On/Off")},
                      {QStringLiteral("on"), codeJson(store.OnMessage[i], shownText)},
                      {QStringLiteral("off"), codeJson(store.OffMessage[i], shownText)},
                      {QStringLiteral("periodSetting"), period}};
        // The period in seconds as the panel shows it, for a pulse.
        if (pulse) o.insert(QStringLiteral("period"), period == 0 ? 0.1 : double(period));
        outputs.append(o);
    }
    // An index no row has (a hand-edited file) shows as 0 and "", its index as it is.
    const BaudRow* baud = BaudRowAt(store.BaudIndex);
    // Both pointers are null for an index without a row, so they are tested before use below.
    const ParityRow* parity = ParityRowAt(store.ParityIndex);
    const QJsonObject settings{
        {QStringLiteral("text"), store.SettingsDescription()},
        {QStringLiteral("baud"), baud ? baud->rate : 0},
        {QStringLiteral("parity"), parity ? QString::fromLatin1(parity->word) : QString()},
        {QStringLiteral("baudIndex"), int(store.BaudIndex)},
        {QStringLiteral("parityIndex"), int(store.ParityIndex)}};
    return {{QStringLiteral("format"), ConfigJsonFormat},
            {QStringLiteral("settings"), settings},
            {QStringLiteral("outputs"), outputs}};
}

// Sets only the entry mode of each code and reports nothing: a line it cannot use leaves that
// code's mode as it was. Lines may end in CR LF or LF alone.
void TakeEntryModesFromFile(const QByteArray& fileText, ConfigStore& store) {
    QList<QByteArray> lines = fileText.split('\n');
    for (int i = 0; i < ConfigStore::Outputs; ++i) {
        for (int which = 0; which < 2; ++which) {
            const int line = 1 + 4 * i + which; // 0-based: line 2 + 4i, 3 + 4i
            // The line numbers only grow, from 1 for output 1's On code to 30 for output 8's Off
            // code, so once one is past the end the rest are too.
            if (line >= lines.size()) return;
            QByteArray text = lines[line];
            if (text.endsWith('\r')) text.chop(1);
            const QList<QByteArray> fields = text.split(',');
            if (fields.size() < 4) continue;
            bool ok = false;
            // The entry mode is the third comma-separated field. Text that is no number, or a
            // number outside the byte types 0 to 6, is passed over.
            const int mode = fields[2].trimmed().toInt(&ok);
            if (!ok || mode < 0 || mode > 6) continue;
            (which == 0 ? store.OnMessage : store.OffMessage)[size_t(i)].setCurrentMode(int16_t(mode));
        }
    }
}

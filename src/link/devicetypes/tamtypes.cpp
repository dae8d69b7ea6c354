#include "link/devicetypes/tamtypes.h"

#include "link/devicetypes/machinestore.h"

namespace {

const QString TypesKey = QStringLiteral("Software\\Trel\\Tamules\\Types");
const QString VersionName = QStringLiteral("Version");
// Raised with every change of BuiltInRows, or machines with a stored table keep its old rows:
// tst_machinestore records the rows' digest with it and fails when one changes alone.
constexpr uint32_t CurrentVersion = 8;
// Rows are numbered like a 16-bit signed index; negative numbers make no row.
constexpr int MaxRow = 32767;
// Texts are read into a 255-byte buffer.
constexpr int MaxTextLength = 255;

struct BuiltInRow {
    uint8_t type;
    uint8_t reply;
    const char* name;
    const char* bootName;
};

// Names are shown followed directly by the version, hence the trailing spaces.
const BuiltInRow BuiltInRows[24] = {
    {0, 0x11, "Output unit A ", "Output unit A loader "},
    {1, 0x22, "Output unit B ", "Output unit B "},
    {2, 0x33, "Output unit C ", "Output unit C loader "},
    {3, 0x44, "Input unit A ", "Input unit A "},
    {4, 0x55, "Input unit B ", "Input unit B loader "},
    {5, 0x66, "Relay unit A ", "Relay unit A "},
    {6, 0x77, "Relay unit B ", "Relay unit B loader "},
    {7, 0x88, "Dimmer unit ", "Dimmer unit 4 way "},
    {8, 0x99, "Dimmer unit ", "Dimmer unit 8 way "},
    {9, 0xAA, "Sequencer ", "Sequencer "},
    {10, 0xBB, "Timer unit ", "Timer unit loader "},
    {12, 0xCC, "Switch unit A ", "Switch unit A "},
    {13, 0xDD, "Switch unit B ", "Switch unit B loader "},
    {14, 0xEE, "Display unit ", "Display unit "},
    {15, 0x1E, "Keypad unit ", "Keypad unit loader "},
    {16, 0x1D, "Sensor unit A ", "Sensor unit A "},
    {17, 0x1C, "Sensor unit B ", "Sensor unit B loader "},
    {18, 0x20, "Motor unit ", "Motor unit "},
    {19, 0x21, "Audio unit ", "Audio unit loader "},
    {20, 0x23, "Radio link ", "Radio link "},
    {21, 0x24, "Line splitter ", "Line splitter loader "},
    {22, 0x25, "Output unit D ", "Output unit D "},
    {23, 0x15, "Output unit E ", "Output unit E "},
    {TamTypeTable::KivType, TamTypeTable::KivReply, "Serial Kiv ", "Serial Kiv "},
};

// A row number is plain decimal digits naming a row that fits the table's index.
std::optional<int> rowNumber(const QString& name) {
    if (name.isEmpty() || name.size() > 5) return std::nullopt;
    for (const QChar c : name) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    }
    const int row = name.toInt();
    if (row > MaxRow) return std::nullopt;
    return row;
}

// A byte field: a 32-bit number that fits in 8 bits.
bool readByte(const MachineStore& store, const QString& key, const QString& name, uint8_t& field) {
    const MachineValue v = store.value(key, name);
    if (v.kind != MachineValue::Number || v.number > 255) return false;
    field = static_cast<uint8_t>(v.number);
    return true;
}

bool readText(const MachineStore& store, const QString& key, const QString& name, QString& field) {
    const MachineValue v = store.value(key, name);
    if (v.kind != MachineValue::String) return false;
    QString text = v.text;
    const int zero = text.indexOf(QChar(0));
    if (zero >= 0) text.truncate(zero);
    field = text.left(MaxTextLength);
    return true;
}

} // namespace

uint32_t TamTypeTable::BuiltInVersion() {
    return CurrentVersion;
}

TamTypeTable::TamTypeTable(MachineStore& store) : m_store(store) {}

void TamTypeTable::LoadTamTypes() {
    if (!m_store.keyExists(TypesKey)) {
        WriteTamTypes();
        return;
    }
    const MachineValue version = m_store.value(TypesKey, VersionName);
    // A table without a usable version would leave no reply code known, not even the
    // Kiv's; treat it as out of date.
    if (version.kind == MachineValue::Number && version.number >= CurrentVersion)
        ReadTamTypes();
    else
        WriteTamTypes();
}

void TamTypeTable::ReadTamTypes() {
    TamTypes.assign(1, TamTypeRecord());
    if (!m_store.keyExists(TypesKey)) {
        WriteTamTypes();
        return;
    }
    for (int i = 0;; ++i) {
        const std::optional<QString> name = m_store.subkey(TypesKey, i);
        if (!name) break;
        ReadTamType(*name);
    }
}

void TamTypeTable::ReadTamType(const QString& subkeyName) {
    const std::optional<int> row = rowNumber(subkeyName);
    if (!row) return;
    const QString key = TypesKey + QLatin1Char('\\') + subkeyName;
    if (!m_store.keyExists(key)) return;
    // A row is read from the subkey named as WriteTamTypes names it ("5"); another spelling
    // of the same number ("05") is read only where there is none, so that a table written
    // reads back as it was written, whatever stray subkeys the file had.
    const QString canonical = QString::number(*row);
    if (subkeyName != canonical && m_store.keyExists(TypesKey + QLatin1Char('\\') + canonical)) return;
    if (*row >= int(TamTypes.size())) TamTypes.resize(*row + 1);
    TamTypeRecord& r = TamTypes[*row];
    // The first value that is missing or does not fit ends the row; what was read stays.
    if (!readByte(m_store, key, QStringLiteral("Type"), r.Type)) return;
    if (!readByte(m_store, key, QStringLiteral("Reply"), r.Reply)) return;
    if (!readText(m_store, key, QStringLiteral("Name"), r.Name)) return;
    readText(m_store, key, QStringLiteral("BootName"), r.BootName);
}

void TamTypeTable::WriteTamTypes() {
    SetDefaultTamTypes();
    // Without the rights to write the machine-wide store these fail; the built-in rows in
    // memory are all the program needs, and the next start tries again. One write for the
    // whole table rather than one for each of its 122 values.
    MachineStore::Batch batch(m_store);
    m_store.createKey(TypesKey);
    m_store.setNumber(TypesKey, VersionName, CurrentVersion);
    for (size_t i = 0; i < TamTypes.size(); ++i) {
        const TamTypeRecord& r = TamTypes[i];
        const QString key = TypesKey + QLatin1Char('\\') + QString::number(i);
        m_store.createKey(key);
        m_store.setString(key, QStringLiteral("Name"), r.Name);
        m_store.setString(key, QStringLiteral("BootName"), r.BootName);
        m_store.setNumber(key, QStringLiteral("Type"), r.Type);
        m_store.setNumber(key, QStringLiteral("Reply"), r.Reply);
    }
    batch.commit();
}

QString TamTypeTable::StoreReadError() const {
    return m_store.readError();
}

void TamTypeTable::SetDefaultTamTypes() {
    TamTypes.clear();
    TamTypes.reserve(std::size(BuiltInRows));
    for (const BuiltInRow& b : BuiltInRows)
        TamTypes.push_back({b.type, b.reply, QString::fromLatin1(b.name), QString::fromLatin1(b.bootName)});
}

const TamTypeRecord* TamTypeTable::findByReply(const std::vector<TamTypeRecord>& types, uint8_t code) {
    for (const TamTypeRecord& r : types) {
        if (r.Reply == code) return &r;
    }
    return nullptr;
}

#include "link/devicetypes/machinestore.h"

#include <QCoreApplication>

#include "config/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {
const QLatin1String KeysName("keys");
const QLatin1Char Separator('\\');

// Every user loads the device table, only its administrator changes it: rwxr-xr-x for a
// folder the store creates, rw-r--r-- for the file, whatever the umask.
constexpr QFileDevice::Permissions FolderMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
    QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
constexpr QFileDevice::Permissions FileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Creates the folder and any missing parents, each with FolderMode.
bool makeFolders(const QString& folder, QString& reason) {
    // Walks up to the nearest existing ancestor, prepending so that parents are made first: with
    // only /etc present, /etc/xdg/Trel gives /etc/xdg, then /etc/xdg/Trel.
    QStringList missing;
    for (QString d = folder; !QFileInfo::exists(d);) {
        missing.prepend(d);
        const QString up = QFileInfo(d).absolutePath();
        // A root is its own parent, so a root that does not exist would loop forever here.
        if (up == d) break;
        d = up;
    }
    for (const QString& m : missing) {
        // The mode is set separately because mkdir's own is subject to the umask; folders that
        // already existed keep theirs.
        if (!QDir().mkdir(m) || !QFile::setPermissions(m, FolderMode)) {
            reason = QCoreApplication::translate("MachineStore", "%1: cannot create the folder").arg(m);
            return false;
        }
    }
    // The walk also stops at a plain file of that name, which is caught here.
    if (!QFileInfo(folder).isDir()) {
        reason = QCoreApplication::translate("MachineStore", "%1: not a folder").arg(folder);
        return false;
    }
    return true;
}
} // namespace

QString MachineStore::DefaultPath() {
#ifdef Q_OS_WIN
    const QString root = qEnvironmentVariable("ProgramData", QStringLiteral("C:/ProgramData"));
#else
    QString root;
    const QStringList dirs =
        qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    root = dirs.isEmpty() ? QStringLiteral("/etc/xdg") : dirs.first();
#endif
    return root + QStringLiteral("/Trel/tamules-types.json");
}

MachineStore::MachineStore(const QString& path, Access access) : m_path(path), m_access(access) {
    reload();
}

void MachineStore::reload() {
    // Emptied first, so that both early returns below leave an empty store rather than the
    // previous keys.
    setKeys(QJsonObject());
    m_error.clear();
    m_readError.clear();
    const QFileInfo info(m_path);
    // exists() follows links, so a dangling link needs the second test: it goes on to the read
    // instead of counting as no store.
    if (!info.exists() && !info.isSymLink()) return; // no store yet: the first write makes it
    QByteArray text;
    const FileResult read = ReadWholeFile(m_path, MaxFileSize, text);
    // A store that cannot be read is not replaced either: it may hold what its owner meant,
    // a hand-added device type behind one stray comma.
    QString why = read.ok() ? QString() : read.reason;
    QJsonObject keys;
    if (why.isEmpty()) why = parsed(text, keys);
    if (!why.isEmpty()) {
        m_readError = QStringLiteral("%1: %2").arg(m_path, why);
        m_error = m_readError;
        return;
    }
    QJsonObject normalisedKeys;
    // Two spellings of one path end up as one key: the later in sort order replaces the earlier,
    // and their values are not merged.
    for (auto it = keys.begin(); it != keys.end(); ++it)
        normalisedKeys.insert(normalised(it.key()), it.value());
    setKeys(normalisedKeys);
}

void MachineStore::setKeys(const QJsonObject& keys) {
    m_keys = keys;
    m_subkeys.clear();
    m_subkeysIndexed = false;
}

QString MachineStore::parsed(const QByteArray& text, QJsonObject& keys) {
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &e);
    if (e.error != QJsonParseError::NoError) {
        // The offset as the line an editor shows.
        const int at = int(std::clamp<qsizetype>(e.offset, 0, text.size()));
        const int line = int(text.left(at).count('\n')) + 1;
        return QCoreApplication::translate("MachineStore", "line %1: %2")
            .arg(QString::number(line), e.errorString());
    }
    if (!doc.isObject()) return QCoreApplication::translate("MachineStore", "not a JSON object");
    const QJsonValue k = doc.object().value(KeysName);
    if (!k.isObject()) return QCoreApplication::translate("MachineStore", "no \"keys\" object");
    keys = k.toObject();
    // Only the keys are checked; the values inside them are sorted into kinds by value() when
    // read.
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        if (!it.value().isObject())
            return QCoreApplication::translate("MachineStore", "key \"%1\" is not an object").arg(it.key());
    }
    return QString();
}

QString MachineStore::normalised(const QString& key) {
    // Most keys are normalised already: those are kept as they are, without the split.
    const bool clean =
        !key.startsWith(Separator) && !key.endsWith(Separator) && !key.contains(QString(2, Separator));
    if (clean) return key;
    // "\A\\B\" becomes "A\B", and a lone "\" becomes empty, which the setters refuse.
    const QStringList parts = key.split(Separator, Qt::SkipEmptyParts);
    return parts.join(Separator);
}

bool MachineStore::change(const QJsonObject& keys) {
    // The setter's true means only that the change is held; a failed write shows up in commit().
    if (m_batchDepth > 0) {
        setKeys(keys);
        return true;
    }
    return write(keys);
}

bool MachineStore::write(const QJsonObject& keys) {
    if (!m_readError.isEmpty()) {
        m_error = m_readError;
        return false;
    }
    if (m_access == ReadOnly) {
        m_error = QCoreApplication::translate("MachineStore", "%1: opened for reading only").arg(m_path);
        return false;
    }
    QString reason;
    if (!makeFolders(QFileInfo(m_path).absolutePath(), reason)) {
        m_error = reason;
        return false;
    }
    QJsonObject root;
    root.insert(KeysName, keys);
    const FileResult written =
        WriteWholeFile(m_path, QJsonDocument(root).toJson(QJsonDocument::Indented), FileMode);
    if (!written.ok()) {
        m_error = QStringLiteral("%1: %2").arg(m_path, written.reason);
        return false;
    }
    m_error.clear();
    setKeys(keys);
    return true;
}

MachineStore::Batch::Batch(MachineStore& store) : m_store(store) {
    // Only the outermost batch takes the snapshot; a nested one just raises the depth.
    if (m_store.m_batchDepth++ == 0) m_store.m_beforeBatch = m_store.m_keys;
}

MachineStore::Batch::~Batch() {
    // The result is dropped here, so a caller that needs it must call commit() itself.
    commit();
}

bool MachineStore::Batch::commit() {
    // Keeps the destructor from lowering the depth a second time after an explicit commit().
    if (!m_open) return true;
    m_open = false;
    return m_store.endBatch();
}

bool MachineStore::endBatch() {
    // An inner batch writes nothing and reports true; the outermost one decides.
    if (--m_batchDepth > 0) return true;
    const QJsonObject keys = m_keys;
    // Goes back to the snapshot before writing, so that a failure needs no further undoing;
    // write() puts the new keys in place when it succeeds. A batch that changed nothing does not
    // touch the file.
    setKeys(m_beforeBatch);
    m_beforeBatch = QJsonObject();
    return keys == m_keys || write(keys);
}

bool MachineStore::keyExists(const QString& key) const {
    const QString k = normalised(key);
    return !k.isEmpty() && m_keys.contains(k);
}

static void addWithParents(QJsonObject& keys, const QString& key) {
    QString path;
    // "A\B\C" adds "A", "A\B" and "A\B\C" where missing; those present keep their values.
    for (const QString& part : key.split(Separator)) {
        path = path.isEmpty() ? part : path + Separator + part;
        if (!keys.contains(path)) keys.insert(path, QJsonObject());
    }
}

bool MachineStore::createKey(const QString& key) {
    const QString k = normalised(key);
    if (k.isEmpty()) return false;
    // An existing key costs no write.
    if (m_keys.contains(k)) return true;
    QJsonObject keys = m_keys;
    addWithParents(keys, k);
    return change(keys);
}

MachineValue MachineStore::value(const QString& key, const QString& name) const {
    MachineValue v;
    const QJsonValue k = m_keys.value(normalised(key));
    // An absent key and an absent name both come back as Missing.
    if (!k.isObject()) return v;
    const QJsonObject values = k.toObject();
    const auto it = values.find(name);
    if (it == values.end()) return v;
    const QJsonValue j = it.value();
    if (j.isString()) {
        v.kind = MachineValue::String;
        v.text = j.toString();
    } else if (j.isDouble()) {
        const double d = j.toDouble();
        // The range is tested before the cast, which is undefined for a double outside it. 8 and
        // 8.0 are both Number; -1, 1.5 and 4294967296 are Other.
        if (d >= 0 && d <= 4294967295.0 && std::floor(d) == d) {
            v.kind = MachineValue::Number;
            v.number = static_cast<uint32_t>(d);
        } else {
            v.kind = MachineValue::Other;
        }
    } else {
        v.kind = MachineValue::Other;
    }
    return v;
}

bool MachineStore::setNumber(const QString& key, const QString& name, uint32_t number) {
    const QString k = normalised(key);
    if (k.isEmpty()) return false;
    QJsonObject keys = m_keys;
    addWithParents(keys, k);
    // Starts from the values already there, so the key's other names survive.
    QJsonObject values = keys.value(k).toObject();
    // Widened because QJsonValue has no unsigned constructor; 4294967295 stays positive.
    values.insert(name, static_cast<qint64>(number));
    keys.insert(k, values);
    return change(keys);
}

bool MachineStore::setString(const QString& key, const QString& name, const QString& text) {
    const QString k = normalised(key);
    if (k.isEmpty()) return false;
    QJsonObject keys = m_keys;
    addWithParents(keys, k);
    QJsonObject values = keys.value(k).toObject();
    // Replaces a value of the same name whatever its kind, so a number can become a string.
    values.insert(name, text);
    keys.insert(k, values);
    return change(keys);
}

const QHash<QString, QStringList>& MachineStore::subkeyIndex() const {
    if (m_subkeysIndexed) return m_subkeys;
    // QJsonObject keeps its keys sorted, so each key's direct subkeys come in name order.
    // Keys are normalised: no empty part, no separator at either end.
    for (auto it = m_keys.begin(); it != m_keys.end(); ++it) {
        const QString name = it.key();
        const qsizetype last = name.lastIndexOf(Separator);
        if (last <= 0) continue; // a top-level key is nobody's subkey
        // "A\B\C" is filed as "C" under "A\B".
        m_subkeys[name.left(last)].append(name.mid(last + 1));
    }
    // A flag rather than a test for an empty index, since a store without subkeys has an empty one
    // too.
    m_subkeysIndexed = true;
    return m_subkeys;
}

std::optional<QString> MachineStore::subkey(const QString& key, int index) const {
    const QString k = normalised(key);
    // The index can hold a parent that the file names only within longer paths; such a key does
    // not exist, so it lists nothing.
    if (index < 0 || !m_keys.contains(k)) return std::nullopt;
    const QHash<QString, QStringList>& subkeys = subkeyIndex();
    const auto it = subkeys.constFind(k);
    // Callers can count up from 0 until nullopt; adding or reloading keys in between can shift the
    // positions.
    if (it == subkeys.cend() || index >= it->size()) return std::nullopt;
    return it->at(index);
}

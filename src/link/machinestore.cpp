/*
 * Keeps named values under backslash-separated keys in one JSON file, mirrored in memory as a flat
 * object from full key path to that key's values. Lookups read only the memory. The setters edit a
 * copy of it and pass that to change(), which writes the file at once or, inside a Batch, just
 * swaps the memory. Outside a batch the memory follows only a committed write, so a failure leaves
 * both as they were; a batch is written once, when its outermost level ends.
 */
#include "machinestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStringList>

#include <cmath>

namespace {
const QLatin1String KeysName("keys");
const QLatin1Char Separator('\\');
} // namespace

QString MachineStore::DefaultPath() {
#ifdef Q_OS_WIN
    const QString root = qEnvironmentVariable("ProgramData", QStringLiteral("C:/ProgramData"));
#else
    QString root;
    // The first non-empty folder wins: "/opt/a:/etc/xdg" gives /opt/a/Trel/tamules-types.json.
    const QStringList dirs =
        qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    root = dirs.isEmpty() ? QStringLiteral("/etc/xdg") : dirs.first();
#endif
    return root + QStringLiteral("/Trel/tamules-types.json");
}

MachineStore::MachineStore(const QString& path) : m_path(path) {
    reload();
}

void MachineStore::reload() {
    // Emptied first, so a file that is missing or unreadable leaves an empty store, not the old
    // keys.
    m_keys = QJsonObject();
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly)) return;
    // A damaged file reads as an empty store; the next write replaces it.
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    if (!doc.isObject()) return;
    const QJsonObject keys = doc.object().value(KeysName).toObject();
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        if (it.value().isObject()) m_keys.insert(normalised(it.key()), it.value());
    }
}

// Drops leading, trailing and doubled separators: "\A\\B\" becomes "A\B". A key of separators
// alone becomes empty, which createKey() and the setters refuse.
QString MachineStore::normalised(const QString& key) {
    const QStringList parts = key.split(Separator, Qt::SkipEmptyParts);
    return parts.join(Separator);
}

bool MachineStore::change(const QJsonObject& keys) {
    if (m_batchDepth > 0) {
        m_keys = keys;
        return true;
    }
    return write(keys);
}

bool MachineStore::write(const QJsonObject& keys) {
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath())) return false;
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QJsonObject root;
    root.insert(KeysName, keys);
    f.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    if (!f.commit()) return false;
    // Last, since the memory must not get ahead of a file that failed to commit.
    m_keys = keys;
    return true;
}

MachineStore::Batch::Batch(MachineStore& store) : m_store(store) {
    // Only the outermost batch takes the snapshot; nested ones just deepen the count.
    if (m_store.m_batchDepth++ == 0) m_store.m_beforeBatch = m_store.m_keys;
}

MachineStore::Batch::~Batch() {
    commit();
}

bool MachineStore::Batch::commit() {
    // The destructor commits again after an explicit commit(); without this check the depth would
    // drop twice.
    if (!m_open) return true;
    m_open = false;
    return m_store.endBatch();
}

bool MachineStore::endBatch() {
    if (--m_batchDepth > 0) return true;
    const QJsonObject keys = m_keys;
    // Back to the snapshot before writing, so a failed write undoes the whole batch; a good one
    // puts the new keys in place itself.
    m_keys = m_beforeBatch;
    m_beforeBatch = QJsonObject();
    return keys == m_keys || write(keys);
}

bool MachineStore::keyExists(const QString& key) const {
    const QString k = normalised(key);
    return !k.isEmpty() && m_keys.contains(k);
}

// For "A\B\C" it adds "A", "A\B" and "A\B\C" where missing; those already there keep their values.
static void addWithParents(QJsonObject& keys, const QString& key) {
    QString path;
    for (const QString& part : key.split(Separator)) {
        path = path.isEmpty() ? part : path + Separator + part;
        if (!keys.contains(path)) keys.insert(path, QJsonObject());
    }
}

bool MachineStore::createKey(const QString& key) {
    const QString k = normalised(key);
    if (k.isEmpty()) return false;
    if (m_keys.contains(k)) return true;
    QJsonObject keys = m_keys;
    addWithParents(keys, k);
    return change(keys);
}

MachineValue MachineStore::value(const QString& key, const QString& name) const {
    MachineValue v;
    const QJsonValue k = m_keys.value(normalised(key));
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
        // JSON numbers are read as doubles, so only whole ones that fit uint32_t count as Number;
        // 1.5 or -1 becomes Other.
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
    QJsonObject values = keys.value(k).toObject();
    values.insert(name, static_cast<qint64>(number));
    // values is a copy, so the edit reaches the key only by this insert.
    keys.insert(k, values);
    return change(keys);
}

bool MachineStore::setString(const QString& key, const QString& name, const QString& text) {
    const QString k = normalised(key);
    if (k.isEmpty()) return false;
    QJsonObject keys = m_keys;
    addWithParents(keys, k);
    QJsonObject values = keys.value(k).toObject();
    values.insert(name, text);
    keys.insert(k, values);
    return change(keys);
}

std::optional<QString> MachineStore::subkey(const QString& key, int index) const {
    const QString k = normalised(key);
    if (index < 0 || !m_keys.contains(k)) return std::nullopt;
    const QString prefix = k + Separator;
    int n = 0;
    // QJsonObject keeps its keys sorted, so the direct children come in name order.
    for (auto it = m_keys.begin(); it != m_keys.end(); ++it) {
        const QString& name = it.key();
        if (!name.startsWith(prefix)) continue;
        const QString rest = name.mid(prefix.size());
        // Deeper keys are passed over: under "A", "A\B" counts and "A\B\C" does not.
        if (rest.contains(Separator)) continue;
        if (n++ == index) return rest;
    }
    return std::nullopt;
}

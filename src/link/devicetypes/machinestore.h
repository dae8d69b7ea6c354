#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// One named value of a key, with the kind it was stored as.
struct MachineValue {
    enum Kind { Missing, Number, String, Other };
    Kind kind = Missing;
    uint32_t number = 0;
    QString text;
};

// The machine-wide typed key store: keys are backslash-separated paths such as
// "Software\Trel\Tamules\Types", each with named values (a 32-bit number or a string)
// and enumerable subkeys. Kept in one JSON file; every change is written through at once,
// or, inside a Batch, with the batch. A change that cannot be written is not kept, and the
// setter (or the batch's commit) returns false. A file that is not a regular file, is larger
// than MaxFileSize, cannot be read or is not a store of this layout (a JSON error, a key that
// is not an object) is neither used nor replaced: the store is empty, every write fails, and
// readError() and errorString() say why. The folder is created rwxr-xr-x and the
// file written rw-r--r--, whatever the umask.
//
// File layout: {"keys": {"<key path>": {"<value name>": 8, "<value name>": "text"}}}.
// A JSON integer 0..4294967295 is a number, a JSON string a string, anything else is a
// value of another kind.
//
// The programs open the default store ReadOnly: reading the table never writes it. It is the
// administrator's file, which no package owns; without it (or with an older version) the
// built-in rows are used in memory, and the writes of WriteTamTypes fail as they do without
// the rights to write there.
class MachineStore {
public:
    enum Access { ReadWrite, ReadOnly };

    // <first entry of XDG_CONFIG_DIRS, or /etc/xdg>/Trel/tamules-types.json;
    // on Windows under %ProgramData%.
    static QString DefaultPath();

    static constexpr qint64 MaxFileSize = 1024 * 1024;

    explicit MachineStore(const QString& path = DefaultPath(), Access access = ReadWrite);

    QString path() const { return m_path; }
    // Why the last read or write failed, naming the file; empty after a good one.
    QString errorString() const { return m_error; }
    // Why the file there could not be read, naming it ("PATH: line 3: missing object"); empty
    // when it was read or there is none. While it is set nothing is written to the file.
    QString readError() const { return m_readError; }

    bool keyExists(const QString& key) const;
    // Creates the key and any missing parents; true when it exists afterwards.
    bool createKey(const QString& key);

    MachineValue value(const QString& key, const QString& name) const;
    // Both create the key when it is missing.
    bool setNumber(const QString& key, const QString& name, uint32_t number);
    bool setString(const QString& key, const QString& name, const QString& text);

    // Name of the index-th direct subkey of key (in name order); nullopt past the last
    // one or when key does not exist.
    std::optional<QString> subkey(const QString& key, int index) const;

    // Reads the file again (it is read once at construction).
    void reload();

    // Gathers the changes made while it is open and writes them in one go, at commit() or
    // when it goes out of scope. Reads in between see the changes; the setters report
    // true. If the write fails, none of the changes is kept.
    class Batch {
    public:
        explicit Batch(MachineStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        bool commit();

    private:
        MachineStore& m_store;
        bool m_open = true;
    };

private:
    static QString normalised(const QString& key);
    // The keys of a store file's text; empty, or why the text is not a store.
    static QString parsed(const QByteArray& text, QJsonObject& keys);
    // Takes the new keys: written at once, or held for the open batch.
    bool change(const QJsonObject& keys);
    bool write(const QJsonObject& keys);
    bool endBatch();
    // Every change of m_keys goes through here, so that the index of subkeys follows it.
    void setKeys(const QJsonObject& keys);
    // The direct subkeys of each key that has any, in name order: made in one pass over
    // the keys when a subkey is first asked for after a change, so enumerating all n
    // subkeys of a key costs n steps, not n times the store.
    const QHash<QString, QStringList>& subkeyIndex() const;

    QString m_path;
    Access m_access = ReadWrite;
    QJsonObject m_keys;
    mutable QHash<QString, QStringList> m_subkeys;
    mutable bool m_subkeysIndexed = false;
    int m_batchDepth = 0;
    QJsonObject m_beforeBatch; // what a failed batch goes back to
    QString m_error;
    QString m_readError;
};

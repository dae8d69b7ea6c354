// The machine-wide store and the device type table read from it: whatever the file holds,
// loading ends with a table whose texts fit their 255-character buffers and whose rows
// are numbered like a 16-bit index, no exception leaves it, and loading is stable: a load
// that did not rewrite the file gives the same table again, and a load that rewrote it
// wrote the built-in rows, which read back as they are. A file that is not JSON is never
// rewritten: the load says why and uses the built-in rows.

#include "fuzzcheck.h"
#include "link/devicetypes/machinestore.h"
#include "link/devicetypes/tamtypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

bool sameRow(const TamTypeRecord& a, const TamTypeRecord& b) {
    return a.Type == b.Type && a.Reply == b.Reply && a.Name == b.Name && a.BootName == b.BootName;
}

bool sameTable(const std::vector<TamTypeRecord>& a, const std::vector<TamTypeRecord>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!sameRow(a[i], b[i])) return false;
    return true;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A folder of this process's own; /dev/shm keeps the writes off the disk where it exists.
const QString& storePath() {
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/ske-fuzz-machinestore-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/ske-fuzz-machinestore-XXXXXX"));
    static const QString path = dir.path() + QStringLiteral("/Trel/tamules-types.json");
    return path;
}

std::vector<TamTypeRecord> load(const QString& path, QString* readError = nullptr) {
    MachineStore store(path);
    TamTypeTable table(store);
    table.LoadTamTypes();
    if (readError) *readError = table.StoreReadError();
    return table.TamTypes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString& path = storePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray content(reinterpret_cast<const char*>(data), int(size));
    {
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(content) == content.size());
    }

    std::vector<TamTypeRecord> first;
    QString readError;
    try {
        first = load(path, &readError);
    } catch (...) {
        FUZZ_CHECK(!"loading the device type table let an exception out");
    }
    FUZZ_CHECK(!first.empty() && first.size() <= 32768);
    for (const TamTypeRecord& r : first) {
        FUZZ_CHECK(r.Name.size() <= 255 && r.BootName.size() <= 255);
        FUZZ_CHECK(!r.Name.contains(QChar(0)) && !r.BootName.contains(QChar(0)));
    }

    static MachineStore nowhere(QFileInfo(path).absolutePath() + QStringLiteral("/never-written.json"));
    static TamTypeTable builtIn(nowhere);
    builtIn.SetDefaultTamTypes();

    const QByteArray afterFirst = fileBytes(path);
    QJsonParseError parse;
    QJsonDocument::fromJson(content, &parse);
    if (parse.error != QJsonParseError::NoError) {
        FUZZ_CHECK(afterFirst == content);
        FUZZ_CHECK(readError.startsWith(path + QStringLiteral(": line ")));
        FUZZ_CHECK(sameTable(first, builtIn.TamTypes));
    }
    // Whatever the load did not take, it did not replace.
    if (!readError.isEmpty()) FUZZ_CHECK(afterFirst == content);
    const std::vector<TamTypeRecord> second = load(path);
    if (afterFirst == content) {
        // Read, not rewritten: reading again gives the same table and leaves the file.
        FUZZ_CHECK(sameTable(second, first));
        FUZZ_CHECK(fileBytes(path) == content);
    } else {
        // Rewritten: the table in memory is the built-in one, and the rows written read
        // back as they are (rows the old file had past them stay).
        FUZZ_CHECK(sameTable(first, builtIn.TamTypes));
        FUZZ_CHECK(second.size() >= builtIn.TamTypes.size());
        for (size_t i = 0; i < builtIn.TamTypes.size(); ++i)
            FUZZ_CHECK(sameRow(second[i], builtIn.TamTypes[i]));
        // And from then on the file is stable.
        FUZZ_CHECK(fileBytes(path) == afterFirst);
        FUZZ_CHECK(sameTable(load(path), second));
    }
    return 0;
}

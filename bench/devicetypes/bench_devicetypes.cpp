// The time to load the device type table as the editor and kivtool do at start (open the
// machine-wide store, then LoadTamTypes), for the built-in table as WriteTamTypes leaves it
// and for generated stores of 700 and 7000 rows. A load that grows with the rows takes about
// ten times as long for ten times the rows; one that rescans the store for each row takes
// about a hundred times as long.
#include "link/devicetypes/machinestore.h"
#include "link/devicetypes/tamtypes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString TypesKey = QStringLiteral("Software\\Trel\\Tamules\\Types");

struct Load {
    double openMs = 0;  // reading and parsing the store's file
    double tableMs = 0; // LoadTamTypes on the open store
    double totalMs() const { return openMs + tableMs; }
    size_t rows = 0;
};

// A store of version 8 with `rows` rows, each with its four values, as an administrator's
// tool would write it; the 24 built-in rows come first so that the Kiv is known. Written
// without indentation: 7000 rows indented as the store writes them are over its size limit.
bool writeGenerated(const QString& path, int rows) {
    QJsonObject keys;
    QJsonObject types;
    types.insert(QStringLiteral("Version"), 8);
    keys.insert(TypesKey, types);
    MachineStore nowhere(path + QStringLiteral(".none"));
    TamTypeTable builtIn(nowhere);
    builtIn.SetDefaultTamTypes();
    for (int i = 0; i < rows; ++i) {
        QJsonObject row;
        if (i < int(builtIn.TamTypes.size())) {
            const TamTypeRecord& r = builtIn.TamTypes[size_t(i)];
            row.insert(QStringLiteral("Type"), r.Type);
            row.insert(QStringLiteral("Reply"), r.Reply);
            row.insert(QStringLiteral("Name"), r.Name);
            row.insert(QStringLiteral("BootName"), r.BootName);
        } else {
            row.insert(QStringLiteral("Type"), 100 + i % 150);
            row.insert(QStringLiteral("Reply"), i % 256);
            row.insert(QStringLiteral("Name"), QStringLiteral("Unit %1 ").arg(i));
            row.insert(QStringLiteral("BootName"), QStringLiteral("Unit %1 boot ").arg(i));
        }
        keys.insert(TypesKey + QLatin1Char('\\') + QString::number(i), row);
    }
    QJsonObject root;
    root.insert(QStringLiteral("keys"), keys);
    QFile f(path);
    const QByteArray text = QJsonDocument(root).toJson(QJsonDocument::Compact);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

Load loadOnce(const QString& path) {
    Load l;
    QElapsedTimer t;
    t.start();
    MachineStore store(path);
    l.openMs = t.nsecsElapsed() / 1e6;
    t.restart();
    TamTypeTable table(store);
    table.LoadTamTypes();
    l.tableMs = t.nsecsElapsed() / 1e6;
    l.rows = table.TamTypes.size();
    return l;
}

// The median of `runs` loads, by total time.
Load median(const QString& path, int runs) {
    std::vector<Load> loads;
    for (int i = 0; i < runs; ++i)
        loads.push_back(loadOnce(path));
    std::sort(loads.begin(), loads.end(),
              [](const Load& a, const Load& b) { return a.totalMs() < b.totalMs(); });
    return loads[loads.size() / 2];
}

void print(const char* what, const QString& path, const Load& l) {
    std::printf("%-26s %6zu rows, %8.1f KiB: %9.3f ms a load (open %8.3f ms, table %8.3f ms)\n", what, l.rows,
                QFileInfo(path).size() / 1024.0, l.totalMs(), l.openMs, l.tableMs);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder: %s\n", qPrintable(dir.errorString()));
        return 1;
    }
    const QString builtInPath = dir.filePath(QStringLiteral("builtin.json"));
    const QString smallPath = dir.filePath(QStringLiteral("rows700.json"));
    const QString largePath = dir.filePath(QStringLiteral("rows7000.json"));
    {
        // The built-in table as the first start writes it.
        MachineStore store(builtInPath);
        TamTypeTable table(store);
        table.LoadTamTypes();
    }
    if (!QFile::exists(builtInPath) || !writeGenerated(smallPath, 700) || !writeGenerated(largePath, 7000)) {
        std::fprintf(stderr, "cannot write the stores in %s\n", qPrintable(dir.path()));
        return 1;
    }
    if (QFileInfo(largePath).size() > MachineStore::MaxFileSize) {
        std::fprintf(stderr, "the 7000-row store is larger than the store's limit\n");
        return 1;
    }

    const Load builtIn = median(builtInPath, 51);
    const Load small = median(smallPath, 21);
    const Load large = median(largePath, 7);
    std::printf("median of several loads (open the store, then LoadTamTypes):\n");
    print("built-in table:", builtInPath, builtIn);
    print("generated store:", smallPath, small);
    print("generated store:", largePath, large);
    const bool complete = builtIn.rows == 24 && small.rows == 700 && large.rows == 7000;
    std::printf("ratio 7000/700 rows: %.1f (linear ~10, quadratic ~100); 7000 rows/built-in: %.1f%s\n",
                large.totalMs() / small.totalMs(), large.totalMs() / builtIn.totalMs(),
                complete ? "" : "  (A TABLE DID NOT HAVE ALL ITS ROWS)");
    return complete ? 0 : 1;
}

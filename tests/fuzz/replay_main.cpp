// The normal build's stand-in for libFuzzer: runs a target once over every file it is
// given, or over every file in the folders it is given, so the seeds and every input that
// ever failed are checked by ctest without clang. A folder that is missing or empty is
// fine; files whose names start with '.' (such as .gitkeep) are skipped.

#include "fuzzcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

int replayFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(path), qPrintable(f.errorString()));
        return 1;
    }
    const QByteArray data = f.readAll();
    std::printf("replaying %s (%lld bytes)\n", qPrintable(path), static_cast<long long>(data.size()));
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int failures = 0;
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const QFileInfo info(arg);
        if (info.isDir()) {
            const QFileInfoList files =
                QDir(arg).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
            for (const QFileInfo& f : files) {
                if (f.fileName().startsWith(QLatin1Char('.'))) continue;
                failures += replayFile(f.filePath());
                ++replayed;
            }
        } else if (info.exists()) {
            failures += replayFile(arg);
            ++replayed;
        }
    }
    std::printf("%d inputs replayed\n", replayed);
    return failures == 0 ? 0 : 1;
}

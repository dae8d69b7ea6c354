#include "config/wholefile.h"

#include <QCoreApplication>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

FileResult FileResult::failure(Kind kind, const QString& why) {
    FileResult r;
    r.kind = kind;
    r.reason = why.isEmpty() ? QCoreApplication::translate("WholeFile", "the system gave no reason") : why;
    return r;
}

QString FileResult::describe(const QString& path) const {
    // One arg() for all parts, so a "%1" in a file name stays as it is.
    if (line > 0)
        return QCoreApplication::translate("WholeFile", "%1: line %2: %3")
            .arg(path, QString::number(line), reason);
    return QStringLiteral("%1: %2").arg(path, reason);
}

QString FolderNotFileText() {
    return QCoreApplication::translate("WholeFile", "a folder, not a file");
}

namespace {

#ifdef Q_OS_UNIX
mode_t unixMode(QFileDevice::Permissions p) {
    mode_t m = 0;
    if (p & QFileDevice::ReadOwner) m |= S_IRUSR;
    if (p & QFileDevice::WriteOwner) m |= S_IWUSR;
    if (p & QFileDevice::ExeOwner) m |= S_IXUSR;
    if (p & QFileDevice::ReadGroup) m |= S_IRGRP;
    if (p & QFileDevice::WriteGroup) m |= S_IWGRP;
    if (p & QFileDevice::ExeGroup) m |= S_IXGRP;
    if (p & QFileDevice::ReadOther) m |= S_IROTH;
    if (p & QFileDevice::WriteOther) m |= S_IWOTH;
    if (p & QFileDevice::ExeOther) m |= S_IXOTH;
    return m;
}
#endif

FileResult cancelled(QSaveFile& file, const QString& why) {
    file.cancelWriting();
    return FileResult::failure(FileResult::WriteFailed, why);
}

} // namespace

FileResult WriteWholeFile(const QString& path, const QByteArray& bytes,
                          QFileDevice::Permissions permissions) {
    // Replacing a device or a FIFO with a plain file is never what was meant.
    const QFileInfo info(path);
    if (info.isDir()) return FileResult::failure(FileResult::WriteFailed, FolderNotFileText());
    if (info.exists() && !info.isFile())
        return FileResult::failure(FileResult::WriteFailed,
                                   QCoreApplication::translate("WholeFile", "not a regular file"));
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return FileResult::failure(FileResult::WriteFailed, file.errorString());
#ifdef Q_OS_UNIX
    // Written here rather than through QFile: a write that the disk takes only in part is
    // reported by QFile as "Unknown error", while the system's own errno says "No space
    // left on device".
    const int fd = file.handle();
    for (qint64 done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const QString why =
                n < 0 ? QString::fromLocal8Bit(std::strerror(errno))
                      : QCoreApplication::translate("WholeFile", "the file system took no more bytes");
            return cancelled(file, why);
        }
        done += n;
    }
    if (permissions && ::fchmod(fd, unixMode(permissions)) != 0)
        return cancelled(file, QString::fromLocal8Bit(std::strerror(errno)));
    // A file system that allocates late reports a full disk only here.
    if (::fsync(fd) != 0) return cancelled(file, QString::fromLocal8Bit(std::strerror(errno)));
#else
    // The writes are buffered, and commit() does not report a flush that failed, so every
    // byte is pushed out and checked here first.
    if (file.write(bytes) != bytes.size() || !file.flush()) return cancelled(file, file.errorString());
    if (permissions && !file.setPermissions(permissions)) return cancelled(file, file.errorString());
#endif
    if (!file.commit()) return FileResult::failure(FileResult::WriteFailed, file.errorString());
    return FileResult();
}

FileResult ReadWholeFile(const QString& path, qint64 maxSize, QByteArray& out) {
    out.clear();
    // Checked before opening: opening a FIFO would wait for a writer, and a device such as
    // /dev/zero never ends.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return FileResult::failure(FileResult::OpenFailed,
                                   QCoreApplication::translate("WholeFile", "not a regular file"));
    // A name that leads nowhere for another reason than a missing file says so ("Too many
    // levels of symbolic links"), rather than whatever the open makes of it.
    if (!info.exists()) {
        const QString why = PathLookupFailure(path);
        if (!why.isEmpty()) return FileResult::failure(FileResult::OpenFailed, why);
    }
    if (info.exists() && info.size() > maxSize)
        return FileResult::failure(
            FileResult::OpenFailed,
            QCoreApplication::translate("WholeFile", "the file is %1 bytes, more than the %2 bytes allowed")
                .arg(QString::number(info.size()), QString::number(maxSize)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileResult::failure(FileResult::OpenFailed, file.errorString());
    // A file that grew since it was looked at is still read no further than the limit.
    QByteArray bytes = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError)
        return FileResult::failure(FileResult::OpenFailed, file.errorString());
    if (bytes.size() > maxSize)
        return FileResult::failure(
            FileResult::OpenFailed,
            QCoreApplication::translate("WholeFile", "the file is more than the %1 bytes allowed")
                .arg(QString::number(maxSize)));
    out = bytes;
    return FileResult();
}

QString PathLookupFailure(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 || errno == ENOENT) return QString();
    return QString::fromLocal8Bit(std::strerror(errno));
#else
    Q_UNUSED(path);
    return QString();
#endif
}

bool SameFile(const QString& a, const QString& b) {
#ifdef Q_OS_UNIX
    struct stat sa {
    }, sb{};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#else
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
#endif
}

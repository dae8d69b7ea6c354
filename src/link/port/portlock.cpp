#include "link/port/portlock.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(Q_OS_UNIX)
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

const char* const DefaultLockFolder = "/var/lock";

namespace {

[[maybe_unused]] QString systemText(int e) {
    return QString::fromLocal8Bit(std::strerror(e));
}

qint64 ownPid() {
#if defined(Q_OS_UNIX)
    return qint64(::getpid());
#else
    return -1;
#endif
}

// format takes the program as %1 and the pid as %2; it goes unused when the program's name could
// not be read.
QString userText(const DeviceUser& u, const char* format) {
    return u.program.isEmpty() ? QCoreApplication::translate("PortLock", "pid %1").arg(u.pid)
                               : QString::fromLatin1(format).arg(u.program).arg(u.pid);
}

#if defined(Q_OS_UNIX)
// The number of a pty slave (/dev/pts/N), -1 for any other device.
int ptySlaveIndex(const struct stat& st) {
    const unsigned maj = major(st.st_rdev);
    // Linux gives pty slaves the majors 136 to 143 with 256 minors each, so major 137, minor 4 is
    // /dev/pts/260.
    if (maj < 136 || maj > 143) return -1;
    return int((maj - 136) * 256 + minor(st.st_rdev));
}

// /dev/ptmx, or a devpts instance's own ptmx.
bool isPtyMaster(const struct stat& st) {
    return major(st.st_rdev) == 5 && minor(st.st_rdev) == 2;
}

// The pty a master descriptor serves, from its fdinfo; -1 when not told.
int masterIndex(const char* pid, const char* fd) {
    QFile info(QStringLiteral("/proc/%1/fdinfo/%2").arg(QLatin1String(pid), QLatin1String(fd)));
    if (!info.open(QIODevice::ReadOnly | QIODevice::Text)) return -1;
    for (const QByteArray& line : info.readAll().split('\n')) {
        if (!line.startsWith("tty-index:")) continue;
        bool ok = false;
        // Skips the ten characters of "tty-index:"; the rest, a tab and the number, is trimmed
        // before it is read.
        const int n = line.mid(10).trimmed().toInt(&ok);
        return ok ? n : -1;
    }
    return -1;
}
#endif

} // namespace

QString InUseText(const QList<DeviceUser>& users) {
    // Only the first user counts, both for this test and for the name shown below.
    if (!users.isEmpty() && users.first().pid == ownPid())
        return QCoreApplication::translate("PortLock", "already open in this program");
    if (users.isEmpty()) return QCoreApplication::translate("PortLock", "in use by another program");
    return QCoreApplication::translate("PortLock", "in use by another program (%1)")
        .arg(userText(users.first(), "%1, pid %2"));
}

QString AlsoOpenText(const QList<DeviceUser>& users) {
    QStringList each;
    for (const DeviceUser& u : users)
        each << userText(u, "%1 (pid %2)");
    return QCoreApplication::translate("PortLock", "also open in %1").arg(each.join(QStringLiteral(", ")));
}

QString StaleLockText(const QString& lockFile, qint64 pid) {
    return QCoreApplication::translate("PortLock",
                                       "%1: stale lock file of a dead process (pid %2), which this user may "
                                       "not remove")
        .arg(lockFile, QString::number(pid));
}

// "/dev/ttyUSB0" gives "LCK..ttyUSB0" and "/dev/pts/3" gives "LCK..pts_3", since a slash cannot
// stand in a file name.
QString LockFileName(const QString& devicePath) {
    QString name = devicePath;
    if (name.startsWith(QLatin1String("/dev/"))) name = name.mid(5);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("LCK..") + name;
}

QByteArray LockFileContents(qint64 pid) {
    // Pid 1234 becomes six blanks, "1234" and a newline: 11 bytes, the ASCII form serial programs
    // share.
    return QByteArray::number(pid).rightJustified(10, ' ') + '\n';
}

// Returns -1 when there is no file, 0 when there is one but it cannot be read or names no pid, and
// the pid otherwise. Callers must keep -1 and 0 apart: 0 still means locked.
qint64 LockFilePid(const QString& path) {
    QFile f(path);
    if (!f.exists()) return -1;
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray head = f.read(128);
    // The old binary form: the pid as a 4-byte integer.
    const QByteArray text = head.trimmed();
    // Four bytes can also be text: "123\n" starts with a digit and is read below as pid 123, while
    // D2 04 00 00 is pid 1234 on a little-endian machine.
    if (head.size() == 4 && (text.isEmpty() || !std::isdigit(static_cast<unsigned char>(text.at(0))))) {
        qint32 pid = 0;
        std::memcpy(&pid, head.constData(), 4);
        return pid > 0 ? pid : 0;
    }
    // Only the first line holds the pid; a program or host name on later lines is ignored.
    const QByteArray first = text.split('\n').value(0).trimmed();
    bool ok = false;
    const qint64 pid = first.toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

bool ProcessAlive(qint64 pid) {
#if defined(Q_OS_UNIX)
    if (pid <= 0) return false;
    // Signal 0 delivers nothing and only tests for the process. EPERM means it exists but belongs
    // to another user, so it counts as alive.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#else
    Q_UNUSED(pid);
    return false;
#endif
}

QString ProgramName(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLocal8Bit(f.readAll()).trimmed();
}

// Walks the open descriptors of the other processes in /proc and compares device numbers, not
// paths, so a program that opened the device through a link is found too. This process is left
// out.
QList<DeviceUser> DeviceUsers(const QString& devicePath) {
    QList<DeviceUser> users;
#if defined(Q_OS_UNIX)
    struct stat dev;
    if (::stat(QFile::encodeName(devicePath).constData(), &dev) != 0 || !S_ISCHR(dev.st_mode)) return users;
    DIR* proc = ::opendir("/proc");
    if (!proc) return users;
    const qint64 self = ownPid();
    const int ptyIndex = ptySlaveIndex(dev);
    while (const dirent* e = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        // Entries such as "meminfo" are no processes; the number has to fill the whole name.
        if (pid <= 0 || *end != '\0' || pid == self) continue;
        const QByteArray fdDir = QByteArray("/proc/") + e->d_name + "/fd";
        DIR* fds = ::opendir(fdDir.constData());
        if (!fds) continue; // another user's process
        bool holds = false;
        bool otherEnd = false; // it holds the pty's master: it is the device, not a rival
        while (const dirent* f = ::readdir(fds)) {
            if (f->d_name[0] == '.') continue;
            struct stat st;
            const QByteArray link = fdDir + '/' + f->d_name;
            // stat() follows the /proc link to the open file itself, so this is the device behind
            // the descriptor.
            if (::stat(link.constData(), &st) != 0 || !S_ISCHR(st.st_mode)) continue;
            if (st.st_rdev == dev.st_rdev)
                holds = true;
            else if (ptyIndex >= 0 && isPtyMaster(st) && masterIndex(e->d_name, f->d_name) == ptyIndex)
                otherEnd = true;
        }
        ::closedir(fds);
        // A process holding both ends, as a pty server with its own slave handle does, is not
        // listed.
        if (holds && !otherEnd) users.append({pid, ProgramName(pid)});
    }
    ::closedir(proc);
#else
    Q_UNUSED(devicePath);
#endif
    return users;
}

QList<DeviceUser> FlockHolders(const QString& devicePath) {
    QList<DeviceUser> holders;
#if defined(Q_OS_UNIX)
    struct stat st;
    if (::stat(QFile::encodeName(devicePath).constData(), &st) != 0) return holders;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text)) return holders;
    // "1: FLOCK  ADVISORY  WRITE 1234 00:05:87 0 EOF"; "1: -> FLOCK ..." waits for one.
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        // After simplified() the sample line has "1234" as f[4], the pid, and "00:05:87" as f[5]:
        // major and minor in hex, then the inode in decimal.
        if (f.size() < 6 || f[1] == "->") continue;
        const QList<QByteArray> where = f[5].split(':');
        if (where.size() != 3) continue;
        bool ok1 = false, ok2 = false, ok3 = false, ok4 = false;
        const uint maj = where[0].toUInt(&ok1, 16), min = where[1].toUInt(&ok2, 16);
        const qulonglong ino = where[2].toULongLong(&ok3);
        const qint64 pid = f[4].toLongLong(&ok4);
        if (!ok1 || !ok2 || !ok3 || !ok4) continue;
        // The lock sits on the device node as a file, so this compares the file system's st_dev
        // and the inode, not st_rdev as DeviceUsers() does.
        if (maj == major(st.st_dev) && min == minor(st.st_dev) && ino == qulonglong(st.st_ino))
            holders.append({pid, ProgramName(pid)});
    }
#else
    Q_UNUSED(devicePath);
#endif
    return holders;
}

QString MissingAccessGroup(const QString& devicePath) {
#if defined(Q_OS_UNIX)
    struct stat st;
    if (::stat(QFile::encodeName(devicePath).constData(), &st) != 0) return QString();
    // Root's group is no advice, and a group that may not read and write gives nothing.
    if (st.st_gid == 0 || (st.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP)) return QString();
    // The effective group need not be in the getgroups() list, so it is tested on its own.
    if (::getegid() == st.st_gid) return QString();
    // With size 0 the call only returns the count; the second call fills the list.
    const int n = ::getgroups(0, nullptr);
    if (n > 0) {
        std::vector<gid_t> groups(size_t(n), 0);
        const int got = ::getgroups(n, groups.data());
        for (int i = 0; i < got; ++i)
            if (groups[size_t(i)] == st.st_gid) return QString();
    }
    const group* g = ::getgrgid(st.st_gid);
    // A group without a name entry is given by its number.
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(st.st_gid);
#else
    Q_UNUSED(devicePath);
    return QString();
#endif
}

DeviceLock::DeviceLock(QString lockFolder) : m_folder(std::move(lockFolder)) {}

DeviceLock::~DeviceLock() {
    release();
}

QString DeviceLock::qtLockFolder() const {
    // The folders Qt's serial port tries, in its order: the first readable one that holds
    // the device's lock file already or may be written.
    static const char* const qtFolders[] = {"/var/lock", "/etc/locks", "/var/spool/locks",  "/var/spool/uucp",
                                            "/tmp",      "/var/tmp",   "/var/lock/lockdev", "/run/lock"};
    QStringList candidates;
    for (const char* f : qtFolders)
        candidates << QString::fromLatin1(f);
    candidates << QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    const QString name = LockFileName(m_path);
    for (const QString& f : candidates) {
        const QFileInfo dir(f);
        if (dir.isReadable() && (QFileInfo::exists(f + QLatin1Char('/') + name) || dir.isWritable()))
            return f;
    }
    return QString();
}

QStringList DeviceLock::lockFilePaths() const {
    // This program's folder, and the one Qt's serial port will use: it takes a lock file of
    // a format it does not know for a stale one and deletes it, so a live one there must be
    // seen before Qt is asked to open.
    QStringList folders{m_folder};
    const QString qt = qtLockFolder();
    if (!qt.isEmpty()) folders << qt;
    // The minicom and lockdev name of a device below a folder of /dev: its file name alone.
    const QString name = LockFileName(m_path);
    QStringList names{name};
    const QString plain = QStringLiteral("LCK..") + QFileInfo(m_path).fileName();
    if (plain != name) names << plain;
    QStringList paths, seen;
    for (const QString& f : folders) {
        const QString real = QFileInfo(f).canonicalFilePath();
        if (real.isEmpty() || seen.contains(real)) continue;
        seen << real;
        for (const QString& n : names)
            paths << f + QLatin1Char('/') + n;
    }
    return paths;
}

namespace {

#if defined(Q_OS_UNIX)
// Whether this user may remove the file: the folder may be written, and where it is sticky
// (as /var/lock is), the file or the folder is this user's.
bool mayRemove(const QString& file) {
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    if (::access(folder.constData(), W_OK | X_OK) != 0) return false;
    struct stat dir, st;
    if (::stat(folder.constData(), &dir) != 0 || !(dir.st_mode & S_ISVTX)) return true;
    if (::lstat(QFile::encodeName(file).constData(), &st) != 0) return true;
    const uid_t me = ::geteuid();
    return me == 0 || st.st_uid == me || dir.st_uid == me;
}
#endif

} // namespace

DeviceProbe DeviceLock::lockFileState() const {
#if defined(Q_OS_UNIX)
    const QString qt = QFileInfo(qtLockFolder()).canonicalFilePath();
    for (const QString& file : lockFilePaths()) {
        const qint64 pid = LockFilePid(file);
        if (pid < 0 || pid == ownPid()) continue; // none, or this process's: the flock tells
        if (pid == 0)
            return {DeviceProbe::Busy, QCoreApplication::translate("PortLock", "locked by %1").arg(file)};
        if (ProcessAlive(pid)) return {DeviceProbe::Busy, InUseText({DeviceUser{pid, ProgramName(pid)}})};
        // A lock file of a process that is gone is stale; it is replaced when the port opens,
        // where it has to be: in Qt's folder, which Qt's serial port insists on, or in this
        // program's where that folder may be written. One this user may not remove is then
        // in the way, and says so rather than "busy".
        const QString folder = QFileInfo(QFileInfo(file).absolutePath()).canonicalFilePath();
        const bool replaced = folder == qt || ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
        if (replaced && !mayRemove(file)) return {DeviceProbe::NoAccess, StaleLockText(file, pid)};
    }
#endif
    return {};
}

DeviceProbe DeviceLock::refusal() const {
    const DeviceProbe files = lockFileState();
    if (files.result != DeviceProbe::Opens) return files;
    QList<DeviceUser> users = FlockHolders(m_path);
    if (users.isEmpty()) users = DeviceUsers(m_path);
    return {DeviceProbe::Busy, InUseText(users)};
}

DeviceProbe DeviceLock::acquire(const QString& device) {
    release();
    m_path = device;
#if defined(Q_OS_UNIX)
    DeviceProbe p;
    struct stat st;
    if (::stat(QFile::encodeName(device).constData(), &st) != 0) {
        const int e = errno;
        p.result = e == EACCES ? DeviceProbe::NoAccess : DeviceProbe::Missing;
        p.reason = systemText(e);
        return p;
    }
    if (!S_ISCHR(st.st_mode))
        return {DeviceProbe::NotSerial, QCoreApplication::translate("PortLock", "not a serial device")};
    const QString real = QFileInfo(device).canonicalFilePath();
    if (!real.isEmpty()) m_path = real;

    const DeviceProbe files = lockFileState();
    if (files.result != DeviceProbe::Opens) return files;

    const QByteArray path = QFile::encodeName(m_path);
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        p.reason = systemText(e);
        switch (e) {
        case EACCES:
        case EPERM:
            p.result = DeviceProbe::NoAccess;
            p.group = MissingAccessGroup(m_path);
            break;
        case EBUSY: // held open exclusively
            p.result = DeviceProbe::Busy;
            p.reason = InUseText(DeviceUsers(m_path));
            break;
        case ENOENT:
        case ENXIO:
        case ENODEV:
            p.result = DeviceProbe::Missing;
            break;
        default:
            p.result = DeviceProbe::Failed;
            break;
        }
        return p;
    }
    if (!::isatty(fd)) {
        ::close(fd);
        return {DeviceProbe::NotSerial, QCoreApplication::translate("PortLock", "not a serial device")};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return {DeviceProbe::Busy, InUseText(FlockHolders(m_path))};
    }
    m_fd = fd;
    return p;
#else
    return {};
#endif
}

// Needs a successful acquire() first. False means no claim, a lock file that is held or names
// nobody, or three lost tries; true does not promise a file, since a folder that takes none is no
// obstacle.
bool DeviceLock::writeLockFile() {
#if defined(Q_OS_UNIX)
    if (m_fd < 0) return false;
    const QByteArray folder = QFile::encodeName(m_folder);
    if (::access(folder.constData(), W_OK) != 0) return true; // no lock file where none can be kept
    const QString file = m_folder + QLatin1Char('/') + LockFileName(m_path);
    const QByteArray name = QFile::encodeName(file);
    const QByteArray contents = LockFileContents(ownPid());
    // Another program may create the file between the look and the link(), so each try looks
    // afresh.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const qint64 pid = LockFilePid(file);
        if (pid == ownPid()) {
            // Qt's serial port has just made it in its own format, and removes it when it
            // closes: the same file, in the format the serial programs read.
            const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
            if (fd < 0) return true;
            // Written over first and cut to length after, so the file is not emptied in between.
            const bool ok =
                ::pwrite(fd, contents.constData(), size_t(contents.size()), 0) == contents.size() &&
                ::ftruncate(fd, contents.size()) == 0;
            ::close(fd);
            if (ok) m_ownLockFile = file;
            return true;
        }
        // -1, no file, passes both tests and goes on to create one.
        if (pid == 0 || ProcessAlive(pid)) return false;
        if (pid > 0) ::unlink(name.constData()); // its process is gone
        // Written whole under a name of its own, then linked: no one reads it half written.
        const QByteArray temp =
            QFile::encodeName(QStringLiteral("%1/.%2.%3").arg(m_folder, LockFileName(m_path)).arg(ownPid()));
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return true;
        const bool written = ::write(fd, contents.constData(), size_t(contents.size())) == contents.size();
        ::fchmod(fd, 0644);
        ::close(fd);
        // link() fails with EEXIST when the name is taken, where a rename would replace the other
        // program's file; so only one of two rivals gets it.
        const int linked = written ? ::link(temp.constData(), name.constData()) : -1;
        // Kept before unlink() can change errno; it matters only when link() was really called.
        const int e = errno;
        ::unlink(temp.constData());
        if (linked == 0) {
            m_ownLockFile = file;
            return true;
        }
        if (!written || e != EEXIST) return true; // a folder that keeps none: go on without
    }
    return false;
#else
    return true;
#endif
}

void DeviceLock::release() {
#if defined(Q_OS_UNIX)
    // The pid is read again so that a file another program has since taken over is left alone. The
    // file goes before the descriptor, while the flock still keeps others out.
    if (!m_ownLockFile.isEmpty() && LockFilePid(m_ownLockFile) == ownPid())
        ::unlink(QFile::encodeName(m_ownLockFile).constData());
    m_ownLockFile.clear();
    if (m_fd >= 0) ::close(m_fd);
#endif
    m_fd = -1;
}

bool DeviceLock::lineThere() const {
#if defined(Q_OS_UNIX)
    if (m_fd < 0) return false;
    pollfd p{m_fd, POLLIN, 0};
    // With timeout 0 it returns at once. Hang-up and error flags are reported without being asked
    // for, and waiting input does not count against the line.
    if (::poll(&p, 1, 0) < 0) return false;
    return !(p.revents & (POLLHUP | POLLERR | POLLNVAL));
#else
    return false;
#endif
}

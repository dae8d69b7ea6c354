#pragma once

#include "link/port/devicelist.h"

#include <QList>
#include <QString>

// Sharing a serial device with the other serial programs as they share it among themselves:
// an exclusive flock on the device while it is open (picocom's way), and a UUCP lock file
// LCK..NAME in the lock folder (minicom's way), holding the pid as ten right-aligned digits
// and a newline. A device is busy while another process holds either. POSIX only; elsewhere
// every device is free as far as this goes.

// Another process on a device, as /proc tells it.
struct DeviceUser {
    qint64 pid = 0;
    QString program; // its name, e.g. "picocom"; empty when it cannot be read
    bool operator==(const DeviceUser& o) const { return pid == o.pid && program == o.program; }
};

// "in use by another program (picocom, pid 1234)"; without a user, "in use by another program".
QString InUseText(const QList<DeviceUser>& users);
// "also open in ModemManager (pid 812)", several joined by ", ".
QString AlsoOpenText(const QList<DeviceUser>& users);

// "PATH: stale lock file of a dead process (pid N), which this user may not remove".
QString StaleLockText(const QString& lockFile, qint64 pid);

// Where serial programs keep their lock files.
extern const char* const DefaultLockFolder; // "/var/lock"

// The lock file's name for a device: LCK.. and the device's name under /dev with each '/' as
// '_': "LCK..ttyS0", "LCK..pts_3".
QString LockFileName(const QString& devicePath);
// "      1234\n".
QByteArray LockFileContents(qint64 pid);
// The pid a lock file holds (the first number in it, as the UUCP and Qt formats both begin),
// 0 when there is none that can be read, -1 when there is no such file.
qint64 LockFilePid(const QString& path);
// Whether a process of that pid exists.
bool ProcessAlive(qint64 pid);
// The name /proc gives a process, empty when it cannot be read.
QString ProgramName(qint64 pid);

// The processes other than this one that have the device open, as far as /proc lets this
// user see (another user's processes stay hidden unless this one is root).
QList<DeviceUser> DeviceUsers(const QString& devicePath);
// Whoever holds a flock on the device, from /proc/locks.
QList<DeviceUser> FlockHolders(const QString& devicePath);

// The group that may open the device and that this process is not in, where joining it
// would give access (the device can be read and written by its group); empty otherwise.
QString MissingAccessGroup(const QString& devicePath);

// Holding one device. acquire() looks at the lock files, opens a descriptor of its own and
// takes the flock; the lock file itself is written once the port is really open
// (writeLockFile), since Qt's serial port insists on creating the lock file it wants itself.
class DeviceLock {
public:
    explicit DeviceLock(QString lockFolder = QString::fromLatin1(DefaultLockFolder));
    ~DeviceLock();
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

    void setLockFolder(const QString& folder) { m_folder = folder; }
    QString lockFolder() const { return m_folder; }

    // Busy when a live process other than this one is named by a lock file of the device
    // (here or where Qt's serial port would look), holds a flock on it, or holds it open
    // exclusively. NoAccess when a stale lock file stands where it would have to be replaced
    // and this user may not remove it (another user's, in a sticky or closed folder).
    // Touches no lock file. Opens: the flock is held until release().
    DeviceProbe acquire(const QString& device);
    // Why the device could not be locked after acquire() let it through (Qt's serial port
    // refused its lock file, or one came meanwhile): what the lock files and the other
    // programs tell now; "in use by another program" when they tell nothing.
    DeviceProbe refusal() const;
    // The device's real path (links resolved), once acquired.
    QString path() const { return m_path; }
    // Puts this process's lock file in the lock folder where the folder can be written:
    // takes over the one Qt's serial port has just made there, replaces a stale one, or
    // makes one. False, writing nothing, when a live process's lock file is there.
    bool writeLockFile();
    // Gives up the flock and removes this process's lock file.
    void release();
    bool held() const { return m_fd >= 0; }
    // The device is still there: the descriptor has no hang-up or error pending.
    bool lineThere() const;

private:
    QStringList lockFilePaths() const;
    // The folder Qt's serial port keeps its lock file of the device in; empty when none.
    QString qtLockFolder() const;
    // What the lock files say: Busy for a live process's, NoAccess for a stale one in the
    // way, Opens when none stands in the way.
    DeviceProbe lockFileState() const;

    QString m_folder;
    QString m_path;
    int m_fd = -1;
    QString m_ownLockFile; // the lock file this holds, to remove at release
};

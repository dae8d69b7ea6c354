#pragma once

// A 64 KiB tmpfs that a test fills up, so a write fails with "No space left on device"
// the way it does on a full disk. Mounting needs root (or the right to mount); where it is
// not allowed, mounted() is false and why() says what the system answered.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

class FullDisk {
public:
    FullDisk() {
        if (!m_dir.isValid()) {
            m_why = QStringLiteral("no temporary folder");
            return;
        }
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {"-t", "tmpfs", "-o", "size=64k,mode=0755", "tmpfs", m_dir.path()});
        if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit ||
            mount.exitCode() != 0) {
            m_why = QStringLiteral("cannot mount a tmpfs here: %1")
                        .arg(QString::fromLocal8Bit(mount.readAllStandardError()).trimmed() +
                             mount.errorString());
            return;
        }
        m_mounted = true;
    }
    ~FullDisk() {
        if (m_mounted) QProcess::execute(QStringLiteral("umount"), {m_dir.path()});
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Writes a file while there is still room, as the file a save would replace.
    bool put(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
    }
    // Takes every free block, as dd does on a full disk; true when nothing is left.
    bool fill() const {
        QProcess dd;
        dd.start(QStringLiteral("dd"), {"if=/dev/zero", "of=" + path("filler"), "bs=4096"});
        dd.waitForFinished(30000);
        QFile probe(path("probe"));
        const bool full = probe.open(QIODevice::WriteOnly) && (probe.write("x", 1) != 1 || !probe.flush());
        probe.close();
        probe.remove();
        return full;
    }
    // The names in the folder, apart from the filler: a failed write leaves no temporary.
    QStringList files() const {
        QStringList names = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(QStringLiteral("filler"));
        return names;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};

#define SKIP_WITHOUT_TMPFS(disk)                                                                             \
    if (!(disk).mounted()) QSKIP(qPrintable((disk).why()))

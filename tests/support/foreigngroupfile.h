#pragma once

// A file that its group may read and write, of a group this process is not in: what a
// serial device looks like to a user outside dialout. POSIX only; making one needs the right
// to give a file away to that group (root), so path() is empty where it cannot be made.

#include <QFile>
#include <QTemporaryDir>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

class ForeignGroupFile {
public:
    ForeignGroupFile() {
        const gid_t gid = foreignGroup(m_group);
        if (!m_dir.isValid() || gid == gid_t(-1)) return;
        const QString p = m_dir.filePath(QStringLiteral("ttyFAKE0"));
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly)) return;
        f.close();
        const QByteArray name = QFile::encodeName(p);
        if (::chown(name.constData(), uid_t(-1), gid) != 0 || ::chmod(name.constData(), 0660) != 0) return;
        m_path = p;
    }
    QString path() const { return m_path; }
    QString group() const { return m_group; }

private:
    // dialout where it exists and this process is not in it, else another such group.
    static gid_t foreignGroup(QString& name) {
        std::vector<gid_t> mine(size_t(qMax(0, ::getgroups(0, nullptr))) + 1, ::getegid());
        ::getgroups(int(mine.size() - 1), mine.data());
        auto isMine = [&](gid_t g) {
            for (gid_t m : mine)
                if (m == g) return true;
            return false;
        };
        if (const struct group* g = ::getgrnam("dialout"); g && !isMine(g->gr_gid) && g->gr_gid != 0) {
            name = QString::fromLocal8Bit(g->gr_name);
            return g->gr_gid;
        }
        return gid_t(-1);
    }

    QTemporaryDir m_dir;
    QString m_path;
    QString m_group;
};

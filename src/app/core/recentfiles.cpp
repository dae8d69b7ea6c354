/*
 * Keeps the recent file list and last folder directly in the settings, with no copy in memory.
 * Each change reads the list through files(), alters it and writes it back whole.
 */
#include "app/core/recentfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {
const QString FilesKey = QStringLiteral("Recent/Files");
const QString FolderKey = QStringLiteral("Recent/Folder");

QString cleaned(const QString& path) {
    // Relative paths resolve against the current directory; symbolic links are not followed, so
    // two links to one file stay separate entries.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}
} // namespace

RecentFiles::RecentFiles(QSettings& settings) : m_settings(settings) {}

QStringList RecentFiles::Added(const QStringList& list, const QString& path, int capacity) {
    if (path.isEmpty()) return list;
    const QString added = cleaned(path);
    // The new path goes in before the capacity test. With capacity 3, adding b to {a, b, c} gives
    // {b, a, c}, and adding d gives {d, a, b}.
    QStringList result{added};
    for (const QString& p : list) {
        if (result.size() >= capacity) break;
        if (!p.isEmpty() && cleaned(p) != added) result << p;
    }
    return result;
}

QStringList RecentFiles::files() const {
    // A hand-edited settings file may hold more, or blanks: the menu shows what fits.
    QStringList list;
    for (const QString& p : m_settings.value(FilesKey).toStringList())
        if (!p.isEmpty() && list.size() < Capacity) list << p;
    return list;
}

QString RecentFiles::lastFolder() const {
    return m_settings.value(FolderKey).toString();
}

void RecentFiles::add(const QString& path) {
    if (path.isEmpty()) return;
    m_settings.setValue(FilesKey, Added(files(), path));
    setLastFolder(QFileInfo(cleaned(path)).absolutePath());
}

void RecentFiles::remove(const QString& path) {
    QStringList list = files();
    const QString gone = cleaned(path);
    // Comparing cleaned forms also drops entries that spell the same path differently.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const QString& p) { return cleaned(p) == gone; }),
               list.end());
    m_settings.setValue(FilesKey, list);
}

void RecentFiles::setLastFolder(const QString& folder) {
    // An empty folder leaves the stored one in place.
    if (!folder.isEmpty()) m_settings.setValue(FolderKey, folder);
}

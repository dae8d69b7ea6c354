#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The files last opened or saved, newest first, and the folder the file dialogs start
// in, kept in the user's settings under "Recent/Files" and "Recent/Folder". Every change
// is written at once, so a second window or the next run sees it.
class RecentFiles {
public:
    static constexpr int Capacity = 8;

    explicit RecentFiles(QSettings& settings);

    QStringList files() const;
    QString lastFolder() const;

    // path goes to the front, once, and becomes the last folder's file; the oldest
    // beyond Capacity go.
    void add(const QString& path);
    // A file that is gone leaves the list.
    void remove(const QString& path);
    void setLastFolder(const QString& folder);

    // The list logic itself: path in front of list, without its other copies, at most
    // capacity long. Paths are compared after cleaning (a/./b.TRS is a/b.TRS).
    static QStringList Added(const QStringList& list, const QString& path, int capacity = Capacity);

private:
    QSettings& m_settings;
};

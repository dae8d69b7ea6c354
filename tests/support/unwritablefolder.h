#pragma once

#include <QString>
#include <QTemporaryDir>

// A place where nothing can be written: its folder would have to be made inside a plain
// file. For the stores that must keep working, or fail cleanly, without their file.
class UnwritableFolder {
public:
    UnwritableFolder();
    // False when the temporary folder or the blocking file could not be made.
    bool isValid() const { return m_valid; }
    // A path below the blocked folder, e.g. filePath("store.json").
    QString filePath(const QString& name) const;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

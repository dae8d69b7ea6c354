/*
 * Puts a plain file where a folder would be needed, so that no path below it can be created.
 */
#include "support/unwritablefolder.h"

#include <QFile>

UnwritableFolder::UnwritableFolder() {
    if (!m_dir.isValid()) return;
    QFile blocker(m_dir.filePath(QStringLiteral("file")));
    m_valid = blocker.open(QIODevice::WriteOnly);
}

QString UnwritableFolder::filePath(const QString& name) const {
    return m_dir.filePath(QStringLiteral("file/") + name);
}

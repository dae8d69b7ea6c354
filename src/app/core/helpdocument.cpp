/*
 * Finds the help document by trying a fixed order of folders derived from the executable's folder
 * and two build-time paths.
 */
#include "app/core/helpdocument.h"

#include <QDir>
#include <QFileInfo>

#ifndef SKE_INSTALL_DATADIR_REL
#define SKE_INSTALL_DATADIR_REL "../share/serial-kiv-editor"
#endif
#ifndef SKE_INSTALL_DATADIR_FULL
#define SKE_INSTALL_DATADIR_FULL "/usr/local/share/serial-kiv-editor"
#endif

namespace HelpDocument {

QStringList SearchFolders(const QString& applicationDir) {
    const QDir app(applicationDir);
    QStringList folders;
    // Cleaning resolves the ".." so equal folders compare equal: with the default paths,
    // /usr/local/bin gives /usr/local/share/serial-kiv-editor twice, and it is listed once.
    for (const QString& f :
         {app.absolutePath(), QDir::cleanPath(app.absoluteFilePath(QStringLiteral(SKE_INSTALL_DATADIR_REL))),
          QDir::cleanPath(QStringLiteral(SKE_INSTALL_DATADIR_FULL))})
        if (!folders.contains(f)) folders << f;
    return folders;
}

QString Locate(const QString& applicationDir) {
    const QStringList folders = SearchFolders(applicationDir);
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(FileName());
        if (QFileInfo(path).isFile()) return path;
    }
    // front() is valid because the application folder is always added first.
    return QDir(folders.front()).filePath(FileName());
}

} // namespace HelpDocument

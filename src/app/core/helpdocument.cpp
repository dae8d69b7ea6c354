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

QString FileName(const QString& language) {
    if (language.isEmpty()) return QStringLiteral("Serial Kiv Editor.html");
    return QStringLiteral("Serial Kiv Editor.%1.html").arg(language);
}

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

namespace {
// The first existing file of that name in folders; empty when there is none.
QString find(const QStringList& folders, const QString& name) {
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile()) return path;
    }
    return QString();
}
} // namespace

QString Locate(const QString& applicationDir, const QStringList& languages) {
    const QStringList folders = SearchFolders(applicationDir);
    for (const QString& name : languages) {
        const QLocale language(name);
        if (language.language() == QLocale::English || language.language() == QLocale::C) break;
        const QString path = find(folders, FileName(QLocale::languageToCode(language.language())));
        if (!path.isEmpty()) return path;
    }
    const QString english = find(folders, FileName());
    return english.isEmpty() ? QDir(folders.front()).filePath(FileName()) : english;
}

} // namespace HelpDocument

#pragma once

#include <QString>
#include <QStringList>

// Where the program's help document lives.
namespace HelpDocument {

inline QString FileName() {
    return QStringLiteral("Serial Kiv Editor.html");
}

// The folders searched, in order: the executable's own folder (the build tree),
// the data folder relative to it (a moved installation), the data folder the
// program was installed to.
QStringList SearchFolders(const QString& applicationDir);

// The first existing help document in SearchFolders; when there is none, the path
// in the first folder, so that opening it reports the missing file.
QString Locate(const QString& applicationDir);

} // namespace HelpDocument

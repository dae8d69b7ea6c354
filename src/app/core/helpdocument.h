#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// Where the program's help document lives.
namespace HelpDocument {

// The document's file name in a language given by its code ("de", "fr"): "Serial Kiv
// Editor.de.html"; the English one, "Serial Kiv Editor.html", for an empty code.
QString FileName(const QString& language = QString());

// The folders searched, in order: the executable's own folder (the build tree),
// the data folder relative to it (a moved installation), the data folder the
// program was installed to.
QStringList SearchFolders(const QString& applicationDir);

// The help document in the first of the user's languages (as QLocale::uiLanguages gives
// them, from LANGUAGE, LC_ALL, LC_MESSAGES and LANG) that has one in SearchFolders, chosen as
// Translations::Install chooses the catalogues: "de_AT" reads the German document, English
// or C ahead of it means English, and a language without a document is passed over. The
// English document when none is found; when that is missing too, its path in the first
// folder, so that opening it reports the missing file.
QString Locate(const QString& applicationDir, const QStringList& languages = QLocale::system().uiLanguages());

} // namespace HelpDocument

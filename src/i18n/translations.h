#pragma once

#include <QLocale>
#include <QStringList>

// The program's texts in the user's language. Two kinds of catalogue are loaded:
// - Qt's own, qtbase_<language>.qm from Qt's translations folder, for the standard dialogs
//   and buttons (the file dialog, the message box's Yes and No);
// - the program's: each library linked into the program carries its catalogue in its
//   resources as ":/i18n/<catalogue>_<language>.qm", and every one found there is loaded.
// English is the source language: it needs no catalogue, and none is loaded for it, nor for
// a language that has none.
//
// What scripts read (JSON, the production log, file contents, exit words) must not depend
// on this: a program that writes such output in words leaves the translations out.
namespace Translations {

// Installs the catalogues of the first of the locale's languages (the user orders them in
// LANGUAGE) that the program has, replacing any that an earlier call installed; English,
// or C, ahead of it means none. A QCoreApplication must exist. Returns the file names
// loaded, e.g. {"app_de.qm", "config_de.qm", "qtbase_de.qm"}; empty for English.
QStringList Install(const QLocale& locale = QLocale::system());

// Removes and deletes what Install installed; the texts are English again.
void Remove();

// The names of the program's catalogues in the resources: {"app", "config", ...}.
QStringList Catalogues();

} // namespace Translations

#include "i18n/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <vector>

namespace {

const QString ResourceFolder = QStringLiteral(":/i18n");

std::vector<std::unique_ptr<QTranslator>>& installed() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

void load(const QLocale& locale, const QString& name, const QString& folder, QStringList& loaded) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, name, QStringLiteral("_"), folder)) return;
    if (!QCoreApplication::installTranslator(translator.get())) return;
    loaded << QFileInfo(translator->filePath()).fileName();
    installed().push_back(std::move(translator));
}

} // namespace

namespace Translations {

QStringList Catalogues() {
    QStringList names;
    const QStringList files =
        QDir(ResourceFolder).entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const QString name = file.section(QLatin1Char('_'), 0, 0);
        if (!names.contains(name)) names << name;
    }
    return names;
}

QStringList Install(const QLocale& locale) {
    Remove();
    QStringList loaded;
    // The user's languages in the order of preference. The source texts are English: an
    // English user reads them as they are (Qt's own English needs no file either), even
    // where a later language has a catalogue. A language without one is passed over.
    for (const QString& name : locale.uiLanguages()) {
        const QLocale language(name);
        if (language.language() == QLocale::English || language.language() == QLocale::C) break;
        for (const QString& catalogue : Catalogues())
            load(language, catalogue, ResourceFolder, loaded);
        if (loaded.isEmpty()) continue;
        load(language, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath), loaded);
        break;
    }
    return loaded;
}

void Remove() {
    for (const auto& translator : installed())
        QCoreApplication::removeTranslator(translator.get());
    installed().clear();
}

} // namespace Translations

// Texts of Qt's own file dialog that Qt's catalogues of some languages lack (Qt 6.4's French
// has no type words for the dialog's "Type" column: a folder showed as "Folder"). They live
// in the program's catalogue under Qt's own context, where Qt finds them when its catalogue
// has none; a language whose Qt catalogue has them keeps Qt's words.

#include <QtGlobal>

namespace {

[[maybe_unused]] const char* const FileIconProviderTexts[] = {
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Drive"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Folder"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "File Folder"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "File"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Shortcut"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Alias"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Unknown"),
};

} // namespace

#pragma once

#include <QCoreApplication>
#include <QString>

namespace kivtool {

// Words for people in the user's language: Text::tr("..."), catalogue "cli". What scripts
// read (--json, the production log, the exit words, the step lines) never goes through it.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(kivtool)
};

// Control characters and other bytes that are not printable as \xNN, so that a line on the
// terminal is never garbled by what a file or a device held.
QString Printable(const QString& text);

} // namespace kivtool

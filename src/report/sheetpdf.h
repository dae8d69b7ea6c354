#pragma once

#include "report/configsheet.h"

#include <QString>

// The sheet as one A4 page of HTML, and written as a PDF with Qt's own writer. The page is
// written to a temporary file beside path and put in its place only when whole, so a failed
// write leaves an earlier file as it was. Needs a QGuiApplication (the fonts).
QString SheetHtml(const ConfigSheet& sheet);
// False, with the reason in error ("No space left on device"), when the file was not written.
bool WriteSheetPdf(const ConfigSheet& sheet, const QString& path, QString& error);

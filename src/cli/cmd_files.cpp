#include "kivtool.h"

namespace kivtool {
int runNew(const QStringList&) { return ExitFailure; }
int runImage(const QStringList&) { return ExitFailure; }
int runExport(const QStringList&) { return ExitFailure; }
} // namespace kivtool

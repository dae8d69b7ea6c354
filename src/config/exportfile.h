#pragma once

#include "config/configstore.h"
#include "config/wholefile.h"

#include <QByteArray>
#include <QString>

// The export file (.KEX): a 268-byte header, then two 32769-byte areas.
//   0        device type code (24 for a Kiv)
//   1-259    zero
//   260-263  bytes used in area 1, 32-bit little-endian (256)
//   264-267  zero
//   268      area 1: the configuration image, then zeros
//   33037    area 2: zeros
constexpr int ExportHeaderSize = 268;
constexpr int ExportFileSize = ExportHeaderSize + 2 * ConfigStore::ExportAreaSize; // 65806
// For the export dialog; translated as "FileFilter".
extern const char* const ExportFileFilter;

// The Kiv's device type number, as the export header and the device type table carry it.
inline constexpr uint8_t KivTypeCode = 24;

// Fills the export header and area 1 from the configuration image already built.
void PrepareKivExport(ConfigStore& store);

// The file's bytes, from the header and the two areas as they stand.
QByteArray ExportFileBytes(const ConfigStore& store);

// Writes through WriteWholeFile; a failure leaves any previous file as it was.
FileResult WriteExportFile(const QString& path, const ConfigStore& store);

// The current file name with its extension replaced by ".KEX", or ".KEX" added when it
// has none; empty when there is no current file.
QString ProposedExportName(const QString& currentFileName);

/*
 * Lays out the export file and writes it. PrepareKivExport must run after the image is built and
 * before the bytes are taken, since ExportFileBytes uses the header and areas as they stand.
 */
#include "config/exportfile.h"

#include "config/configfile.h"

#include <algorithm>

const char* const ExportFileFilter = QT_TRANSLATE_NOOP("FileFilter", "Tamule Export File (*.KEX)| *.KEX");

void PrepareKivExport(ConfigStore& store) {
    store.ExportHeader.TypeCode = KivTypeCode;
    store.ExportHeader.UsedLength = ConfigStore::ImageSize;
    // Overwrites only the first 256 bytes of area 1; the rest keeps what it held.
    std::copy(store.ConfigImage.begin(), store.ConfigImage.end(), store.ExportArea1.begin());
}

QByteArray ExportFileBytes(const ConfigStore& store) {
    QByteArray bytes(ExportHeaderSize, '\0');
    bytes[0] = char(store.ExportHeader.TypeCode);
    // Least significant byte first: 256 becomes 0, 1, 0, 0.
    const uint32_t used = uint32_t(store.ExportHeader.UsedLength);
    for (int b = 0; b < 4; ++b)
        bytes[260 + b] = char((used >> (8 * b)) & 0xFF);
    bytes += store.ExportArea1;
    bytes += store.ExportArea2;
    return bytes;
}

FileResult WriteExportFile(const QString& path, const ConfigStore& store) {
    return WriteWholeFile(path, ExportFileBytes(store));
}

QString ProposedExportName(const QString& currentFileName) {
    if (currentFileName.isEmpty()) return QString();
    const int dot = ExtensionDot(currentFileName);
    return (dot < 0 ? currentFileName : currentFileName.left(dot)) + QStringLiteral(".KEX");
}

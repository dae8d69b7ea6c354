#include "exportfile.h"

#include <QSaveFile>

#include <algorithm>

const char* const ExportFileFilter = "Tamule Export File (*.KEX)| *.KEX";

void PrepareKivExport(ConfigStore& store) {
    store.ExportHeader.TypeCode = 24;
    store.ExportHeader.UsedLength = ConfigStore::ImageSize;
    std::copy(store.ConfigImage.begin(), store.ConfigImage.end(), store.ExportArea1.begin());
}

QByteArray ExportFileBytes(const ConfigStore& store) {
    QByteArray bytes(ExportHeaderSize, '\0');
    bytes[0] = char(store.ExportHeader.TypeCode);
    const uint32_t used = uint32_t(store.ExportHeader.UsedLength);
    for (int b = 0; b < 4; ++b)
        bytes[260 + b] = char((used >> (8 * b)) & 0xFF);
    bytes += store.ExportArea1;
    bytes += store.ExportArea2;
    return bytes;
}

QString WriteExportFile(const QString& path, const ConfigStore& store) {
    const QByteArray bytes = ExportFileBytes(store);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return file.errorString();
    return QString();
}

QString ProposedExportName(const QString& currentFileName) {
    if (currentFileName.size() < 5) return QString();
    return currentFileName.left(currentFileName.size() - 3) + QStringLiteral("KEX");
}

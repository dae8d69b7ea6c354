#include "link/protocol/productionlog.h"

#include "link/protocol/outcomes.h"

#include <QCoreApplication>

#include <QCryptographicHash>
#include <QFileInfo>

const char* const ProductionLog::Header = "time,port,version,outcome,seconds,image_sha256";

namespace {
// A CSV field: quoted when it holds a comma, a quote or a line break.
QByteArray field(const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') && !bytes.contains('\r'))
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}
} // namespace

QString ProductionLog::OutcomeWord(TamProtocol::Outcome outcome) {
    return QString::fromLatin1(OutcomeRowOf(outcome).word);
}

QByteArray ProductionLog::Line(const Entry& e) {
    const QByteArray hash = QCryptographicHash::hash(e.image, QCryptographicHash::Sha256).toHex();
    QByteArrayList fields{field(e.time.toOffsetFromUtc(e.time.offsetFromUtc()).toString(Qt::ISODate)),
                          field(e.port),
                          field(TamProtocol::VersionText(e.identification)),
                          field(OutcomeWord(e.outcome)),
                          QByteArray::number(e.seconds, 'f', 3),
                          hash};
    return fields.join(',');
}

bool ProductionLog::open() {
    m_error.clear();
    // A device or a pipe is written as it is; only a file is read back and appended to.
    const QFileInfo info(m_file.fileName());
    const bool plain = !info.exists() || info.isFile();
    if (!m_file.open(plain ? QIODevice::ReadWrite | QIODevice::Append : QIODevice::WriteOnly)) {
        m_error = m_file.errorString();
        return false;
    }
    QByteArray start;
    // A pipe or a device has nothing to read back: it gets the header, as a new file does.
    if (!plain || m_file.size() == 0) {
        start = QByteArray(Header) + '\n';
    } else {
        // Append mode writes at the end whatever the position; reading starts at 0.
        m_file.seek(0);
        if (m_file.readLine(1024).trimmed() != Header) {
            m_error = QCoreApplication::translate("ProductionLog",
                                                  "not a production log (its first line is not \"%1\")")
                          .arg(QString::fromLatin1(Header));
            m_file.close();
            return false;
        }
        // A line cut short by a crash stays alone on its line.
        m_file.seek(m_file.size() - 1);
        if (m_file.read(1) != "\n") start = "\n";
    }
    if (!start.isEmpty() && (m_file.write(start) != start.size() || !m_file.flush())) {
        m_error = m_file.errorString();
        m_file.close();
        return false;
    }
    return true;
}

bool ProductionLog::append(const Entry& entry) {
    if (!m_file.isOpen()) {
        m_error = QCoreApplication::translate("ProductionLog", "the log is not open");
        return false;
    }
    const QByteArray line = Line(entry) + '\n';
    if (m_file.write(line) != line.size() || !m_file.flush()) {
        m_error = m_file.errorString();
        return false;
    }
    return true;
}

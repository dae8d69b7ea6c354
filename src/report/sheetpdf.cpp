#include "report/sheetpdf.h"

#include <QCoreApplication>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace {

QString esc(const QString& s) {
    return s.toHtmlEscaped();
}

QString cell(const QString& text, bool mono = false) {
    const QString shown = text.isEmpty() ? QStringLiteral("&nbsp;") : esc(text);
    return mono ? QStringLiteral("<td><tt>%1</tt></td>").arg(shown)
                : QStringLiteral("<td>%1</td>").arg(shown);
}

QString header(const QStringList& names) {
    QString row = QStringLiteral("<tr>");
    for (const QString& n : names)
        row += QStringLiteral("<th align=\"left\">%1</th>").arg(esc(n));
    return row + QStringLiteral("</tr>");
}

} // namespace

QString SheetHtml(const ConfigSheet& sheet) {
    QString h;
    h += QStringLiteral("<html><body>");
    h += QStringLiteral("<h2>%1</h2>").arg(esc(SheetTitle()));
    h += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    // A label and its value, neither wrapped where a value is one word (the hash).
    auto labelled = [&h](const char* label, const QString& valueCell) {
        h += QStringLiteral("<tr><td style=\"white-space: nowrap\"><b>%1</b></td>%2</tr>")
                 .arg(esc(SheetText::tr(label)), valueCell);
    };
    labelled(QT_TRANSLATE_NOOP("ConfigSheet", "File"), cell(sheet.fileName));
    labelled(QT_TRANSLATE_NOOP("ConfigSheet", "Last changed"), cell(sheet.fileDate));
    labelled(QT_TRANSLATE_NOOP("ConfigSheet", "Line settings"), cell(sheet.settings));
    labelled(
        QT_TRANSLATE_NOOP("ConfigSheet", "Image SHA-256"),
        sheet.imageSha256.isEmpty()
            ? cell(SheetText::tr("not built: %1").arg(sheet.imageProblem))
            : QStringLiteral("<td style=\"white-space: nowrap\"><tt>%1</tt></td>").arg(sheet.imageSha256));
    h += QStringLiteral("</table>");

    h += QStringLiteral("<h3>%1</h3>").arg(esc(SheetText::tr("Outputs")));
    h += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">");
    h += header({SheetText::tr("Output"), SheetText::tr("Mode"), SheetText::tr("Period"),
                 SheetText::tr("Code"), SheetText::tr("As the editor shows it"), SheetText::tr("Hex")});
    for (const SheetOutput& o : sheet.outputs) {
        const bool both = !o.pulse; // an On/Off output has two codes
        const QString span = both ? QStringLiteral(" rowspan=\"2\"") : QString();
        h += QStringLiteral("<tr><td%1>%2</td><td%1>%3</td><td%1>%4</td><td>%5</td>%6%7</tr>")
                 .arg(span, esc(SheetText::tr("Output %1").arg(o.number)), esc(o.mode),
                      o.period.isEmpty() ? QStringLiteral("&nbsp;") : esc(o.period), esc(SheetText::tr("On")),
                      cell(o.onCode, true), cell(o.onHex, true));
        if (both)
            h += QStringLiteral("<tr><td>%1</td>%2%3</tr>")
                     .arg(esc(SheetText::tr("Off")), cell(o.offCode, true), cell(o.offHex, true));
    }
    h += QStringLiteral("</table>");

    h += QStringLiteral("<h3>%1</h3>").arg(esc(SheetText::tr("Code check")));
    if (sheet.findings.isEmpty()) {
        h += QStringLiteral("<p>%1</p>")
                 .arg(esc(SheetText::tr("No findings: every code can act as configured.")));
    } else {
        h += QStringLiteral("<ul>");
        for (const QString& f : sheet.findings)
            h += QStringLiteral("<li>%1</li>").arg(esc(f));
        h += QStringLiteral("</ul>");
    }

    if (sheet.walk) {
        h += QStringLiteral("<h3>%1</h3>").arg(esc(SheetText::tr("Commissioning")));
        if (sheet.walk->empty()) {
            h += QStringLiteral("<p>%1</p>")
                     .arg(esc(SheetText::tr("The commissioning log switched no output.")));
        } else {
            h += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">");
            h += header(
                {SheetText::tr("Output"), SheetText::tr("Switched on"), SheetText::tr("Switched off")});
            for (const SheetWalk& w : *sheet.walk)
                h += QStringLiteral("<tr>%1%2%3</tr>")
                         .arg(cell(SheetText::tr("Output %1").arg(w.number)), cell(w.onTime),
                              cell(w.offTime.isEmpty() ? SheetText::tr("not logged") : w.offTime));
            h += QStringLiteral("</table>");
        }
    }
    h += QStringLiteral("</body></html>");
    return h;
}

bool WriteSheetPdf(const ConfigSheet& sheet, const QString& path, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setTitle(SheetTitle() + QStringLiteral(": ") + sheet.fileName);
        writer.setCreator(QStringLiteral("Serial Kiv Editor"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        QTextDocument doc;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(9);
        // No ligatures, so that text copied from the page (or searched in it) reads "Off",
        // not "O" and a ligature.
        font.setStyleStrategy(QFont::PreferNoShaping);
        doc.setDefaultFont(font);
        doc.setHtml(SheetHtml(sheet));
        doc.print(&writer);
    }
    if (file.error() != QFileDevice::NoError || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

#include "app/ui/widgetprompts.h"
#include "support/modaldialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// The patterns Qt takes from one filter entry: the blank-separated words inside
// its last bracket.
QStringList qtPatterns(const QString& entry) {
    // The greedy first group runs past earlier brackets and the second admits none inside, so "A
    // (x) (*.a *.b)" gives *.a and *.b. An entry that doesn't end in a bracket yields an empty
    // list.
    static const QRegularExpression re(QStringLiteral("^(.*)\\(([^()]*)\\)$"));
    const QRegularExpressionMatch m = re.match(entry);
    return m.hasMatch() ? m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList();
}

} // namespace

class TestWidgetPrompts : public QObject {
    Q_OBJECT
private slots:
    void filterConversion_data();
    void filterConversion();
    void filterSuffix_data();
    void filterSuffix();
    void messageBox_data();
    void messageBox();
    void openDialogOptions();
    void saveDialogCancelled();
};

void TestWidgetPrompts::filterConversion_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qt");
    // One inner list per converted entry, holding the patterns Qt would read from it.
    QTest::addColumn<QList<QStringList>>("patterns");

    // The description's own bracket gives way to the pattern, as written and in the other case.
    QTest::newRow("configuration") << "Trel Serial Kiv configuration File (*.TRS)|*.TRS"
                                   << "Trel Serial Kiv configuration File (*.TRS *.trs)"
                                   << QList<QStringList>{{"*.TRS", "*.trs"}};
    QTest::newRow("export, blank before pattern")
        << "Tamule Export File (*.KEX)| *.KEX"
        << "Tamule Export File (*.KEX *.kex)" << QList<QStringList>{{"*.KEX", "*.kex"}};
    // Fields pair up as description and pattern. Inside a pattern ; becomes a blank, between
    // entries ;; is written, and *.* has no letters and so no second spelling.
    QTest::newRow("two entries, ; separated")
        << "Text (*.txt)|*.txt;*.log|All files (*.*)|*.*"
        << "Text (*.txt *.TXT *.log *.LOG);;All files (*.*)"
        << QList<QStringList>{{"*.txt", "*.TXT", "*.log", "*.LOG"}, {"*.*"}};
    QTest::newRow("description without bracket")
        << "Kiv files|*.TRS"
        << "Kiv files (*.TRS *.trs)" << QList<QStringList>{{"*.TRS", "*.trs"}};
    // What counts is the field after the bar: *.cfg in the description is dropped for *.TRS.
    QTest::newRow("bracket that lies") << "Configs (*.cfg)|*.TRS"
                                       << "Configs (*.TRS *.trs)" << QList<QStringList>{{"*.TRS", "*.trs"}};
    QTest::newRow("lone description") << "Anything"
                                      << "Anything (*)" << QList<QStringList>{{"*"}};
    QTest::newRow("empty") << ""
                           << "" << QList<QStringList>{};
}

// The extension a save takes from the type chosen in its dialog.
void TestWidgetPrompts::filterSuffix_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("export") << "Tamule Export File (*.KEX)| *.KEX"
                            << "KEX";
    QTest::newRow("sheet") << "Configuration sheet (*.pdf)| *.pdf"
                           << "pdf";
    QTest::newRow("two patterns") << "Kiv files|*.TRS *.CFG"
                                  << "TRS";
    QTest::newRow("any file") << "Anything"
                              << "";
}

void TestWidgetPrompts::filterSuffix() {
    QFETCH(QString, filter);
    QTEST(WidgetPrompts::FilterSuffix(WidgetPrompts::QtFilter(filter)), "suffix");
}

void TestWidgetPrompts::filterConversion() {
    QFETCH(QString, filter);
    QFETCH(QString, qt);
    QFETCH(QList<QStringList>, patterns);
    const QString converted = WidgetPrompts::QtFilter(filter);
    QCOMPARE(converted, qt);
    // Splitting an empty string gives one empty entry, not none, which would fail the empty row.
    const QStringList entries = converted.isEmpty() ? QStringList() : converted.split(QStringLiteral(";;"));
    // Sizes first, since the loop uses an index of entries on patterns.
    QCOMPARE(entries.size(), patterns.size());
    for (int i = 0; i < entries.size(); ++i)
        QCOMPARE(qtPatterns(entries[i]), patterns[i]);
}

enum class Answer { Click, Escape, Enter };
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(PromptButtons)
Q_DECLARE_METATYPE(PromptAnswer)
Q_DECLARE_METATYPE(PromptIcon)

void TestWidgetPrompts::messageBox_data() {
    QTest::addColumn<PromptIcon>("icon");
    QTest::addColumn<int>("boxIcon");
    QTest::addColumn<PromptButtons>("buttons");
    QTest::addColumn<PromptAnswer>("defaultButton");
    QTest::addColumn<int>("buttonCount");
    QTest::addColumn<Answer>("how");
    QTest::addColumn<PromptAnswer>("click"); // for Click
    QTest::addColumn<PromptAnswer>("expected");

    QTest::newRow("save changes, No")
        << PromptIcon::Exclamation << int(QMessageBox::Warning) << PromptButtons::YesNoCancel
        << PromptAnswer::Yes << 3 << Answer::Click << PromptAnswer::No << PromptAnswer::No;
    // For Enter and Escape the click column isn't read. Its Ok isn't even among this box's three
    // buttons, so Yes can come only from the default.
    QTest::newRow("save changes, Enter takes the default")
        << PromptIcon::Exclamation << int(QMessageBox::Warning) << PromptButtons::YesNoCancel
        << PromptAnswer::Yes << 3 << Answer::Enter << PromptAnswer::Ok << PromptAnswer::Yes;
    QTest::newRow("save changes, Escape cancels")
        << PromptIcon::Exclamation << int(QMessageBox::Warning) << PromptButtons::YesNoCancel
        << PromptAnswer::Yes << 3 << Answer::Escape << PromptAnswer::Ok << PromptAnswer::Cancel;
    // Without a Cancel button, Escape counts as No, though Yes is the default.
    QTest::newRow("question, Escape is No")
        << PromptIcon::Question << int(QMessageBox::Question) << PromptButtons::YesNo << PromptAnswer::Yes
        << 2 << Answer::Escape << PromptAnswer::Ok << PromptAnswer::No;
    QTest::newRow("default No") << PromptIcon::Question << int(QMessageBox::Question) << PromptButtons::YesNo
                                << PromptAnswer::No << 2 << Answer::Enter << PromptAnswer::Ok
                                << PromptAnswer::No;
    QTest::newRow("error, OK") << PromptIcon::Critical << int(QMessageBox::Critical) << PromptButtons::Ok
                               << PromptAnswer::Ok << 1 << Answer::Click << PromptAnswer::Ok
                               << PromptAnswer::Ok;
    // With a single button, Escape gives that button's answer: Ok, not Cancel.
    QTest::newRow("information, Escape")
        << PromptIcon::Information << int(QMessageBox::Information) << PromptButtons::Ok << PromptAnswer::Ok
        << 1 << Answer::Escape << PromptAnswer::Ok << PromptAnswer::Ok;
}

void TestWidgetPrompts::messageBox() {
    QFETCH(PromptIcon, icon);
    QFETCH(int, boxIcon);
    QFETCH(PromptButtons, buttons);
    QFETCH(PromptAnswer, defaultButton);
    QFETCH(int, buttonCount);
    QFETCH(Answer, how);
    QFETCH(PromptAnswer, click);
    QFETCH(PromptAnswer, expected);

    bool seen = false;
    // The captured references stay good, since this function is still waiting in prompts.message
    // when the callback runs.
    whenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        seen = true;
        QCOMPARE(box->windowTitle(), QStringLiteral("Warning!"));
        QCOMPARE(box->text(), QStringLiteral("Save changes?"));
        QCOMPARE(int(box->icon()), boxIcon);
        QCOMPARE(box->buttons().size(), buttonCount);
        // Indexed by the number of a PromptAnswer, so the order here has to be that of the enum:
        // Ok 0, Yes 1, No 2, Cancel 3.
        const QMessageBox::StandardButton std[] = {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No,
                                                   QMessageBox::Cancel};
        QCOMPARE(box->standardButton(box->defaultButton()), std[int(defaultButton)]);
        switch (how) {
        case Answer::Click:
            // button() gives null for a button the box lacks, so a Click row must name one from
            // its own set.
            box->button(std[int(click)])->click();
            break;
        case Answer::Escape:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case Answer::Enter:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        }
    });
    WidgetPrompts prompts;
    const PromptAnswer a = prompts.message(QStringLiteral("Warning!"), QStringLiteral("Save changes?"), icon,
                                           buttons, defaultButton);
    QVERIFY(seen);
    QCOMPARE(a, expected);
}

void TestWidgetPrompts::openDialogOptions() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Hall.TRS"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();

    bool seen = false;
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        QVERIFY(d);
        seen = true;
        QCOMPARE(d->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(d->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(d->nameFilters(), QStringList{"Trel Serial Kiv configuration File (*.TRS *.trs)"});
        // As on a desktop, the dialog is active by now, its name field with the focus. The
        // dialog leaves that field alone while it has the focus: the name goes in with the
        // focus elsewhere.
        QVERIFY(QTest::qWaitForWindowActive(d));
        if (QWidget* typing = d->focusWidget()) typing->clearFocus();
        d->selectFile(path);
        QCOMPARE(d->selectedFiles(), QStringList{path});
        QMetaObject::invokeMethod(d, "accept");
    });
    WidgetPrompts prompts;
    FileDialogRequest r;
    r.filter = QStringLiteral("Trel Serial Kiv configuration File (*.TRS)|*.TRS");
    r.mustExist = true;
    QCOMPARE(prompts.openFileName(r), path);
    QVERIFY(seen);
}

void TestWidgetPrompts::saveDialogCancelled() {
    bool seen = false;
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        QVERIFY(d);
        seen = true;
        QCOMPARE(d->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(d->fileMode(), QFileDialog::AnyFile);
        QVERIFY(!d->testOption(QFileDialog::DontConfirmOverwrite)); // asks before replacing
        QCOMPARE(d->nameFilters(), QStringList{"Tamule Export File (*.KEX *.kex)"});
        d->reject();
    });
    WidgetPrompts prompts;
    FileDialogRequest r;
    r.filter = QStringLiteral("Tamule Export File (*.KEX)| *.KEX");
    // Shows up above as DontConfirmOverwrite being off.
    r.overwritePrompt = true;
    // A name is suggested, yet cancelling has to give an empty string and not this name.
    r.initialName = QStringLiteral("Hall.KEX");
    QCOMPARE(prompts.saveFileName(r), QString());
    QVERIFY(seen);
}

QTEST_MAIN(TestWidgetPrompts)
#include "tst_widgetprompts.moc"

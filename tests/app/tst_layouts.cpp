// Every window of the application at the fonts a desktop gives it: no text cut off, none
// over another. CTest runs this program once per scale factor (QT_SCALE_FACTOR is read
// when the application starts). With SKE_LAYOUT_SHOTS=folder each window is also saved
// as a picture, to look at.
#include "mainwindowfixture.h"

#include "app/ui/about.h"
#include "app/ui/helpwindow.h"
#include "app/ui/outputcontrol.h"
#include "app/ui/serialkiv.h"
#include "app/ui/settingsform.h"
#include "editor/ui/serialeditor.h"
#include "link/devicetypes/machinestore.h"
#include "link/devicetypes/tamtypes.h"
#include "link/ui/portsdialog.h"
#include "support/fakeopener.h"
#include "support/layoutcheck.h"
#include "support/scripteddevicelist.h"
#include "support/scriptedprompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <QVBoxLayout>

namespace {

struct MainWindow : MainWindowFixture {
    MainWindow() {
        // Output 2 in Pulse mode, so the period and its label are in view too.
        window.OutputControl1[1]->OuputOperation[1]->click();
    }
};

} // namespace

class TstLayouts : public QObject {
    Q_OBJECT
private slots:
    void mainWindow_data() { fonts(); }
    void mainWindow();
    void codeEditorLabels_data() { fonts(); }
    void codeEditorLabels();
    void settingsForm_data() { fonts(); }
    void settingsForm();
    void about_data() { fonts(); }
    void about();
    void helpWindow_data() { fonts(); }
    void helpWindow();
    void portsDialog_data() { fonts(); }
    void portsDialog();
    void mainWindowOnADarkPalette();
    void findsTextCutOffAndOverlaps();

private:
    static void fonts() { LayoutCheck::AddFontSizes(); }
};

void TstLayouts::mainWindow() {
    QFETCH(qreal, points);
    LayoutCheck::FontSize font(points);
    MainWindow w;
    LayoutCheck::Show(w.window);
    // The On code of output 1 has the focus and shows its widest mode caption.
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    SerialEditor* editor = w.window.OutputControl1[0]->SerialEditorOn;
    editor->displayImage()->setFocus();
    editor->DisplayAsThisMode(2);
    QTRY_COMPARE(editor->byteMode()->text(), QStringLiteral("FHEX"));
    LayoutCheck::SaveShot(w.window, LayoutCheck::ShotName("mainwindow"));
    SKE_VERIFY_LAYOUT(w.window);
    // The panels the window has no room for are only scrolled away: each in turn, when
    // scrolled to, shows all its texts.
    for (OutputControl* panel : w.window.OutputControl1) {
        w.window.outputsArea()->ensureWidgetVisible(panel, 0, 0);
        QCoreApplication::processEvents();
        const QRect inView(panel->mapTo(w.window.outputsArea()->viewport(), QPoint(0, 0)), panel->size());
        if (!w.window.outputsArea()->viewport()->rect().contains(inView)) continue; // taller than the view
        SKE_VERIFY_LAYOUT(w.window);
    }
}

void TstLayouts::codeEditorLabels() {
    QFETCH(qreal, points);
    LayoutCheck::FontSize font(points);
    QWidget host;
    auto* editor = new SerialEditor(&host);
    (new QVBoxLayout(&host))->addWidget(editor);
    editor->UseThisMessage(SerialEditorData(), true);
    LayoutCheck::Show(host);
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    editor->displayImage()->setFocus();
    // Each caption the mode label shows, plain and forced.
    const QStringList captions{QStringLiteral("ASC"),  QStringLiteral("FASC"), QStringLiteral("FDEC"),
                               QStringLiteral("FHEX"), QStringLiteral("FBIN"), QStringLiteral("FCNT")};
    for (int mode = -1; mode <= 4; ++mode) {
        editor->DisplayAsThisMode(int16_t(mode));
        QTRY_COMPARE(editor->byteMode()->text(), captions.at(mode + 1));
        SKE_VERIFY_LAYOUT(host);
    }
}

void TstLayouts::settingsForm() {
    QFETCH(qreal, points);
    LayoutCheck::FontSize font(points);
    ConfigStore store;
    SettingsForm form(store, nullptr, [](QWidget*) { return false; });
    LayoutCheck::Show(form);
    LayoutCheck::SaveShot(form, LayoutCheck::ShotName("settings"));
    SKE_VERIFY_LAYOUT(form);
}

void TstLayouts::about() {
    QFETCH(qreal, points);
    LayoutCheck::FontSize font(points);
    About about;
    LayoutCheck::Show(about);
    LayoutCheck::SaveShot(about, LayoutCheck::ShotName("about"));
    SKE_VERIFY_LAYOUT(about);
}

void TstLayouts::helpWindow() {
    QFETCH(qreal, points);
    LayoutCheck::FontSize font(points);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("help.html"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("<html><head><title>Serial Kiv Editor</title></head><body><h1>Serial Kiv Editor</h1>"
              "<p>Each output has an On code and an Off code.</p></body></html>");
    out.close();
    FakeOpener opener;
    ScriptedPrompts prompts;
    HelpWindow help(opener, prompts);
    QVERIFY(help.Open(file));
    LayoutCheck::Show(help);
    LayoutCheck::SaveShot(help, LayoutCheck::ShotName("help"));
    SKE_VERIFY_LAYOUT(help);
}

void TstLayouts::portsDialog() {
    QFETCH(qreal, points);
    LayoutCheck::FontSize font(points);
    ScriptedDeviceList list;
    list.present = {FtdiAdapter()};
    // Port 4 on another path, still empty: its box shows the placeholder.
    PortsDialog dialog(list, {FtdiAdapter().byId, QStringLiteral("emulator"), QString(), QString()});
    dialog.choice(3)->setCurrentIndex(dialog.choice(3)->count() - 1);
    dialog.otherPath(3)->clear();
    QVERIFY(dialog.otherPath(3)->isEnabled());
    LayoutCheck::Show(dialog);
    LayoutCheck::SaveShot(dialog, LayoutCheck::ShotName("ports"));
    SKE_VERIFY_LAYOUT(dialog);
}

void TstLayouts::mainWindowOnADarkPalette() {
    // A dark desktop theme: the window takes its palette; the code editors keep their own
    // colours, and their labels theirs.
    const QPalette previous = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    dark.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
    dark.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xe8));
    QApplication::setPalette(dark);
    {
        MainWindow w;
        LayoutCheck::Show(w.window);
        SerialEditor* editor = w.window.OutputControl1[0]->SerialEditorOn;
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        editor->displayImage()->setFocus();
        QTRY_COMPARE(editor->byteMode()->text(), QStringLiteral("ASC"));
        const QPalette mode = editor->byteMode()->palette();
        QVERIFY(qAbs(mode.color(QPalette::WindowText).lightness() -
                     mode.color(QPalette::Window).lightness()) > 100);
        LayoutCheck::SaveShot(w.window, QStringLiteral("mainwindow-dark"));
        SKE_VERIFY_LAYOUT(w.window);
    }
    QApplication::setPalette(previous);
}

void TstLayouts::findsTextCutOffAndOverlaps() {
    // The check itself: a label too narrow, a check box too low, a placeholder cut, two
    // buttons over each other, a label its parent cuts at the bottom.
    QWidget top;
    top.resize(400, 200);
    auto* narrow = new QLabel(QStringLiteral("Serial code for ON"), &top);
    narrow->setGeometry(0, 0, 30, 30);
    auto* low = new QCheckBox(QStringLiteral("Repeat"), &top);
    low->setGeometry(0, 40, 200, 4);
    auto* edit = new QLineEdit(&top);
    edit->setPlaceholderText(QStringLiteral("Other path, e.g. /dev/ttyACM0"));
    edit->setGeometry(0, 75, 60, 30);
    auto* a = new QPushButton(QStringLiteral("Done"), &top);
    a->setGeometry(200, 110, 100, 40);
    auto* b = new QPushButton(QStringLiteral("Cancel"), &top);
    b->setGeometry(250, 120, 100, 40);
    auto* strip = new QWidget(&top);
    strip->setGeometry(0, 160, 100, 10);
    auto* cut = new QLabel(QStringLiteral("HEX"), strip);
    cut->setGeometry(0, 0, 100, 30);
    LayoutCheck::Show(top);
    const QStringList problems = LayoutCheck::Problems(top);
    const QString all = problems.join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("\"Serial code for ON\": shows 30x30")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("\"Repeat\"")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("placeholder")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("\"Done\" at 200,110 100x40 overlaps QPushButton \"Cancel\"")),
             qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("\"HEX\": shows 100x10 of its 100x30")), qPrintable(all));
    QCOMPARE(problems.size(), 5);

    // Given the room, the same widgets are clean.
    narrow->setGeometry(0, 0, 300, 30);
    low->setGeometry(0, 40, 200, 30);
    edit->setGeometry(0, 75, 390, 30);
    b->move(310, 110);
    strip->resize(100, 30);
    QVERIFY2(LayoutCheck::Problems(top).isEmpty(),
             qPrintable(LayoutCheck::Problems(top).join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstLayouts)
#include "tst_layouts.moc"

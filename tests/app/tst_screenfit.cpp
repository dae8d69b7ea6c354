// Every window of the program on the screens technicians have: CTest runs this program on
// a 1366 x 768 screen, on the same at a scale of 2 and on a 1920 x 1080 one at 1.5.
#include "mainwindowfixture.h"

#include "app/core/helpdocument.h"
#include "app/ui/about.h"
#include "app/ui/commandtoolbar.h"
#include "app/ui/helpwindow.h"
#include "app/ui/outputcontrol.h"
#include "app/ui/serialkiv.h"
#include "app/ui/settingsform.h"
#include "app/ui/widgetprompts.h"
#include "link/devicetypes/machinestore.h"
#include "link/devicetypes/tamtypes.h"
#include "link/emulator/kivemulator.h"
#include "link/protocol/portfactory.h"
#include "link/protocol/waits.h"
#include "link/ui/portsdialog.h"
#include "link/ui/screenfit.h"
#include "link/ui/tamcomms.h"
#include "support/fakeopener.h"
#include "support/manualrepeattimer.h"
#include "support/modaldialog.h"
#include "support/scripteddevicelist.h"
#include "support/scriptedprompts.h"
#include "testconsole/ui/emulatorwindow.h"
#include "testconsole/ui/serialtestform.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct MainWindow : MainWindowFixture {
    MainWindow() { window.show(); }
};

// The widget's rectangle in the window, and whether the window shows all of it.
bool wholeInWindow(const QWidget* w, const QWidget* window) {
    // A visible widget can still reach past the window's edge, so its corner is mapped to window
    // coordinates and its rectangle compared with the window's own.
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    return w->isVisible() && window->rect().contains(r);
}

QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The window within its screen's available area; each control shown whole, in the window
// or, where the window scrolls, once scrolled to. Returns the faults, empty when none.
QStringList fitFaults(QWidget* window, const QList<const QWidget*>& controls) {
    QStringList faults;
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    qInfo("%s: %s on %s", window->metaObject()->className(), qPrintable(rectText(frame)),
          qPrintable(rectText(available)));
    if (!available.contains(frame))
        faults << QStringLiteral("%1 at %2 on %3")
                      .arg(QLatin1String(window->metaObject()->className()), rectText(frame),
                           rectText(available));
    QScrollArea* area = ScreenFit::ScrollArea(window);
    for (const QWidget* c : controls) {
        const QString name =
            c->objectName().isEmpty() ? QLatin1String(c->metaObject()->className()) : c->objectName();
        if (!c->isVisible()) {
            faults << name + QStringLiteral(" hidden");
            continue;
        }
        const QWidget* room = window;
        if (area && area->widget()->isAncestorOf(c)) {
            // The whole control (ensureWidgetVisible brings only a text box's cursor).
            const QRect inContent(c->mapTo(area->widget(), QPoint(0, 0)), c->size());
            area->ensureVisible(inContent.right() + 1, inContent.bottom() + 1, 0, 0);
            area->ensureVisible(inContent.left(), inContent.top(), 0, 0);
            QCoreApplication::processEvents();
            room = area->viewport();
        }
        // Whole, or as much of a large one (the log) as the room has.
        const QRect r(c->mapTo(room, QPoint(0, 0)), c->size());
        if (room->rect().intersected(r).size() != c->size().boundedTo(room->size()))
            faults << QStringLiteral("%1 at %2 in %3").arg(name, rectText(r), rectText(room->rect()));
    }
    return faults;
}

#define SKE_VERIFY_FITS(window, ...)                                                                         \
    do {                                                                                                     \
        const QStringList ske_faults = fitFaults(window, __VA_ARGS__);                                       \
        QVERIFY2(ske_faults.isEmpty(), qPrintable(ske_faults.join(QLatin1Char('\n'))));                      \
    } while (false)

// The device dialogs' ports, none of them used: a search finds nothing, at once.
struct NoPorts {
    QTemporaryDir dir;
    MachineStore machine{dir.filePath(QStringLiteral("types.json"))};
    TamTypeTable table{machine};
    QtScheduler scheduler;
    PortFactory factory{[](int) { return QString(); }, DevicePort, scheduler};
    ConfigStore store;
    ScriptedPrompts prompts;
    NoPorts() {
        table.SetDefaultTamTypes();
        store.NewConfiguration();
    }
};

} // namespace

class TstScreenFit : public QObject {
    Q_OBJECT
private slots:
    void opensWithinTheScreen();
    void shrinksTo800x560AndScrollsThePanels();
    void helpWindowOpensOverTheMainWindow();
    void placeOver_data();
    void placeOver();
    void testConsoleFits();
    void emulatorWindowFits();
    void programmingDialogAndDiagnosisFit();
    void smallDialogsFit();
    void fileDialogsFit_data();
    void fileDialogsFit();
    void messageBoxFits();
};

// As the TEST command opens it, with Send and the log within reach, Done and Ports… in view.
void TstScreenFit::testConsoleFits() {
    NoPorts desk;
    QStringList faults;
    bool seen = false;
    whenModal(
        [&](QWidget* w) {
            auto* c = static_cast<SerialTestForm*>(w);
            QVERIFY(QTest::qWaitForWindowExposed(c));
            QCoreApplication::processEvents();
            seen = true;
            // The window settles its size once its first search has filled the rows: on a busy
            // machine that may come a few events after it is shown.
            for (int tries = 0; tries < 50; ++tries) {
                faults = fitFaults(c, {c->Done(), c->PortsButton(), c->LogPane(), c->TestAll(), c->Listen()});
                // The window's buttons lie under the content that scrolls: in view as it opens.
                for (const QWidget* b :
                     {static_cast<QWidget*>(c->Done()), static_cast<QWidget*>(c->PortsButton())})
                    if (!wholeInWindow(b, c) || ScreenFit::ScrollArea(c)->isAncestorOf(b))
                        faults << b->objectName() + QStringLiteral(" not in view without scrolling");
                if (faults.isEmpty()) break;
                QTest::qWait(20);
            }
            c->Done()->click();
        },
        "SerialTestForm");
    RunTestConsole(nullptr, desk.store, desk.table, desk.prompts, desk.factory);
    QVERIFY(seen);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Eight lamps in a row: the last two reachable.
void TstScreenFit::emulatorWindowFits() {
    VirtualClock clock;
    auto kiv = std::make_shared<KivEmulator>();
    EmulatorWindow window(kiv, clock, std::make_unique<ManualRepeatTimer>(), 2);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    SKE_VERIFY_FITS(&window, {window.Lamp(0), window.Lamp(6), window.Lamp(7)});
}

// As the DOWNLOAD command opens it; Diagnose's window over it.
void TstScreenFit::programmingDialogAndDiagnosisFit() {
    NoPorts desk;
    QStringList faults;
    bool seen = false;
    whenModal(
        [&](QWidget* w) {
            auto* d = static_cast<TamComms*>(w);
            QVERIFY(QTest::qWaitForWindowExposed(d));
            QCoreApplication::processEvents();
            seen = true;
            faults = fitFaults(d, {d->ProgramTam(), d->CancelButton(), d->PortsButton(), d->SearchButton()});
            // Diagnose once the search at opening is done, which this check runs within.
            auto* poll = new QTimer(d);
            QObject::connect(poll, &QTimer::timeout, d, [&faults, d, poll] {
                d->findChild<QPushButton*>(QStringLiteral("Diagnose"))->click();
                auto* result = d->findChild<QDialog*>(QStringLiteral("DiagnosisWindow"));
                if (!result || !result->isVisible()) return;
                poll->stop();
                if (!QTest::qWaitForWindowExposed(result)) faults << QStringLiteral("diagnosis not shown");
                faults << fitFaults(result, {result->findChild<QPlainTextEdit*>()});
                d->reject();
            });
            poll->start(20);
        },
        "TamComms");
    RunProgrammingDialog(nullptr, desk.store, desk.table, desk.prompts, desk.factory);
    QVERIFY(seen);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TstScreenFit::smallDialogsFit() {
    ScriptedDeviceList list;
    list.present = {FtdiAdapter()};
    PortsDialog ports(list, {FtdiAdapter().byId, QStringLiteral("emulator"), QString(), QString()});
    ports.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ports));
    SKE_VERIFY_FITS(&ports, {ports.choice(3), ports.otherPath(3)});
    ports.hide();

    ConfigStore store;
    SettingsForm form(store, nullptr, [](QWidget*) { return false; });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    SKE_VERIFY_FITS(&form, {});
    form.hide();

    About about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    SKE_VERIFY_FITS(&about, {});
}

void TstScreenFit::fileDialogsFit_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("Open") << false;
    QTest::newRow("Save As") << true;
}

// Qt's own file dialog, as the prompts open it.
void TstScreenFit::fileDialogsFit() {
    QFETCH(bool, save);
    QTemporaryDir dir;
    WidgetPrompts prompts;
    FileDialogRequest request;
    request.folder = dir.path();
    request.filter = QStringLiteral("Trel Serial Kiv configuration File (*.TRS)|*.TRS");
    request.defaultSuffix = QStringLiteral("TRS");
    QStringList faults;
    bool seen = false;
    whenModal(
        [&](QWidget* w) {
            QVERIFY(QTest::qWaitForWindowExposed(w));
            seen = true;
            faults = fitFaults(w, {});
            static_cast<QDialog*>(w)->reject();
        },
        "QFileDialog");
    if (save)
        prompts.saveFileName(request);
    else
        prompts.openFileName(request);
    QVERIFY(seen);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TstScreenFit::messageBoxFits() {
    WidgetPrompts prompts;
    QStringList faults;
    bool seen = false;
    whenModal(
        [&](QWidget* w) {
            QVERIFY(QTest::qWaitForWindowExposed(w));
            seen = true;
            auto* box = static_cast<QMessageBox*>(w);
            faults = fitFaults(w, {box->button(QMessageBox::Yes), box->button(QMessageBox::Cancel)});
            box->button(QMessageBox::Cancel)->click();
        },
        "QMessageBox");
    const QString path =
        QStringLiteral("/home/technician/sites/north-building/controllers/") + QString(80, QLatin1Char('x'));
    prompts.message(QStringLiteral("Warning!"),
                    QStringLiteral("%1 has been changed. Save the changes before the file is closed? ")
                        .arg(path)
                        .repeated(3),
                    PromptIcon::Exclamation, PromptButtons::YesNoCancel, PromptAnswer::Yes);
    QVERIFY(seen);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TstScreenFit::opensWithinTheScreen() {
    MainWindow w;
    // frameGeometry() includes the window's frame, which is known only once the window system has
    // shown it, hence the wait before measuring.
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    const QRect available = w.window.screen()->availableGeometry();
    qInfo("screen %s, window %s", qPrintable(rectText(available)),
          qPrintable(rectText(w.window.frameGeometry())));
    QVERIFY2(available.contains(w.window.frameGeometry()),
             qPrintable(rectText(w.window.frameGeometry()) + QStringLiteral(" on ") + rectText(available)));
    QVERIFY(wholeInWindow(w.window.CommandToolbar1, &w.window));
    QVERIFY(wholeInWindow(w.window.statusBar(), &w.window));
    // Where the screen has the room, every panel is in view without scrolling.
    const QSize panels = w.window.outputsArea()->widget()->sizeHint();
    // Screens too low for the full window skip this check. With a preferred height of 700, an
    // available height of 760 skips it and 761 runs it.
    if (available.height() - 60 > w.window.sizeHint().height())
        QVERIFY(w.window.outputsArea()->viewport()->height() >= panels.height());
}

void TstScreenFit::shrinksTo800x560AndScrollsThePanels() {
    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.window.resize(800, 560);
    // A resize may take effect later, so the size is polled. A minimum size above 800 x 560 would
    // keep the window from ever reaching it.
    QTRY_COMPARE(w.window.size(), QSize(800, 560));
    QVERIFY(w.window.minimumSizeHint().width() <= 800);
    QVERIFY(w.window.minimumSizeHint().height() <= 560);
    QCoreApplication::processEvents();
    QVERIFY(wholeInWindow(w.window.CommandToolbar1, &w.window));
    QVERIFY(wholeInWindow(w.window.statusBar(), &w.window));
    // The panels scroll; the last one can be brought into view.
    QScrollArea* area = w.window.outputsArea();
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    OutputControl* last = w.window.OutputControl1.back();
    area->ensureWidgetVisible(last, 0, 0);
    QCoreApplication::processEvents();
    const QRect lastInView(last->mapTo(area->viewport(), QPoint(0, 0)), last->size());
    QVERIFY2(area->viewport()->rect().contains(lastInView),
             qPrintable(rectText(lastInView) + QStringLiteral(" in ") + rectText(area->viewport()->rect())));
    // The command bar's groups never run into each other, however narrow the window.
    const int minimum = w.window.CommandToolbar1->minimumSizeHint().width();
    // A width of 1 can't be honoured: the window stops at its minimum, where the buttons have the
    // least room and would overlap first.
    w.window.resize(1, 560);
    QTRY_VERIFY(w.window.CommandToolbar1->width() >= minimum);
    QRect previous;
    for (const QString& key : {QStringLiteral("NEW"), QStringLiteral("OPEN"), QStringLiteral("SAVE"),
                               QStringLiteral("SAVEAS"), QStringLiteral("EXPORT"), QStringLiteral("SETTINGS"),
                               QStringLiteral("TEST"), QStringLiteral("DOWNLOAD"), QStringLiteral("ABOUT"),
                               QStringLiteral("HELP"), QStringLiteral("MIN"), QStringLiteral("EXITCROSS")}) {
        const QRect r = w.window.CommandToolbar1->button(key)->geometry();
        // QRect::right() is left + width - 1, so touching buttons pass: one at 0 with width 50
        // ends at 49 and the next may start at 50. The null rectangle means there is no button
        // before the first. The keys must be listed from left to right.
        QVERIFY2(previous.isNull() || r.left() > previous.right(), qPrintable(key));
        previous = r;
    }
}

void TstScreenFit::helpWindowOpensOverTheMainWindow() {
    MainWindow w;
    w.opener.hasProgram = false; // the program's own help window shows the document
    QVERIFY(QFileInfo::exists(HelpDocument::Locate(QCoreApplication::applicationDirPath())));
    const QRect available = w.window.screen()->availableGeometry();
    w.window.resize(800, 560);
    // 820 is the window's 800 plus a margin of 20: on a screen 1366 wide the window starts at 546
    // and ends 20 short of the right edge. A screen narrower than 820 gives 0.
    w.window.move(available.topLeft() + QPoint(std::max(0, available.width() - 820), 10));
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.window.CommandToolbar1->setButtonValue(QStringLiteral("HELP"), true);
    auto* help = w.window.findChild<HelpWindow*>();
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QCOMPARE(help->screen(), w.window.screen());
    const QRect main = w.window.frameGeometry();
    const QRect shown = help->frameGeometry();
    const QString where = rectText(shown) + QStringLiteral(" over ") + rectText(main);
    QVERIFY2(available.contains(shown), qPrintable(where));
    QVERIFY2(main.contains(shown.center()), qPrintable(where));
    QVERIFY2(shown.width() <= main.width() + 2 && shown.height() <= main.height() + 2, qPrintable(where));
}

void TstScreenFit::placeOver_data() {
    QTest::addColumn<QRect>("over");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QRect>("place");
    const QRect hd(0, 0, 1920, 1040);
    // x is 100 + (1000 - 780) / 2 = 210 and y is 100 + (800 - 700) / 2 = 150.
    QTest::newRow("centred") << QRect(100, 100, 1000, 800) << hd << QSize(780, 700)
                             << QRect(210, 150, 780, 700);
    QTest::newRow("no larger than the window")
        << QRect(100, 100, 800, 560) << hd << QSize(780, 700) << QRect(110, 100, 780, 560);
    // The page may outgrow the window below it: it keeps 480 x 360, centred at x 100 + (300 - 480)
    // / 2 = 10 and y 100 + (200 - 360) / 2 = 20.
    QTest::newRow("a small window: a readable page")
        << QRect(100, 100, 300, 200) << hd << QSize(780, 700) << QRect(10, 20, 480, 360);
    // Centring would give x 1510 and a right edge at 2290, so x moves back to 1920 - 780 = 1140;
    // likewise y goes from 700 to 1040 - 700 = 340.
    QTest::newRow("kept inside the screen")
        << QRect(1500, 700, 800, 700) << hd << QSize(780, 700) << QRect(1140, 340, 780, 700);
    // The height is cut to the screen's 690. Centred, y would be 155 and the bottom would fall off
    // the screen, so y becomes 0, while x stays 2000 + (900 - 780) / 2 = 2060.
    QTest::newRow("a second screen") << QRect(2000, 50, 900, 900) << QRect(1920, 0, 1280, 690)
                                     << QSize(780, 700) << QRect(2060, 0, 780, 690);
}

void TstScreenFit::placeOver() {
    QFETCH(QRect, over);
    QFETCH(QRect, available);
    QFETCH(QSize, wanted);
    QFETCH(QRect, place);
    QCOMPARE(HelpWindow::PlaceOver(over, available, wanted), place);
}

QTEST_MAIN(TstScreenFit)
#include "tst_screenfit.moc"

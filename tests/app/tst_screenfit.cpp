// The main window and the help window on the screens technicians have: CTest runs this
// program on a 1366 x 768 screen and on a 1920 x 1080 one at a scale of 1.5.
#include "mainwindowfixture.h"

#include "app/core/helpdocument.h"
#include "app/ui/commandtoolbar.h"
#include "app/ui/helpwindow.h"
#include "app/ui/outputcontrol.h"
#include "app/ui/serialkiv.h"
#include "link/devicetypes/machinestore.h"
#include "link/devicetypes/tamtypes.h"
#include "support/fakeopener.h"
#include "support/scriptedprompts.h"

#include <QAbstractButton>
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

} // namespace

class TstScreenFit : public QObject {
    Q_OBJECT
private slots:
    void opensWithinTheScreen();
    void shrinksTo800x560AndScrollsThePanels();
    void helpWindowOpensOverTheMainWindow();
    void placeOver_data();
    void placeOver();
};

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

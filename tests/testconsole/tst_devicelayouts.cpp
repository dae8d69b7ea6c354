// The device dialogs at the fonts a desktop gives them: the programming dialog, the test
// console and the emulated Kiv's window, with nothing cut off and nothing over another.
// CTest runs this program once per scale factor. With SKE_LAYOUT_SHOTS=folder each window
// is also saved as a picture, to look at.
#include "config/configimage.h"
#include "config/configstore.h"
#include "i18n/translations.h"
#include "link/devicetypes/tamtypes.h"
#include "link/emulator/emulatedcommport.h"
#include "link/emulator/kivemulator.h"
#include "link/protocol/portfactory.h"
#include "link/protocol/waits.h"
#include "link/ui/tamcomms.h"
#include "support/layoutcheck.h"
#include "support/manualrepeattimer.h"
#include "support/scriptedprompts.h"
#include "testconsole/ui/emulatorwindow.h"
#include "testconsole/ui/serialtestform.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

namespace {

std::vector<TamTypeRecord> deviceTypes() {
    return {{24, 0x16, QStringLiteral("Serial Kiv "), QStringLiteral("Serial Kiv ")}};
}

// Ports as a desk has them: port 1 not used, a Kiv on port 2, a device that does not
// answer on port 3, and port 4 gone with its device's own reason.
struct Desk {
    VirtualClock clock;
    VirtualWaits waits{clock};
    std::vector<TamTypeRecord> types = deviceTypes();
    ScriptedPrompts prompts;
    ConfigStore store;
    std::shared_ptr<KivEmulator> kiv = std::make_shared<KivEmulator>();
    RoutedCommPort port{[this](int n) -> std::unique_ptr<CommPort> {
        if (n == 2) return std::make_unique<EmulatedCommPort>(clock, kiv);
        if (n == 3) return std::make_unique<EmulatedCommPort>(clock, nullptr);
        return nullptr;
    }};
    PortsAccess access;

    Desk() {
        store.NewConfiguration();
        BuildConfigImage(store);
        kiv->setImage(QByteArray(reinterpret_cast<const char*>(store.ConfigImage.data()), 256));
        access.labels = [] {
            return std::array<QString, PortSearch::Ports>{
                QStringLiteral("1 Not used"), QStringLiteral("2 Emulated Kiv"),
                QStringLiteral("3 ttyUSB0 (FT232R USB UART)"), QStringLiteral("4 ttyS3")};
        };
        access.edit = [](QWidget*) { return false; };
    }
};

} // namespace

class TstDeviceLayouts : public QObject {
    Q_OBJECT
private slots:
    void programmingDialog_data() { LayoutCheck::AddFontSizes(); }
    void programmingDialog();
    void testConsole_data() { LayoutCheck::AddFontSizes(); }
    void testConsole();
    void emulatorWindow_data() { LayoutCheck::AddFontSizes(); }
    void emulatorWindow();
    void consoleLogTakesTheHeight();
    void inGermanAndFrench_data();
    void inGermanAndFrench();
};

void TstDeviceLayouts::programmingDialog() {
    QFETCH(qreal, points);
    LayoutCheck::FontSize font(points);
    Desk desk;
    TamComms dialog(desk.port, desk.waits, desk.types, desk.prompts, QByteArray(256, '\0'));
    dialog.setPortsAccess(desk.access);
    LayoutCheck::Show(dialog); // searches the four ports
    QVERIFY(dialog.PortOption(1)->isVisible());
    QVERIFY(dialog.NotOpen(0)->isVisible());
    LayoutCheck::SaveShot(dialog, LayoutCheck::ShotName("programming"));
    SKE_VERIFY_LAYOUT(dialog);

    // While a search runs: each row's cover keeps its port's label, the last one says why.
    for (int i = 0; i < PortSearch::Ports; ++i) {
        dialog.Blanking(i)->show();
        dialog.Blanking(i)->raise();
    }
    QCoreApplication::processEvents();
    LayoutCheck::SaveShot(dialog, LayoutCheck::ShotName("programming-searching"));
    SKE_VERIFY_LAYOUT(dialog);
    // The last cover reaches over the buttons.
    const QRect last = dialog.Blanking(3)->geometry();
    const QRect program(dialog.ProgramTam()->mapTo(dialog.Ports(), QPoint(0, 0)),
                        dialog.ProgramTam()->size());
    QVERIFY(last.contains(program));
    for (int i = 0; i < PortSearch::Ports; ++i)
        dialog.Blanking(i)->hide();

    // Programming: the cover over the whole dialog.
    dialog.PleaseWait()->show();
    dialog.PleaseWait()->raise();
    QCoreApplication::processEvents();
    QVERIFY(dialog.PleaseWait()->geometry().contains(dialog.rect()));
    LayoutCheck::SaveShot(dialog, LayoutCheck::ShotName("programming-wait"));
    SKE_VERIFY_LAYOUT(dialog);
}

void TstDeviceLayouts::testConsole() {
    QFETCH(qreal, points);
    LayoutCheck::FontSize font(points);
    Desk desk;
    SerialTestForm console(desk.store, desk.port, desk.waits, desk.types, desk.prompts);
    console.setPortsAccess(desk.access);
    LayoutCheck::Show(console);
    LayoutCheck::SaveShot(console, LayoutCheck::ShotName("console"));
    SKE_VERIFY_LAYOUT(console);
    // Map mode shows the eight check boxes in the outputs' place.
    console.ModeOption(0)->click();
    QCoreApplication::processEvents();
    LayoutCheck::SaveShot(console, LayoutCheck::ShotName("console-map"));
    SKE_VERIFY_LAYOUT(console);
}

void TstDeviceLayouts::emulatorWindow() {
    QFETCH(qreal, points);
    LayoutCheck::FontSize font(points);
    VirtualClock clock;
    auto kiv = std::make_shared<KivEmulator>();
    EmulatorWindow window(kiv, clock, std::make_unique<ManualRepeatTimer>(), 2);
    LayoutCheck::Show(window);
    // Every lamp as wide as a Pulse countdown makes it.
    KivOutputView pulse;
    pulse.on = true;
    pulse.pulse = true;
    pulse.remainingMs = 2400;
    for (int i = 0; i < 8; ++i)
        window.Lamp(i)->setText(EmulatorWindow::LampText(pulse));
    QCoreApplication::processEvents();
    QCOMPARE(window.Lamp(0)->text(), QStringLiteral("Pulse 2.4 s"));
    LayoutCheck::SaveShot(window, LayoutCheck::ShotName("emulator"));
    SKE_VERIFY_LAYOUT(window);
}

void TstDeviceLayouts::consoleLogTakesTheHeight() {
    Desk desk;
    SerialTestForm console(desk.store, desk.port, desk.waits, desk.types, desk.prompts);
    LayoutCheck::Show(console);
    const QSize first = console.size();
    const int pane = console.LogPane()->height();
    // Taller than its content wants (where the screen is smaller, the content scrolls
    // inside the window at that height and the log keeps its own).
    console.resize(console.sizeHint() + QSize(100, 200));
    QCoreApplication::processEvents();
    QTRY_COMPARE(console.LogPane()->height(), pane + 200);
    // It does not shrink below what its texts need.
    QCOMPARE(console.minimumSize(), console.minimumSizeHint());
    QVERIFY(console.minimumSize().height() <= first.height());
}

void TstDeviceLayouts::inGermanAndFrench_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("notOpen");
    QTest::newRow("de") << "de_DE"
                        << "Kiv suchen"
                        << "Ausgang 1 hat keinen Ein-Code"
                        << "Port 1: nicht verwendet";
    QTest::newRow("fr") << "fr_FR"
                        << "Rechercher le Kiv"
                        << "La sortie 1 n'a pas de code Marche"
                        << "port 1\u00a0: non utilisé";
}

// The longer words of other languages have their room too, at a desktop's usual font.
void TstDeviceLayouts::inGermanAndFrench() {
    QFETCH(QString, locale);
    QFETCH(QString, search);
    QFETCH(QString, why);
    QFETCH(QString, notOpen);
    struct English {
        ~English() { Translations::Remove(); }
    } back;
    const QStringList loaded = Translations::Install(QLocale(locale));
    QVERIFY2(loaded.contains(QStringLiteral("linkui_%1.qm").arg(locale.left(2))),
             qPrintable(loaded.join(' ')));
    QVERIFY2(loaded.contains(QStringLiteral("testui_%1.qm").arg(locale.left(2))),
             qPrintable(loaded.join(' ')));
    LayoutCheck::FontSize font(11);
    Desk desk;
    {
        TamComms dialog(desk.port, desk.waits, desk.types, desk.prompts, QByteArray(256, '\0'));
        dialog.setPortsAccess(desk.access);
        LayoutCheck::Show(dialog);
        QCOMPARE(dialog.SearchButton()->text(), search);
        QCOMPARE(dialog.NotOpen(0)->text(), notOpen);
        LayoutCheck::SaveShot(dialog, QStringLiteral("programming-%1").arg(locale));
        SKE_VERIFY_LAYOUT(dialog);
    }
    {
        SerialTestForm console(desk.store, desk.port, desk.waits, desk.types, desk.prompts);
        console.setPortsAccess(desk.access);
        LayoutCheck::Show(console);
        QCOMPARE(console.SendWhyNot()->text(), why);
        LayoutCheck::SaveShot(console, QStringLiteral("console-%1").arg(locale));
        SKE_VERIFY_LAYOUT(console);
    }
}

QTEST_MAIN(TstDeviceLayouts)
#include "tst_devicelayouts.moc"

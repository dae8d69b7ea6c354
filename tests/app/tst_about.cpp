/*
 * Checks the About dialog's texts and drawn logo before it is shown, then shows it and clicks OK,
 * which must hide the dialog and leave Accepted as its result.
 */
#include "app/ui/about.h"

#include "version.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void showsNameVersionLogoAndOk();
};

void TestAbout::showsNameVersionLogoAndOk() {
    QCOMPARE(About::VersionText(), QStringLiteral("Version ") + QStringLiteral(SKE_VERSION_STRING));
    About a;
    QCOMPARE(a.ProductName->text(), QStringLiteral("Serial Kiv Editor"));
    QCOMPARE(a.Version->text(), About::VersionText());
    QCOMPARE(a.OK->text(), QStringLiteral("OK"));
    QVERIFY(!a.Logo1->pixmap().isNull());
    // The logo is drawn, not blank.
    const QImage logo = About::Logo(32).toImage();
    // (16, 16) is the middle of the 32-pixel drawing; the corner must stay fully transparent.
    QVERIFY(logo.pixelColor(16, 16).alpha() > 0);
    QCOMPARE(logo.pixelColor(0, 0).alpha(), 0);

    a.show();
    QTest::mouseClick(a.OK, Qt::LeftButton);
    QVERIFY(!a.isVisible());
    QCOMPARE(a.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"

#include "app/ui/settingsform.h"
#include "config/configstore.h"
#include "config/linesettings.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

class TestSettingsForm : public QObject {
    Q_OBJECT
private slots:
    void loadShowsTheStoredChoice();
    void closing_data();
    void closing();
    void portsButtonOpensThePortsDialog();
};

void TestSettingsForm::portsButtonOpensThePortsDialog() {
    ConfigStore store;
    QWidget* shownOver = nullptr;
    // The callback takes the place of the ports dialog and records the parent it is given. It
    // reports true, and even so the store's flag and changedStore have to stay false.
    SettingsForm f(store, nullptr, [&](QWidget* parent) {
        shownOver = parent;
        return true;
    });
    QCOMPARE(f.Ports->text(), QStringLiteral("Ports…"));
    f.Ports->click();
    QCOMPARE(shownOver, &f);
    // The port map is the user's, not the Kiv's: the configuration is left alone.
    QVERIFY(!store.ConfigChanged);
    QVERIFY(!f.changedStore());
}

void TestSettingsForm::loadShowsTheStoredChoice() {
    ConfigStore store;
    store.BaudIndex = 4;
    store.ParityIndex = 2;
    SettingsForm f(store);
    QCOMPARE(f.windowTitle(), QStringLiteral("Kiv serial settings"));
    // Every row of the table, in its order: row i is BaudIndex i.
    QCOMPARE(f.BaudrateList->count(), int(BaudRows.size()));
    for (const BaudRow& r : BaudRows)
        QCOMPARE(f.BaudrateList->item(r.index)->text(), QString::fromLatin1(r.word));
    QCOMPARE(f.BaudrateList->item(3)->text(), QStringLiteral("14400"));
    QCOMPARE(f.BaudrateList->item(6)->text(), QStringLiteral("38400"));
    QCOMPARE(f.ParityList->count(), int(ParityRows.size()));
    for (const ParityRow& r : ParityRows)
        QCOMPARE(f.ParityList->item(r.index)->text(), QString::fromLatin1(r.listWord));
    QCOMPARE(f.ParityList->item(0)->text(), QStringLiteral("None"));
    QCOMPARE(f.ParityList->item(2)->text(), QStringLiteral("Odd"));
    QCOMPARE(f.BaudrateList->currentRow(), 4);
    QCOMPARE(f.ParityList->currentRow(), 2);
    QCOMPARE(f.Done->text(), QStringLiteral("Done"));
    QCOMPARE(f.Cancel->text(), QStringLiteral("Cancel"));
}

// How the dialog is left: by Done, Cancel, the title-bar button or Escape.
enum class Leave { Done, Cancel, TitleBar, Escape };
Q_DECLARE_METATYPE(Leave)

void TestSettingsForm::closing_data() {
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("parity");
    QTest::addColumn<bool>("wasChanged");
    QTest::addColumn<QList<int>>("baudClicks"); // rows chosen in turn; empty leaves the list alone
    QTest::addColumn<QList<int>>("parityClicks");
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<int>("wantBaud");
    QTest::addColumn<int>("wantParity");
    QTest::addColumn<bool>("wantChanged");
    QTest::addColumn<bool>("changedStore");

    using L = QList<int>;
    QTest::newRow("Done without a change")
        << 0 << 0 << false << L{} << L{} << Leave::Done << 0 << 0 << false << false;
    // ConfigChanged was set before the form opened and stays set, while changedStore tells only of
    // this form's own doing: true and false side by side.
    QTest::newRow("Done without a change keeps a set flag")
        << 0 << 0 << true << L{} << L{} << Leave::Done << 0 << 0 << true << false;
    QTest::newRow("2400 and Even") << 0 << 0 << false << L{1} << L{1} << Leave::Done << 1 << 1 << true
                                   << true;
    QTest::newRow("parity only") << 5 << 0 << false << L{} << L{2} << Leave::Done << 5 << 2 << true << true;
    // Rate 2 goes to 6 and back, parity 1 to 0 and back: what counts is the final row against the
    // stored one, not the clicks.
    QTest::newRow("another rate and back")
        << 2 << 1 << false << L{6, 2} << L{0, 1} << Leave::Done << 2 << 1 << false << false;
    QTest::newRow("Cancel") << 0 << 0 << false << L{4} << L{2} << Leave::Cancel << 0 << 0 << false << false;
    QTest::newRow("title-bar button")
        << 0 << 0 << false << L{4} << L{2} << Leave::TitleBar << 0 << 0 << false << false;
    QTest::newRow("Escape") << 3 << 1 << false << L{4} << L{2} << Leave::Escape << 3 << 1 << false << false;
    // A hand-edited file may hold an index no list has; the dialog then selects
    // nothing and Done keeps that setting instead of writing "no selection".
    QTest::newRow("unknown rate kept")
        << 9 << 0 << false << L{} << L{1} << Leave::Done << 9 << 1 << true << true;
    // -2 rather than -1, which is what currentRow gives without a selection: if Done wrote that
    // row back, -1 would show up here.
    QTest::newRow("unknown rate, nothing chosen")
        << 9 << -2 << false << L{} << L{} << Leave::Done << 9 << -2 << false << false;
    QTest::newRow("unknown rate replaced")
        << 9 << 0 << false << L{3} << L{} << Leave::Done << 3 << 0 << true << true;
}

void TestSettingsForm::closing() {
    QFETCH(int, baud);
    QFETCH(int, parity);
    QFETCH(bool, wasChanged);
    QFETCH(QList<int>, baudClicks);
    QFETCH(QList<int>, parityClicks);
    QFETCH(Leave, leave);
    QFETCH(int, wantBaud);
    QFETCH(int, wantParity);
    QFETCH(bool, wantChanged);
    QFETCH(bool, changedStore);

    ConfigStore store;
    store.BaudIndex = static_cast<int16_t>(baud);
    store.ParityIndex = static_cast<int16_t>(parity);
    store.ConfigChanged = wasChanged;
    SettingsForm f(store);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // Items take their clicks through the viewport, and visualItemRect is in its coordinates.
    // Scrolling comes first, as a row out of view has its centre outside the viewport.
    auto clickRow = [](QListWidget* list, int row) {
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
        QCOMPARE(list->currentRow(), row);
    };
    for (int row : baudClicks)
        clickRow(f.BaudrateList, row);
    for (int row : parityClicks)
        clickRow(f.ParityList, row);

    switch (leave) {
    case Leave::Done:
        QTest::mouseClick(f.Done, Qt::LeftButton);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        break;
    case Leave::Cancel:
        QTest::mouseClick(f.Cancel, Qt::LeftButton);
        QCOMPARE(f.result(), int(QDialog::Rejected));
        break;
    case Leave::TitleBar:
        // close() takes the path of the title-bar button: a close event, which QDialog turns into
        // a reject.
        f.close();
        QCOMPARE(f.result(), int(QDialog::Rejected));
        break;
    case Leave::Escape:
        QTest::keyClick(&f, Qt::Key_Escape);
        QCOMPARE(f.result(), int(QDialog::Rejected));
        break;
    }
    // Rejected is 0, which is also the result of a dialog not yet finished, so it takes the hidden
    // window to prove that the form closed.
    QVERIFY(!f.isVisible());
    QCOMPARE(int(store.BaudIndex), wantBaud);
    QCOMPARE(int(store.ParityIndex), wantParity);
    QCOMPARE(store.ConfigChanged, wantChanged);
    QCOMPARE(f.changedStore(), changedStore);
    // The check hangs on the row's tag, so the two strings have to be renamed together.
    if (QByteArray(QTest::currentDataTag()) == "2400 and Even")
        QCOMPARE(store.SettingsDescription(),
                 QStringLiteral("2400, baud, Even parity, 8 Bit data, 1 Stop bit"));
}

QTEST_MAIN(TestSettingsForm)
#include "tst_settingsform.moc"

#include "app/core/toolbarlayout.h"
#include "app/ui/commandtoolbar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Alignment 0 puts a button in the left group, 1 in the right and 2 in the centre.
struct Command {
    const char* key;
    int alignment;
};

// The main window's twelve commands, in the order it adds them.
const Command Commands[] = {{"NEW", 0},       {"OPEN", 0},     {"SAVE", 0}, {"SAVEAS", 0},
                            {"EXPORT", 0},    {"SETTINGS", 2}, {"TEST", 2}, {"DOWNLOAD", 2},
                            {"EXITCROSS", 1}, {"MIN", 1},      {"HELP", 1}, {"ABOUT", 1}};

// Keeps the table's order, because the positions come back by index and are matched to the
// commands that way.
std::vector<int> commandAlignments() {
    std::vector<int> a;
    for (const Command& c : Commands)
        a.push_back(c.alignment);
    return a;
}

// The first text is the key that later calls use. The last argument true makes a push button;
// false makes a toggle, as LOCK is in later tests. The "tip " text is compared again in
// propertiesByKey.
void addCommands(CommandToolbar& bar) {
    for (const Command& c : Commands)
        bar.AddButton(QString::fromLatin1(c.key), QString::fromLatin1(c.key), c.alignment,
                      QStringLiteral("tip ") + QString::fromLatin1(c.key), true);
}

} // namespace

class TestCommandToolbar : public QObject {
    Q_OBJECT
private slots:
    void commandPositions_data();
    void commandPositions();
    void groupsAndOddAlignments();
    void minimumWidthKeepsTheGroupsApart_data();
    void minimumWidthKeepsTheGroupsApart();
    void addingBeforeForceResizeKeepsTemplatePosition();
    void widgetPlacesButtonsInPixels();
    void wideningMovesRightAndCentreGroups();
    void propertiesByKey();
    void clickRaisesKey();
    void clearAllStartsFromTheTemplates();
    void picturesOfTheTwelveCommands();
    void picturesAtEachScaleAndReadableOnAnyButton_data();
    void picturesAtEachScaleAndReadableOnAnyButton();
    void rightClickAndAccessibleNames();
    void menuArrowOpensTheMenuTheFaceRunsTheCommand();
};

// Settings is the first of the three centre buttons, and 517.5 is half their width, 3 * 345 / 2.
// The rows cover a half that rounds down (3482.5 to 3482), a half that rounds up (3483.5 to 3484)
// and an exact result.
void TestCommandToolbar::commandPositions_data() {
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("settings");
    // B/2 - 517.5, a half rounded to the even neighbour where there is one.
    QTest::newRow("8000") << 8000 << 3482;             // 3482.5
    QTest::newRow("8002") << 8002 << 3484;             // 3483.5
    QTest::newRow("8001") << 8001 << 3483;             // exact
    QTest::newRow("19200 (1280 px)") << 19200 << 9082; // 9082.5
    // Here the groups lie over each other, as the left one reaches to 1785. Compute still gives
    // the plain positions; keeping the bar wide enough is a matter for MinimumWidth.
    QTest::newRow("narrow 2000") << 2000 << 482;       // 482.5
}

void TestCommandToolbar::commandPositions() {
    QFETCH(int, bar);
    QFETCH(int, settings);
    const ToolbarLayout::Result r = ToolbarLayout::Compute(bar, commandAlignments());
    // The right group runs inwards: the first one added, EXITCROSS, is outermost at bar - 200 -
    // 345 = bar - 545, and ABOUT, added last, is the innermost of the four.
    const std::vector<std::optional<int>> expected = {
        60,        405,       750,        1095,      1440, settings, settings + 345, settings + 690,
        bar - 545, bar - 890, bar - 1235, bar - 1580};
    // The sizes are compared first, because a failure here leaves the test before the loop can
    // index past the end.
    QCOMPARE(r.lefts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        QVERIFY2(r.lefts[i] == expected[i], qPrintable(QStringLiteral("%1 at %2, expected %3")
                                                           .arg(QString::fromLatin1(Commands[i].key))
                                                           .arg(r.lefts[i].value_or(-1))
                                                           .arg(expected[i].value_or(-1))));
    QCOMPARE(r.frameLeft, 30);
    QCOMPARE(r.frameTop, 30);
    QCOMPARE(r.frameHeight, 330);
    // The frame's width follows the bar, while its other three figures are fixed: at 8000 it is
    // 7800.
    QCOMPARE(r.frameWidth, bar - 200);
}

void TestCommandToolbar::groupsAndOddAlignments() {
    // Another alignment value is never placed and takes no room in any group.
    const ToolbarLayout::Result r = ToolbarLayout::Compute(6000, {0, 7, 1, -1, 2, 0});
    // The last button is the second of the left group, at 60 + 345 = 405; the unplaced 7 and -1
    // between them have not pushed it on.
    QCOMPARE(r.lefts[0], std::optional<int>(60));
    QVERIFY(!r.lefts[1].has_value());
    QCOMPARE(r.lefts[2], std::optional<int>(5455));
    QVERIFY(!r.lefts[3].has_value());
    // One centre button starts half a width before the middle: 3000 - 172.5 = 2827.5, and the even
    // neighbour is 2828.
    QCOMPARE(r.lefts[4], std::optional<int>(3000 - 172)); // 2827.5 to even
    QCOMPARE(r.lefts[5], std::optional<int>(405));
    QVERIFY(ToolbarLayout::Compute(6000, {}).lefts.empty());
    // Other button widths work the same way.
    QCOMPARE(ToolbarLayout::Compute(6000, {2, 2}, 400).lefts[1], std::optional<int>(3000));
}

// With a centre group, the wider side decides, since the centre must clear it while staying in the
// middle. The width is twice that side plus the centre group, and one twip more to leave room for
// rounding.
void TestCommandToolbar::minimumWidthKeepsTheGroupsApart_data() {
    QTest::addColumn<std::vector<int>>("alignments");
    QTest::addColumn<int>("minimum");
    // The left side is wider: 60 + 5 * 345 = 1785 against 200 + 4 * 345 = 1580 on the right. Twice
    // 1785 plus 3 * 345 is 4605, and one more gives 4606.
    QTest::newRow("the twelve commands") << commandAlignments() << 4606;
    // With no centre group the two sides may just touch, and nothing is halved, so no extra twip
    // is needed: 750 on the left and 545 on the right make 1295.
    QTest::newRow("no centre group") << std::vector<int>{0, 0, 1} << 60 + 2 * 345 + 200 + 345;
    QTest::newRow("a wide right group")
        << std::vector<int>{0, 2, 1, 1, 1, 1, 1, 1} << 2 * (200 + 6 * 345) + 345 + 1;
    // With both sides empty, the right margin of 200 still counts, being larger than the left one
    // of 60.
    QTest::newRow("only centre") << std::vector<int>{2, 2, 2} << 2 * 200 + 3 * 345 + 1;
}

void TestCommandToolbar::minimumWidthKeepsTheGroupsApart() {
    QFETCH(std::vector<int>, alignments);
    QFETCH(int, minimum);
    QCOMPARE(ToolbarLayout::MinimumWidth(alignments), minimum);
    // At that width, and wider, no button lies over another.
    for (int bar : {minimum, minimum + 1, minimum + 345, 3 * minimum}) {
        const ToolbarLayout::Result r = ToolbarLayout::Compute(bar, alignments);
        std::vector<int> lefts;
        for (const std::optional<int>& l : r.lefts)
            if (l) lefts.push_back(*l);
        // The positions come in the order of adding, in which the right group runs backwards, so
        // they must be sorted before neighbours can be compared.
        std::sort(lefts.begin(), lefts.end());
        for (size_t i = 1; i < lefts.size(); ++i)
            QVERIFY2(lefts[i] - lefts[i - 1] >= ToolbarLayout::ButtonWidth, qPrintable(QString::number(bar)));
        // front() and back() need at least one placed button, which each row has.
        QVERIFY(lefts.front() >= 60);
        QVERIFY(lefts.back() + ToolbarLayout::ButtonWidth <= bar - ToolbarLayout::FrameWidthMargin);
    }
}

void TestCommandToolbar::addingBeforeForceResizeKeepsTemplatePosition() {
    CommandToolbar bar;
    // 600 pixels are 9000 twips at 15 a pixel, the width used in the positions below.
    bar.resize(600, bar.height());
    bar.AddButton(QStringLiteral("EXITCROSS"), QStringLiteral("EXITCROSS"), 1, QStringLiteral("Exit"), true);
    bar.AddButton(QStringLiteral("MIN"), QStringLiteral("MIN"), 1, QStringLiteral("Minimise"), true);
    // No position exists until the first layout, so the answer is empty and not 0.
    QVERIFY(!bar.buttonLeftTwips(QStringLiteral("EXITCROSS")));
    const QRect first = bar.button(QStringLiteral("EXITCROSS"))->geometry();
    QCOMPARE(bar.button(QStringLiteral("MIN"))->geometry(), first); // all still on the template's spot
    bar.ForceResize();
    QCOMPARE(bar.buttonLeftTwips(QStringLiteral("EXITCROSS")), std::optional<int>(9000 - 545));
    QCOMPARE(bar.buttonLeftTwips(QStringLiteral("MIN")), std::optional<int>(9000 - 890));
}

void TestCommandToolbar::widgetPlacesButtonsInPixels() {
    CommandToolbar bar;
    // The pixel figures below hold for this resolution only, so a different screen fails here with
    // a clear cause.
    QCOMPARE(bar.logicalDpiX(), 96); // the offscreen screen; 15 twips a pixel
    QCOMPARE(bar.height(), 26);
    bar.resize(1280, bar.height());
    // Called before the buttons are added, so that each is laid out as it arrives.
    bar.ForceResize();
    addCommands(bar);
    QCOMPARE(bar.barWidthTwips(), 19200);
    QCOMPARE(bar.buttonLeftTwips(QStringLiteral("SETTINGS")), std::optional<int>(9082));
    // 60 twips are 4 pixels and 345 are 23, so OPEN starts at 27, right where NEW ends.
    QCOMPARE(bar.button(QStringLiteral("NEW"))->geometry(), QRect(4, 2, 23, 22));
    QCOMPARE(bar.button(QStringLiteral("OPEN"))->geometry(), QRect(27, 2, 23, 22));
    // 18655 / 15 is 1243.67, which goes to 1244.
    QCOMPARE(bar.button(QStringLiteral("EXITCROSS"))->geometry(), QRect(1244, 2, 23, 22)); // 18655 twips
    // 9082 / 15 is 605.47, which goes to 605. TEST is placed from its own twips, 9427 / 15 =
    // 628.47, and gets 628.
    QCOMPARE(bar.button(QStringLiteral("SETTINGS"))->x(), 605);                            // 9082 twips
    QCOMPARE(bar.button(QStringLiteral("TEST"))->x(), 628);
}

void TestCommandToolbar::wideningMovesRightAndCentreGroups() {
    CommandToolbar bar;
    bar.resize(800, bar.height());
    bar.show(); // a hidden widget gets its resize events only when shown
    bar.ForceResize();
    addCommands(bar);
    const int newBefore = bar.button(QStringLiteral("NEW"))->x();
    const int exportBefore = bar.button(QStringLiteral("EXPORT"))->x();
    const int testBefore = bar.button(QStringLiteral("TEST"))->x();
    const int aboutBefore = bar.button(QStringLiteral("ABOUT"))->x();
    // No ForceResize follows: the resize event alone must lay the buttons out again.
    bar.resize(1000, bar.height());
    QCOMPARE(bar.button(QStringLiteral("NEW"))->x(), newBefore);
    QCOMPARE(bar.button(QStringLiteral("EXPORT"))->x(), exportBefore);
    // The bar grew by 200 pixels. The centre group moves by half of that, the right group by all
    // of it, and the left group not at all.
    QCOMPARE(bar.button(QStringLiteral("TEST"))->x(), testBefore + 100);
    QCOMPARE(bar.button(QStringLiteral("ABOUT"))->x(), aboutBefore + 200);
    QCOMPARE(bar.buttonLeftTwips(QStringLiteral("ABOUT")), std::optional<int>(15000 - 1580));
}

void TestCommandToolbar::propertiesByKey() {
    CommandToolbar bar;
    // No buttons at all: reads are false, writes do nothing.
    QVERIFY(!bar.ButtonEnable(QStringLiteral("SAVE")));
    bar.setButtonEnable(QStringLiteral("SAVE"), true);
    bar.ForceResize();
    addCommands(bar);
    // A toggle among the push buttons, needed further down for a value that stays set.
    bar.AddButton(QStringLiteral("LOCK"), QString(), 0, QStringLiteral("Lock"), false);

    QVERIFY(bar.ButtonEnable(QStringLiteral("SAVE")));
    bar.setButtonEnable(QStringLiteral("SAVE"), false);
    QVERIFY(!bar.ButtonEnable(QStringLiteral("SAVE")));
    QVERIFY(!bar.button(QStringLiteral("SAVE"))->isEnabled());
    QVERIFY(bar.button(QStringLiteral("OPEN"))->isEnabled());

    // Unknown keys, letter case included.
    bar.setButtonEnable(QStringLiteral("save"), true);
    QVERIFY(!bar.ButtonEnable(QStringLiteral("SAVE")));
    QVERIFY(!bar.ButtonEnable(QStringLiteral("save")));
    QVERIFY(!bar.ButtonVisible(QStringLiteral("NOPE")));
    QVERIFY(!bar.ButtonValue(QStringLiteral("NOPE")));
    QVERIFY(!bar.button(QStringLiteral("NOPE")));

    // Hiding keeps the gap.
    QVERIFY(bar.ButtonVisible(QStringLiteral("OPEN")));
    const int saveX = bar.button(QStringLiteral("SAVE"))->x();
    bar.setButtonVisible(QStringLiteral("OPEN"), false);
    QVERIFY(!bar.ButtonVisible(QStringLiteral("OPEN")));
    // A new layout is forced, because a hidden button must keep its place in its group even when
    // the positions are worked out afresh.
    bar.ForceResize();
    QCOMPARE(bar.button(QStringLiteral("SAVE"))->x(), saveX);

    // The tool tip is written through the bar and reads back empty.
    bar.setButtonTooltipText(QStringLiteral("SETTINGS"), QStringLiteral("Set Kiv serial port settings (x)"));
    QCOMPARE(bar.button(QStringLiteral("SETTINGS"))->toolTip(),
             QStringLiteral("Set Kiv serial port settings (x)"));
    QCOMPARE(bar.ButtonTooltipText(QStringLiteral("SETTINGS")), QString());
    // Another button's tip is unchanged, so the write reached only the button named.
    QCOMPARE(bar.button(QStringLiteral("HELP"))->toolTip(), QStringLiteral("tip HELP"));

    // A toggle's value is its checked state, set without a click event.
    QSignalSpy clicks(&bar, &CommandToolbar::ButtonClick);
    bar.setButtonValue(QStringLiteral("LOCK"), true);
    QVERIFY(bar.ButtonValue(QStringLiteral("LOCK")));
    bar.setButtonValue(QStringLiteral("LOCK"), false);
    QVERIFY(!bar.ButtonValue(QStringLiteral("LOCK")));
    QCOMPARE(clicks.count(), 0);
    // A push button has no lasting state, so its value reads false.
    QVERIFY(!bar.ButtonValue(QStringLiteral("NEW")));
}

void TestCommandToolbar::clickRaisesKey() {
    CommandToolbar bar;
    bar.resize(800, bar.height());
    bar.ForceResize();
    addCommands(bar);
    bar.AddButton(QStringLiteral("LOCK"), QString(), 2, QStringLiteral("Lock"), false);
    bar.show();
    QSignalSpy clicks(&bar, &CommandToolbar::ButtonClick);

    // HELP is clicked before NEW, against the order of adding, so the keys must come from the
    // buttons and not from a count.
    QTest::mouseClick(bar.button(QStringLiteral("HELP")), Qt::LeftButton);
    QTest::mouseClick(bar.button(QStringLiteral("NEW")), Qt::LeftButton);
    bar.setButtonValue(QStringLiteral("DOWNLOAD"), true); // pressing by value clicks
    bar.setButtonValue(QStringLiteral("TEST"), false);    // false does nothing
    bar.setButtonEnable(QStringLiteral("SAVE"), false);
    bar.setButtonValue(QStringLiteral("SAVE"), true); // a disabled button is not pressed
    QTest::mouseClick(bar.button(QStringLiteral("SAVE")), Qt::LeftButton);
    // Unlike a value set from code, a real click on a toggle both changes it and raises the event.
    QTest::mouseClick(bar.button(QStringLiteral("LOCK")), Qt::LeftButton);
    QVERIFY(bar.ButtonValue(QStringLiteral("LOCK"))); // checked before the event

    QStringList keys;
    for (const QList<QVariant>& c : clicks)
        keys << c.at(0).toString();
    // One signal for each press that counted, in order. TEST set to false and both tries on the
    // disabled SAVE have left nothing.
    QCOMPARE(keys, (QStringList{"HELP", "NEW", "DOWNLOAD", "LOCK"}));
}

void TestCommandToolbar::clearAllStartsFromTheTemplates() {
    CommandToolbar bar;
    bar.ForceResize();
    addCommands(bar);
    bar.AddButton(QStringLiteral("T1"), QString(), 0, QString(), false);
    bar.AddButton(QStringLiteral("T2"), QString(), 0, QString(), false);
    // Push buttons and toggles are counted apart, each kind with indexes from 0, so T2 has index 1
    // although it is the fourteenth button.
    QCOMPARE(bar.commandElements(), 12);
    QCOMPARE(bar.checkElements(), 2);
    QCOMPARE(bar.controlIndex(QStringLiteral("NEW")), 0);
    QCOMPARE(bar.controlIndex(QStringLiteral("ABOUT")), 11);
    QCOMPARE(bar.controlIndex(QStringLiteral("T2")), 1);

    bar.ClearAll();
    QCOMPARE(bar.buttonCount(), 0);
    // One element of each kind outlives the clearing as the template for new buttons, though no
    // button is on record.
    QCOMPARE(bar.commandElements(), 1);
    QCOMPARE(bar.checkElements(), 1);
    QVERIFY(!bar.ButtonVisible(QStringLiteral("NEW")));
    // The permission to lay out also survives, so no second ForceResize is needed.
    QVERIFY(bar.layoutAllowed());

    QSignalSpy clicks(&bar, &CommandToolbar::ButtonClick);
    bar.AddButton(QStringLiteral("AGAIN"), QStringLiteral("NEW"), 1, QString(), true);
    // The first new button takes over the template itself: it gets index 0, and the count stays at
    // 1.
    QCOMPARE(bar.controlIndex(QStringLiteral("AGAIN")), 0);
    QCOMPARE(bar.commandElements(), 1);
    QVERIFY(bar.buttonLeftTwips(QStringLiteral("AGAIN"))); // laid out at once
    bar.setButtonValue(QStringLiteral("AGAIN"), true);
    // Exactly one click must arrive; a link left from before the clearing would show as a second
    // signal or an old key.
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toString(), QStringLiteral("AGAIN")); // the tag is the new record number
}

void TestCommandToolbar::picturesOfTheTwelveCommands() {
    // Holds the raw pixels of each picture. Equal pictures would fall together, so the size of the
    // set tells whether all differ.
    std::set<QByteArray> seen;
    for (const Command& c : Commands) {
        const QPixmap p = CommandToolbar::Picture(QString::fromLatin1(c.key));
        QVERIFY2(!p.isNull(), c.key);
        QCOMPARE(p.size(), QSize(16, 16));
        // One fixed format makes the bytes comparable. At four bytes a pixel the rows need no
        // padding, so no stray bytes can make equal pictures look different.
        const QImage img = p.toImage().convertToFormat(QImage::Format_ARGB32);
        seen.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
    }
    QCOMPARE(seen.size(), std::size(Commands)); // twelve different pictures
    QVERIFY(CommandToolbar::Picture(QStringLiteral("NOSUCH")).isNull());
}

namespace {
// Relative luminance as the web accessibility guidelines define it: each sRGB channel is made
// linear and then weighted, giving 0 for black and 1 for white.
double luminance(const QColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
// The lighter colour goes on top, so the order of the arguments does not matter. The ratio runs
// from 1 for equal colours to 1.05 / 0.05 = 21 for black on white; the added 0.05 also prevents a
// division by zero.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// Sets just the two roles that differ between the rows; the others keep the application's
// defaults.
QPalette buttonPalette(const QColor& button, const QColor& text) {
    QPalette p;
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    return p;
}
} // namespace

void TestCommandToolbar::picturesAtEachScaleAndReadableOnAnyButton_data() {
    QTest::addColumn<QPalette>("palette");
    // Dark text on a light button, then light text on a dark one: a picture in one fixed dark
    // colour could pass the first row and fail the second.
    QTest::newRow("light") << buttonPalette(QColor(0xef, 0xef, 0xef), Qt::black);
    QTest::newRow("dark") << buttonPalette(QColor(0x35, 0x35, 0x35), QColor(0xe8, 0xe8, 0xe8));
}

void TestCommandToolbar::picturesAtEachScaleAndReadableOnAnyButton() {
    QFETCH(QPalette, palette);
    const QColor button = palette.color(QPalette::Button);
    for (const Command& c : Commands) {
        const QIcon icon = CommandToolbar::PictureIcon(QString::fromLatin1(c.key), palette);
        // Drawn for 100 %, 150 % and 200 %, not scaled up from 16 pixels.
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(24, 24), QSize(32, 32)}));
        // On a screen with two device pixels to each logical one, a 16-pixel icon must come from
        // the 32-pixel drawing.
        QCOMPARE(icon.pixmap(QSize(16, 16), 2.0).size(), QSize(32, 32));
        // Some part of the picture stands out from the button as a graphic must (3:1).
        const QImage img = icon.pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        // 1 is the lowest possible ratio, so a picture with no solid pixel fails the check below.
        double best = 1;
        // Only fully opaque pixels count, because a half-transparent one mixes with the button and
        // its own colour is not what the user sees.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(img.pixel(x, y)) == 255)
                    best = std::max(best, contrast(img.pixelColor(x, y), button));
        // One pixel of enough contrast satisfies this, so it catches pictures that vanish into the
        // button, not ones that are merely hard to read.
        QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.key)).arg(best)));
    }
    QVERIFY(CommandToolbar::PictureIcon(QStringLiteral("NOSUCH"), palette).isNull());
}

QTEST_MAIN(TestCommandToolbar)
// A right-click tells the host which button and where; a screen reader has a name for
// every button, the tool tip until the host gives a shorter one.
void TestCommandToolbar::rightClickAndAccessibleNames() {
    CommandToolbar bar;
    bar.resize(800, bar.height());
    bar.ForceResize();
    addCommands(bar);
    bar.show();
    QSignalSpy menus(&bar, &CommandToolbar::ButtonContextMenu);
    QAbstractButton* open = bar.button(QStringLiteral("OPEN"));
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(3, 5), open->mapToGlobal(QPoint(3, 5)));
    QApplication::sendEvent(open, &click);
    QCOMPARE(menus.count(), 1);
    QCOMPARE(menus[0][0].toString(), QStringLiteral("OPEN"));
    QCOMPARE(menus[0][1].toPoint(), open->mapToGlobal(QPoint(3, 5)));

    QCOMPARE(open->accessibleName(), open->toolTip());
    bar.setButtonAccessibleName(QStringLiteral("OPEN"), QStringLiteral("Open"));
    QCOMPARE(open->accessibleName(), QStringLiteral("Open"));
    bar.setButtonAccessibleName(QStringLiteral("NOSUCH"), QStringLiteral("x")); // ignored
}

// A button with a menu keeps its command on its face; the arrow in its corner opens the
// menu instead, and only while the button is enabled.
void TestCommandToolbar::menuArrowOpensTheMenuTheFaceRunsTheCommand() {
    CommandToolbar bar;
    bar.resize(800, bar.height());
    bar.ForceResize();
    addCommands(bar);
    QMenu menu;
    menu.addAction(QStringLiteral("recent"));
    bar.setButtonMenu(QStringLiteral("OPEN"), &menu);
    bar.setButtonMenu(QStringLiteral("NOSUCH"), &menu); // ignored
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy clicks(&bar, &CommandToolbar::ButtonClick);
    auto* open = qobject_cast<QToolButton*>(bar.button(QStringLiteral("OPEN")));
    QCOMPARE(open->popupMode(), QToolButton::DelayedPopup);
    const QRect arrow = CommandToolbar::menuArrowRect(open);
    QVERIFY(open->rect().contains(arrow));
    QVERIFY(!arrow.contains(open->rect().center()));

    QTest::mouseClick(open, Qt::LeftButton, {}, arrow.center());
    QTRY_VERIFY(menu.isVisible());
    QCOMPARE(clicks.count(), 0);
    menu.hide();

    QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!menu.isVisible());

    bar.setButtonEnable(QStringLiteral("OPEN"), false);
    QTest::mouseClick(open, Qt::LeftButton, {}, arrow.center());
    QVERIFY(!menu.isVisible());
    QCOMPARE(clicks.count(), 1);
}

#include "tst_commandtoolbar.moc"

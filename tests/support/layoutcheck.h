#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

// Finds text that a window cuts off or piles up. Given a shown top-level widget, it
// walks its visible labels, buttons (push buttons, check boxes, radio buttons, tool
// buttons with text), group box titles, combo boxes' current entries and line edit
// placeholders, and reports
//  - each whose room is smaller than its text needs in its own font: the text's size
//    by the font's metrics, inside the style's margins for buttons; the room is the
//    widget's rectangle as far as its parents show it (a scroll area's viewport is not
//    a cut: the user scrolls there);
//  - each two of them, children of the same parent, whose rectangles overlap.
// Usage:
//     void window_data() { LayoutCheck::AddFontSizes(); }
//     void window() {
//     QFETCH(qreal, points);
//     LayoutCheck::FontSize font(points);  // the application's font for this scope
//     SettingsForm form(store);
//     LayoutCheck::Show(form);
//     SKE_VERIFY_LAYOUT(form);
//     }
// Register the program once per scale factor with ske_add_test_variant, as tst_layouts is.
namespace LayoutCheck {

// One line per fault, naming the widget by class, object name and text; empty when
// every text has its room.
QStringList Problems(const QWidget& top);

// In a _data() function: the column "points" (qreal) with a row for each application
// font a desktop commonly gives, 9, 11 and 14 points, tagged "9", "11" and "14".
void AddFontSizes();

// Shows the widget, waits until it is exposed and its layouts have settled.
void Show(QWidget& top);

// Saves the window as the screen would show it, as PNG under the folder named by the
// variable SKE_LAYOUT_SHOTS, if it is set: name.png. Nothing otherwise.
void SaveShot(QWidget& top, const QString& name);
// "window-11pt-x1.5": the window's name, the font size row (the data tag) and the scale
// factor the program runs at, so that the shots of every run sit side by side.
QString ShotName(const char* window);

// The application's font at a point size for the life of the object; the previous font
// comes back afterwards. Windows made meanwhile take it up, as they would from a desktop.
class FontSize {
public:
    explicit FontSize(qreal points);
    ~FontSize();
    FontSize(const FontSize&) = delete;
    FontSize& operator=(const FontSize&) = delete;

private:
    QFont m_previous;
};

} // namespace LayoutCheck

// In a Qt Test function: fails with the list of faults unless there is none.
#define SKE_VERIFY_LAYOUT(widget)                                                                            \
    do {                                                                                                     \
        const QStringList ske_layout_problems = LayoutCheck::Problems(widget);                               \
        QVERIFY2(ske_layout_problems.isEmpty(), qPrintable(ske_layout_problems.join(QLatin1Char('\n'))));    \
    } while (false)

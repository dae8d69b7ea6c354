#pragma once

#include <QSize>

class QScreen;
class QScrollArea;
class QWidget;

// Windows no larger than their screen. A window whose content can be larger than the
// screen lays it out in ScrolledContent's widget: the window then scrolls instead of
// opening past the screen's edges, and FitOnShow gives it its content's size, bounded
// by the screen's available area.
namespace ScreenFit {

// The size a window may take: what it wants, within the screen's available area less
// room for the window manager's title bar and borders (not known before it is shown).
QSize Bounded(const QSize& wanted, const QScreen* screen);

// Fills the window with a frameless scroll area, whose size hint is its content's own,
// and returns the content: the widget to lay the window's controls out in.
QWidget* ScrolledContent(QWidget* window);

// The scroll area ScrolledContent made in the window, or none.
QScrollArea* ScrollArea(const QWidget* window);

// When the window is first shown it takes its size hint (or the size it was given),
// bounded by its screen: the screen it opens on, which is known only then.
void FitOnShow(QWidget* window);

} // namespace ScreenFit

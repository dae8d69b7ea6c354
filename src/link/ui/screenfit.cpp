#include "link/ui/screenfit.h"

#include <algorithm>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const char* const AreaName = "ScreenFitArea";

// A plain QScrollArea hints at a few dozen lines of text at most; this one at its content,
// so that the window opens with all of it in view where the screen has the room.
class ContentArea : public QScrollArea {
public:
    explicit ContentArea(QWidget* parent) : QScrollArea(parent) {
        setObjectName(QLatin1String(AreaName));
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
    }
    QSize sizeHint() const override {
        if (!widget()) return QScrollArea::sizeHint();
        const int f = 2 * frameWidth();
        QSize hint = widget()->sizeHint();
        // Wrapped texts may need more height at that width than the layout's hint says.
        if (widget()->hasHeightForWidth())
            hint.setHeight(std::max(hint.height(), widget()->heightForWidth(hint.width())));
        return hint + QSize(f, f);
    }
    // The window's layout keeps the hint it read: a change in the content's is passed on.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

class FitFilter : public QObject {
public:
    explicit FitFilter(QWidget* window) : QObject(window), m_window(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window) return false;
        // The show event comes before the window is mapped: the size set here is the one
        // it opens at.
        if (event->type() == QEvent::Show && m_set.isEmpty())
            fit(m_window->testAttribute(Qt::WA_Resized) ? m_window->size() : m_window->sizeHint());
        // What the window shows once open (a search's rows, wrapped texts settling) may
        // change its hint: its size follows, as long as the user has not resized it.
        if (event->type() == QEvent::LayoutRequest && !m_set.isEmpty() && m_window->size() == m_set)
            QTimer::singleShot(0, this, [this] {
                if (m_window->size() == m_set && m_window->isVisible()) fit(m_window->sizeHint());
            });
        return false;
    }

private:
    void fit(QSize wanted) {
        const QScreen* screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
        m_set = ScreenFit::Bounded(wanted, screen);
        // Where one direction scrolls, its scroll bar takes room from the other: the
        // window gives it, so that the other need not scroll too.
        if (const QScrollArea* area = ScreenFit::ScrollArea(m_window)) {
            const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
            if (m_set.width() < wanted.width()) wanted.rheight() += bar;
            if (m_set.height() < wanted.height()) wanted.rwidth() += bar;
            m_set = ScreenFit::Bounded(wanted, screen);
        }
        m_window->resize(m_set);
    }
    QWidget* m_window;
    QSize m_set;
};

} // namespace

namespace ScreenFit {

QSize Bounded(const QSize& wanted, const QScreen* screen) {
    if (!screen) return wanted;
    const QSize room = screen->availableGeometry().size() - QSize(16, 40);
    return wanted.boundedTo(room).expandedTo(QSize(1, 1));
}

QWidget* ScrolledContent(QWidget* window) {
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* area = new ContentArea(window);
    // No stop of its own on Tab: it scrolls to the control that takes the focus.
    area->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget(area);
    content->setObjectName(QStringLiteral("ScreenFitContent"));
    area->setWidget(content);
    content->installEventFilter(area);
    layout->addWidget(area);
    return content;
}

QScrollArea* ScrollArea(const QWidget* window) {
    return window->findChild<QScrollArea*>(QLatin1String(AreaName), Qt::FindDirectChildrenOnly);
}

void FitOnShow(QWidget* window) {
    window->installEventFilter(new FitFilter(window));
}

} // namespace ScreenFit

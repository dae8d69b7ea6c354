#include "support/layoutcheck.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTextDocument>
#include <QtMath>
#include <QToolButton>

#include <vector>

namespace LayoutCheck {
namespace {

struct Item {
    QWidget* widget;
    QString text; // what the item is known by in a report
};

QString nameOf(const QWidget* w, const QString& text) {
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) name += QLatin1Char(' ') + w->objectName();
    if (!text.isEmpty()) name += QStringLiteral(" \"%1\"").arg(text);
    QString path;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (!p->objectName().isEmpty()) {
            path = p->objectName();
            break;
        }
        if (p->isWindow()) break;
    }
    return path.isEmpty() ? name : name + QStringLiteral(" in ") + path;
}

QString sizeText(const QSize& s) {
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// The part of the widget its parents show, in its own coordinates. A scroll area's
// viewport shows only part of its contents on purpose; the walk ends there.
QRect shownRect(const QWidget* w) {
    QRect r = w->rect();
    QPoint offset(0, 0); // w's origin in the coordinates of the current ancestor
    const QWidget* child = w;
    for (const QWidget* p = w->parentWidget(); p && !child->isWindow(); p = p->parentWidget()) {
        offset += child->pos();
        if (qobject_cast<const QAbstractScrollArea*>(p->parentWidget()) &&
            static_cast<const QAbstractScrollArea*>(p->parentWidget())->viewport() == p)
            break;
        r &= p->rect().translated(-offset);
        child = p;
        if (p->isWindow()) break;
    }
    return r;
}

bool isPlain(const QLabel* label) {
    switch (label->textFormat()) {
    case Qt::PlainText:
        return true;
    case Qt::RichText:
        return false;
    default:
        return !Qt::mightBeRichText(label->text());
    }
}

// The size the label's text needs, frame and margins included.
QSize labelNeeds(const QLabel* label) {
    const QMargins m = label->contentsMargins(); // the frame's width is part of these
    const int extra = 2 * label->margin();
    QSize text;
    if (label->wordWrap() || !isPlain(label)) {
        // Wrapped or rich text: the label's own measure at the width it has.
        const int h = label->hasHeightForWidth() ? label->heightForWidth(label->width()) : -1;
        text = label->minimumSizeHint();
        if (h > 0) text.setHeight(h);
        return text;
    }
    const QFontMetrics fm(label->font());
    const int flags = Qt::TextShowMnemonic;
    text = fm.size(flags, label->text());
    const int indent = label->indent() > 0 ? label->indent() : 0;
    return text + QSize(m.left() + m.right() + extra + indent, m.top() + m.bottom() + extra);
}

// Where the style draws a button's text, and how much room the text needs there.
struct ButtonRoom {
    QRect contents;
    QSize needs;
};

ButtonRoom buttonRoom(const QAbstractButton* b) {
    const QFontMetrics fm(b->font());
    QSize text = fm.size(Qt::TextShowMnemonic, b->text());
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    const QStyle* style = b->style();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(b)) {
        element = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(b)) {
        element = QStyle::SE_RadioButtonContents;
    } else if (const auto* push = qobject_cast<const QPushButton*>(b)) {
        if (push->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
        if (push->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isFlat()) opt.features |= QStyleOptionButton::Flat;
        if (push->menu()) opt.features |= QStyleOptionButton::HasMenu;
        if (!b->icon().isNull()) text.rwidth() += b->iconSize().width() + 4;
    } else {
        // A tool button: the whole button less its frame, as the style draws it.
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        return {b->rect().adjusted(frame, frame, -frame, -frame), text};
    }
    return {style->subElementRect(element, &opt, b), text};
}

void collect(QWidget* w, std::vector<Item>& items) {
    for (QObject* o : w->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (!child || child->isWindow() || !child->isVisible()) continue;
        if (auto* label = qobject_cast<QLabel*>(child)) {
            items.push_back({label, label->text()});
        } else if (auto* tool = qobject_cast<QToolButton*>(child)) {
            if (!tool->text().isEmpty() && tool->toolButtonStyle() != Qt::ToolButtonIconOnly)
                items.push_back({tool, tool->text()});
            else
                items.push_back({tool, QString()});
        } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            items.push_back({button, button->text()});
        } else if (auto* box = qobject_cast<QGroupBox*>(child)) {
            items.push_back({box, box->title()});
        } else if (auto* edit = qobject_cast<QLineEdit*>(child)) {
            // A combo box's own line edit shows its current text: the combo box is checked.
            if (!qobject_cast<QComboBox*>(edit->parentWidget()))
                items.push_back({edit, edit->text().isEmpty() ? edit->placeholderText() : QString()});
        } else if (auto* combo = qobject_cast<QComboBox*>(child)) {
            items.push_back({combo, combo->currentText()});
        }
        collect(child, items);
    }
}

// A fault of the item's own room; empty when the text fits.
QString roomFault(const Item& item) {
    QWidget* w = item.widget;
    if (item.text.isEmpty()) return QString();
    const QRect shown = shownRect(w);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (!label->pixmap().isNull()) return QString();
        const QSize needs = labelNeeds(label);
        if (shown.width() < needs.width() || shown.height() < needs.height())
            return QStringLiteral("%1: shows %2 of its %3, its text needs %4")
                .arg(nameOf(w, item.text), sizeText(shown.size()), sizeText(w->size()), sizeText(needs));
        return QString();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        const ButtonRoom room = buttonRoom(button);
        const QRect contents = room.contents & shown;
        if (contents.width() < room.needs.width() || contents.height() < room.needs.height())
            return QStringLiteral("%1: has %2 for its text, which needs %3")
                .arg(nameOf(w, item.text), sizeText(contents.size()), sizeText(room.needs));
        return QString();
    }
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
        QStyleOptionGroupBox opt;
        opt.initFrom(box);
        opt.text = box->title();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (box->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QRect title =
            box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box) & shown;
        // The advance, as the style measures the title's room (a bounding size can be a
        // pixel wider where the last letter overhangs it).
        const QFontMetrics fm(box->font());
        QString shownTitle = box->title();
        shownTitle.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        const QSize needs(fm.horizontalAdvance(shownTitle), fm.height());
        if (title.width() < needs.width() || title.height() < needs.height())
            return QStringLiteral("%1: has %2 for its title, which needs %3")
                .arg(nameOf(w, item.text), sizeText(title.size()), sizeText(needs));
        return QString();
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // The current entry, where the style draws it beside the arrow.
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = combo->isEditable();
        opt.currentText = combo->currentText();
        opt.currentIcon = combo->itemIcon(combo->currentIndex());
        opt.iconSize = combo->iconSize();
        opt.frame = combo->hasFrame();
        QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo) &
            shown;
        int needs = qCeil(QFontMetricsF(combo->font()).horizontalAdvance(item.text));
        if (!opt.currentIcon.isNull()) needs += opt.iconSize.width() + 4;
        if (field.width() < needs || field.height() < combo->fontMetrics().height())
            return QStringLiteral("%1: has %2 for its entry, which needs %3 wide")
                .arg(nameOf(w, item.text), sizeText(field.size()))
                .arg(needs);
        return QString();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // Where QLineEdit draws its text: inside the frame and its own text margins.
        QStyleOptionFrame opt;
        opt.initFrom(edit);
        opt.lineWidth =
            edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
        QRect r = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
        r = r.marginsRemoved(edit->textMargins()) & shown;
        const int inner = 2 * 2; // QLineEdit keeps two pixels each side free of text
        // QLineEdit elides its placeholder by the text's exact advance, a fraction of a
        // pixel included.
        const QSize needs(qCeil(QFontMetricsF(edit->font()).horizontalAdvance(item.text)),
                          QFontMetrics(edit->font()).height());
        if (r.width() - inner < needs.width() || r.height() < QFontMetrics(edit->font()).height())
            return QStringLiteral("%1: has %2 for its placeholder, which needs %3")
                .arg(nameOf(w, item.text), sizeText(r.size() - QSize(inner, 0)), sizeText(needs));
        return QString();
    }
    return QString();
}

} // namespace

QStringList Problems(const QWidget& top) {
    std::vector<Item> items;
    collect(const_cast<QWidget*>(&top), items);
    QStringList problems;
    for (const Item& item : items) {
        const QString fault = roomFault(item);
        if (!fault.isEmpty()) problems << fault;
    }
    // Overlaps among children of one parent. A group box's children lie inside it, and
    // are not its siblings; nothing else checked here may lie over another.
    for (size_t i = 0; i < items.size(); ++i) {
        for (size_t j = i + 1; j < items.size(); ++j) {
            QWidget* a = items[i].widget;
            QWidget* b = items[j].widget;
            if (a->parentWidget() != b->parentWidget()) continue;
            if (a->geometry().intersects(b->geometry()))
                problems << QStringLiteral("%1 at %2,%3 %4 overlaps %5 at %6,%7 %8")
                                .arg(nameOf(a, items[i].text))
                                .arg(a->x())
                                .arg(a->y())
                                .arg(sizeText(a->size()), nameOf(b, items[j].text))
                                .arg(b->x())
                                .arg(b->y())
                                .arg(sizeText(b->size()));
        }
    }
    return problems;
}

void AddFontSizes() {
    QTest::addColumn<qreal>("points");
    for (qreal p : {9.0, 11.0, 14.0})
        QTest::newRow(QByteArray::number(p).constData()) << p;
}

void Show(QWidget& top) {
    top.show();
    (void)QTest::qWaitForWindowExposed(&top);
    // Layouts settle through posted LayoutRequest events, which may post more.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void SaveShot(QWidget& top, const QString& name) {
    const QString folder = qEnvironmentVariable("SKE_LAYOUT_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    top.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

QString ShotName(const char* window) {
    const QString scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                              ? qEnvironmentVariable("QT_SCALE_FACTOR")
                              : QStringLiteral("1");
    return QStringLiteral("%1-%2pt-x%3")
        .arg(QLatin1String(window), QLatin1String(QTest::currentDataTag()), scale);
}

FontSize::FontSize(qreal points) : m_previous(QApplication::font()) {
    QFont f = m_previous;
    f.setPointSizeF(points);
    QApplication::setFont(f);
}

FontSize::~FontSize() {
    QApplication::setFont(m_previous);
}

} // namespace LayoutCheck

#include "app/ui/commandtoolbar.h"

#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>

namespace {
const char* const TagProperty = "tag";
}

CommandToolbar::CommandToolbar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(px(ToolbarLayout::BarHeight));
    // The first element of each vector is a hidden template. AddButton uses it for the first
    // button of its kind and ClearAll keeps it, so neither vector runs empty.
    Command1.push_back(makeElement(false));
    Check1.push_back(makeElement(true));
}

CommandToolbar::~CommandToolbar() {
    ClearAll();
}

// At 96 DPI a twip is 1/15 pixel, so the 345-twip button is 23 pixels wide and the 390-twip bar 26
// high.
int CommandToolbar::px(int twips) const {
    return ToolbarLayout::TwipsToPixels(twips, logicalDpiX());
}

int CommandToolbar::barWidthTwips() const {
    return ToolbarLayout::PixelsToTwips(width(), logicalDpiX());
}

QToolButton* CommandToolbar::makeElement(bool toggle) {
    auto* b = new QToolButton(this);
    b->setCheckable(toggle);
    b->setAutoRaise(false);
    // A click takes the focus, so an entry still open elsewhere (a period typed without
    // Enter) ends before the command runs on the configuration.
    b->setFocusPolicy(Qt::StrongFocus);
    b->setIconSize(QSize(16, 16));
    b->setGeometry(px(ToolbarLayout::FrameLeft + 30), px(ToolbarLayout::ButtonTop),
                   px(ToolbarLayout::ButtonWidth), px(ToolbarLayout::ButtonHeight));
    b->hide();
    // The record is looked up at the time of the click, not bound here, because a template can
    // serve a different record after ClearAll.
    connect(b, &QToolButton::clicked, this, [this, b] { clicked(b); });
    b->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(b, &QWidget::customContextMenuRequested, this, [this, b](const QPoint& pos) {
        if (const Record* r = recordOf(b)) emit ButtonContextMenu(r->key, b->mapToGlobal(pos));
    });
    return b;
}

QPixmap CommandToolbar::Picture(const QString& name) {
    QPixmap p;
    if (!name.isEmpty()) p.load(QStringLiteral(":/pictures/") + name + QStringLiteral(".png"));
    return p;
}

QIcon CommandToolbar::PictureIcon(const QString& name, const QPalette& palette) {
    QIcon icon;
    if (name.isEmpty()) return icon;
    // The pictures' outlines are drawn in near-black ink. On a dark button that ink takes
    // the button's text colour, so the outline stays as readable as the button's text.
    const QColor button = palette.color(QPalette::Button);
    const QColor text = palette.color(QPalette::ButtonText);
    // Both conditions are needed: on a dark button with even darker text, recolouring would make
    // the outline harder to see.
    const bool dark = button.lightness() < 128 && text.lightness() > button.lightness();
    // The icon gets every scale that exists, and QIcon picks the one that suits the screen; a
    // missing scale is skipped.
    for (const char* scale : {"", "@1.5x", "@2x"}) {
        QImage image(QStringLiteral(":/pictures/") + name + QLatin1String(scale) + QStringLiteral(".png"));
        if (image.isNull()) continue;
        if (dark) {
            // ARGB32 stores colours not multiplied by alpha, so the ink test below sees the true
            // colour of half-transparent edge pixels too.
            image = image.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < image.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb c = line[x];
                    // Ink means all three channels are below 0x50: (0x4f, 0x10, 0x10) is replaced,
                    // (0x60, 0, 0) stays. The alpha is kept, so smoothed edges still blend into
                    // the button.
                    if (qRed(c) < 0x50 && qGreen(c) < 0x50 && qBlue(c) < 0x50)
                        line[x] = qRgba(text.red(), text.green(), text.blue(), qAlpha(c));
                }
            }
        }
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

void CommandToolbar::showPictures() {
    // Icons are built afresh from the stored picture name, since recoloured pixels could not be
    // turned back when the palette becomes light again.
    for (const Record& r : m_records)
        widgetOf(r)->setIcon(PictureIcon(r.picture, palette()));
}

void CommandToolbar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) showPictures();
}

void CommandToolbar::ForceResize() {
    m_layoutAllowed = true;
    Layout();
}

void CommandToolbar::AddButton(const QString& key, const QString& ButtonPicture, int32_t Alignment,
                               const QString& TooltipText, bool CommandNotCheck) {
    Record r;
    r.key = key;
    r.Alignment = Alignment;
    r.CommandNotCheck = CommandNotCheck;
    std::vector<QToolButton*>& elements = CommandNotCheck ? Command1 : Check1;
    bool& templateUsed = CommandNotCheck ? m_commandTemplateUsed : m_checkTemplateUsed;
    // With commands A and B and check C added, A takes the command template at index 0, B gets a
    // new button at index 1, and C takes the check template at index 0 of Check1.
    if (templateUsed) elements.push_back(makeElement(!CommandNotCheck));
    templateUsed = true;
    r.controlIndex = static_cast<int16_t>(elements.size() - 1);
    m_records.push_back(r);
    m_haveButtons = true;

    QToolButton* b = elements.back();
    b->move(b->x(), px(ToolbarLayout::ButtonTop));
    // The tag is an index into m_records, so records may only be appended or cleared together;
    // removing or reordering single ones would send clicks to the wrong key.
    b->setProperty(TagProperty, QString::number(m_records.size() - 1));
    m_records.back().picture = ButtonPicture;
    b->setIcon(PictureIcon(ButtonPicture, palette()));
    b->setToolTip(TooltipText);
    b->setAccessibleName(TooltipText);
    // A reused template can still be disabled or checked from its earlier record, so both states
    // are reset.
    b->setEnabled(true);
    b->setChecked(false);
    b->show();
    // minimumSizeHint depends on the records, so the parent's layout has to ask for it again.
    updateGeometry();
    Layout();
}

void CommandToolbar::ClearAll() {
    for (std::vector<QToolButton*>* elements : {&Command1, &Check1}) {
        while (elements->size() > 1) {
            delete elements->back();
            elements->pop_back();
        }
        // The template keeps its old tag, but with m_records empty recordOf finds no record for
        // it.
        if (!elements->empty()) elements->front()->hide();
    }
    m_haveButtons = false;
    m_commandTemplateUsed = false;
    m_checkTemplateUsed = false;
    m_records.clear();
    updateGeometry();
}

void CommandToolbar::Layout() {
    if (!m_layoutAllowed) return;
    const int barWidth = barWidthTwips();
    std::vector<int> alignments;
    alignments.reserve(m_records.size());
    for (const Record& r : m_records)
        alignments.push_back(r.Alignment);
    // Computed even with no buttons, because paintEvent draws its frame from this result.
    m_frame = ToolbarLayout::Compute(barWidth, alignments);
    update();
    if (!m_haveButtons) return;
    for (size_t i = 0; i < m_records.size(); ++i) {
        // A button whose alignment Compute does not know has no left edge and stays where it was.
        if (!m_frame.lefts[i]) continue;
        m_records[i].leftTwips = m_frame.lefts[i];
        QToolButton* b = widgetOf(m_records[i]);
        // Each edge is converted from its own twips, so rounding does not add up along the row: at
        // 120 DPI lefts of 60, 405 and 750 become 5, 34 and 63.
        b->setGeometry(px(*m_frame.lefts[i]), px(ToolbarLayout::ButtonTop), px(ToolbarLayout::ButtonWidth),
                       px(ToolbarLayout::ButtonHeight));
    }
    orderTabs();
}

void CommandToolbar::orderTabs() {
    // The keyboard walks the bar as the eye does, left to right; the right group is
    // placed from the right edge inwards, so the order of AddButton is not that.
    std::vector<const Record*> placed;
    for (const Record& r : m_records)
        if (r.leftTwips) placed.push_back(&r);
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Record* a, const Record* b) { return *a->leftTwips < *b->leftTwips; });
    // setTabOrder links two widgets at a time, so the chain is built from neighbouring pairs,
    // starting at the left.
    for (size_t i = 1; i < placed.size(); ++i)
        setTabOrder(widgetOf(*placed[i - 1]), widgetOf(*placed[i]));
}

QSize CommandToolbar::minimumSizeHint() const {
    std::vector<int> alignments;
    for (const Record& r : m_records)
        alignments.push_back(r.Alignment);
    // Hidden buttons count too, as they do in Layout. Three left buttons need 60 + 3 * 345 + 200 =
    // 1295 twips, or 86 pixels at 96 DPI.
    return QSize(px(ToolbarLayout::MinimumWidth(alignments)), px(ToolbarLayout::BarHeight));
}

void CommandToolbar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

void CommandToolbar::paintEvent(QPaintEvent*) {
    if (!m_layoutAllowed) return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel larger than the size given, hence the - 1 on
    // both sides.
    p.drawRect(px(m_frame.frameLeft), px(m_frame.frameTop), px(m_frame.frameWidth) - 1,
               px(m_frame.frameHeight) - 1);
}

QToolButton* CommandToolbar::widgetOf(const Record& r) const {
    const std::vector<QToolButton*>& elements = r.CommandNotCheck ? Command1 : Check1;
    return elements.at(static_cast<size_t>(r.controlIndex));
}

// Of records sharing a key the first one wins here, though each button still reports its own
// clicks. The pointer is good only until the next AddButton or ClearAll changes m_records.
const CommandToolbar::Record* CommandToolbar::find(const QString& key) const {
    if (!m_haveButtons) return nullptr;
    for (const Record& r : m_records)
        if (r.key == key) return &r;
    return nullptr;
}

const CommandToolbar::Record* CommandToolbar::recordOf(QToolButton* b) const {
    bool ok = false;
    // A button that was never given a tag yields an empty string, which fails the conversion and
    // ends in a null result.
    const int record = b->property(TagProperty).toString().toInt(&ok);
    if (ok && record >= 0 && record < static_cast<int>(m_records.size()))
        return &m_records[static_cast<size_t>(record)];
    return nullptr;
}

void CommandToolbar::clicked(QToolButton* b) {
    if (const Record* r = recordOf(b)) emit ButtonClick(r->key);
}

QAbstractButton* CommandToolbar::button(const QString& key) const {
    const Record* r = find(key);
    return r ? widgetOf(*r) : nullptr;
}

int CommandToolbar::controlIndex(const QString& key) const {
    const Record* r = find(key);
    return r ? r->controlIndex : -1;
}

// No value means either an unknown key or a button that has not been placed.
std::optional<int> CommandToolbar::buttonLeftTwips(const QString& key) const {
    const Record* r = find(key);
    return r ? r->leftTwips : std::nullopt;
}

bool CommandToolbar::ButtonEnable(const QString& key) const {
    const Record* r = find(key);
    // Also false while the bar or a parent is disabled, whatever was set for the button itself.
    return r && widgetOf(*r)->isEnabled();
}

void CommandToolbar::setButtonEnable(const QString& key, bool value) {
    if (const Record* r = find(key)) widgetOf(*r)->setEnabled(value);
}

bool CommandToolbar::ButtonVisible(const QString& key) const {
    const Record* r = find(key);
    // The host's visible flag, also while the bar itself is not shown yet.
    return r && !widgetOf(*r)->isHidden();
}

void CommandToolbar::setButtonVisible(const QString& key, bool value) {
    // Hiding does not lay the bar out again, so the button's place stays as a gap.
    if (const Record* r = find(key)) widgetOf(*r)->setVisible(value);
}

bool CommandToolbar::ButtonValue(const QString& key) const {
    const Record* r = find(key);
    if (!r) return false;
    QToolButton* b = widgetOf(*r);
    // A command reads true only while it is held down; a check button reports its lasting state.
    return r->CommandNotCheck ? b->isDown() : b->isChecked();
}

void CommandToolbar::setButtonValue(const QString& key, bool value) {
    const Record* r = find(key);
    if (!r) return;
    QToolButton* b = widgetOf(*r);
    if (r->CommandNotCheck) {
        // click() sends ButtonClick just as the user's own click does, and false does nothing to a
        // command.
        if (value) b->click(); // a disabled button stays unpressed, as it would for the mouse
    } else {
        // setChecked does not emit clicked, so setting a check button from code sends no
        // ButtonClick.
        b->setChecked(value);
    }
}

void CommandToolbar::setButtonMenu(const QString& key, QMenu* menu) {
    const Record* r = find(key);
    if (!r) return;
    QToolButton* b = widgetOf(*r);
    // A delayed popup keeps the whole face for the picture; the style marks the menu with
    // a small arrow in the corner.
    b->setMenu(menu);
    b->setPopupMode(QToolButton::DelayedPopup);
    b->removeEventFilter(this);
    if (menu) b->installEventFilter(this);
}

QRect CommandToolbar::menuArrowRect(const QAbstractButton* button) {
    // The corner the style draws the arrow in, with some room around it for the finger.
    const int side = std::max(6, std::min(button->width(), button->height()) * 2 / 5);
    return QRect(button->width() - side, button->height() - side, side, side);
}

bool CommandToolbar::eventFilter(QObject* watched, QEvent* event) {
    auto* b = qobject_cast<QToolButton*>(watched);
    if (b && b->menu() && b->isEnabled() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && menuArrowRect(b).contains(mouse->position().toPoint())) {
            // Under the button, as the held button opens it; without a nested event loop.
            b->menu()->popup(b->mapToGlobal(QPoint(0, b->height())));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString CommandToolbar::ButtonTooltipText(const QString&) const {
    return QString();
}

void CommandToolbar::setButtonTooltipText(const QString& key, const QString& text) {
    // The accessible name that AddButton took from the first tool tip stays as it is;
    // setButtonAccessibleName changes that one.
    if (const Record* r = find(key)) widgetOf(*r)->setToolTip(text);
}

void CommandToolbar::setButtonAccessibleName(const QString& key, const QString& name) {
    if (const Record* r = find(key)) widgetOf(*r)->setAccessibleName(name);
}

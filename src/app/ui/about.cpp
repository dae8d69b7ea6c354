/*
 * Draws the program's logo with vector strokes and builds a modal About box around it. Logo and
 * VersionText are static, so both can be used without a dialog; the constructor calls them for its
 * own labels.
 */
#include "app/ui/about.h"

#include "version.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

QString About::VersionText() {
    return tr("Version %1").arg(QStringLiteral(SKE_VERSION_STRING));
}

QPixmap About::Logo(int size) {
    // A Kiv on a 64-unit grid: a plug on the left, the box with its eight outputs.
    QPixmap pm(size, size);
    // A new pixmap holds undefined pixels, so it is cleared before the painter starts.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates and pen widths are in grid units: at size 16 the scale is 0.25, and
    // the 4-unit cord comes out one pixel wide.
    p.scale(size / 64.0, size / 64.0);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 4));
    p.drawLine(QPointF(2, 40), QPointF(12, 40));
    QPainterPath plug;
    plug.moveTo(10, 30);
    plug.lineTo(20, 30);
    plug.lineTo(18, 50);
    plug.lineTo(12, 50);
    plug.closeSubpath();
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.5));
    p.setBrush(QColor(0x80, 0x80, 0x80));
    p.drawPath(plug);
    p.setPen(QPen(QColor(0x0b, 0x1a, 0x36), 2));
    p.setBrush(QColor(0x1f, 0x3b, 0x73));
    p.drawRoundedRect(QRectF(20, 12, 40, 44), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xdf, 0xe7, 0xf5));
    p.drawRoundedRect(QRectF(24, 16, 32, 8), 1.5, 1.5);
    const QColor on(0x4e, 0xe0, 0x4e), off(0xe0, 0x4e, 0x4e);
    const QColor lamp[8] = {on, off, off, on, on, on, off, off};
    p.setPen(QPen(QColor(0x0b, 0x1a, 0x36), 1));
    for (int i = 0; i < 8; ++i) {
        // The last two lamps are smaller than the first six.
        const double r = i < 6 ? 3.2 : 2.4;
        p.setBrush(lamp[i]);
        // Even lamps go in the column at x 32, odd ones at x 48, and the integer division moves
        // down a row every two lamps: lamp 5 sits at x 48, y 31 + 7 * 2 = 45.
        p.drawEllipse(QPointF(i % 2 ? 48 : 32, 31 + 7 * (i / 2)), r, r);
    }
    return pm;
}

About::About(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("About Serial Kiv Editor"));
    // setWindowFlags replaces the whole set, so the title bar and the close button have to be
    // named as well.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    Logo1 = new QLabel(this);
    Logo1->setPixmap(Logo(64));
    Logo1->setAlignment(Qt::AlignTop);
    ProductName = new QLabel(QStringLiteral("Serial Kiv Editor"), this);
    QFont big = ProductName->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    ProductName->setFont(big);
    Version = new QLabel(VersionText(), this);
    Notice = new QLabel(tr("Edits, saves, exports and downloads the configuration\n"
                           "of the Serial Kiv, the eight-output serial switch."),
                        this);
    OK = new QPushButton(tr("OK"), this);
    OK->setDefault(true);
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(ProductName);
    texts->addWidget(Version);
    texts->addSpacing(8);
    texts->addWidget(Notice);
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(Logo1);
    top->addSpacing(12);
    top->addLayout(texts);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OK);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(buttons);
    // The dialog is held at its size hint, so a longer translated text widens it and the user
    // cannot resize it.
    all->setSizeConstraint(QLayout::SetFixedSize);
}

#include "app/ui/settingsform.h"

#include "link/ui/portsdialog.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// One entry per row of the table, in its order, so a list position is the stored index.
template <typename Rows, typename Word>
QListWidget* makeList(const Rows& table, Word word, int rows, QWidget* parent) {
    auto* list = new QListWidget(parent);
    for (const auto& row : table)
        list->addItem(word(row));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // sizeHintForRow gives -1 for an empty list, so the font height stands in and the height below
    // stays positive.
    const int rowHeight =
        list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height() + 2;
    // With the scroll bars off, the list must be tall enough for every row: 8 rows of 16 pixels
    // and a frame of 1 give 8 * 16 + 2 + 2 = 132.
    list->setFixedHeight(rowHeight * rows + 2 * list->frameWidth() + 2);
    list->setFixedWidth(list->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) +
                        2 * list->frameWidth());
    return list;
}

} // namespace

SettingsForm::SettingsForm(ConfigStore& store, QWidget* parent, EditPortsFn editPorts)
    : QDialog(parent), m_store(store), m_editPorts(std::move(editPorts)) {
    setWindowTitle(tr("Kiv serial settings"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    auto* baudFrame = new QGroupBox(tr("Baudrate"), this);
    BaudrateList = makeList(
        BaudRows, [](const BaudRow& r) { return QString::fromLatin1(r.word); },
        static_cast<int>(BaudRows.size()), baudFrame);
    (new QVBoxLayout(baudFrame))->addWidget(BaudrateList);

    auto* parityFrame = new QGroupBox(tr("Parity"), this);
    // The list says "None" where the settings description says "No parity".
    ParityList = makeList(
        ParityRows, [](const ParityRow& r) { return QCoreApplication::translate("ParityList", r.listWord); },
        static_cast<int>(ParityRows.size()), parityFrame);
    auto* parityLayout = new QVBoxLayout(parityFrame);
    parityLayout->addWidget(ParityList);
    parityLayout->addStretch();

    Done = new QPushButton(tr("Done"), this);
    Done->setDefault(true);
    Cancel = new QPushButton(tr("Cancel"), this);
    Ports = new QPushButton(tr("Ports…"), this);
    Ports->setAutoDefault(false);
    if (!m_editPorts) m_editPorts = [](QWidget* parent) { return EditPortMap(parent); };

    // A list is read by its frame's title.
    BaudrateList->setAccessibleName(baudFrame->title());
    ParityList->setAccessibleName(parityFrame->title());

    auto* lists = new QHBoxLayout;
    lists->addWidget(baudFrame);
    lists->addWidget(parityFrame, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Ports);
    buttons->addStretch();
    buttons->addWidget(Done);
    buttons->addWidget(Cancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(lists);
    all->addLayout(buttons);
    all->setSizeConstraint(QLayout::SetFixedSize);

    // The keyboard goes as the eye does: the two lists, then the buttons left to right.
    setTabOrder(ParityList, Ports);
    setTabOrder(Ports, Done);
    setTabOrder(Done, Cancel);

    // A stored index outside a list (a hand-edited file) selects nothing.
    ParityList->setCurrentRow(m_store.ParityIndex);
    BaudrateList->setCurrentRow(m_store.BaudIndex);
    if (BaudrateList->currentRow() >= 0) BaudrateList->setFocus();

    connect(Done, &QPushButton::clicked, this, &SettingsForm::done_clicked);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Ports, &QPushButton::clicked, this, [this] { m_editPorts(this); });
}

// A row of 0 or more replaces its setting; a negative one falls back to the stored value, even one
// outside the list. With 3 and 0 stored, (5, -1) stores 5 and 0, while (3, -1) returns before
// ConfigChanged is touched.
bool SettingsForm::ApplyChoice(ConfigStore& store, int baudRow, int parityRow) {
    const int16_t baud = baudRow >= 0 ? static_cast<int16_t>(baudRow) : store.BaudIndex;
    const int16_t parity = parityRow >= 0 ? static_cast<int16_t>(parityRow) : store.ParityIndex;
    if (baud == store.BaudIndex && parity == store.ParityIndex) return false;
    store.ConfigChanged = true;
    store.ParityIndex = parity;
    store.BaudIndex = baud;
    return true;
}

void SettingsForm::done_clicked() {
    // The selection is tested first because a list can have a current row that isn't selected, for
    // example after gaining the focus with nothing chosen.
    const int baud = BaudrateList->selectedItems().isEmpty() ? -1 : BaudrateList->currentRow();
    const int parity = ParityList->selectedItems().isEmpty() ? -1 : ParityList->currentRow();
    // Set before accept(), which ends the modal loop and lets the host ask changedStore().
    m_changed = ApplyChoice(m_store, baud, parity);
    accept();
}

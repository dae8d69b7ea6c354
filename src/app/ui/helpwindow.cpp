#include "app/ui/helpwindow.h"

#include "app/core/launcher.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
bool isHtmlFile(const QUrl& url) {
    if (!url.isLocalFile()) return false;
    const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm");
}
} // namespace

HelpWindow::HelpWindow(DocumentOpener& opener, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_opener(opener), m_prompts(prompts) {
    setObjectName(QStringLiteral("HelpWindow"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Every link comes through followLink, so none can fail without a word.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    column->addWidget(m_browser);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::showTitle);
    auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);

    // About 50 lines of text, inside the screen.
    QSize size(780, 700);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
}

QRect HelpWindow::PlaceOver(const QRect& over, const QRect& available, const QSize& wanted) {
    // No larger than the window it covers (but still a readable page) nor than the screen.
    const QSize floor(480, 360);
    QSize size = wanted.boundedTo(over.size().expandedTo(floor)).boundedTo(available.size());
    QRect place(QPoint(0, 0), size);
    place.moveCenter(over.center());
    if (place.right() > available.right()) place.moveRight(available.right());
    if (place.bottom() > available.bottom()) place.moveBottom(available.bottom());
    if (place.left() < available.left()) place.moveLeft(available.left());
    if (place.top() < available.top()) place.moveTop(available.top());
    return place;
}

bool HelpWindow::Open(const QString& file_name) {
    QFile file(file_name);
    if (!file.open(QIODevice::ReadOnly)) return false;
    file.close();
    const QUrl url = QUrl::fromLocalFile(QFileInfo(file_name).absoluteFilePath());
    if (m_browser->source() == url) {
        m_browser->reload();
    } else {
        m_browser->setSource(url);
    }
    m_browser->verticalScrollBar()->setValue(0);
    showTitle();
    return true;
}

void HelpWindow::followLink(const QUrl& link) {
    const QUrl target = m_browser->source().resolved(link);
    if (isHtmlFile(target) && QFileInfo::exists(target.toLocalFile())) {
        m_browser->setSource(target); // within the same document it only scrolls
        return;
    }
    if (m_opener.canOpen(target) && m_opener.openUrl(target)) return;
    Launcher(m_prompts, m_opener).ShowLaunchError(Launcher::NoAssociation);
}

void HelpWindow::showTitle() {
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QFileInfo(m_browser->source().toLocalFile()).completeBaseName() : title);
    // A screen reader reads the page by the document's name.
    m_browser->setAccessibleName(windowTitle());
}

bool ShowHelpWindow(QPointer<HelpWindow>& window, const QString& file_name, DocumentOpener& opener,
                    Prompts& prompts, QWidget* parent) {
    const QUrl url = QUrl::fromLocalFile(QFileInfo(file_name).absoluteFilePath());
    if (!window) window = new HelpWindow(opener, prompts, parent);
    // The window already on this document keeps the place the user reached.
    if (window->browser()->source().matches(url, QUrl::RemoveFragment)) {
        if (!QFileInfo(file_name).isReadable()) return false;
    } else if (!window->Open(file_name)) {
        return false;
    }
    if (window->isMinimized()) window->showNormal();
    // Each time it comes up anew it comes up over the window it helps with, on that
    // window's screen; while it is open it stays where the user put it.
    if (!window->isVisible() && parent && parent->screen()) {
        const QRect place = HelpWindow::PlaceOver(parent->frameGeometry(),
                                                  parent->screen()->availableGeometry(), window->size());
        // The place is for the frame; the help window's frame is taken to be like its parent's.
        const QSize frame = parent->frameGeometry().size() - parent->geometry().size();
        window->resize(place.size() - frame);
        window->move(place.topLeft());
    }
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

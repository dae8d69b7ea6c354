#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class DocumentOpener;
class Prompts;
class QTextBrowser;
class QUrl;

// The program's own help window: the help document in a QTextBrowser, for a desktop that
// has no program to show it. Links inside the document, and to other HTML files beside
// it, are followed in the window; any other link goes to the desktop, and a desktop that
// cannot take it says so.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow(DocumentOpener& opener, Prompts& prompts, QWidget* parent = nullptr);

    // Shows the document at file_name from its top; false, leaving the window as it was,
    // when the file cannot be read. The window title becomes the document's title.
    bool Open(const QString& file_name);

    QTextBrowser* browser() const { return m_browser; }

    // Where a window of the wanted size goes over the window `over` (its frame): centred on
    // it, no larger than it or the available area of its screen, and inside that area.
    static QRect PlaceOver(const QRect& over, const QRect& available, const QSize& wanted);

private:
    void followLink(const QUrl& link);
    void showTitle();

    DocumentOpener& m_opener;
    Prompts& m_prompts;
    QTextBrowser* m_browser = nullptr;
};

// Shows file_name in the one help window kept in `window`, over parent: made on first
// use, afterwards reused as it is, with the place the user had reached in the document,
// and shown, raised and activated. False when the file cannot be read.
bool ShowHelpWindow(QPointer<HelpWindow>& window, const QString& file_name, DocumentOpener& opener,
                    Prompts& prompts, QWidget* parent);

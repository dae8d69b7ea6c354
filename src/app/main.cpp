#include "about.h"
#include "launcher.h"
#include "machinestore.h"
#include "serialkiv.h"
#include "tamtypes.h"
#include "version.h"
#include "widgetprompts.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>

namespace {

// SKE_QUIT_AFTER_SHOW=1 (for the start-up benchmark): once the window has been painted
// the first time, say "shown" on standard output and end the program.
class QuitAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            // The window and its children paint in this one pass; say so once it is over.
            QTimer::singleShot(0, qApp, [] {
                std::fputs("shown\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool m_done = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The raster painter hands every fill of more than about a hundred spans to the global
    // thread pool. The window's first paint has hundreds of small ones (the scroll bars and
    // the group frames), and starting a thread per core and handing each fill over costs
    // more than the fills. Nothing else here uses the pool; one worker is plenty.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QCoreApplication::setApplicationName(QStringLiteral("Serial Kiv Editor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SKE_VERSION_STRING));
    QIcon icon;
    for (int size : {16, 32, 64})
        icon.addPixmap(About::Logo(size));
    QApplication::setWindowIcon(icon);

    ConfigStore store;
    WidgetPrompts prompts;
    DesktopDocumentOpener opener;
    MachineStore machineStore(MachineStore::DefaultPath());
    TamTypeTable tamTypes(machineStore);

    SerialKiv window(store, prompts, tamTypes, opener);
    prompts.setParent(&window);

    QuitAfterFirstPaint quitAfterShow;
    if (qEnvironmentVariableIntValue("SKE_QUIT_AFTER_SHOW") == 1) window.installEventFilter(&quitAfterShow);

    window.show();
    // The whole command line after the program's name is one file name.
    window.Start(QCoreApplication::arguments().mid(1));
    return app.exec();
}

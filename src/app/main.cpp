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
#include <QTimer>

namespace {

// SKE_QUIT_AFTER_SHOW=1 ends the program once its window has been painted the first
// time; the start-up benchmark times that.
class QuitAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool m_done = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Serial Kiv Editor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SKE_VERSION_STRING));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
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

#include "app/core/commandline.h"
#include "app/core/launcher.h"
#include "app/ui/about.h"
#include "app/ui/desktopdocumentopener.h"
#include "app/ui/serialkiv.h"
#include "app/ui/widgetprompts.h"
#include "config/usersettings.h"
#include "i18n/translations.h"
#include "link/devicetypes/machinestore.h"
#include "link/devicetypes/tamtypes.h"
#include "link/protocol/deviceports.h"
#include "link/ui/tamcomms.h"
#include "testconsole/ui/serialtestform.h"
#include "version.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <exception>

namespace {
int run(QApplication& app);
} // namespace

int main(int argc, char* argv[]) {
    // --help and --version answer on the terminal before there is a window, or a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const EditorCommandLine line = EditorCommandLine::Parse(arguments);
    if (line.action != EditorCommandLine::Action::Open) {
        // An application without a window, only so that the help is in the user's language.
        QCoreApplication terminal(argc, argv);
        Translations::Install();
        const QString program = QStringLiteral("serial-kiv-editor");
        const QString text =
            line.action == EditorCommandLine::Action::Help
                ? EditorCommandLine::HelpText(program)
                : EditorCommandLine::VersionText(program, QStringLiteral(SKE_VERSION_STRING));
        const QByteArray bytes = text.toLocal8Bit();
        const bool written =
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
        return std::fflush(stdout) == 0 && written ? 0 : 1;
    }

    QApplication app(argc, argv);
    Translations::Install();
    QCoreApplication::setApplicationName(UserSettings::Application());
    QCoreApplication::setApplicationVersion(QStringLiteral(SKE_VERSION_STRING));
    QIcon icon;
    for (int size : {16, 32, 64})
        icon.addPixmap(About::Logo(size));
    QApplication::setWindowIcon(icon);

    // The commands show their own failures; anything else still ends with a word, not an abort.
    try {
        return run(app);
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QCoreApplication::translate("main", "Error!"),
                              QString::fromLocal8Bit(e.what()));
    } catch (...) {
        QMessageBox::critical(
            nullptr, QCoreApplication::translate("main", "Error!"),
            QCoreApplication::translate("main", "The program stopped on an unexpected failure."));
    }
    return 1;
}

namespace {

int run(QApplication& app) {
    ConfigStore store;
    WidgetPrompts prompts;
    DesktopDocumentOpener opener;
    // The device types are read, never written: the built-in rows serve without a store.
    MachineStore machineStore(MachineStore::DefaultPath(), MachineStore::ReadOnly);
    TamTypeTable tamTypes(machineStore);

    // One set of ports for the run, so an emulated Kiv keeps what DOWNLOAD sent it for TEST.
    DevicePorts ports(LogEmulatedKiv);

    SerialKiv::ToolDialogs tools;
    tools.testConsole = [&](QWidget* parent) {
        RunTestConsole(parent, store, tamTypes, prompts, ports.factory, &ports.scheduler);
    };
    tools.programmingDialog = [&](QWidget* parent) {
        RunProgrammingDialog(parent, store, tamTypes, prompts, ports.factory);
    };
    SerialKiv window(store, prompts, tamTypes, opener, {}, std::move(tools));
    prompts.setParent(&window);

    window.show();
    // The whole command line after the program's name is one file name.
    window.Start(QCoreApplication::arguments().mid(1));
    return app.exec();
}

} // namespace

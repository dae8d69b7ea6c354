#pragma once

// The main window as the program makes it, with a device table, settings and prompts of
// the test's own, started with no file.

#include "app/ui/serialkiv.h"
#include "link/devicetypes/machinestore.h"
#include "link/devicetypes/tamtypes.h"
#include "support/fakeopener.h"
#include "support/scriptedprompts.h"

#include <QDialog>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

struct MainWindowFixture {
    QTemporaryDir dir;
    ConfigStore store;
    ScriptedPrompts prompts;
    MachineStore machine{dir.filePath(QStringLiteral("types.json"))};
    TamTypeTable tamTypes{machine};
    FakeOpener opener;
    SerialKiv window{
        store,
        prompts,
        tamTypes,
        opener,
        [](QDialog&) { return 0; },
        {},
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.conf")), QSettings::IniFormat)};

    MainWindowFixture() { window.Start({}); }
};

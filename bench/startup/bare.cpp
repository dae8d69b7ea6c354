// The baseline: a Qt Widgets window with a label and nothing else, shown and ended
// the way serial-kiv-editor is under SKE_QUIT_AFTER_SHOW=1.
#include "app/ui/quitafterfirstpaint.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Serial Kiv Editor"));
    window.resize(760, 700);
    QuitAfterFirstPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return app.exec();
}

// The baseline: a Qt Widgets window with a label and nothing else, the size and title of
// serial-kiv-editor's main window, started and shown the same way.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Serial Kiv Editor"));
    window.setWindowTitle(QStringLiteral("Serial Kiv Editor"));
    window.resize(760, 700);
    window.show();
    return app.exec();
}

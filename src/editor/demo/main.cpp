// A window for trying the editor by hand: one editable editor that allows Ignore bytes
// and one read-only editor. Options set up a scene to look at:
//   --mode N     display every byte as type N (-1 Individual, 0..4)
//   --zeros      show leading zeros
//   --select     select bytes 1 to 3 of the editable editor
//   --digit      put the digit cursor inside the decimal byte
//   --overwrite  switch the editable editor to overwrite
//   --menu       open the context menu
#include "editor/ui/serialeditor.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Builds a seven-byte code that mixes six byte types, so a single line of the editor shows their
// different drawings side by side.
SerialEditorData sampleMessage() {
    SerialEditorData m;
    const int16_t values[] = {72, 105, 13, 255, 5, 63, 200};
    const int16_t types[] = {ByteTypes::Ascii,       ByteTypes::Ascii,   ByteTypes::Control,
                             ByteTypes::Hexadecimal, ByteTypes::Decimal, ByteTypes::Ignore,
                             ByteTypes::Binary};
    // Both arrays are read by the same index, so a byte added to one needs its partner in the
    // other, and the literal 7 has to follow here and in the length set below.
    for (int i = 0; i < 7; ++i) {
        m.setByteValue(i, values[i]);
        m.setByteType(i, types[i]);
    }
    m.setNumberOfBytesInMessage(7);
    m.setCanDoIgnore(true);
    return m;
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption modeOpt("mode", "forced display mode", "N", "-1");
    QCommandLineOption zerosOpt("zeros", "show leading zeros");
    QCommandLineOption selectOpt("select", "select bytes 1 to 3");
    QCommandLineOption digitOpt("digit", "digit cursor in the decimal byte");
    QCommandLineOption overOpt("overwrite", "overwrite mode");
    QCommandLineOption menuOpt("menu", "open the context menu");
    parser.addOptions({modeOpt, zerosOpt, selectOpt, digitOpt, overOpt, menuOpt});
    // Parsing comes before any widget is made: process() ends the program by itself on --help or
    // an unknown option.
    parser.process(app);

    QWidget window;
    window.setWindowTitle(QStringLiteral("SerialEditor demo"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Editable (Ignore bytes allowed)")));
    // Created without a parent; addWidget hands it to the window, which deletes it when main
    // returns.
    auto* editable = new SerialEditor;
    editable->SetToolTipText(QStringLiteral("Serial code to turn output On"));
    layout->addWidget(editable);
    layout->addWidget(new QLabel(QStringLiteral("Read-only")));
    auto* readOnly = new SerialEditor;
    layout->addWidget(readOnly);
    auto* events = new QLabel(QStringLiteral("events: none"));
    layout->addWidget(events);
    layout->addStretch();
    window.resize(420, 200);

    // The codes are loaded before the signals are connected, so the event line counts what the
    // user and the options below do, not the loading.
    editable->UseThisMessage(sampleMessage(), true);
    readOnly->UseThisMessage(sampleMessage(), false);
    int changed = 0;
    QObject::connect(editable, &SerialEditor::Changed, events,
                     [&] { events->setText(QStringLiteral("events: Changed x%1").arg(++changed)); });
    QObject::connect(editable, &SerialEditor::Cancelled, events,
                     [&] { events->setText(QStringLiteral("events: Cancelled")); });

    window.show();
    window.activateWindow();
    // The keys go to the drawing surface inside the editor, so the focus is set there and not on
    // the SerialEditor around it.
    editable->displayImage()->setFocus();

    // The scene is set by calling the model directly, as surfaceKeyPress does, so it does not wait
    // for the window to become active.
    SerialEditorModel& m = editable->model();
    if (parser.isSet(zerosOpt)) m.MenuZeros();
    // Text that is not a number becomes 0 in toInt, so "--mode abc" shows mode 0, while leaving
    // the option out gives -1.
    editable->DisplayAsThisMode(int16_t(parser.value(modeOpt).toInt()));
    if (parser.isSet(overOpt)) m.KeyDown(EditorKey::Insert, false, false);
    // KeyDown takes Shift second and Ctrl third: one plain Right reaches byte 1, then two with
    // Shift extend the selection to byte 3.
    if (parser.isSet(selectOpt)) {
        m.KeyDown(EditorKey::Right, false, false);
        m.KeyDown(EditorKey::Right, true, false);
        m.KeyDown(EditorKey::Right, true, false);
    }
    if (parser.isSet(digitOpt)) {
        m.KeyDown(EditorKey::End, false, false);
        for (int i = 0; i < 3; ++i)
            m.KeyDown(EditorKey::Left, false, true);
        m.KeyDown(EditorKey::Right, false, false);
        m.KeyDown(EditorKey::Right, false, false);
    }
    if (parser.isSet(menuOpt)) {
        // The delay lets the event loop start and the window take its place, so that mapToGlobal
        // gives the position finally on screen. With the editor as context, the call is dropped if
        // the editor is gone.
        QTimer::singleShot(300, editable, [editable] {
            const QPoint at = editable->displayImage()->mapToGlobal(QPoint(30, 8));
            // Sent straight to the surface, this takes the same path as a real right click.
            // sendEvent returns after delivery, so the event can live on the stack.
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 8), QPointF(at), Qt::RightButton,
                              Qt::RightButton, Qt::NoModifier);
            QApplication::sendEvent(editable->displayImage(), &press);
        });
    }
    return app.exec();
}

// A keystroke through the SerialEditor widget to its finished repaint, for a 14-byte
// message, against a repaint of the same widget with nothing changed. Run it with
// QT_QPA_PLATFORM=offscreen where there is no display.
#include "editor/ui/serialeditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Counts the paint events the surface receives, to show that every keystroke was painted.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

double medianMicros(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SerialEditor editor;
    SerialEditorData m;
    for (int i = 0; i < SerialEditorData::MaxBytes; ++i) {
        m.setByteValue(i, int16_t(100 + i));
        m.setByteType(i, int16_t(i % 5));
    }
    m.setNumberOfBytesInMessage(SerialEditorData::MaxBytes);
    editor.resize(400, editor.sizeHint().height());
    editor.show();
    editor.UseThisMessage(qEnvironmentVariableIsSet("BENCH_EMPTY") ? SerialEditorData() : m, true);
    QWidget* surface = editor.displayImage();
    surface->setFocus();
    app.processEvents();
    PaintCounter counter;
    surface->installEventFilter(&counter);

    const int rounds = 15;
    const int perRound = 200;
    std::vector<double> empty, key;
    QElapsedTimer t;
    for (int r = 0; r < rounds; ++r) {
        t.start();
        for (int i = 0; i < perRound; ++i) {
            surface->update(0, 0, surface->width(), 16);
            app.processEvents();
        }
        empty.push_back(t.nsecsElapsed() / 1000.0 / perRound);

        t.start();
        for (int i = 0; i < perRound; ++i) {
            // Up then Down on the same byte: the message ends where it began.
            QKeyEvent press(QEvent::KeyPress, i % 2 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
            QApplication::sendEvent(surface, &press);
            app.processEvents(); // the repaint the key asked for
        }
        key.push_back(t.nsecsElapsed() / 1000.0 / perRound);
    }
    const double e = medianMicros(empty);
    const double k = medianMicros(key);
    std::printf("empty repaint:            %8.1f us\n", e);
    std::printf("keystroke to repaint:     %8.1f us\n", k);
    std::printf("ratio keystroke / empty:  %8.2f\n", k / e);
    std::printf("paints per repaint asked: %8.2f\n", counter.paints / double(2 * rounds * perRound));
    std::printf("budget 1000 us / keystroke: %6.2f\n", 1000.0 / k);
    return 0;
}

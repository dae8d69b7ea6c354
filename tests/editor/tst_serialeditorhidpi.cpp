// The editor on a screen with two device pixels to the logical pixel: the 8-pixel cell,
// the cursor and the glyphs scale with it.
#include "editor/ui/serialeditor.h"
#include "editortestutil.h"

#include <QApplication>
#include <QtTest>

class TestSerialEditorHiDpi : public QObject {
    Q_OBJECT
private slots:
    void scalesWithDevicePixelRatio() {
        QWidget window;
        auto* editor = new SerialEditor(&window);
        editor->setGeometry(0, 0, 300, editor->sizeHint().height());
        window.resize(320, 80);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget* surface = editor->displayImage();
        editor->UseThisMessage(SerialEditorData(), true);
        surface->setFocus();
        QTest::keyClick(surface, Qt::Key_End); // draws the cursor at once
        QVERIFY(editor->model().CursorShown());
        const QImage image = surface->grab().toImage();
        QCOMPARE(image.devicePixelRatio(), 2.0);
        // The 2-pixel cursor bar is 4 device pixels wide.
        for (int x = 0; x < 4; ++x)
            QCOMPARE(image.pixelColor(x, 14), QColor(Qt::black));
        QCOMPARE(image.pixelColor(4, 14), QColor(Qt::white));

        // A glyph is drawn at device resolution inside its 16-device-pixel cell.
        editor->UseThisMessage(makeMessage({{'M', 0}, {'M', 0}}), true);
        surface->clearFocus();
        const QImage text = surface->grab().toImage();
        int inCells = 0; // dark pixels in the two 16-device-pixel cells
        int beyond = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                if (text.pixelColor(x, y).lightness() < 128) ++(x < 32 ? inCells : beyond);
        QVERIFY(inCells > 20);
        QCOMPARE(beyond, 0);
    }
};

int main(int argc, char* argv[]) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestSerialEditorHiDpi test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_serialeditorhidpi.moc"

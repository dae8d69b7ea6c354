#include "serialeditordata.h"

#include <QtTest>

class TestSerialEditorData : public QObject {
    Q_OBJECT
private slots:
    void placeholder() { QCOMPARE(SerialEditorData().PackedIntoString(), QStringLiteral("0,0,0,0,0,0,")); }
};

QTEST_APPLESS_MAIN(TestSerialEditorData)
#include "tst_serialeditordata.moc"

#include <QtTest>
class T : public QObject { Q_OBJECT private slots: void x() {} };
QTEST_MAIN(T)
#include "tst_serialeditorwidget.moc"

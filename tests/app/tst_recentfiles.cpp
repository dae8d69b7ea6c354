/*
 * Checks the list of recently used files in two stages: the static Added, which turns a list and a
 * path into a new list without any settings, and a RecentFiles object whose list and last folder
 * must survive in a settings file that is closed and opened again. Neither stage needs the listed
 * files to exist.
 */
#include "app/core/recentfiles.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestRecentFiles : public QObject {
    Q_OBJECT
private slots:
    void added_data();
    void added();
    void keptInTheSettings();
};

// Paths under /r stand for absolute paths; a name n stands for /r/n.TRS.
namespace {
QStringList paths(const QString& names) {
    QStringList list;
    for (const QString& n : names.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        list << QStringLiteral("/r/%1.TRS").arg(n);
    return list;
}
} // namespace

void TestRecentFiles::added_data() {
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first") << QStringList() << "/r/a.TRS" << paths("a");
    QTest::newRow("newest first") << paths("a b") << "/r/c.TRS" << paths("c a b");
    QTest::newRow("again moves to the front, once") << paths("a b c") << "/r/c.TRS" << paths("c a b");
    // /r/x/../b.TRS cleans to /r/b.TRS, which is already second in the list, so it moves to the
    // front instead of appearing twice.
    QTest::newRow("the same file by another spelling") << paths("a b") << "/r/x/../b.TRS" << paths("b a");
    QTest::newRow("eight kept, the oldest goes")
        << paths("1 2 3 4 5 6 7 8") << "/r/9.TRS" << paths("9 1 2 3 4 5 6 7");
    QTest::newRow("a long list is cut")
        << paths("1 2 3 4 5 6 7 8 9 10") << "/r/1.TRS" << paths("1 2 3 4 5 6 7 8");
    QTest::newRow("blanks dropped") << (QStringList{QString(), QStringLiteral("/r/a.TRS")}) << "/r/b.TRS"
                                    << paths("b a");
    QTest::newRow("nothing to add") << paths("a") << QString() << paths("a");
}

void TestRecentFiles::added() {
    QFETCH(QStringList, list);
    QFETCH(QString, path);
    QFETCH(QStringList, expected);
    QCOMPARE(RecentFiles::Added(list, path), expected);
}

void TestRecentFiles::keptInTheSettings() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.conf"));
    {
        // The inner scope destroys this QSettings, which writes its changes out, before the second
        // one opens the same file.
        QSettings settings(file, QSettings::IniFormat);
        RecentFiles recent(settings);
        QCOMPARE(recent.files(), QStringList());
        QCOMPARE(recent.lastFolder(), QString());
        recent.add(dir.filePath(QStringLiteral("a.TRS")));
        recent.add(dir.filePath(QStringLiteral("sub/b.TRS")));
        recent.add(dir.filePath(QStringLiteral("c.TRS")));
        recent.remove(dir.filePath(QStringLiteral("./a.TRS")));
        recent.setLastFolder(QString()); // no folder is no change
    }
    QSettings settings(file, QSettings::IniFormat);
    RecentFiles recent(settings);
    QCOMPARE(recent.files(),
             (QStringList{dir.filePath(QStringLiteral("c.TRS")), dir.filePath(QStringLiteral("sub/b.TRS"))}));
    // The folder follows the last file added, c.TRS, which lies in dir itself and not in sub like
    // the one before it.
    QCOMPARE(recent.lastFolder(), dir.path());
    QCOMPARE(settings.value(QStringLiteral("Recent/Files")).toStringList().size(), 2);

    // A hand-edited list longer than the menu shows only its first eight.
    QStringList many;
    for (int i = 0; i < 12; ++i)
        many << QStringLiteral("/r/%1.TRS").arg(i);
    settings.setValue(QStringLiteral("Recent/Files"), many);
    QCOMPARE(recent.files(), many.mid(0, RecentFiles::Capacity));
}

QTEST_GUILESS_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"

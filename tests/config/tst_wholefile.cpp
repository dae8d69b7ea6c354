// The one writer and the one reader behind the configuration file and the export: a full
// disk, a folder that refuses the temporary file, and files that must not be read.
#include "config/configfile.h"
#include "config/exportfile.h"
#include "config/wholefile.h"
#include "support/fulldisk.h"

#include <QtTest>

#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The writers under test, by name, each giving what it reported.
FileResult writeWith(const QString& writer, const QString& path) {
    ConfigStore store;
    store.OnMessage[0].setNumberOfBytesInMessage(1);
    store.OnMessage[0].setByteValue(0, 65);
    if (writer == QLatin1String("configuration file")) return WriteConfigFile(path, store);
    return WriteExportFile(path, store);
}

QByteArray expectedBytes(const QString& writer) {
    ConfigStore store;
    store.OnMessage[0].setNumberOfBytesInMessage(1);
    store.OnMessage[0].setByteValue(0, 65);
    return writer == QLatin1String("configuration file") ? ConfigFileText(store) : ExportFileBytes(store);
}

// Runs f as a user who may write the file but not create files in its folder. Root is
// not bound by folder permissions, so as root f runs in a child that has become nobody.
int asOrdinaryUser(const std::function<int()>& f) {
    if (geteuid() != 0) return f();
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
        _exit(f());
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace

class TestWholeFile : public QObject {
    Q_OBJECT
private slots:
    void fullDiskCancelsTheWrite_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QByteArray>("old"); // empty: no file before
        QTest::addColumn<int>("room");       // bytes left free: the write gets that far
        QTest::newRow("configuration file over an old one")
            << "configuration file" << QByteArray("old\r\n") << 0;
        QTest::newRow("new configuration file") << "configuration file" << QByteArray() << 0;
        QTest::newRow("export over an old one") << "export" << QByteArray("old export") << 0;
        // The disk takes the first 8 KiB of the 65806 bytes, then refuses the rest.
        QTest::newRow("export written in part") << "export" << QByteArray("old export") << 8192;
    }
    void fullDiskCancelsTheWrite() {
        QFETCH(QString, writer);
        QFETCH(QByteArray, old);
        QFETCH(int, room);
        FullDisk disk;
        SKIP_WITHOUT_TMPFS(disk);
        const QString name = QStringLiteral("out.file");
        if (!old.isEmpty()) QVERIFY(disk.put(name, old));
        if (room > 0) QVERIFY(disk.put(QStringLiteral("room"), QByteArray(room, 'r')));
        QVERIFY(disk.fill());
        if (room > 0) QVERIFY(QFile::remove(disk.path(QStringLiteral("room"))));

        const FileResult r = writeWith(writer, disk.path(name));
        QVERIFY(!r.ok());
        QVERIFY2(r.reason.contains("No space left on device"), qPrintable(r.reason));
        QCOMPARE(readAll(disk.path(name)), old);
        QCOMPARE(disk.files(), old.isEmpty() ? QStringList() : QStringList{name}); // no temporary left
    }

    // Every writer reports a failed write the same way, in the one result type.
    void writersFailAlike_data() {
        folderRefusingTheTemporaryWritesInPlace_data();
        QTest::newRow("whole file") << "whole file";
    }
    void writersFailAlike() {
        QFETCH(QString, writer);
        QTemporaryDir dir;
        const QString path = dir.filePath("missing/out.file");
        const FileResult r =
            writer == QLatin1String("whole file") ? WriteWholeFile(path, "x") : writeWith(writer, path);
        QCOMPARE(r.kind, FileResult::WriteFailed);
        QCOMPARE(r.line, 0);
        QVERIFY(!r.reason.isEmpty());
        QCOMPARE(r.describe(path), path + QStringLiteral(": ") + r.reason);
    }

    // A writable file in a folder that refuses the temporary file is written in place.
    void folderRefusingTheTemporaryWritesInPlace_data() {
        QTest::addColumn<QString>("writer");
        QTest::newRow("configuration file") << "configuration file";
        QTest::newRow("export") << "export";
    }
    void folderRefusingTheTemporaryWritesInPlace() {
        QFETCH(QString, writer);
        QTemporaryDir dir;
        const QString path = dir.filePath("shared.file");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        const QFileDevice::Permissions readOnlyFolder = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                        QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                        QFileDevice::ReadOther | QFileDevice::ExeOther;
        if (geteuid() == 0) {
            QCOMPARE(::chown(path.toLocal8Bit().constData(), 65534, 65534), 0);
            QVERIFY(QFile::setPermissions(dir.path(), readOnlyFolder | QFileDevice::WriteOwner));
        } else {
            QVERIFY(QFile::setPermissions(dir.path(), readOnlyFolder));
        }
        const int status = asOrdinaryUser([&] {
            // The folder really refuses new files to this user.
            QFile probe(dir.filePath("probe"));
            if (probe.open(QIODevice::WriteOnly)) return 2;
            return writeWith(writer, path).ok() ? 0 : 1;
        });
        QFile::setPermissions(dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(status, 0);
        QCOMPARE(readAll(path), expectedBytes(writer));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"shared.file"});
    }

    void permissionsAreExactWhateverTheUmask() {
        QTemporaryDir dir;
        const mode_t before = ::umask(0);
        const FileResult r = WriteWholeFile(dir.filePath("f"), "x",
                                            QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther);
        ::umask(before);
        QVERIFY2(r.ok(), qPrintable(r.reason));
        struct stat st {};
        QCOMPARE(::stat(dir.filePath("f").toLocal8Bit().constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), 0644);
    }

    // Anything but a regular file of at most 64 KiB is refused before it is read.
    void configurationReadsAreBounded_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("reasonPart");
        QTest::newRow("folder") << "folder" << false << "not a regular file";
        QTest::newRow("endless device") << "/dev/zero" << false << "not a regular file";
        QTest::newRow("FIFO") << "fifo" << false << "not a regular file";
        QTest::newRow("one byte over 64 KiB") << "65537" << false << "65537 bytes, more than the 65536";
        QTest::newRow("exactly 64 KiB") << "65536" << true << "";
    }
    void configurationReadsAreBounded() {
        QFETCH(QString, kind);
        QFETCH(bool, ok);
        QFETCH(QString, reasonPart);
        QTemporaryDir dir;
        QString path = dir.filePath("cfg.TRS");
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(dir.path()).mkdir("cfg.TRS"));
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0); // opening it would wait for ever
        } else if (kind.startsWith('/')) {
            path = kind;
        } else {
            // A good file, padded after its last line, which readers ignore.
            ConfigStore good;
            good.BaudIndex = 3;
            QByteArray bytes = ConfigFileText(good);
            bytes += QByteArray(kind.toInt() - bytes.size(), 'x');
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        ConfigStore store;
        const FileResult r = ReadConfigFile(path, store);
        QCOMPARE(r.ok(), ok);
        QCOMPARE(store.BaudIndex, int16_t(ok ? 3 : 0));
        if (ok) return;
        QCOMPARE(r.kind, FileResult::OpenFailed);
        QVERIFY2(r.reason.contains(reasonPart), qPrintable(r.reason));
    }

    // A name that leads nowhere says why in the system's words; only a missing file (a
    // dangling link's target too) is "nothing there", which the editor offers to create.
    void namesThatLeadNowhere_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lookup"); // PathLookupFailure; empty: simply missing
        QTest::addColumn<QString>("reason"); // what the read says
        QTest::newRow("loop of links") << "loop.TRS"
                                       << "Too many levels of symbolic links"
                                       << "Too many levels of symbolic links";
        QTest::newRow("below a file") << "plain/x.TRS"
                                      << "Not a directory"
                                      << "Not a directory";
        QTest::newRow("missing") << "missing.TRS"
                                 << ""
                                 << "No such file or directory";
        QTest::newRow("dangling link") << "dangling.TRS"
                                       << ""
                                       << "No such file or directory";
    }
    void namesThatLeadNowhere() {
        QFETCH(QString, name);
        QFETCH(QString, lookup);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(QFile::link(dir.filePath("loop2.TRS"), dir.filePath("loop.TRS")));
        QVERIFY(QFile::link(dir.filePath("loop.TRS"), dir.filePath("loop2.TRS")));
        QVERIFY(QFile::link(dir.filePath("gone.TRS"), dir.filePath("dangling.TRS")));
        QVERIFY(WriteWholeFile(dir.filePath("plain"), "x").ok());
        const QString path = dir.filePath(name);
        QCOMPARE(PathLookupFailure(path), lookup);
        QByteArray bytes;
        const FileResult r = ReadWholeFile(path, 100, bytes);
        QCOMPARE(r.kind, FileResult::OpenFailed);
        QCOMPARE(r.reason, reason);
    }

    // One file under any name: the same device and inode, not the same text.
    void sameFileComparesTheFiles_data() {
        QTest::addColumn<QString>("other"); // a name beside "a.TRS"
        QTest::addColumn<bool>("same");
        QTest::newRow("the same name") << "a.TRS" << true;
        QTest::newRow("another spelling") << "./sub/../a.TRS" << true;
        QTest::newRow("symbolic link") << "link.TRS" << true;
        QTest::newRow("hard link") << "hard.TRS" << true;
        QTest::newRow("a copy") << "copy.TRS" << false;
        QTest::newRow("missing") << "missing.TRS" << false;
        QTest::newRow("dangling link") << "dangling.TRS" << false;
    }
    void sameFileComparesTheFiles() {
        QFETCH(QString, other);
        QFETCH(bool, same);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        const QString a = dir.filePath("a.TRS");
        QVERIFY(WriteWholeFile(a, "config").ok());
        QVERIFY(QFile::copy(a, dir.filePath("copy.TRS")));
        QVERIFY(QFile::link(a, dir.filePath("link.TRS")));
        QVERIFY(QFile::link(dir.filePath("gone.TRS"), dir.filePath("dangling.TRS")));
        QCOMPARE(::link(a.toLocal8Bit().constData(), dir.filePath("hard.TRS").toLocal8Bit().constData()), 0);
        QCOMPARE(SameFile(a, dir.filePath(other)), same);
        QCOMPARE(SameFile(dir.filePath(other), a), same);
    }

    void writerRefusesWhatIsNotARegularFile() {
        // Replacing a device node with a plain file is never what was meant.
        const FileResult r = WriteWholeFile(QStringLiteral("/dev/null"), "x");
        QVERIFY(!r.ok());
        QCOMPARE(r.reason, QStringLiteral("not a regular file"));
        QVERIFY(!QFileInfo(QStringLiteral("/dev/null")).isFile());

        // A folder is said to be one.
        QTemporaryDir dir;
        const FileResult folder = WriteWholeFile(dir.path(), "x");
        QCOMPARE(folder.reason, QStringLiteral("a folder, not a file"));
        QVERIFY(QFileInfo(dir.path()).isDir());
    }
};

QTEST_APPLESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"

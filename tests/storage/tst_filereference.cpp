// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

#include "storage/filereference.h"

class TestFileReference : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void resolvesStoredNames_data();
    void resolvesStoredNames();
    void fixpathNormalisesFolders_data();
    void fixpathNormalisesFolders();
    void fileInProjectDirComparesFolders();
    void followsFolderChangesAfterLookup_data();
    void followsFolderChangesAfterLookup();
    void firstOfCaseTwinsWins();

private:
    void touch(const QString &path);
    std::unique_ptr<QTemporaryDir> m_project;
    std::unique_ptr<QTemporaryDir> m_elsewhere;
};

void TestFileReference::touch(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

void TestFileReference::init()
{
    m_project = std::make_unique<QTemporaryDir>();
    m_elsewhere = std::make_unique<QTemporaryDir>();
    touch(m_project->filePath("beach.jpg"));
    touch(m_project->filePath("Sunset.JPG"));
    touch(m_elsewhere->filePath("old.jpg"));
}

void TestFileReference::resolvesStoredNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // "P:" = project folder, "E:" = other folder

    QTest::newRow("windows path found in project") << 6 << "C:\\Old\\Photos\\beach.jpg" << "P:beach.jpg";
    QTest::newRow("bare name") << 6 << "beach.jpg" << "P:beach.jpg";
    QTest::newRow("letter case differs") << 6 << "D:\\x\\sunset.jpg" << "P:Sunset.JPG";
    QTest::newRow("missing reported in project") << 6 << "C:\\Old\\gone.jpg" << "P:gone.jpg";
    QTest::newRow("existing path as written") << 6 << "E:old.jpg" << "E:old.jpg";
    QTest::newRow("empty unchanged") << 6 << "" << "";
    QTest::newRow("ERR unchanged") << 6 << "ERR" << "ERR";
    QTest::newRow("kind 1 unchanged") << 1 << "C:\\a\\beach.jpg" << "C:\\a\\beach.jpg";
    QTest::newRow("web address kept for HTML") << 5 << "HTTP://example.org/a.htm" << "HTTP://example.org/a.htm";
    QTest::newRow("plain name for HTML resolved") << 5 << "beach.jpg" << "P:beach.jpg";
}

void TestFileReference::resolvesStoredNames()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    auto expand = [this](QString s) {
        if (s.startsWith("P:"))
            return m_project->path() + '/' + s.mid(2);
        if (s.startsWith("E:"))
            return m_elsewhere->path() + '/' + s.mid(2);
        return s;
    };
    FileResolver resolver(m_project->path());
    QCOMPARE(resolver.checkedPathFileName(ReferenceKind(kind), expand(name)), expand(expected));
}

void TestFileReference::fixpathNormalisesFolders_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("trailing");
    QTest::addColumn<QString>("expected");
    QTest::newRow("adds separator") << "  /home/a  " << true << "/home/a/";
    QTest::newRow("keeps backslash") << "C:\\Albums\\" << true << "C:\\Albums\\";
    QTest::newRow("removes one") << "C:\\Albums\\" << false << "C:\\Albums";
    QTest::newRow("empty stays empty") << "   " << true << "";
}

void TestFileReference::fixpathNormalisesFolders()
{
    QFETCH(QString, path);
    QFETCH(bool, trailing);
    QFETCH(QString, expected);
    QCOMPARE(FileResolver::fixpath(path, trailing), expected);
}

void TestFileReference::fileInProjectDirComparesFolders()
{
    FileResolver resolver(m_project->path());
    QVERIFY(resolver.fileInProjectDir(m_project->filePath("beach.jpg")));
    QVERIFY(!resolver.fileInProjectDir(m_elsewhere->filePath("old.jpg")));
    QVERIFY(!resolver.fileInProjectDir(QString()));
}

void TestFileReference::followsFolderChangesAfterLookup_data()
{
    // An old folder gets a new modification time when it changes. A folder
    // that changed just before the first lookup may keep the same time
    // through a second change, as file system clocks are coarse: the test
    // pins that time to show the change is still seen.
    QTest::addColumn<bool>("folderAged"); // last changed an hour before the first lookup
    QTest::addColumn<QString>("added");   // created after the first lookup
    QTest::addColumn<QString>("removed"); // deleted after the first lookup
    QTest::addColumn<QString>("stored");  // the name looked up the second time
    QTest::addColumn<QString>("expected"); // empty when none

    QTest::newRow("added, old folder") << true << "Later.JPG" << "" << "later.jpg" << "Later.JPG";
    QTest::newRow("added, same folder time") << false << "Later.JPG" << "" << "LATER.jpg" << "Later.JPG";
    QTest::newRow("removed, old folder") << true << "" << "Sunset.JPG" << "sunset.jpg" << "";
    QTest::newRow("removed, same folder time") << false << "" << "Sunset.JPG" << "sunset.jpg" << "";
    QTest::newRow("renamed in case, old folder") << true << "SUNSET.jpg" << "Sunset.JPG" << "sunset.jpg" << "SUNSET.jpg";
    QTest::newRow("renamed in case, same folder time") << false << "SUNSET.jpg" << "Sunset.JPG" << "sunset.jpg"
                                                       << "SUNSET.jpg";
}

void TestFileReference::followsFolderChangesAfterLookup()
{
    QFETCH(bool, folderAged);
    QFETCH(QString, added);
    QFETCH(QString, removed);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    const QString folder = m_project->path();
    const timespec stamp{time(nullptr) - (folderAged ? 3600 : 0), 0};
    auto setFolderTime = [&] {
        const timespec times[2] = {stamp, stamp};
        return utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0);
    };
    QCOMPARE(setFolderTime(), 0);
    // The first lookups see the folder as it was (and may keep its listing).
    QCOMPARE(FileResolver::findInFolder(folder, "SUNSET.jpg"), folder + "/Sunset.JPG");
    QCOMPARE(FileResolver::findInFolder(folder, "later.JPG"), QString());
    if (!removed.isEmpty())
        QVERIFY(QFile::remove(m_project->filePath(removed)));
    if (!added.isEmpty())
        touch(m_project->filePath(added));
    if (!folderAged)
        QCOMPARE(setFolderTime(), 0);
    QCOMPARE(FileResolver::findInFolder(folder, stored), expected.isEmpty() ? QString() : folder + '/' + expected);
    FileResolver resolver(folder);
    QCOMPARE(resolver.findInProjectFolder(stored), expected.isEmpty() ? QString() : folder + '/' + expected);
}

void TestFileReference::firstOfCaseTwinsWins()
{
    // On a case-sensitive disk two files may differ only in case; the lowest
    // in code order is the one found, whatever order the folder lists them in.
    touch(m_project->filePath("twin.PNG"));
    touch(m_project->filePath("Twin.png"));
    touch(m_project->filePath("tWin.png"));
    const QString folder = m_project->path();
    const QString first = FileResolver::findInFolder(folder, "TWIN.png");
    QCOMPARE(first, folder + "/Twin.png");
    QCOMPARE(FileResolver::findInFolder(folder, "twin.pnG"), first);
    QCOMPARE(FileResolver::findInFolder(folder, "twin.PNG"), folder + "/twin.PNG"); // exact name first
}

QTEST_GUILESS_MAIN(TestFileReference)
#include "tst_filereference.moc"

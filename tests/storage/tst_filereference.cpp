// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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

QTEST_GUILESS_MAIN(TestFileReference)
#include "tst_filereference.moc"

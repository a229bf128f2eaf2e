// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>

#include "storage/filereference.h"
#include "storage/pagelist.h"
#include "thumbnails/imageindex.h"

namespace {

// Write errors are ignored here; a test that depends on the file then fails when it reads the
// file.
void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

// Lines end in CRLF and items are numbered from 1. A null second member leaves out the FileName
// line, while an empty non-null one writes "FileName=" with no value. Example: {{"Image","c.jpg"}}
// gives "[PageInfo]\r\nItems=1\r\n[Item_1]\r\nItemType=Image\r\nFileName=c.jpg\r\n".
QByteArray pageWith(const QList<QPair<QByteArray, QByteArray>> &objects)
{
    QByteArray text = "[PageInfo]\r\nItems=" + QByteArray::number(objects.size()) + "\r\n";
    for (int i = 0; i < objects.size(); ++i) {
        text += "[Item_" + QByteArray::number(i + 1) + "]\r\nItemType=" + objects.at(i).first + "\r\n";
        if (!objects.at(i).second.isNull())
            text += "FileName=" + objects.at(i).second + "\r\n";
    }
    return text;
}

} // namespace

class TestImageIndex : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test slot and rewrites all four page files and the pictures in the same
    // temporary folder, so a file removed by one test is back for the next.
    void init();
    void entryTextRoundTrips();
    void gathersPicturesOfEveryPage_data();
    void gathersPicturesOfEveryPage();
    void unreadablePageStopsTheScan();
    void secondBuildReadsNothingUntilStale();
    void pageOfAnItem();
    void folderPictures();
    void displayFolders();

private:
    PageList pages() const;
    QTemporaryDir m_temp;
    QString m_folder;
};

void TestImageIndex::init()
{
    m_folder = m_temp.path() + QLatin1Char('/');
    // Page 0 holds an absolute Windows-style name and a Heading item, whose file the index must
    // not list.
    writeFile(m_folder + QStringLiteral("p0.pag"),
              pageWith({{"Image", "C:\\Album\\a.jpg"}, {"Heading", "x.jpg"}}));
    // A picture used twice, one without a file name, one of another kind.
    writeFile(m_folder + QStringLiteral("p1.pag"),
              pageWith({{"Image", "b.jpg"}, {"Image", "a.jpg"}, {"Image", QByteArray()}, {"Shape", "s.jpg"}}));
    writeFile(m_folder + QStringLiteral("p2.pag"), pageWith({{"Image", "c.jpg"}}));
    writeFile(m_folder + QStringLiteral("p3.pag"), pageWith({{"Image", "d.jpg"}}));
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
        writeFile(m_folder + QString::fromLatin1(name), "x");
}

// The rows expect "Cover" and "Chapter Two" to start chapters while "[Album Page]" and ">"
// continue the chapter before them, so the chapters are pages 0 to 1 and pages 2 to 3.
PageList TestImageIndex::pages() const
{
    PageList list;
    list.setLines({QStringLiteral("Cover            {") + m_folder + QStringLiteral("p0.pag}"),
                   QStringLiteral("[Album Page]     {") + m_folder + QStringLiteral("p1.pag}"),
                   QStringLiteral("Chapter Two      {") + m_folder + QStringLiteral("p2.pag}"),
                   QStringLiteral(">                {") + m_folder + QStringLiteral("p3.pag}")});
    return list;
}

void TestImageIndex::entryTextRoundTrips()
{
    // In this example the blanks bring the 18-character name to 30 characters before the brace.
    const QString entry = ImageIndex::entryText(QStringLiteral("C:\\My Pics\\a b.jpg"), 12);
    QCOMPARE(entry, QStringLiteral("C:\\My Pics\\a b.jpg            {12}"));
    QCOMPARE(ImageIndex::entryFileName(entry), QStringLiteral("C:\\My Pics\\a b.jpg"));
    QCOMPARE(ImageIndex::entryPageNumber(entry), 12);
    // A text without braces has no page and gives -1.
    QCOMPARE(ImageIndex::entryPageNumber(QStringLiteral("no braces")), -1);
}

// In every row, b.jpg and a.jpg appear in item order on page 1, the item without a file name and
// the Shape item add nothing, and the two uses of a.jpg stay separate entries. A chapter that
// stops before the last page makes generate return false.
void TestImageIndex::gathersPicturesOfEveryPage_data()
{
    QTest::addColumn<bool>("chapterOnly");
    QTest::addColumn<int>("currentPage");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QStringList>("entries");
    const auto e = [](const char *name, int page) { return ImageIndex::entryText(QString::fromLatin1(name), page); };
    QTest::newRow("whole album") << false << 2 << true
                                 << QStringList({e("C:\\Album\\a.jpg", 0), e("b.jpg", 1), e("a.jpg", 1), e("c.jpg", 2),
                                                 e("d.jpg", 3)});
    QTest::newRow("first chapter ends at the next one")
        << true << 1 << false << QStringList({e("C:\\Album\\a.jpg", 0), e("b.jpg", 1), e("a.jpg", 1)});
    QTest::newRow("last chapter runs to the end") << true << 3 << true << QStringList({e("c.jpg", 2), e("d.jpg", 3)});
}

void TestImageIndex::gathersPicturesOfEveryPage()
{
    QFETCH(bool, chapterOnly);
    QFETCH(int, currentPage);
    QFETCH(bool, complete);
    QFETCH(QStringList, entries);
    ImageIndex index;
    QList<int> progress;
    // The callback receives the page first; the test only checks that it was called at least once.
    QCOMPARE(index.generate(pages(), m_folder, chapterOnly, currentPage,
                            [&progress](int page, int) { progress.append(page); }),
             complete);
    QCOMPARE(index.entries(), entries);
    // reference records what the index was built for: the current page for a chapter, WholeAlbum
    // for the whole album.
    QCOMPARE(index.reference(), chapterOnly ? currentPage : ImageIndex::WholeAlbum);
    QVERIFY(!index.isStale());
    QVERIFY(!progress.isEmpty());
}

void TestImageIndex::unreadablePageStopsTheScan()
{
    // With p2 gone, the scan stops at it: the three entries of pages 0 and 1 remain and generate
    // returns false.
    QVERIFY(QFile::remove(m_folder + QStringLiteral("p2.pag")));
    ImageIndex index;
    QVERIFY(!index.generate(pages(), m_folder, false, 0));
    QCOMPARE(index.count(), 3);

    // An album whose pages hold no pictures gives an empty index.
    writeFile(m_folder + QStringLiteral("p2.pag"), pageWith({{"Heading", "x"}}));
    PageList one;
    one.setLines({QStringLiteral("Cover {") + m_folder + QStringLiteral("p2.pag}")});
    ImageIndex empty;
    // An album without any pictures still counts as a complete scan.
    QVERIFY(empty.generate(one, m_folder, false, 0));
    QCOMPARE(empty.count(), 0);
}

void TestImageIndex::secondBuildReadsNothingUntilStale()
{
    ImageIndex index;
    QVERIFY(index.generate(pages(), m_folder, false, 0));
    // The first build opens every page file, four in all.
    QCOMPARE(index.pagesRead(), 4);
    // The second build succeeds and keeps all five entries although p3 is gone, which shows it
    // read no page.
    QVERIFY(QFile::remove(m_folder + QStringLiteral("p3.pag")));
    QVERIFY(index.generate(pages(), m_folder, false, 0));
    QCOMPARE(index.count(), 5);
    // After markStale(false) the next build reads the pages again and stops at the missing p3,
    // leaving the four entries of pages 0 to 2; markStale(true) then empties the index at once.
    index.markStale(false);
    QVERIFY(!index.generate(pages(), m_folder, false, 0));
    QCOMPARE(index.count(), 4);
    index.markStale(true);
    QCOMPARE(index.count(), 0);
}

void TestImageIndex::pageOfAnItem()
{
    ImageIndex index;
    QVERIFY(index.generate(pages(), m_folder, false, 0));
    // The test expects both "C:\Album\a.jpg" and the bare "a.jpg" to resolve to the a.jpg in the
    // album folder.
    const FileResolver resolver(m_folder);
    const QStringList files = index.resolvedFiles(resolver);
    QCOMPARE(files.at(0), m_folder + QStringLiteral("a.jpg"));
    QCOMPARE(files.at(2), m_folder + QStringLiteral("a.jpg"));
    // A picture used twice: a sorted list finds the first page, an unsorted one the entry's own.
    QCOMPARE(index.pageOf(2, files.at(2), true, resolver), 0);
    QCOMPARE(index.pageOf(2, files.at(2), false, resolver), 1);
    // An unknown file gives -1 whether the list is sorted or not, including with an index beyond
    // the entries.
    QCOMPARE(index.pageOf(9, QStringLiteral("/none.jpg"), false, resolver), -1);
    QCOMPARE(index.pageOf(0, QStringLiteral("/none.jpg"), true, resolver), -1);
}

// The expected result matches the extensions regardless of case, skips the dot file and notes.txt,
// includes the symbolic link, and sorts by name ignoring case: a, b, C, link.
void TestImageIndex::folderPictures()
{
    QTemporaryDir temp;
    const QString dir = temp.path() + QLatin1Char('/');
    for (const char *name : {"b.JPG", "a.png", ".hidden.jpg", "notes.txt", "C.gif"})
        writeFile(dir + QString::fromLatin1(name), "x");
    QVERIFY(QFile::link(dir + QStringLiteral("a.png"), dir + QStringLiteral("link.png")));
    bool ok = false;
    // The pattern list is separated by ";" and here ends with an empty part.
    const QStringList files = ImageIndex::folderPictures(dir, QStringLiteral("*.JPG;*.PNG;*.GIF;"), &ok);
    QVERIFY(ok);
    QCOMPARE(files, QStringList({dir + QStringLiteral("a.png"), dir + QStringLiteral("b.JPG"),
                                 dir + QStringLiteral("C.gif"), dir + QStringLiteral("link.png")}));
    // A missing folder gives an empty list and sets ok to false, which tells it apart from an
    // empty folder.
    QVERIFY(ImageIndex::folderPictures(dir + QStringLiteral("missing"), QStringLiteral("*.*"), &ok).isEmpty());
    QVERIFY(!ok);
}

// An empty setting means the album's own folder, a relative one with backslashes resolves against
// that folder, and a leading "%:" stands for the root of the volume holding the album.
void TestImageIndex::displayFolders()
{
    const QString album = m_folder + QStringLiteral("Album.alp");
    QCOMPARE(ImageIndex::resolveDisplayFolder(QString(), album), QDir::cleanPath(m_folder));
    QCOMPARE(ImageIndex::resolveDisplayFolder(QStringLiteral("pics\\2004"), album),
             QDir::cleanPath(m_folder + QStringLiteral("pics/2004")));
    const QString root = QStorageInfo(m_folder).rootPath();
    QCOMPARE(ImageIndex::resolveDisplayFolder(QStringLiteral("%:\\Photos\\Trip"), album),
             QDir::cleanPath(root + QStringLiteral("/Photos/Trip")));
}

// Nothing here shows a window, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(TestImageIndex)
#include "tst_imageindex.moc"

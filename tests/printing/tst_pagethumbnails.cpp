// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include "base/messageservice.h"
#include "printing/pagethumbnails.h"
#include "shell/albumsession.h"
#include "../support/examplealbumcopy.h"

class TestPageThumbnails : public QObject
{
    Q_OBJECT

private slots:
    void fileName_data();
    void fileName();
    void madeInTheProjectFolder();
    void readOnlyFolderFallsBackToCache();
    void unreadablePageLeavesNoFile();

private:
    // Each test gets its own copy of the album and its own cache folder. messages is declared
    // before the session that takes it, so it is built first.
    struct Album {
        QTemporaryDir folder;
        QTemporaryDir cache;
        RecordingMessageService messages;
        AlbumSession session{messages};
    };
    // Returns true only when the copy succeeded, the album opened and the session reports it open.
    static bool open(Album &album);
};

bool TestPageThumbnails::open(Album &album)
{
    const QString path = copyExampleAlbum(album.folder.path());
    return !path.isEmpty() && album.session.openAlbumFile(path) && album.session.isAlbumOpen();
}

// The expected name is the project folder plus the page file's last path part, after either kind
// of slash, less its last extension, plus "thumb.jpg"; an empty part becomes "~temp". For example,
// "C:\\Albums\\Trip\\page7.pag" gives page7, and the page file's own folder is ignored.
void TestPageThumbnails::fileName_data()
{
    QTest::addColumn<QString>("pageFile");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cover") << "cover.pag" << "/albums/trip/coverthumb.jpg";
    QTest::newRow("windows path") << "C:\\Albums\\Trip\\page7.pag" << "/albums/trip/page7thumb.jpg";
    QTest::newRow("unix path") << "/somewhere/else/page8.pag" << "/albums/trip/page8thumb.jpg";
    QTest::newRow("only the last extension goes") << "a.b.pag" << "/albums/trip/a.bthumb.jpg";
    QTest::newRow("no extension") << "page9" << "/albums/trip/page9thumb.jpg";
    QTest::newRow("no name") << "" << "/albums/trip/~tempthumb.jpg";
    QTest::newRow("folder only") << "C:\\Albums\\" << "/albums/trip/~tempthumb.jpg";
}

void TestPageThumbnails::fileName()
{
    QFETCH(QString, pageFile);
    QFETCH(QString, expected);
    QCOMPARE(PageThumbnails::thumbnailFileName(QStringLiteral("/albums/trip/"), pageFile), expected);
}

void TestPageThumbnails::madeInTheProjectFolder()
{
    Album album;
    QVERIFY(open(album));
    // The cache folder is passed with a trailing slash.
    const PageThumbnails thumbnails(album.session.document(), album.cache.path() + u'/', QSize(800, 600));
    const QString expected = QDir(album.folder.path()).filePath(QStringLiteral("Example0001thumb.jpg"));
    // With false the name is returned but no file is made; with true the thumbnail is drawn.
    QCOMPARE(thumbnails.pageThumbnail(1, false), expected);
    QVERIFY(!QFile::exists(expected));
    QCOMPARE(thumbnails.pageThumbnail(1, true), expected);
    QImageReader reader(expected);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    // A 4:3 page at 100 pixels high is 100 × 4 / 3 = 133.3 wide, so the thumbnail is 133 × 100.
    QCOMPARE(reader.size(), QSize(133, 100));
    // Kept: the next request does not draw it again.
    QFile::setPermissions(expected, QFile::ReadOwner);
    const QDateTime written = QFileInfo(expected).lastModified();
    QTest::qWait(20);
    QCOMPARE(thumbnails.pageThumbnail(1, true), expected);
    QCOMPARE(QFileInfo(expected).lastModified(), written);

    // Page -1 and the page one past the last both give an empty name.
    QCOMPARE(thumbnails.pageThumbnail(-1, true), QString());
    QCOMPARE(thumbnails.pageThumbnail(album.session.document().pages().lineCount(), true), QString());
    // Deletion works on the read-only file too, since removing a file depends on its folder's
    // permissions on Unix.
    thumbnails.deletePageThumbnail(1);
    QVERIFY(!QFile::exists(expected));
    QVERIFY(album.messages.messages().isEmpty());
}

void TestPageThumbnails::readOnlyFolderFallsBackToCache()
{
    Album album;
    QVERIFY(open(album));
    const QString folder = album.folder.path();
    const QString inProject = QDir(folder).filePath(QStringLiteral("Example0002thumb.jpg"));
    QFile::remove(inProject); // one the viewer made in the example album's folder earlier
    // Owner and group may read and enter the folder, but not write to it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    // The superuser writes anywhere: a folder in the thumbnail's place makes the file as unwritable.
    QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
    const bool writable = probe.open(QIODevice::WriteOnly);
    if (writable) {
        probe.close();
        probe.remove();
        QVERIFY(QDir(folder).mkdir(QStringLiteral("Example0002thumb.jpg")));
    }
    const PageThumbnails thumbnails(album.session.document(), album.cache.path() + u'/', QSize(640, 480));
    const QString made = thumbnails.pageThumbnail(2, true);
    // Write permission is given back so the temporary folder can be removed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY2(made.startsWith(album.cache.path()), qPrintable(made));
    // The fallback keeps the thumbnail's file name but puts it in the cache folder.
    QCOMPARE(made, thumbnails.fallbackFileName(2));
    QVERIFY(QFileInfo(made).fileName() == QStringLiteral("Example0002thumb.jpg"));
    QCOMPARE(QImageReader(made).size(), QSize(133, 100));
    QVERIFY(!QFileInfo(inProject).isFile());
    // Found there next time, and deleted from there.
    QCOMPARE(thumbnails.pageThumbnail(2, false), made);
    thumbnails.deletePageThumbnail(2);
    QVERIFY(!QFile::exists(made));
    QVERIFY(album.messages.messages().isEmpty());
}

void TestPageThumbnails::unreadablePageLeavesNoFile()
{
    Album album;
    QVERIFY(open(album));
    QVERIFY(QFile::remove(QDir(album.folder.path()).filePath(QStringLiteral("Example0003.pag"))));
    const PageThumbnails thumbnails(album.session.document(), album.cache.path() + u'/', QSize(800, 600));
    // A name is still returned, but no file is left in either the album folder or the cache
    // folder, and no message is reported.
    const QString name = thumbnails.pageThumbnail(3, true);
    QVERIFY(!name.isEmpty());
    QVERIFY(!QFile::exists(name));
    QVERIFY(!QFile::exists(thumbnails.fallbackFileName(3)));
    QVERIFY(album.messages.messages().isEmpty());
}

QTEST_MAIN(TestPageThumbnails)
#include "tst_pagethumbnails.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "platform/fileassociations.h"

namespace {

// The types passed to mergedMimeApps, in the order the expected lists below show them.
const QStringList Types{QStringLiteral("application/x-mavo-album"), QStringLiteral("application/x-mavo-album-project")};

// Gives an empty array when the file cannot be opened, so a missing file fails the contains()
// checks instead of stopping the test.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestFileAssociations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void registersEntryIconsAndDefaultsInsideTheUsersFolders();
    void installedFilesMakeRegistrationUnneeded_data();
    void installedFilesMakeRegistrationUnneeded();
    void defaultsMergeIntoTheUsersList_data();
    void defaultsMergeIntoTheUsersList();
};

void TestFileAssociations::registersEntryIconsAndDefaultsInsideTheUsersFolders()
{
    QTemporaryDir root;
    const QString data = root.filePath("data"), config = root.filePath("config");
    QVERIFY(QDir().mkpath(config));
    QFile list(config + "/mimeapps.list");
    QVERIFY(list.open(QIODevice::WriteOnly));
    // A default the user already has, which registration must keep.
    list.write("[Default Applications]\ntext/plain=editor.desktop\n");
    list.close();

    FileAssociations associations(data, config);
    // With no system folders, providedByInstallation() finds nothing, so registration writes the
    // user's files.
    associations.setSystemDataFolders({}); // as on a desktop without the installed viewer
    QVERIFY(associations.registerTypes(QStringLiteral("/opt/mavo/mavoview")));

    const QByteArray entry = readAll(associations.desktopEntryPath());
    // The entry names the icon by its theme name, which the hicolor files below provide.
    QVERIFY(entry.contains("\nIcon=mavoview\n"));
    QVERIFY(entry.contains("MimeType=application/x-mavo-album;application/x-mavo-album-project;"));
    QVERIFY(QFile::exists(associations.mimePackagePath()));

    QVERIFY(readAll(associations.iconPath("scalable")).contains("<svg"));
    // Each raster size must load, be exactly size by size pixels, and have a centre pixel that is
    // not fully transparent.
    for (const int size : FileAssociations::iconSizes()) {
        const QImage icon(associations.iconPath(QString::number(size)));
        QVERIFY2(!icon.isNull(), qPrintable(associations.iconPath(QString::number(size))));
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(qAlpha(icon.pixel(size / 2, size / 2)) > 0); // drawn, not empty
    }
    QVERIFY(associations.iconPath("48").endsWith("/icons/hicolor/48x48/apps/mavoview.png"));

    const QByteArray mimeApps = readAll(associations.mimeAppsPath());
    // The user's text/plain default survives, and both the default and the added association are
    // written for the album type.
    QVERIFY(mimeApps.contains("text/plain=editor.desktop\n"));
    QVERIFY(mimeApps.contains("application/x-mavo-album=mavoview.desktop\n"));
    QVERIFY(mimeApps.contains("[Added Associations]\napplication/x-mavo-album=mavoview.desktop;\n"));

    // Nothing outside the two folders given.
    QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QVERIFY2(path.startsWith(data + '/') || path.startsWith(config + '/'), qPrintable(path));
    }
    // A second run changes nothing.
    QVERIFY(associations.registerTypes(QStringLiteral("/opt/mavo/mavoview")));
    // The second registration leaves mimeapps.list byte for byte the same.
    QCOMPARE(readAll(associations.mimeAppsPath()), mimeApps);
}

void TestFileAssociations::installedFilesMakeRegistrationUnneeded_data()
{
    QTest::addColumn<QByteArray>("desktopEntry"); // in the system's data folder; empty for none
    QTest::addColumn<bool>("mimePackage");        // the MIME package there too
    QTest::addColumn<bool>("provided");

    // A full system entry lists three types, including the template type.
    const QByteArray all = "[Desktop Entry]\nType=Application\nName=Mavo Album Viewer\nExec=mavoview %f\n"
                           "MimeType=application/x-mavo-album;application/x-mavo-album-project;"
                           "application/x-mavo-album-template;\n";
    QByteArray partial = all;
    // The partial entry is the full one with the template type removed.
    partial.replace("application/x-mavo-album-template;", "");
    // Only the row with the full entry and the MIME package counts as provided; dropping either
    // file, or one type from the entry, makes registration needed.
    QTest::newRow("installed") << all << true << true;
    QTest::newRow("no MIME package") << all << false << false;
    QTest::newRow("no desktop entry") << QByteArray() << true << false;
    QTest::newRow("entry lacks a type") << partial << true << false;
}

void TestFileAssociations::installedFilesMakeRegistrationUnneeded()
{
    QFETCH(QByteArray, desktopEntry);
    QFETCH(bool, mimePackage);
    QFETCH(bool, provided);

    QTemporaryDir root;
    const QString system = root.filePath("usr/share"), data = root.filePath("data"), config = root.filePath("config");
    // Both system folders exist in every row, so a row is not provided only because of the files
    // it leaves out.
    QVERIFY(QDir().mkpath(system + "/applications") && QDir().mkpath(system + "/mime/packages"));
    if (!desktopEntry.isEmpty()) {
        QFile entry(system + "/applications/mavoview.desktop");
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write(desktopEntry);
    }
    if (mimePackage) {
        QFile package(system + "/mime/packages/mavo-album.xml");
        QVERIFY(package.open(QIODevice::WriteOnly));
        package.write(FileAssociations::mimePackage());
    }

    FileAssociations associations(data, config);
    // The first folder does not exist, so the lookup must go on to later folders in the list.
    associations.setSystemDataFolders({root.filePath("elsewhere"), system});
    QCOMPARE(associations.providedByInstallation(), provided);
    // registerTypes() succeeds both when it writes files and when the installation already
    // provides them.
    QVERIFY(associations.registerTypes(QStringLiteral("/home/me/build/src/app/mavoview")));
    // The user's folders get files exactly when the installation does not provide them.
    QCOMPARE(QFile::exists(associations.desktopEntryPath()), !provided);
    QCOMPARE(QFile::exists(associations.mimePackagePath()), !provided);
    QCOMPARE(QFile::exists(associations.mimeAppsPath()), !provided);
    QCOMPARE(QFile::exists(associations.iconPath("scalable")), !provided);
}

void TestFileAssociations::defaultsMergeIntoTheUsersList_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // With no list yet, the added associations come first, then a blank line, then the defaults,
    // with each entry in the order of Types.
    QTest::newRow("no list yet") << QByteArray()
                                 << QByteArray("[Added Associations]\n"
                                               "application/x-mavo-album=mavoview.desktop;\n"
                                               "application/x-mavo-album-project=mavoview.desktop;\n\n"
                                               "[Default Applications]\n"
                                               "application/x-mavo-album=mavoview.desktop\n"
                                               "application/x-mavo-album-project=mavoview.desktop\n");
    // The user's album default stays and only the project default is added to the existing
    // section; comments and other sections are kept, and the new added-associations section goes
    // at the end after a blank line.
    QTest::newRow("the user's default stays, comments too")
        << QByteArray("# mine\n[Default Applications]\napplication/x-mavo-album=other.desktop\n\n[Other]\nx=y\n")
        << QByteArray("# mine\n[Default Applications]\napplication/x-mavo-album=other.desktop\n"
                      "application/x-mavo-album-project=mavoview.desktop\n\n[Other]\nx=y\n\n"
                      "[Added Associations]\n"
                      "application/x-mavo-album=mavoview.desktop;\n"
                      "application/x-mavo-album-project=mavoview.desktop;\n");
    // An existing association list gets mavoview.desktop appended after the other handler. Entries
    // that already name it, and defaults already present, stay as they are, and no section is
    // added.
    QTest::newRow("joins an existing association list")
        << QByteArray("[Added Associations]\napplication/x-mavo-album=other.desktop;\n"
                      "application/x-mavo-album-project=mavoview.desktop;\n"
                      "[Default Applications]\napplication/x-mavo-album=mavoview.desktop\n"
                      "application/x-mavo-album-project=mavoview.desktop\n")
        << QByteArray("[Added Associations]\napplication/x-mavo-album=other.desktop;mavoview.desktop;\n"
                      "application/x-mavo-album-project=mavoview.desktop;\n"
                      "[Default Applications]\napplication/x-mavo-album=mavoview.desktop\n"
                      "application/x-mavo-album-project=mavoview.desktop\n");
}

void TestFileAssociations::defaultsMergeIntoTheUsersList()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const QByteArray merged = FileAssociations::mergedMimeApps(before, QStringLiteral("mavoview.desktop"), Types);
    QCOMPARE(merged, after);
    // Merging an already merged list must give the same bytes.
    QCOMPARE(FileAssociations::mergedMimeApps(merged, QStringLiteral("mavoview.desktop"), Types), merged);
}

QTEST_MAIN(TestFileAssociations)
#include "tst_fileassociations.moc"

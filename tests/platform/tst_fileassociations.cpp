// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "platform/fileassociations.h"

namespace {

const QStringList Types{QStringLiteral("application/x-mavo-album"), QStringLiteral("application/x-mavo-album-project")};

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
    list.write("[Default Applications]\ntext/plain=editor.desktop\n");
    list.close();

    const FileAssociations associations(data, config);
    QVERIFY(associations.registerTypes(QStringLiteral("/opt/mavo/mavoview")));

    const QByteArray entry = readAll(associations.desktopEntryPath());
    QVERIFY(entry.contains("\nIcon=mavoview\n"));
    QVERIFY(entry.contains("MimeType=application/x-mavo-album;application/x-mavo-album-project;"));
    QVERIFY(QFile::exists(associations.mimePackagePath()));

    QVERIFY(readAll(associations.iconPath("scalable")).contains("<svg"));
    for (const int size : FileAssociations::iconSizes()) {
        const QImage icon(associations.iconPath(QString::number(size)));
        QVERIFY2(!icon.isNull(), qPrintable(associations.iconPath(QString::number(size))));
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(qAlpha(icon.pixel(size / 2, size / 2)) > 0); // drawn, not empty
    }
    QVERIFY(associations.iconPath("48").endsWith("/icons/hicolor/48x48/apps/mavoview.png"));

    const QByteArray mimeApps = readAll(associations.mimeAppsPath());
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
    QCOMPARE(readAll(associations.mimeAppsPath()), mimeApps);
}

void TestFileAssociations::defaultsMergeIntoTheUsersList_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("no list yet") << QByteArray()
                                 << QByteArray("[Added Associations]\n"
                                               "application/x-mavo-album=mavoview.desktop;\n"
                                               "application/x-mavo-album-project=mavoview.desktop;\n\n"
                                               "[Default Applications]\n"
                                               "application/x-mavo-album=mavoview.desktop\n"
                                               "application/x-mavo-album-project=mavoview.desktop\n");
    QTest::newRow("the user's default stays, comments too")
        << QByteArray("# mine\n[Default Applications]\napplication/x-mavo-album=other.desktop\n\n[Other]\nx=y\n")
        << QByteArray("# mine\n[Default Applications]\napplication/x-mavo-album=other.desktop\n"
                      "application/x-mavo-album-project=mavoview.desktop\n\n[Other]\nx=y\n\n"
                      "[Added Associations]\n"
                      "application/x-mavo-album=mavoview.desktop;\n"
                      "application/x-mavo-album-project=mavoview.desktop;\n");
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
    QCOMPARE(FileAssociations::mergedMimeApps(merged, QStringLiteral("mavoview.desktop"), Types), merged);
}

QTEST_MAIN(TestFileAssociations)
#include "tst_fileassociations.moc"

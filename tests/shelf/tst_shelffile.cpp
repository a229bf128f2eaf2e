// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "shelf/atomicfilewriter.h"
#include "shelf/shelffile.h"
#include "storage/inifile.h"

class TestShelfFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripKeepsEverySlotValue_data();
    void roundTripKeepsEverySlotValue();
    void readingFollowsTheFileRules_data();
    void readingFollowsTheFileRules();
    void writingKeepsWhatItDoesNotOwn();
    void thousandsOfEntries();
    void interruptedWriteKeepsOldFile_data();
    void interruptedWriteKeepsOldFile();
    void unreadableFileIsNotReplaced();

private:
    // An unopenable file yields an empty array, so comparisons fail instead of crashing.
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Bytes are written exactly as given, without any text conversion, so the test controls line
    // endings and encoding.
    static void writeText(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        // A failed open is recorded as a test failure, and only this helper returns early.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

void TestShelfFile::roundTripKeepsEverySlotValue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("color");
    QTest::newRow("plain") << "Holiday 2003" << "/albums/Holiday.alb" << "clYellow";
    // These rows cover quotes, surrounding blanks, '=' and brackets, a backslash path and
    // non-ASCII text. Each must survive a write and a read unchanged.
    QTest::newRow("quoted name") << "\"Best of\"" << "/albums/best.alp" << "$00123456";
    QTest::newRow("blanks around") << "  spaced  " << "%/albums/x.alb" << "16711680";
    // An unparseable colour text is kept as it is, not normalised.
    QTest::newRow("equals and brackets") << "a=b [c]" << "C:\\My Albums\\a.alb" << "garbage";
    QTest::newRow("non-ASCII") << "Ferien in Zürich – 日本" << "/albums/zürich.alp" << "clNavy";
}

void TestShelfFile::roundTripKeepsEverySlotValue()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(QString, color);
    QTemporaryDir dir;
    const QString file = dir.filePath("round.shelf");
    ShelfContents c;
    c.title = QStringLiteral("Family");
    c.titleColor = VclColor::Maroon;
    // 25 entries are written, but only slots 2 and 20 hold albums.
    c.entries.resize(25);
    ShelfSlot s{name, path, color, "150", "4", "Arial", "clRed", "9", "PHOTOS(# 1234)"};
    c.entries[2] = s;
    c.entries[20] = s;
    QString error;
    QVERIFY2(ShelfFile::write(file, c, &error), qPrintable(error));

    ShelfContents back;
    QVERIFY(ShelfFile::read(file, &back, &error));
    QCOMPARE(back.title, c.title);
    QCOMPARE(back.titleColor, c.titleColor);
    // Trailing free entries are not kept: the read ends one past the last album, 20 + 1 = 21.
    // AlbumCount is written as the same number.
    QCOMPARE(back.entries.size(), 21); // one past the last album; the free entries between stay free
    QCOMPARE(back.entries.at(2), s);
    QCOMPARE(back.entries.at(20), s);
    for (int n : {0, 1, 3, 19})
        QVERIFY(back.entries.at(n).isFree());
    QCOMPARE(IniFile(file).readString("General", "AlbumCount"), QStringLiteral("21"));
}

void TestShelfFile::readingFollowsTheFileRules_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<bool>("disabled");
    // An AlbumCount below one screen still reads as 15 entries.
    QTest::newRow("AlbumCount 3 reads 15") << QByteArray("[General]\nAlbumCount=3\n[Album_0]\nName=A\nPath=/a.alb\n")
                                           << 15 << "My Albums" << "A" << false;
    QTest::newRow("no AlbumCount") << QByteArray("[Album_0]\nName=A\nPath=/a.alb\n") << 15 << "My Albums" << "A"
                                   << false;
    // An AlbumCount that is not a number is ignored, and other keys in the section are still read.
    QTest::newRow("garbage AlbumCount") << QByteArray("[General]\nAlbumCount=lots\nTitle=Mine\n") << 15 << "Mine" << ""
                                        << false;
    // The count is capped at MaxSlots, so the table size stays bounded whatever the file claims.
    QTest::newRow("huge AlbumCount is capped") << QByteArray("[General]\nAlbumCount=2000000000\n")
                                               << ShelfFile::MaxSlots << "My Albums" << "" << false;
    // Section names are matched without regard to case. Only the first [Album_0] section of any
    // case is used.
    QTest::newRow("duplicate sections: first wins")
        << QByteArray("[Album_0]\nName=First\nPath=/a.alb\n[Album_0]\nName=Second\n[album_0]\nName=Third\n") << 15
        << "My Albums" << "First" << false;
    // The length is given explicitly because the data contains a null byte. Garbage still reads
    // successfully, with defaults.
    QTest::newRow("binary garbage") << QByteArray("\x00\x01\xff\xfe[[[\n=\n[General\nTitle\n", 24) << 15 << "My Albums"
                                    << "" << false;
    // The Disabled value is matched without regard to case.
    QTest::newRow("disabled shelf") << QByteArray("[General]\nDisabled=TRUE\n") << 15 << "My Albums" << "" << true;
    // CRLF endings are accepted, and a byte that is not valid UTF-8 is read as Windows-1252,
    // giving "Bär".
    QTest::newRow("CRLF and Windows-1252") << QByteArray("[General]\r\nTitle=B\xe4r\r\n") << 15 << "B\u00e4r" << ""
                                           << false;
}

void TestShelfFile::readingFollowsTheFileRules()
{
    QFETCH(QByteArray, text);
    QFETCH(int, entries);
    QFETCH(QString, title);
    QFETCH(QString, firstName);
    QFETCH(bool, disabled);
    QTemporaryDir dir;
    const QString file = dir.filePath("t.shelf");
    writeText(file, text);
    ShelfContents c;
    QString error;
    QVERIFY(ShelfFile::read(file, &c, &error));
    QCOMPARE(c.entries.size(), entries);
    QCOMPARE(c.title, title);
    QCOMPARE(c.entries.at(0).name, firstName);
    QCOMPARE(c.disabled, disabled);
    // isDisabled reads the flag on its own, and it must agree with the full read.
    QCOMPARE(ShelfFile::isDisabled(file), disabled);
}

void TestShelfFile::writingKeepsWhatItDoesNotOwn()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("keep.shelf");
    // The file holds keys and sections the shelf does not use, a slot that will be cleared and one
    // beyond the table that will be dropped.
    writeText(file, "[General]\nDisabled=False\nOwner=someone\nAlbumCount=40\n[Notes]\nText=kept\n"
                    "[Album_1]\nName=Gone\nPath=/gone.alb\nExtra=1\n[Album_30]\nName=Far\nPath=/far.alb\n");
    ShelfContents c;
    QString error;
    QVERIFY(ShelfFile::read(file, &c, &error));
    c.entries[1].clear(); // taken off the shelf
    c.entries.resize(15); // and the far one dropped from the table
    c.entries[4] = ShelfSlot{"New", "/new.alb", "clRed", "120", "1", "Arial", "clBlack", "8", ""};
    QVERIFY(ShelfFile::write(file, c, &error));
    const IniFile ini(file);
    // Keys and sections the shelf does not manage are copied through unchanged, including an
    // existing Disabled value.
    QCOMPARE(ini.readString("General", "Owner"), QStringLiteral("someone"));
    QCOMPARE(ini.readString("General", "Disabled"), QStringLiteral("False"));
    QCOMPARE(ini.readString("Notes", "Text"), QStringLiteral("kept"));
    // Cleared slots lose their whole section, including unknown keys such as Extra.
    QVERIFY(!ini.hasSection("Album_1"));
    QVERIFY(!ini.hasSection("Album_30")); // it would otherwise come back on the next reading
    QCOMPARE(ini.readString("Album_4", "Name"), QStringLiteral("New"));
    // AlbumCount is recomputed from the highest occupied slot, 4 + 1 = 5, not kept from the old
    // 40.
    QCOMPARE(ini.readString("General", "AlbumCount"), QStringLiteral("5"));
    // Removed sections must not leave runs of blank lines behind.
    QVERIFY(!readAll(file).contains("\n\n\n"));
}

void TestShelfFile::thousandsOfEntries()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("big.shelf");
    ShelfContents c;
    c.entries.resize(5000);
    // Only even slots get albums, so the last album sits in slot 4998.
    for (int n = 0; n < c.entries.size(); n += 2)
        c.entries[n] = ShelfSlot{QStringLiteral("Album %1").arg(n), QStringLiteral("/a/%1.alb").arg(n), "clRed", "120",
                               "1", "Arial", "clBlack", "8", ""};
    QString error;
    QVERIFY(ShelfFile::write(file, c, &error));
    ShelfContents back;
    QVERIFY(ShelfFile::read(file, &back, &error));
    // 4998 + 1 = 4999 entries come back. The trailing free slot is dropped.
    QCOMPARE(back.entries.size(), 4999);
    // The expected table is trimmed the same way, so the whole table can be compared at once.
    c.entries.resize(4999);
    QVERIFY(back.entries == c.entries);
}

void TestShelfFile::interruptedWriteKeepsOldFile_data()
{
    QTest::addColumn<int>("failAt"); // the n-th step of the write fails
    // Count the steps of a full write of this size first.
    ShelfContents c;
    c.entries.resize(400);
    for (int n = 0; n < c.entries.size(); ++n)
        c.entries[n] = ShelfSlot{QStringLiteral("Album %1").arg(n), QStringLiteral("/a/%1.alb").arg(n), "clRed", "120",
                               "1", "Arial", "clBlack", "8", ""};
    // This is a ceiling division. For example, a text of 2.5 chunks needs 3 chunk writes.
    const int chunks = int((ShelfFile::serialize(c).size() + AtomicFileWriter::ChunkSize - 1) / AtomicFileWriter::ChunkSize);
    const int steps = 1 + chunks + 1; // open, every chunk, commit
    // More than three chunks guarantees that failures at the start, middle and end of the data are
    // all covered.
    QVERIFY(chunks > 3);
    for (int n = 0; n < steps; ++n)
        QTest::addRow("step %d of %d", n + 1, steps) << n;
}

void TestShelfFile::interruptedWriteKeepsOldFile()
{
    QFETCH(int, failAt);
    QTemporaryDir dir;
    const QString file = dir.filePath("safe.shelf");
    // The old file uses CRLF, so the byte comparison also shows it was never rewritten.
    const QByteArray old = "[General]\r\nTitle=Old\r\nAlbumCount=1\r\n[Album_0]\r\nName=Old\r\nPath=/old.alb\r\n";
    writeText(file, old);
    ShelfContents c;
    c.entries.resize(400);
    for (int n = 0; n < c.entries.size(); ++n)
        c.entries[n] = ShelfSlot{QStringLiteral("Album %1").arg(n), QStringLiteral("/a/%1.alb").arg(n), "clRed", "120",
                               "1", "Arial", "clBlack", "8", ""};
    int step = 0;
    QString error;
    // The callback counts every step and vetoes only the one numbered failAt. Returning false at
    // that point stops the write.
    const bool written = ShelfFile::write(file, c, &error, [&](AtomicFileWriter::Step, int) { return step++ != failAt; });
    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    // Whichever step fails, the original file remains byte for byte.
    QCOMPARE(readAll(file), old);
    // No half-written temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"safe.shelf"});

    // The same write without a fault goes through.
    QVERIFY(ShelfFile::write(file, c, &error));
    ShelfContents back;
    QVERIFY(ShelfFile::read(file, &back, &error));
    // All 400 slots hold albums, so the read returns all 400.
    QCOMPARE(back.entries.size(), 400);
}

void TestShelfFile::unreadableFileIsNotReplaced()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("huge.shelf");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // resize creates a sparse file of the given size without writing data.
        QVERIFY(f.resize(qint64(17) * 1024 * 1024)); // over the reader's limit
    }
    ShelfContents c;
    QString error;
    QVERIFY(!ShelfFile::read(file, &c, &error));
    // A file that cannot be read is not overwritten, so contents the shelf could not load are not
    // lost.
    QVERIFY(!ShelfFile::write(file, ShelfContents(), &error));
    QVERIFY(error.contains("not replaced"));
    // The size check shows that the file was not truncated or replaced.
    QCOMPARE(QFileInfo(file).size(), qint64(17) * 1024 * 1024);
}

QTEST_GUILESS_MAIN(TestShelfFile)
#include "tst_shelffile.moc"

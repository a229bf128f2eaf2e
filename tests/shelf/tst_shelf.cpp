// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "base/messageservice.h"
#include "shelf/pendingadditions.h"
#include "shelf/shelf.h"
#include "shelf/shelfmime.h"
#include "shelf/spinepainter.h"
#include "storage/inifile.h"
#include "../support/shelfmachine.h"


class TestShelf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shelfFileInUse_data();
    void shelfFileInUse();
    void pendingAdditionsJoinTheShelfOnLoad();
    void pendingAdditionsFollowTheSetting();
    void queueingFollowsTheRules();
    void addingFilesChecksEachPath();
    void newAlbumLocationAndMoves();
    void cdShelfCannotBeChanged();
    void openingMissingAlbums_data();
    void openingMissingAlbums();
    void removeMissingKeepsCdAlbums();
    void disabledShelfRule();
    void severalShelves();
    void wildcardPaths_data();
    void wildcardPaths();
    void captionAndScrolling();
    void addingAnAlbumTwiceAsks();
    void emptyShelfShowsTheExample();
    void savingFailureIsReported();
    void dragDataCarriesFileUrls();
    void spinePicture();
};

void TestShelf::shelfFileInUse_data()
{
    // Each listed file is created with just a "[General]" header. An empty list means no shelf
    // file exists at all.
    QTest::addColumn<QStringList>("present"); // files that exist; "cd" = the CD shelf at the program's root
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<bool>("mustExist");
    QTest::addColumn<QString>("expected");
    // The expected path is returned even though nothing exists and mustExist is true. The default
    // shelf is the place a new shelf will be created.
    QTest::newRow("nothing: Default.shelf to be created") << QStringList() << "" << true << "data/Default.shelf";
    QTest::newRow("remembered") << QStringList{"data/Mine.shelf", "data/Default.shelf"} << "data/Mine.shelf" << true
                                << "data/Mine.shelf";
    // A remembered shelf that no longer exists is dropped when mustExist is true, so the lookup
    // falls back to the default shelf.
    QTest::newRow("remembered but gone") << QStringList{"data/Default.shelf"} << "data/Gone.shelf" << true
                                         << "data/Default.shelf";
    // With mustExist false, the remembered path is returned unchecked, even though that file is
    // absent.
    QTest::newRow("remembered, need not exist") << QStringList{"data/Default.shelf"} << "data/Gone.shelf" << false
                                                << "data/Gone.shelf";
    // With nothing remembered, a CD shelf at the program's root is chosen ahead of the default
    // shelf in the data folder.
    QTest::newRow("CD shelf first") << QStringList{"cdshelf.shelf", "data/Default.shelf"} << "" << true
                                    << "cdshelf.shelf";
    // The older file name is used only when no Default.shelf exists. The next row checks that
    // Default.shelf wins when both are present.
    QTest::newRow("old name") << QStringList{"data/shelf.ini"} << "" << true << "data/shelf.ini";
    QTest::newRow("Default before old name") << QStringList{"data/shelf.ini", "data/Default.shelf"} << "" << true
                                             << "data/Default.shelf";
}

void TestShelf::shelfFileInUse()
{
    QFETCH(QStringList, present);
    QFETCH(QString, remembered);
    QFETCH(bool, mustExist);
    QFETCH(QString, expected);
    // Every Machine is a fresh sandbox, so rows cannot see each other's files.
    Machine m;
    for (const QString &file : present)
        m.write(file, "[General]\n");
    const ShelfLocations l = m.locations();
    QCOMPARE(l.cdShelfFilePath(), m.path("cdshelf.shelf"));
    // An empty column is passed as a null QString, so "nothing remembered" is tested apart from a
    // remembered path that is gone.
    const QString rememberedPath = remembered.isEmpty() ? QString() : m.path(remembered);
    // cleanPath lets the expected and returned paths match even if the returned one carries "." or
    // doubled separators.
    QCOMPARE(QDir::cleanPath(l.currentShelfFile(rememberedPath, mustExist)), m.path(expected));
}

void TestShelf::pendingAdditionsJoinTheShelfOnLoad()
{
    Machine m;
    const QString a = m.album("First.alb");
    // The .alp album carries an AlbumName key. The shelf must take this as the slot name instead
    // of the file name.
    const QString b = m.album("Second.alp", "[General]\nAlbumName=The Second Album\n");
    const QString onShelf = m.album("Old.alb");
    m.write("data/Default.shelf", shelfWith("Old", onShelf, 0));
    const ShelfLocations l = m.locations();
    PendingAdditions pending(l.pendingAdditionsFile());
    QVERIFY(pending.queue(a));
    QVERIFY(pending.queue(b));
    // Queueing a path that is already queued still reports success, but the read below lists it
    // only once.
    QVERIFY(pending.queue(a.toUpper() == a ? a : a)); // queued once
    // The queue itself does not check the shelf, so an album already on the shelf is accepted
    // here. It is filtered out only when the shelf loads.
    QVERIFY(pending.queue(onShelf));
    // Queued paths come back in the order they were first queued, with no duplicates.
    QCOMPARE(pending.read(), (QStringList{a, b, onShelf}));

    RecordingMessageService messages;
    Shelf shelf(l, messages);
    // Queued albums fill free slots in queue order, starting after the album already in slot 0.
    QVERIFY(shelf.loadCurrent());
    QCOMPARE(shelf.slotAt(0).name, QStringLiteral("Old"));
    // An .alb without an AlbumName key is named after its file name without the extension.
    QCOMPARE(shelf.slotAt(1).name, QStringLiteral("First"));
    QCOMPARE(shelf.slotAt(1).path, a);
    QCOMPARE(shelf.slotAt(2).name, QStringLiteral("The Second Album"));
    QVERIFY(shelf.slotAt(3).isFree()); // the album already there is not added twice
    // Once merged, the queue file is deleted, so the same albums are not added again on the next
    // load.
    QVERIFY(!QFile::exists(l.pendingAdditionsFile()));
    QVERIFY(messages.texts().isEmpty());
    // Already in the file: a crash now would not lose them.
    QCOMPARE(IniFile(m.path("data/Default.shelf")).readString("Album_2", "Path"), b);
}

void TestShelf::pendingAdditionsFollowTheSetting()
{
    Machine m;
    const QString a = m.album("First.alb");
    const ShelfLocations l = m.locations();
    QVERIFY(PendingAdditions(l.pendingAdditionsFile()).queue(a));
    RecordingMessageService messages;
    Shelf shelf(l, messages);
    // With adding switched off, the queued album must not appear on the shelf.
    shelf.setAdd2Shelf(false);
    // Here loadCurrent reports false: no album was placed and no shelf file existed.
    QVERIFY(!shelf.loadCurrent());
    QVERIFY(shelf.slotAt(0).isFree());
    QVERIFY(!QFile::exists(l.pendingAdditionsFile())); // the queue is emptied all the same
}

void TestShelf::queueingFollowsTheRules()
{
    Machine m;
    const QString a = m.album("A.alb");
    {
        const ShelfLocations l = m.locations();
        // With the flag false, nothing is queued, and not even an empty queue file is created.
        PendingAdditions::addFileToShelf(l, false, a);
        QVERIFY(!QFile::exists(l.pendingAdditionsFile()));
        PendingAdditions::addFileToShelf(l, true, a);
        // read leaves the queue in place, so the following take still finds the same single path.
        QCOMPARE(PendingAdditions(l.pendingAdditionsFile()).read(), QStringList{a});
        QCOMPARE(PendingAdditions(l.pendingAdditionsFile()).take(), QStringList{a});
        // queue reports true for a path with a newline even though it writes nothing. Callers
        // cannot tell a refused path from a queued one by the return value.
        QVERIFY(PendingAdditions(l.pendingAdditionsFile()).queue("/odd\nname.alb"));
        QVERIFY(!QFile::exists(l.pendingAdditionsFile())); // a path that would split into two lines is not queued
    }
    // Once the program runs from a CD, the locations report removable media. Queueing is then
    // skipped even with the flag set.
    m.programOnCd = true;
    const ShelfLocations onCd = m.locations();
    QVERIFY(onCd.programOnRemovableMedia());
    PendingAdditions::addFileToShelf(onCd, true, a);
    QVERIFY(!QFile::exists(onCd.pendingAdditionsFile()));
}

void TestShelf::addingFilesChecksEachPath()
{
    Machine m;
    const QString alb = m.album("Trip.alb");
    const QString exe = m.album("Show.EXE");
    const QString txt = m.album("notes.txt");
    RecordingMessageService messages;
    Shelf shelf(m.locations(), messages);
    shelf.loadEntries(m.path("data/Default.shelf"));
    // The inputs are a valid album, a text file, a path that does not exist, an upper-case .EXE
    // album and the first path upper-cased. Only the first and the .EXE end up placed, so an
    // upper-case extension is accepted.
    const int added = shelf.addFilesToShelf({alb, txt, m.path("albums/missing.alb"), exe, alb.toUpper()}, 0);
    QCOMPARE(added, 2);
    // Only the text file produces a message. The missing path and the repeated path are skipped
    // silently.
    QCOMPARE(messages.texts(), QStringList{txt + " is not a valid album file!"});
    QCOMPARE(shelf.slotAt(0).name, QStringLiteral("Trip"));
    // Accepted files fill free slots in input order from the start slot given, so the second
    // accepted file lands in slot 1.
    QCOMPARE(shelf.slotAt(1).name, QStringLiteral("Show"));
    const ShelfSlot s = shelf.slotAt(0);
    // New slots get a fixed font and size. Height, style and colour are only checked against
    // ranges, because the test does not pin their exact values.
    QCOMPARE(s.font, QStringLiteral("Arial"));
    QCOMPARE(s.fontSize, QStringLiteral("8"));
    QVERIFY(s.heightValue() >= 100 && s.heightValue() <= 199);
    QVERIFY(s.styleValue() >= 0 && s.styleValue() <= 7);
    const quint32 color = s.colorValue().value();
    // The colour is read as an unsigned number and must lie in [1000000, 16777215).
    QVERIFY(color >= 1000000 && color < 1000000 + 15777215);
    QVERIFY(shelf.isAlbumOnShelf(alb.toLower() == alb ? alb : alb));
    // Nothing happened to the album files themselves.
    QVERIFY(QFile::exists(alb) && QFile::exists(txt));
}

void TestShelf::newAlbumLocationAndMoves()
{
    Machine m;
    RecordingMessageService messages;
    Shelf shelf(m.locations(), messages);
    const QString a = m.album("A.alb");
    m.write("data/Default.shelf", shelfWith("A", a, 2));
    shelf.loadCurrent();
    // A shelf file whose only album is in slot 2 still yields the 15 slots of one screen.
    QCOMPARE(shelf.slotCount(), 15);
    // From an occupied slot the search moves forward to the next free one, here 2 to 3.
    QCOMPARE(shelf.getNewAlbumLocation(2), 3);
    QCOMPARE(shelf.getNewAlbumLocation(0), 0);
    // At the last slot, or at an index past the end, the search restarts at slot 0 and finds the
    // first free slot there.
    QCOMPARE(shelf.getNewAlbumLocation(14), 0); // at the last slot: from the start
    QCOMPARE(shelf.getNewAlbumLocation(20), 0);

    // Dragged within the shelf: to the first free slot from the target.
    QVERIFY(shelf.moveAlbum(2, 7));
    // The source slot is emptied by the move, not copied.
    QVERIFY(shelf.slotAt(2).isFree());
    QCOMPARE(shelf.slotAt(7).name, QStringLiteral("A"));
    // Moving an album onto its own slot is reported as no change.
    QVERIFY(!shelf.moveAlbum(7, 7)); // dropped where it stands
    QCOMPARE(shelf.slotAt(7).name, QStringLiteral("A"));

    // A full shelf grows by one slot at the end.
    for (int n = 0; n < 15; ++n)
        if (shelf.slotAt(n).isFree())
            shelf.storeSlot(n, ShelfSlot{"X", "/x.alb", "", "", "", "", "", "", ""}, false);
    // Slots 0–14 are all taken now, so the search appends slot 15. It grows slotCount as a side
    // effect of the query, from 15 to 16.
    QCOMPARE(shelf.getNewAlbumLocation(0), 15);
    QCOMPARE(shelf.slotCount(), 16);
}

void TestShelf::cdShelfCannotBeChanged()
{
    Machine m;
    const QString a = m.album("A.alb");
    const QByteArray text = shelfWith("A", a, 0, "Title=CD Shelf\n");
    // The CD shelf lives under the CD folder, which the shelf treats as read-only.
    m.write("cd/cdshelf.shelf", text);
    const QString b = m.album("B.alb");
    const ShelfLocations l = m.locations();
    QVERIFY(PendingAdditions(l.pendingAdditionsFile()).queue(b));

    RecordingMessageService messages;
    Shelf shelf(l, messages);
    // Loading a read-only shelf still succeeds; only changes are refused.
    QVERIFY(shelf.loadEntries(m.path("cd/cdshelf.shelf")));
    QVERIFY(shelf.isReadOnly());
    QVERIFY(shelf.slotAt(1).isFree()); // queued albums wait for a writable shelf
    // The queue file stays untouched, so the album is merged later into a writable shelf.
    QVERIFY(QFile::exists(l.pendingAdditionsFile()));
    // Every way of changing a read-only shelf is refused: adding, storing, moving, removing and
    // retitling.
    QCOMPARE(shelf.addFilesToShelf({b}, 0), 0);
    QVERIFY(!shelf.storeSlot(3, ShelfSlot{"B", b, "", "", "", "", "", "", ""}, true));
    QVERIFY(!shelf.moveAlbum(0, 4));
    QCOMPARE(shelf.removeMissingAlbums(), 0);
    shelf.setTitle("Changed");
    QCOMPARE(shelf.title(), QStringLiteral("CD Shelf"));
    // Saving a read-only shelf reports success without touching the file. The byte-for-byte
    // comparison below proves nothing was rewritten.
    QVERIFY(shelf.saveEntries());
    QCOMPARE(m.read("cd/cdshelf.shelf"), text);
    // It still opens albums.
    QCOMPARE(shelf.openAlbum(0), Shelf::OpenResult::Open);
    QCOMPARE(shelf.chosenPath(), a);
}

void TestShelf::openingMissingAlbums_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("cd");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    using R = Shelf::OpenResult;
    // The %1 placeholder is filled with the album's path in the test body.
    const QString located = "The album, %1, cannot be located.";
    // The slot's CD volume name does not match the CD present, so the user is asked to insert that
    // CD. The result stays Missing even though the queued answer is Yes.
    QTest::newRow("CD not in the drive") << "cd/albums/gone.alb" << "OTHER(# 99)" << int(MessageAnswer::Yes)
                                         << int(R::Missing)
                                         << located + "  Please insert the CD with the volume name, OTHER(# 99)";
    // With this volume name the CD counts as present, so the missing file leads to the removal
    // question. Yes frees the slot.
    QTest::newRow("right CD, file gone, removed") << "cd/albums/gone.alb" << "PHOTOS(# 1234-ABCD)"
                                                  << int(MessageAnswer::Yes) << int(R::Removed)
                                                  << located.chopped(1) + ". Do you want to remove it from your shelf?";
    // Without a volume name the removal question is asked directly. No keeps the slot and the
    // result is Missing.
    QTest::newRow("no CD, kept") << "albums/gone.alb" << "" << int(MessageAnswer::No) << int(R::Missing)
                                 << located.chopped(1) + ". Do you want to remove it from your shelf?";
}

void TestShelf::openingMissingAlbums()
{
    QFETCH(QString, path);
    QFETCH(QString, cd);
    QFETCH(int, answer);
    QFETCH(int, result);
    QFETCH(QString, message);
    Machine m;
    RecordingMessageService messages;
    // The queued answer is consumed by the single question the open raises.
    messages.queueAnswer(MessageAnswer(answer));
    Shelf shelf(m.locations(), messages);
    shelf.loadEntries(m.path("data/Default.shelf"));
    // A slot can be stored that points to a file that does not exist. No check or message happens
    // at store time.
    QVERIFY(shelf.storeSlot(0, ShelfSlot{"Gone", m.path(path), "", "", "", "", "", "", cd}, false));
    // Missing albums are told about when opened, never on loading; the tip says it first.
    QVERIFY(shelf.hint(0).startsWith("The album, " + m.path(path) + ", cannot be located!"));
    QCOMPARE(int(shelf.openAlbum(0)), result);
    QCOMPARE(messages.texts(), QStringList{message.arg(m.path(path))});
    // The slot is freed only when the result is Removed. It stays occupied for Missing.
    QCOMPARE(shelf.slotAt(0).isFree(), result == int(Shelf::OpenResult::Removed));
}

void TestShelf::removeMissingKeepsCdAlbums()
{
    Machine m;
    RecordingMessageService messages;
    Shelf shelf(m.locations(), messages);
    shelf.loadEntries(m.path("data/Default.shelf"));
    const QString here = m.album("Here.alb");
    // Only "Here" exists on disk. "Gone" is missing from the local disk, and "OnCd" is missing
    // under the CD folder.
    shelf.storeSlot(0, ShelfSlot{"Here", here, "", "", "", "", "", "", ""}, false);
    shelf.storeSlot(1, ShelfSlot{"Gone", m.path("albums/gone.alb"), "", "", "", "", "", "", ""}, false);
    shelf.storeSlot(2, ShelfSlot{"OnCd", m.path("cd/albums/x.alb"), "", "", "", "", "", "", ""}, false);
    // Only the local missing album counts as removed. Albums on CD paths are kept even though
    // their files are absent, since the CD may simply be out of the drive.
    QCOMPARE(shelf.removeMissingAlbums(), 1);
    QVERIFY(shelf.slotAt(0).holdsAlbum());
    QVERIFY(shelf.slotAt(1).isFree());
    QVERIFY(shelf.slotAt(2).holdsAlbum());
    // Removing shelf entries never deletes existing album files.
    QVERIFY(QFile::exists(here));
}

void TestShelf::disabledShelfRule()
{
    Machine m;
    // With no shelf file yet, availability depends on whether the data folder can be written.
    QVERIFY(m.locations().isShelfAvailable(QString())); // no shelf yet, data folder writable
    m.dataReadOnly = true;
    // A read-only data folder makes the shelf unavailable, because no shelf could be created
    // there.
    QVERIFY(!m.locations().isShelfAvailable(QString()));
    m.dataReadOnly = false;
    m.write("data/Default.shelf", "[General]\nDisabled=True\n");
    // A default shelf marked Disabled=True switches the shelf off when no other shelf is named.
    QVERIFY(!m.locations().isShelfAvailable(QString()));
    m.write("data/Mine.shelf", "[General]\nTitle=Mine\n");
    // Naming another shelf that is not disabled makes the shelf available again, even though
    // Default.shelf is disabled.
    QVERIFY(m.locations().isShelfAvailable(m.path("data/Mine.shelf")));

    // A disabled shelf is never opened from the shelf window.
    RecordingMessageService messages;
    Shelf shelf(m.locations(), messages);
    // The remembered shelf is set before loadCurrent so that loading picks Mine.shelf, not the
    // disabled default.
    shelf.setRememberedShelf(m.path("data/Mine.shelf"));
    shelf.loadCurrent();
    // A failed open leaves both the open shelf and the remembered shelf unchanged, as the checks
    // below show.
    QVERIFY(!shelf.openShelf(m.path("data/Default.shelf")));
    QCOMPARE(messages.texts(), QStringList{"The selected file is a disabled shelf (a shelf file that disables the "
                                           "shelf button on toolbar).  It cannot be opened."});
    QCOMPARE(shelf.fileName(), m.path("data/Mine.shelf"));
    QCOMPARE(shelf.rememberedShelf(), m.path("data/Mine.shelf"));
    // Saving never writes the Disabled key, and keeps it.
    QVERIFY(ShelfFile::write(m.path("data/Default.shelf"), ShelfContents(), nullptr));
    QVERIFY(ShelfFile::isDisabled(m.path("data/Default.shelf")));
}

void TestShelf::severalShelves()
{
    Machine m;
    const QString a = m.album("A.alb");
    RecordingMessageService messages;
    Shelf shelf(m.locations(), messages);
    shelf.loadCurrent();
    // With nothing remembered and no CD shelf, the default shelf is the one used.
    QCOMPARE(shelf.fileName(), m.path("data/Default.shelf"));
    shelf.addFilesToShelf({a}, 0);

    // The ".shelf" extension is added to the name given. The new shelf starts empty and becomes
    // the remembered one.
    QVERIFY(shelf.newShelf(m.path("data/Travel"))); // the default shelf is saved first
    QCOMPARE(shelf.rememberedShelf(), m.path("data/Travel.shelf"));
    QCOMPARE(shelf.slotAt(0).isFree(), true);
    // The album added to the default shelf had to be written before switching, or it would have
    // been lost.
    QCOMPARE(IniFile(m.path("data/Default.shelf")).readString("Album_0", "Path"), a);
    shelf.setTitle("Travel");
    // Switching back saves the Travel title into Travel.shelf and clears the remembered shelf, so
    // the default one is used again.
    QVERIFY(shelf.openDefaultShelf());
    QCOMPARE(shelf.rememberedShelf(), QString());
    QCOMPARE(shelf.slotAt(0).path, a);
    QCOMPARE(IniFile(m.path("data/Travel.shelf")).readString("General", "Title"), QStringLiteral("Travel"));

    // Save-as also adds the extension and switches the open file to the copy. The copy carries the
    // current slots.
    QVERIFY(shelf.saveShelfAs(m.path("data/Copy")));
    QCOMPARE(shelf.fileName(), m.path("data/Copy.shelf"));
    QCOMPARE(IniFile(m.path("data/Copy.shelf")).readString("Album_0", "Path"), a);
    // Opening a named shelf loads its own title, not the one from the shelf open before.
    QVERIFY(shelf.openShelf(m.path("data/Travel.shelf")));
    QCOMPARE(shelf.title(), QStringLiteral("Travel"));
    QVERIFY(messages.texts().isEmpty());
}

void TestShelf::wildcardPaths_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("resolved"); // relative to the program's file system root
    // A leading '%' stands for the root of the program's file system. Separators, a drive colon
    // and letter case are all mapped onto the real file on disk.
    QTest::newRow("slash") << "%/albums/A.alb" << "albums/A.alb";
    QTest::newRow("Windows drive form") << "%:\\albums\\A.alb" << "albums/A.alb";
    // The stored name's case differs from the file on disk, yet it resolves to the album's actual
    // name.
    QTest::newRow("letter case of the disk") << "%\\ALBUMS\\a.ALB" << "albums/A.alb";
}

void TestShelf::wildcardPaths()
{
    QFETCH(QString, stored);
    QFETCH(QString, resolved);
    Machine m;
    m.album("A.alb");
    const ShelfLocations l = m.locations();
    QCOMPARE(l.resolvedPath(stored), m.path(resolved));
    // The reverse mapping always writes the '%/' form, whichever form was stored.
    QCOMPARE(l.wildcardPath(m.path(resolved)), QStringLiteral("%/") + resolved);
    // Paths outside the program's root pass through unchanged.
    QCOMPARE(l.resolvedPath("/elsewhere/x.alb"), QStringLiteral("/elsewhere/x.alb"));

    RecordingMessageService messages;
    Shelf shelf(l, messages);
    shelf.loadEntries(m.path("data/Default.shelf"));
    shelf.storeSlot(0, ShelfSlot{"A", stored, "", "", "", "", "", "", ""}, false);
    // Opening resolves the stored wildcard form, so chosenPath is a real path.
    QCOMPARE(shelf.openAlbum(0), Shelf::OpenResult::Open);
    QCOMPARE(shelf.chosenPath(), m.path(resolved));
    // The on-shelf check compares resolved paths, so the real path matches a wildcard entry.
    QVERIFY(shelf.isAlbumOnShelf(m.path(resolved)));
}

void TestShelf::captionAndScrolling()
{
    Machine m;
    RecordingMessageService messages;
    Shelf shelf(m.locations(), messages);
    // AlbumCount=21 together with an album in slot 20 gives 21 slots, more than one screen of 15.
    m.write("data/Default.shelf", shelfWith("Far", "/far.alb", 20, "AlbumCount=21\n"));
    shelf.loadCurrent();
    QCOMPARE(shelf.slotCount(), 21);
    // The caption shows the 1-based range on screen: offset 0 shows slots 1 to 15 of 21.
    QCOMPARE(shelf.caption(0), QStringLiteral("Album Shelf (1 to 15 of 21)"));
    // Offsets are clamped to [0, slotCount - 15]. For 21 slots that is 0 to 6, so 15 becomes 6 and
    // -15 becomes 0.
    QCOMPARE(shelf.clampedOffset(15), 6);
    QCOMPARE(shelf.clampedOffset(-15), 0);
    m.write("data/Default.shelf", shelfWith("Near", "/near.alb", 2));
    shelf.loadCurrent();
    // A shelf that fits on one screen gets the plain caption, and every offset clamps to 0.
    QCOMPARE(shelf.caption(0), QStringLiteral("Album Shelf"));
    QCOMPARE(shelf.clampedOffset(15), 0);
}

void TestShelf::addingAnAlbumTwiceAsks()
{
    Machine m;
    const QString a = m.album("A.alb");
    RecordingMessageService messages;
    Shelf shelf(m.locations(), messages);
    shelf.loadEntries(m.path("data/Default.shelf"));
    shelf.addFilesToShelf({a}, 0);
    // A new entry comes with its style values filled in but no name or path, so the dialog can
    // start from it.
    const ShelfSlot entry = shelf.editableSlot(5, true);
    QVERIFY(entry.name.isEmpty() && entry.path.isEmpty() && !entry.color.isEmpty());
    ShelfSlot again = entry;
    again.name = "Again";
    again.path = a;
    messages.queueAnswer(MessageAnswer::No);
    // Storing a path already on the shelf raises the question. No leaves the slot unchanged and
    // returns false.
    QVERIFY(!shelf.storeSlot(5, again, true));
    QCOMPARE(messages.texts(), QStringList{"The album, " + a
                                           + ", already exists on your shelf.  Are you sure you want to add it again?"});
    messages.queueAnswer(MessageAnswer::Yes);
    // Yes stores the duplicate, so the same album can sit in two slots.
    QVERIFY(shelf.storeSlot(5, again, true));
    QCOMPARE(shelf.slotAt(5).name, QStringLiteral("Again"));
}

void TestShelf::emptyShelfShowsTheExample()
{
    Machine m;
    // Only the file's existence matters here; its contents are never read.
    m.write("app/Example.alb", "zip");
    RecordingMessageService messages;
    Shelf shelf(m.locations(), messages);
    // With no shelf file, loading places the example album if it exists in the program folder.
    QVERIFY(shelf.loadCurrent());
    // The example always takes slot 3 with a fixed name, height and style, rather than the values
    // a new slot would get.
    QCOMPARE(shelf.slotAt(3).name, QStringLiteral("Example Album"));
    QCOMPARE(shelf.slotAt(3).path, m.path("app/Example.alb"));
    QCOMPARE(shelf.slotAt(3).heightValue(), 130);
    QCOMPARE(shelf.slotAt(3).styleValue(), 5);
}

void TestShelf::savingFailureIsReported()
{
    Machine m;
    m.write("data/Default.shelf", "[General]\n");
    RecordingMessageService messages;
    Shelf shelf(m.locations(), messages);
    shelf.loadCurrent();
    // The shelf file's place is taken by a folder: writing cannot succeed.
    QVERIFY(QFile::remove(m.path("data/Default.shelf")));
    QVERIFY(QDir(m.path("data")).mkdir("Default.shelf"));
    shelf.setTitle("X");
    QVERIFY(!shelf.saveEntries());
    // A single failed save produces exactly one message, which names the target path.
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(messages.texts().first().startsWith("Your shelf could not be saved to " + m.path("data/Default.shelf")));
}

void TestShelf::dragDataCarriesFileUrls()
{
    QMimeData fromFileManager;
    fromFileManager.setUrls({QUrl::fromLocalFile("/a/Trip.alb"), QUrl::fromLocalFile("/a/notes.txt"),
                             QUrl("https://example.com/x.alb"), QUrl::fromLocalFile("/a/Project.ALP")});
    // Non-file URLs are dropped, while any local file is kept whatever its extension.
    QCOMPARE(ShelfMime::localFiles(&fromFileManager), (QStringList{"/a/Trip.alb", "/a/notes.txt", "/a/Project.ALP"}));
    // The extension check ignores case, so ".ALP" counts as an album.
    QCOMPARE(ShelfMime::albumFiles(&fromFileManager), (QStringList{"/a/Trip.alb", "/a/Project.ALP"}));
    QVERIFY(ShelfMime::hasAlbumFiles(&fromFileManager));
    QMimeData text;
    text.setText("/a/Trip.alb");
    // A plain-text path is not treated as a dropped file.
    QVERIFY(!ShelfMime::hasAlbumFiles(&text));
    // A null mime pointer is accepted and reports no albums.
    QVERIFY(!ShelfMime::hasAlbumFiles(nullptr));

    // The spine drag data carries the album as a file URL and also records its slot and shelf
    // file.
    const auto spine = ShelfMime::spineData("/a/Trip.alb", 7, "/s/Default.shelf");
    QCOMPARE(spine->urls(), QList<QUrl>{QUrl::fromLocalFile("/a/Trip.alb")});
    // The slot is returned only when the drag came from the same shelf file. That is how a move is
    // told apart from an add.
    QCOMPARE(ShelfMime::draggedSlot(spine.get(), "/s/Default.shelf"), 7);
    QCOMPARE(ShelfMime::draggedSlot(spine.get(), "/s/Other.shelf"), -1); // another shelf: an added file
    // Mime data without the spine information never yields a slot.
    QCOMPARE(ShelfMime::draggedSlot(&fromFileManager, "/s/Default.shelf"), -1);
}

void TestShelf::spinePicture()
{
    // The fields are name, path, spine colour, height, style, font, font colour, font size and CD
    // volume name.
    ShelfSlot s{"Album", "/a.alb", "clRed", "150", "3", "Arial", "clWhite", "8", ""};
    const QImage spine = SpinePainter::spine(s, false);
    // Width is fixed, while height comes straight from the slot's height text, here 150.
    QCOMPARE(spine.size(), QSize(SpinePainter::SpineWidth, 150));
    // Row 105 lies 30 pixels below the middle of the 150-pixel spine. There either the red spine
    // or the white text must show a strong red or green channel.
    QCOMPARE(QColor(spine.pixel(20, 75 + 30)).red() > 200 || QColor(spine.pixel(20, 75 + 30)).green() > 200, true);
    // The open album carries its marker at the top: the top is no longer the spine colour.
    const QImage open = SpinePainter::spine(s, true);
    QVERIFY(open.pixel(32, 2) != spine.pixel(32, 2));
    // Garbage heights are drawn at a size that fits a shelf.
    s.height = "99999";
    QCOMPARE(SpinePainter::spine(s, false).height(), ShelfSlot::MaxHeight);
    // Every style index has a cap image of the same fixed size.
    for (int style = 0; style < ShelfSlot::StyleCount; ++style)
        QCOMPARE(SpinePainter::cap(style).size(), QSize(42, 11));
}

QTEST_MAIN(TestShelf)
#include "tst_shelf.moc"

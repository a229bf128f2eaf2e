// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "../support/shelfmachine.h"
#include "base/messageservice.h"
#include "shelf/shelf.h"
#include "shelf/shelfmime.h"
#include "shelf/ui/albumonshelfdialog.h"
#include "shelf/ui/shelfspineview.h"
#include "shelf/ui/shelfwindow.h"
#include "storage/inifile.h"

class TestShelfWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clickOnSpineChoosesItsAlbum();
    void clickOnFreePlaceAddsAnAlbum();
    void escapeWithoutAlbumAsksToEndTheViewer_data();
    void escapeWithoutAlbumAsksToEndTheViewer();
    void droppedFilesJoinTheShelf();
    void spineDroppedBackMoves();
    void cdShelfHidesAddingAndRefusesDrops();
    void scrollingShowsTheOtherSpines();

private:
    // This helper simulates a drag and drop at the centre of a slot's cell. The drop is sent only
    // if the enter event was accepted, like a real drag.
    static void dropOn(ShelfSpineView *view, const QMimeData &mime, int slot, bool *accepted = nullptr)
    {
        const QPoint at = view->cellCenter(slot);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        if (accepted)
            *accepted = enter.isAccepted();
        if (!enter.isAccepted())
            return;
        QDropEvent drop(at, Qt::CopyAction | Qt::LinkAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &drop);
    }
};

void TestShelfWindow::clickOnSpineChoosesItsAlbum()
{
    Machine m;
    const QString a = m.album("Trip.alb");
    m.write("data/Default.shelf", shelfWith("Trip", a, 4));
    RecordingMessageService messages;
    ShelfWindow window(m.locations(), messages, ShelfWindowOptions());
    // The spy checks that the choice is signalled once, not only stored.
    QSignalSpy chosen(&window, &ShelfWindow::albumChosen);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Album Shelf"));
    QCOMPARE(window.heading()->text(), QStringLiteral("My Albums"));

    ShelfSpineView *view = window.spineView();
    QTest::mouseMove(view, view->cellCenter(4));
    // The tooltip comes from hovering, so the mouse is first moved over slot 4's cell.
    QVERIFY(view->toolTip().startsWith("Album Name: Trip\nLocation: " + a + "\n"));
    QVERIFY(view->toolTip().endsWith("\n\nClick binding to open the album"));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, view->cellCenter(4));
    // Clicking a spine closes the window as accepted and hands over the album's path.
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(!window.isVisible());
    QCOMPARE(window.chosenPath(), a);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), a);
    QVERIFY(messages.texts().isEmpty());
}

void TestShelfWindow::clickOnFreePlaceAddsAnAlbum()
{
    Machine m;
    const QString a = m.album("Trip.alb");
    RecordingMessageService messages;
    ShelfWindowOptions options;
    options.albumOpen = true;
    // The chooser stands in for a file dialog. Whatever starting path it gets, it returns the
    // album.
    options.albumChooser = [a](const QString &) { return a; };
    ShelfWindow window(m.locations(), messages, options);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bool dialogSeen = false;
    // The zero timer runs once control returns to the event loop. The test expects that to happen
    // while the dialog from the click below is open.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = window.findChild<AlbumOnShelfDialog *>();
        QVERIFY(dialog);
        dialogSeen = true;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Add Album to Shelf"));
        // OK stays disabled until an album path is chosen.
        QVERIFY(!dialog->okButton()->isEnabled());
        QTest::mouseClick(dialog->browseButton(), Qt::LeftButton);
        // Browsing fills the name from the chosen file's name without its extension.
        QCOMPARE(dialog->nameEdit()->text(), QStringLiteral("Trip"));
        QVERIFY(dialog->okButton()->isEnabled());
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    // A click on a free slot opens the add dialog. The check after it relies on the timer having
    // run.
    QTest::mouseClick(window.spineView(), Qt::LeftButton, Qt::NoModifier, window.spineView()->cellCenter(6));
    QVERIFY(dialogSeen);
    QCOMPARE(window.shelf().slotAt(6).path, a);
    QCOMPARE(window.shelf().slotAt(6).name, QStringLiteral("Trip"));
    // Adding an album keeps the shelf window open.
    QVERIFY(window.isVisible());

    // Closing with an album open asks nothing and saves the shelf.
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnClose")), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QVERIFY(messages.texts().isEmpty());
    QVERIFY(!window.exitRequested());
    // The new slot reaches the file on disk, so closing saved the shelf.
    QCOMPARE(IniFile(m.path("data/Default.shelf")).readString("Album_6", "Path"), a);
}

void TestShelfWindow::escapeWithoutAlbumAsksToEndTheViewer_data()
{
    QTest::addColumn<int>("answer");
    // An empty value means no close question is set, so the shelf's default question is used.
    QTest::addColumn<QString>("question"); // empty: the shelf's own
    QTest::newRow("no: the shelf stays") << int(MessageAnswer::No) << "";
    QTest::newRow("yes: the viewer ends") << int(MessageAnswer::Yes) << "";
    // A caller-supplied question replaces the default one word for word.
    QTest::newRow("start-up's question") << int(MessageAnswer::Yes) << "Are you sure you want to close Mavo Album?";
}

void TestShelfWindow::escapeWithoutAlbumAsksToEndTheViewer()
{
    QFETCH(int, answer);
    QFETCH(QString, question);
    Machine m;
    RecordingMessageService messages;
    // The answer is queued first, because the Escape key raises the question right away.
    messages.queueAnswer(MessageAnswer(answer));
    ShelfWindowOptions options;
    if (!question.isEmpty())
        options.closeQuestion = question;
    ShelfWindow window(m.locations(), messages, options);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // With no album open, Escape asks whether to end the viewer instead of simply closing.
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(messages.texts(), QStringList{question.isEmpty() ? "Do you want to close Mavo Album?" : question});
    const bool yes = answer == int(MessageAnswer::Yes);
    QCOMPARE(window.isVisible(), !yes);
    // Yes both hides the window and sets exitRequested. No leaves both unchanged.
    QCOMPARE(window.exitRequested(), yes);
    // Ending the viewer closes the window as rejected, since no album was chosen.
    if (yes)
        QCOMPARE(window.result(), int(QDialog::Rejected));
}

void TestShelfWindow::droppedFilesJoinTheShelf()
{
    Machine m;
    const QString a = m.album("Trip.alb");
    const QString b = m.album("Party.alp", "[General]\nAlbumName=Party 2004\n");
    const QString txt = m.album("notes.txt");
    m.write("data/Default.shelf", shelfWith("Trip", a, 0));
    RecordingMessageService messages;
    ShelfWindowOptions options;
    options.albumOpen = true;
    ShelfWindow window(m.locations(), messages, options);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QMimeData files;
    // Dropped are an .alp album with AlbumName, a text file and an album already in slot 0.
    files.setUrls({QUrl::fromLocalFile(b), QUrl::fromLocalFile(txt), QUrl::fromLocalFile(a)});
    bool accepted = false;
    dropOn(window.spineView(), files, 3, &accepted);
    QVERIFY(accepted);
    // The first valid file goes to the slot under the drop point and takes its name from the
    // AlbumName key.
    QCOMPARE(window.shelf().slotAt(3).name, QStringLiteral("Party 2004"));
    QCOMPARE(messages.texts(), QStringList{txt + " is not a valid album file!"});
    // Only one slot is filled: the text file is reported and the duplicate is skipped.
    QVERIFY(window.shelf().slotAt(4).isFree()); // the album already on the shelf is not added again

    QMimeData plainText;
    plainText.setText(b);
    dropOn(window.spineView(), plainText, 5, &accepted);
    // Plain text is refused at the enter stage, even though it names an album path.
    QVERIFY(!accepted);
}

void TestShelfWindow::spineDroppedBackMoves()
{
    Machine m;
    const QString a = m.album("Trip.alb");
    m.write("data/Default.shelf", shelfWith("Trip", a, 1));
    RecordingMessageService messages;
    ShelfWindowOptions options;
    options.albumOpen = true;
    ShelfWindow window(m.locations(), messages, options);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The drag is built against the window's own shelf file, so the drop counts as a move.
    const auto spine = ShelfMime::spineData(a, 1, window.shelf().fileName());
    QCOMPARE(spine->urls(), QList<QUrl>{QUrl::fromLocalFile(a)});
    dropOn(window.spineView(), *spine, 9);
    // A move frees the source slot instead of leaving a copy.
    QVERIFY(window.shelf().slotAt(1).isFree());
    QCOMPARE(window.shelf().slotAt(9).path, a);
    // Moving on the shelf never touches the album file.
    QVERIFY(QFile::exists(a));
}

void TestShelfWindow::cdShelfHidesAddingAndRefusesDrops()
{
    Machine m;
    const QString a = m.album("Trip.alb");
    const QByteArray text = shelfWith("Trip", a, 0);
    m.write("cd/cdshelf.shelf", text);
    RecordingMessageService messages;
    ShelfWindowOptions options;
    options.albumOpen = true;
    // The CD shelf is opened through the remembered shelf option.
    options.rememberedShelf = m.path("cd/cdshelf.shelf");
    ShelfWindow window(m.locations(), messages, options);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.shelf().isReadOnly());
    // The add button is hidden, browsing stays available and the heading offers no context menu,
    // because the title cannot change.
    QVERIFY(!window.addButton()->isVisible());
    QVERIFY(window.browseButton()->isVisible());
    QCOMPARE(window.heading()->contextMenuPolicy(), Qt::NoContextMenu);
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(m.album("New.alb"))});
    bool accepted = true;
    dropOn(window.spineView(), files, 2, &accepted);
    // The drop is refused already at the enter event.
    QVERIFY(!accepted);
    // A click on a free place adds nothing, and closing writes nothing back.
    QTest::mouseClick(window.spineView(), Qt::LeftButton, Qt::NoModifier, window.spineView()->cellCenter(5));
    QVERIFY(!window.findChild<AlbumOnShelfDialog *>());
    window.reject();
    // The file bytes are unchanged after closing, so nothing was written back.
    QCOMPARE(m.read("cd/cdshelf.shelf"), text);
}

void TestShelfWindow::scrollingShowsTheOtherSpines()
{
    Machine m;
    const QString a = m.album("Far.alb");
    m.write("data/Default.shelf", shelfWith("Far", a, 20, "AlbumCount=21\n"));
    RecordingMessageService messages;
    ShelfWindowOptions options;
    options.albumOpen = true;
    // Kiosk mode hides both the add and the browse buttons.
    options.kioskMode = true;
    ShelfWindow window(m.locations(), messages, options);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.addButton()->isVisible());
    QVERIFY(!window.browseButton()->isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Album Shelf (1 to 15 of 21)"));
    // Only the scroll directions that have more slots are shown: right at offset 0, left at the
    // end.
    QVERIFY(!window.leftButton()->isVisible());
    QVERIFY(window.rightButton()->isVisible());
    QTest::mouseClick(window.rightButton(), Qt::LeftButton);
    // One click on the right button jumps to the last possible offset, 21 - 15 = 6.
    QCOMPARE(window.spineView()->offset(), 6);
    // The title follows the offset: slots 7 to 21 of 21.
    QCOMPARE(window.windowTitle(), QStringLiteral("Album Shelf (7 to 21 of 21)"));
    QVERIFY(window.leftButton()->isVisible());
    QVERIFY(!window.rightButton()->isVisible());
    // A drop beyond the first screenful goes to the first free slot from the start.
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(m.album("Dropped.alb"))});
    dropOn(window.spineView(), files, 19);
    QCOMPARE(window.shelf().slotAt(0).name, QStringLiteral("Dropped"));
    QVERIFY(window.shelf().slotAt(19).isFree());
    // After the scroll, the cell for slot 20 shows the far album, and clicking it chooses that
    // album.
    QTest::mouseClick(window.spineView(), Qt::LeftButton, Qt::NoModifier, window.spineView()->cellCenter(20));
    QCOMPARE(window.chosenPath(), a);
}

QTEST_MAIN(TestShelfWindow)
#include "tst_shelfwindow.moc"

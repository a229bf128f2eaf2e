// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include "base/messageservice.h"
#include "contents/ui/albuminfodialog.h"
#include "contents/ui/pagechooserdialog.h"
#include "contents/ui/pagedropdownlist.h"
#include "contents/ui/quickhelpdialog.h"
#include "navigation/launcher.h"
#include "storage/albumdocument.h"
#include "storage/pagelist.h"
#include "../support/examplealbumcopy.h"

namespace {

// Each title becomes one index line: the title, twenty blanks, then a braced page file named Trip
// plus its row number padded to four digits, so row 3 gives "{Trip0003.pag}" and a row in the list
// always matches the page with the same number.
PageList pageList(const QStringList &titles)
{
    QStringList lines;
    for (int i = 0; i < titles.size(); ++i)
        lines << titles.at(i) + QStringLiteral("                    {Trip%1.pag}").arg(i, 4, 10, QChar(u'0'));
    PageList pages;
    pages.setLines(lines);
    return pages;
}

// Six rows, numbered 0 to 5. The tests below rely on "Rome" being row 3 and "Venice" being row 5,
// the only title that starts with the typed "ven".
const QStringList TripTitles{"Trip", "[Album Page]", ">Forum", "Rome", "[Album Page]", "Venice"};

// Opens nothing. Each request is stored in calls as one line starting with its kind, and each
// returns success, so a test can compare calls with the exact list of requests it expects.
class RecordingLauncher : public Launcher
{
public:
    QStringList calls;
    bool openUrl(const QUrl &url) override
    {
        calls << QStringLiteral("url ") + url.toString();
        return true;
    }
    bool openFile(const QString &path) override
    {
        calls << QStringLiteral("file ") + path;
        return true;
    }
    bool startProgram(const QString &program, const QStringList &) override
    {
        calls << QStringLiteral("program ") + program;
        return true;
    }
    bool composeMail(const QString &address, const QString &subject, const QString &) override
    {
        calls << QStringLiteral("mail ") + address + QStringLiteral(" / ") + subject;
        return true;
    }
};

/** An album file with an author record and six pages, written into @p folder. */
QString writeAlbum(const QString &folder, const QByteArray &extraGeneral = {})
{
    // If either file cannot be opened, the result is an empty path instead of an album path, so
    // the caller's openAlbum check has nothing to open.
    QFile album(folder + QStringLiteral("/Trip.alp"));
    if (!album.open(QIODevice::WriteOnly))
        return {};
    // The address and description values are comma text with quoted items. albumInformation
    // expects them split into lines at the commas outside quotes, so "Springfield, IL" stays on
    // one line.
    album.write("[General]\r\nAlbumVersion=50\r\nAlbumName=Summer Trip\r\nAlbumAuthor=Ann Author\r\n"
                "AlbumAuthorEmail=ann@example.org\r\nAlbumAuthorWeb=www.example.org/ann\r\n"
                "AlbumAuthorAddress=Ann,\"1 Main Street\",\"Springfield, IL\"\r\n"
                "AlbumDescription=Summer,\"by the sea\",\"with friends\"\r\n"
                + extraGeneral);
    album.close();
    // The index file takes the album's base name followed by "pidx.dat". The Bare and Sea albums
    // below are named the same way.
    QFile index(folder + QStringLiteral("/Trippidx.dat"));
    if (!index.open(QIODevice::WriteOnly))
        return {};
    for (int i = 0; i < TripTitles.size(); ++i)
        index.write((TripTitles.at(i) + QStringLiteral("   {Trip%1.pag}\r\n").arg(i, 4, 10, QChar(u'0'))).toUtf8());
    return album.fileName();
}

/** A reader's double click on @p row: press and release, then the second press that the system reports as a double click. */
void doubleClick(QAbstractItemView *view, int row)
{
    // The point is the row's centre in viewport coordinates, so the row must be in view.
    // chooserRowStyle scrolls to the top before it double-clicks.
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

// Qt Test runs each private slot as one test. A slot with a _data companion runs once for each row
// that the companion adds.
class TestPageChoosers : public QObject
{
    Q_OBJECT

private slots:
    void chooserResult_data();
    void chooserResult();
    void chooserRowStyle();

    void dropDownCloseRule_data();
    void dropDownCloseRule();
    void dropDownHeight_data();
    void dropDownHeight();
    void dropDownClosesWhenThePointerLeaves();
    void dropDownResizeStopsAutoHide();
    void dropDownChoosing();

    void albumInformation();
    void albumDescription_data();
    void albumDescription();
    void exampleAlbumDescription();
    void albumContentsForm();
    void quickHelp();
};

// The dialog opens on page 2, ">Forum". So Enter alone chooses 2, Down then Enter chooses 3, and
// End jumps to the last row, 5. Escape chooses -1 even after the selection has moved.
void TestPageChoosers::chooserResult_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("chosen");
    QTest::newRow("Enter takes the page on display") << "" << QList<int>{Qt::Key_Return} << 2;
    QTest::newRow("down, Enter") << "" << QList<int>{Qt::Key_Down, Qt::Key_Enter} << 3;
    QTest::newRow("End, Enter") << "" << QList<int>{Qt::Key_End, Qt::Key_Return} << 5;
    QTest::newRow("type-ahead") << "ven" << QList<int>{Qt::Key_Return} << 5;
    QTest::newRow("Esc chooses nothing") << "" << QList<int>{Qt::Key_Down, Qt::Key_Escape} << -1;
}

// open() shows the dialog without blocking, so the test can send keys to the list while the dialog
// is on screen. Every row's key sequence ends in a key that closes the dialog.
void TestPageChoosers::chooserResult()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(int, chosen);
    PageChooserDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Choose Page Dialog"));
    dialog.setPrompt(QStringLiteral("Select the page you want to go to"));
    // The second argument is the page the list starts on. This is the baseline that Enter accepts
    // unchanged.
    dialog.setPages(pageList(TripTitles), 2);
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QListView *list = dialog.listView();
    list->setFocus();
    if (!typed.isEmpty())
        QTest::keyClicks(list, typed);
    for (int key : keys)
        QTest::keyClick(list, Qt::Key(key));
    // Enter and Escape must both close the dialog; only the value of chosenPage tells acceptance
    // from cancelling.
    QVERIFY(dialog.isHidden());
    QCOMPARE(dialog.chosenPage(), chosen);
}

// Turning thumbnails on changes the row height from 16 to 132 pixels and must not lose the current
// row, 4. Afterwards, a double click and the Cancel button are each checked as ways to close the
// dialog.
void TestPageChoosers::chooserRowStyle()
{
    PageChooserDialog dialog;
    dialog.setPages(pageList(TripTitles), 4);
    dialog.setShowThumbnails(false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QListView *list = dialog.listView();
    QCOMPARE(list->visualRect(list->model()->index(0, 0)).height(), 16);
    // Thumbnails were switched off above, so this click turns them on.
    QTest::mouseClick(dialog.thumbnailsCheck(), Qt::LeftButton);
    QVERIFY(dialog.showThumbnails());
    QCOMPARE(list->visualRect(list->model()->index(0, 0)).height(), 132);
    QCOMPARE(list->currentIndex().row(), 4); // the selection survives the switch

    // A double click on a page chooses it.
    list->scrollToTop();
    // With thumbnails on, this double click on row 1 must choose page 1 and close the dialog
    // without any button.
    doubleClick(list, 1);
    QVERIFY(dialog.isHidden());
    QCOMPARE(dialog.chosenPage(), 1);

    // A fresh dialog starts on page 3. Cancel must still give -1, so the starting page is never
    // the result unless the dialog is accepted.
    PageChooserDialog cancelled;
    cancelled.setPages(pageList(TripTitles), 3);
    cancelled.open();
    QTest::mouseClick(cancelled.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(cancelled.chosenPage(), -1);
}

// The rectangle is QRect(100, 100, 220, 300), so right is 319 and bottom is 399. A pointer up to
// 20 pixels outside keeps the list open, and 21 or more closes it. For example, x 80 is 20 left of
// 100 and stays, x 79 is 21 left and closes, and y 420 is 21 below 399 and closes.
void TestPageChoosers::dropDownCloseRule_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<bool>("closes");
    // The window covers x 100..319 and y 100..399.
    QTest::newRow("inside") << QPoint(200, 200) << false;
    QTest::newRow("on the edge") << QPoint(100, 399) << false;
    QTest::newRow("20 pixels left") << QPoint(80, 200) << false;
    QTest::newRow("21 pixels left") << QPoint(79, 200) << true;
    QTest::newRow("20 pixels right") << QPoint(339, 200) << false;
    QTest::newRow("21 pixels right") << QPoint(340, 200) << true;
    QTest::newRow("20 pixels above") << QPoint(200, 80) << false;
    QTest::newRow("21 pixels above") << QPoint(200, 79) << true;
    QTest::newRow("21 pixels below") << QPoint(200, 420) << true;
    QTest::newRow("far away diagonally") << QPoint(1000, 1000) << true;
}

void TestPageChoosers::dropDownCloseRule()
{
    QFETCH(QPoint, pointer);
    QFETCH(bool, closes);
    // pointerFarOutside is static, so the close rule is checked on plain numbers without any
    // window.
    QCOMPARE(PageDropDownList::pointerFarOutside(QRect(100, 100, 220, 300), pointer), closes);
}

// In each row the remembered height is limited to the room from top to bottom, and raised to at
// least 300. For example, 120 becomes 300; 2000 with top 100 and bottom 1000 becomes 900; and with
// top 900 only 100 pixels fit, but the minimum of 300 still wins.
void TestPageChoosers::dropDownHeight_data()
{
    QTest::addColumn<int>("remembered");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("expected");
    QTest::newRow("remembered fits") << 440 << 100 << 1000 << 440;
    QTest::newRow("too small") << 120 << 100 << 1000 << 300;
    QTest::newRow("down to the screen bottom") << 2000 << 100 << 1000 << 900;
    QTest::newRow("never below the minimum") << 440 << 900 << 1000 << 300;
}

void TestPageChoosers::dropDownHeight()
{
    QFETCH(int, remembered);
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(int, expected);
    QCOMPARE(PageDropDownList::listHeight(remembered, top, bottom), expected);
}

// The pointer source is replaced by a lambda that reads pointer relative to the list's frame. The
// test can then "move" the pointer just by assigning to it: (10, 10) is inside, (-15, 10) is 15
// pixels left of the frame and within the 20-pixel margin, and (-30, 10) is past it.
void TestPageChoosers::dropDownClosesWhenThePointerLeaves()
{
    RecordingMessageService messages;
    PageDropDownList list(messages);
    QCOMPARE(list.windowTitle(), QStringLiteral("Please select a page:"));
    list.setPages(pageList(TripTitles), 3);
    list.place(QPoint(50, 60), 440, 2000);
    QPoint pointer;
    // The lambda captures pointer by reference, so each later assignment takes effect at the next
    // timer tick. Setting pointer before open() means the first tick already sees it inside.
    list.setPointerSource([&list, &pointer] { return list.frameGeometry().topLeft() + pointer; });
    pointer = QPoint(10, 10);
    list.open();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCOMPARE(list.listView()->currentIndex().row(), 3);
    QVERIFY(list.isAutoHideActive());
    // qWait keeps the event loop running, so the auto-hide timer gets about three ticks to act,
    // and must not close the list.
    QTest::qWait(3 * PageDropDownList::AutoHideInterval);
    QVERIFY(list.isVisible());
    pointer = QPoint(-15, 10); // near the edge: stays
    QTest::qWait(3 * PageDropDownList::AutoHideInterval);
    QVERIFY(list.isVisible());
    pointer = QPoint(-30, 10);
    // QTRY_VERIFY polls while processing events until the timer's next tick hides the list.
    QTRY_VERIFY(list.isHidden());
    // Closing by auto-hide counts as a rejection. It chooses no page and shows no message to the
    // reader.
    QCOMPARE(list.result(), int(QDialog::Rejected));
    QCOMPARE(list.chosenPage(), -1);
    QCOMPARE(messages.texts(), QStringList());
}

// The pointer is fixed at (5000, 5000), far outside from the start, so an active timer would close
// the list. A resize must turn auto-hide off, and a later close request must turn it back on.
void TestPageChoosers::dropDownResizeStopsAutoHide()
{
    RecordingMessageService messages;
    PageDropDownList list(messages);
    list.setPages(pageList(TripTitles), 0);
    list.place(QPoint(50, 60), 300, 2000);
    list.setPointerSource([] { return QPoint(5000, 5000); });
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.resize(list.width() + 40, list.height() + 40); // the reader resizes it
    QVERIFY(!list.isAutoHideActive());
    QTest::qWait(3 * PageDropDownList::AutoHideInterval);
    QVERIFY(list.isVisible());
    // Closing restarts the timer instead, which then closes it.
    QVERIFY(!list.close());
    QVERIFY(list.isAutoHideActive());
    QTRY_VERIFY(list.isHidden());
}

// Return with no selection must show exactly one message and neither close the list nor emit
// pageChosen. Hovering over Rome then makes it current, and a click chooses it. Last, reopening
// with a new start page checks the keyboard path.
void TestPageChoosers::dropDownChoosing()
{
    RecordingMessageService messages;
    PageDropDownList list(messages);
    list.setPages(pageList(TripTitles), 0);
    list.place(QPoint(50, 60), 400, 2000);
    list.setPointerSource([&list] { return list.frameGeometry().center(); });
    QSignalSpy chosen(&list, &PageDropDownList::pageChosen);
    list.open();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QListView *view = list.listView();

    // Nothing selected: the reader is told and the list stays.
    view->selectionModel()->clear();
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("You have not selected a page to change to!")});
    QVERIFY(list.isVisible());
    QCOMPARE(chosen.size(), 0);

    // The pointer over a page selects it; a click opens it.
    const QPoint rome = view->visualRect(view->model()->index(3, 0)).center();
    // A move with no button held is sent straight to the viewport, as hovering produces. The
    // current row may follow later, so the next check polls with QTRY_COMPARE.
    QMouseEvent move(QEvent::MouseMove, rome, view->viewport()->mapToGlobal(rome), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(view->viewport(), &move);
    QTRY_COMPARE(view->currentIndex().row(), 3);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rome);
    QCOMPARE(chosen.size(), 1);
    // The signal's first argument is the chosen page: Rome, row 3.
    QCOMPARE(chosen.first().first().toInt(), 3);
    QVERIFY(list.isHidden());
    QCOMPARE(list.result(), int(QDialog::Accepted));
    QCOMPARE(list.chosenPage(), 3);

    // By keyboard: arrows and Enter.
    list.setPages(pageList(TripTitles), 1);
    list.open();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Enter);
    // chosen.last() is the second emission: row 1 plus Down gives 2.
    QCOMPARE(chosen.last().first().toInt(), 2);
    QCOMPARE(list.chosenPage(), 2);
}

// "AlbumPagePrint=False" is appended to the General section. It is checked later through the
// security settings text.
void TestPageChoosers::albumInformation()
{
    QTemporaryDir folder;
    RecordingMessageService messages;
    AlbumDocument album;
    QCOMPARE(album.openAlbum(writeAlbum(folder.path(), "AlbumPagePrint=False\r\n"), false, AlbumOpenDefaults(), messages),
             AlbumDocument::OpenResult::Opened);
    RecordingLauncher launcher;
    AlbumInfoDialog dialog(messages);
    dialog.setLauncher(&launcher);
    dialog.setAlbum(album, 5);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Album Information"));
    QCOMPARE(dialog.tabs()->tabText(0), QStringLiteral("Album Information"));
    QCOMPARE(dialog.tabs()->tabText(1), QStringLiteral("Album Contents"));
    QCOMPARE(dialog.tabs()->currentIndex(), 0);
    auto line = [&dialog](const char *caption) {
        auto *edit = qobject_cast<QLineEdit *>(dialog.field(QString::fromLatin1(caption)));
        return edit ? edit->text() : QStringLiteral("<none>");
    };
    auto text = [&dialog](const char *caption) {
        auto *edit = qobject_cast<QPlainTextEdit *>(dialog.field(QString::fromLatin1(caption)));
        return edit ? edit->toPlainText() : QStringLiteral("<none>");
    };
    QCOMPARE(line("Name:"), QStringLiteral("Summer Trip"));
    QCOMPARE(line("Author:"), QStringLiteral("Ann Author"));
    QCOMPARE(line("E-mail:"), QStringLiteral("ann@example.org"));
    QCOMPARE(line("Web Page:"), QStringLiteral("www.example.org/ann"));
    QCOMPARE(text("Contact Info:"), QStringLiteral("Ann\n1 Main Street\nSpringfield, IL"));
    QCOMPARE(text("Description:"), QStringLiteral("Summer\nby the sea\nwith friends"));
    QCOMPARE(line("Current Page:"), QStringLiteral("Page 5 of album with 5 pages (+ cover)"));
    for (const char *caption : {"Name:", "Author:", "E-mail:", "Web Page:", "Current Page:"})
        QVERIFY(qobject_cast<QLineEdit *>(dialog.field(QString::fromLatin1(caption)))->isReadOnly());

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Only visible buttons count, matched by exact text. Close is accepted with or without the "&"
    // mnemonic, because the button box's platform style decides the label.
    auto button = [&dialog](const QString &caption) -> QPushButton * {
        for (QPushButton *b : dialog.findChildren<QPushButton *>())
            if (b->text() == caption && b->isVisible())
                return b;
        return nullptr;
    };
    QVERIFY(button(QStringLiteral("&Close")) || button(QStringLiteral("Close")));
    QVERIFY(!button(QStringLiteral("&OK")) && !button(QStringLiteral("OK")));
    QTest::mouseClick(button(QStringLiteral("Go to the web page")), Qt::LeftButton);
    QTest::mouseClick(button(QStringLiteral("Send an e-mail")), Qt::LeftButton);
    QCOMPARE(launcher.calls, (QStringList{QStringLiteral("url http://www.example.org/ann"),
                                          QStringLiteral("mail ann@example.org / Regarding Summer Trip")}));
    QTest::mouseClick(button(QStringLiteral("Album Security Settings...")), Qt::LeftButton);
    QCOMPARE(messages.texts().size(), 1);
    // The report starts with a header and a blank CRLF line. With AlbumPagePrint=False, printing
    // reads Disabled.
    QVERIFY(messages.texts().first().startsWith(QStringLiteral("Album Security Settings:\r\n\r\n")));
    QVERIFY(messages.texts().first().contains(QStringLiteral("Printing of Album pages:  Disabled")));

    // The cover, and an album without addresses: the buttons do nothing.
    AlbumInfoDialog cover(messages);
    QTemporaryDir bare;
    AlbumDocument plain;
    QFile empty(bare.filePath(QStringLiteral("Bare.alp")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.write("[General]\r\nAlbumVersion=50\r\n");
    empty.close();
    QFile emptyIndex(bare.filePath(QStringLiteral("Barepidx.dat")));
    QVERIFY(emptyIndex.open(QIODevice::WriteOnly));
    emptyIndex.write("Cover   {Bare0000.pag}\r\n");
    emptyIndex.close();
    QCOMPARE(plain.openAlbum(empty.fileName(), false, AlbumOpenDefaults(), messages), AlbumDocument::OpenResult::Opened);
    cover.setLauncher(&launcher);
    cover.setAlbum(plain, 0);
    // The calls from the first dialog are cleared, so any request from the cover dialog would show
    // up.
    launcher.calls.clear();
    // These are called directly instead of through buttons. With no web page or address, they must
    // not reach the launcher at all.
    cover.openWebPage();
    cover.sendMail();
    QCOMPARE(launcher.calls, QStringList());
    QCOMPARE(qobject_cast<QLineEdit *>(cover.field(QStringLiteral("Current Page:")))->text(),
             QStringLiteral("Cover of album with 0 pages"));
}

// Each stored value is written between tildes, and the shown text joins the parsed items with
// "\n". Doubled quotes inside a quoted item become one quote, so the "quotes inside" row reads She
// said "hello".
void TestPageChoosers::albumDescription_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shown");
    // As the editor writes it: the lines as comma text, tilde-quoted.
    QTest::newRow("one line with a comma") << QByteArray("~\"A summer by the sea, in four chapters.\"~")
                                           << QStringLiteral("A summer by the sea, in four chapters.");
    QTest::newRow("two lines") << QByteArray("~\"First line, with a comma\",\"Second line\"~")
                               << QStringLiteral("First line, with a comma\nSecond line");
    QTest::newRow("quotes inside") << QByteArray("~\"She said \"\"hello\"\"\"~")
                                   << QStringLiteral("She said \"hello\"");
    QTest::newRow("leading blanks kept") << QByteArray("~\"  indented\"~") << QStringLiteral("  indented");
    QTest::newRow("a single word") << QByteArray("~Summer~") << QStringLiteral("Summer");
    // Comma text ends an unquoted item at a blank as at a comma.
    QTest::newRow("unquoted words") << QByteArray("~A summer, by the sea~")
                                    << QStringLiteral("A\nsummer\nby\nthe\nsea");
}

void TestPageChoosers::albumDescription()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("Sea.alp")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Only the General keys needed here are written: a version, the description, and a name.
    file.write("[General]\r\nAlbumVersion=50\r\nAlbumDescription=" + stored + "\r\nAlbumName=Sea\r\n");
    file.close();
    QFile index(folder.filePath(QStringLiteral("Seapidx.dat")));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("Cover   {Sea0000.pag}\r\n");
    index.close();
    RecordingMessageService messages;
    AlbumDocument album;
    QCOMPARE(album.openAlbum(file.fileName(), false, AlbumOpenDefaults(), messages),
             AlbumDocument::OpenResult::Opened);
    AlbumInfoDialog dialog(messages);
    dialog.setAlbum(album, 1);
    auto *text = qobject_cast<QPlainTextEdit *>(dialog.field(QStringLiteral("Description:")));
    QVERIFY(text);
    QCOMPARE(text->toPlainText(), shown);
}

// The test is skipped when copyExampleAlbum returns an empty path, because the example album was
// not built.
void TestPageChoosers::exampleAlbumDescription()
{
    QTemporaryDir folder;
    const QString path = copyExampleAlbum(folder.path());
    if (path.isEmpty())
        QSKIP("the example album is not built");
    RecordingMessageService messages;
    AlbumDocument album;
    QCOMPARE(album.openAlbum(path, false, AlbumOpenDefaults(), messages), AlbumDocument::OpenResult::Opened);
    AlbumInfoDialog dialog(messages);
    dialog.setAlbum(album, 0);
    auto *text = qobject_cast<QPlainTextEdit *>(dialog.field(QStringLiteral("Description:")));
    QVERIFY(text);
    QCOMPARE(text->toPlainText(), QStringLiteral("An example album drawn by the viewer's own build: a summer holiday "
                                                 "by the sea, in four chapters."));
}

// In the contents form, only the contents tab (index 1) shows. The page opener's return value
// decides whether the dialog closes: false keeps it open, true accepts it.
void TestPageChoosers::albumContentsForm()
{
    QTemporaryDir folder;
    RecordingMessageService messages;
    AlbumDocument album;
    QCOMPARE(album.openAlbum(writeAlbum(folder.path()), false, AlbumOpenDefaults(), messages),
             AlbumDocument::OpenResult::Opened);
    QList<int> opened;
    bool opens = false;
    AlbumInfoDialog dialog(messages);
    // The opener records each requested page and answers with the current value of opens. That
    // value is read at call time, so changing it later takes effect.
    dialog.setPageOpener([&opened, &opens](int page) {
        opened << page;
        return opens;
    });
    dialog.setAlbum(album, 1);
    dialog.setContentsForm(true);
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.tabs()->currentIndex(), 1);
    QVERIFY(!dialog.tabs()->isTabVisible(0));
    QListView *pages = dialog.pageList();
    QCOMPARE(pages->model()->rowCount(), TripTitles.size());

    // OK with no page selected asks for one.
    pages->selectionModel()->clear();
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // OK with nothing selected leaves the dialog open and shows exactly this one message.
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Please select the page you would like to go to.")});
    QVERIFY(dialog.isVisible());

    // A page that does not open keeps the dialog; one that opens closes it.
    doubleClick(pages, 3);
    QCOMPARE(opened, QList<int>{3});
    QVERIFY(dialog.isVisible());
    opens = true;
    pages->setFocus();
    // Down moves from row 3, left current by the double click, to row 4, which OK then opens.
    QTest::keyClick(pages, Qt::Key_Down);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(opened, (QList<int>{3, 4}));
    QVERIFY(dialog.isHidden());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // Esc closes it.
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(pages, Qt::Key_Escape);
    QVERIFY(dialog.isHidden());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// The welcome dialog holds six demonstration tool buttons. The first must show the demonstration
// message. The last one and the more-help button must each emit helpRequested, so there are 2 in
// all, and neither may add a message.
void TestPageChoosers::quickHelp()
{
    RecordingMessageService messages;
    QuickHelpDialog help(messages, QStringLiteral("Mavo Album Viewer"));
    QCOMPARE(help.windowTitle(), QStringLiteral("Welcome to Mavo Album Viewer"));
    help.setShowOnStartUp(true);
    help.setWebSite(QStringLiteral("https://example.org/"), false);
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QVERIFY(help.webSiteLine()->isVisible());
    QSignalSpy startUp(&help, &QuickHelpDialog::showOnStartUpChanged);
    QSignalSpy helpFile(&help, &QuickHelpDialog::helpRequested);

    // The test takes the first and last tool buttons found as the first demonstration button and
    // the help button's copy.
    const QList<QToolButton *> copies = help.findChildren<QToolButton *>();
    QCOMPARE(copies.size(), 6);
    QTest::mouseClick(copies.first(), Qt::LeftButton);
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("Click the ones on the main toolbar, these ones are just demonstration buttons ;-)")});
    QTest::mouseClick(copies.last(), Qt::LeftButton); // the help button's copy opens the help
    QTest::mouseClick(help.moreHelpButton(), Qt::LeftButton);
    QCOMPARE(helpFile.size(), 2);
    QCOMPARE(messages.texts().size(), 1);

    // The setting follows the check box at once.
    help.startUpCheck()->setFocus();
    // The box started checked, so Space unchecks it. The signal must carry false and fire at once,
    // with no OK or close needed.
    QTest::keyClick(help.startUpCheck(), Qt::Key_Space);
    QCOMPARE(startUp.size(), 1);
    QCOMPARE(startUp.first().first().toBool(), false);
    QVERIFY(!help.showOnStartUp());

    // With the second argument true, the web site line is hidden; above, with false, it was
    // visible.
    help.setWebSite(QStringLiteral("https://example.org/"), true);
    QVERIFY(!help.webSiteLine()->isVisible());
    QTest::keyClick(&help, Qt::Key_Escape);
    QVERIFY(help.isHidden());
}

// QTEST_MAIN supplies main() and runs every private slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPageChoosers)
#include "tst_pagechoosers.moc"

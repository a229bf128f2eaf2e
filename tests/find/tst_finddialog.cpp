// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "../support/findalbum.h"
#include "base/messageservice.h"
#include "find/textsearchrunner.h"
#include "find/ui/finddialog.h"
#include "storage/albumdocument.h"

// Each case gets a fresh FindDialog from init(), which cleanup() destroys. The album and its
// search are opened once in initTestCase and shared. Widgets are looked up by their object names.
class TestFindDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void controlsAndHints();
    void findButtonFollowsTheSearchBox();
    void typedSearchListsHitsAndCountsThem();
    void matchCaseNarrowsTheHits();
    void doubleClickOnAHitGoesToItsPage();
    void goToButtonAndEnterGoToTheSelectedHit();
    void noHitsSaysSo();
    void clearEmptiesEverything();
    void cancelStopsARunningSearch();
    void closingStopsARunningSearch();
    void resultsStayForTheSameAlbumOnly();
    void helpFollowsTheAlbum();

private:
    template <typename T>
    T *child(const char *name) const { return m_dialog->findChild<T *>(QLatin1String(name)); }
    // Types the text, clicks Find! and waits up to ten seconds for the runner's finished signal.
    void search(const QString &text);
    AlbumTextSearch longAlbum(int pages) const;
    QListWidget *list() const { return child<QListWidget>("resultList"); }

    QTemporaryDir m_dir;
    AlbumDocument m_document;
    AlbumTextSearch m_search;
    // Records the messages the dialog shows. It is cleared in init() so each case sees only its
    // own messages.
    RecordingMessageService m_messages;
    // Held by pointer so that cleanup() can destroy each dialog and init() can build a new one.
    std::unique_ptr<FindDialog> m_dialog;
};

void TestFindDialog::initTestCase()
{
    const QString album = FindAlbum::write(m_dir.path());
    QVERIFY(!album.isEmpty());
    RecordingMessageService messages;
    QCOMPARE(m_document.openAlbum(album, false, {}, messages), AlbumDocument::OpenResult::Opened);
    m_search = AlbumTextSearch::forDocument(m_document);
}

void TestFindDialog::init()
{
    m_messages.clear();
    // The dialog gets the search before it is shown. Waiting for exposure lets the focus and
    // visibility checks rely on a mapped window.
    m_dialog = std::make_unique<FindDialog>(m_messages);
    m_dialog->setSearch(m_search);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void TestFindDialog::cleanup()
{
    m_dialog.reset();
}

AlbumTextSearch TestFindDialog::longAlbum(int pages) const
{
    QStringList lines;
    for (int i = 0; i < pages; ++i)
        lines << QStringLiteral("   {C:\\Albums\\Garden0000.pag}");
    PageList list;
    list.setLines(lines);
    return AlbumTextSearch(list, m_document.resolver(), m_document.record().projectFolder);
}

void TestFindDialog::search(const QString &text)
{
    QLineEdit *box = child<QLineEdit>("searchBox");
    box->clear();
    // Typed key by key, with letters QTest has no key codes for.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(box->text(), text);
    // The spy is set up before the click, so a finished signal sent during the search is still
    // caught.
    QSignalSpy finished(m_dialog->runner(), &TextSearchRunner::finished);
    QTest::mouseClick(child<QPushButton>("findButton"), Qt::LeftButton);
    // The search runs in the background: right after the click the dialog reports that it is
    // searching, and the wait blocks until it ends.
    QVERIFY(m_dialog->isSearching());
    QVERIFY(finished.wait(10000));
}

void TestFindDialog::controlsAndHints()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Find Text in Album"));
    QCOMPARE(child<QLineEdit>("searchBox")->toolTip(), QStringLiteral("Enter the text you want to find into this box"));
    QCOMPARE(child<QPushButton>("findButton")->text(), QStringLiteral("Find!"));
    QCOMPARE(child<QPushButton>("clearButton")->toolTip(), QStringLiteral("Click here to clear the current search"));
    QCOMPARE(child<QCheckBox>("matchCase")->text(), QStringLiteral("Match Case"));
    QCOMPARE(child<QGroupBox>("resultGroup")->title(), QStringLiteral("Results"));
    QCOMPARE(child<QPushButton>("goToButton")->text(), QStringLiteral("Go to.."));
    // Go to.. stays disabled until a hit is selected. The progress bar shows only during a search.
    QVERIFY(!child<QPushButton>("goToButton")->isEnabled());
    QVERIFY(!child<QProgressBar>("progress")->isVisible());
    QVERIFY(child<QLineEdit>("searchBox")->hasFocus());
}

void TestFindDialog::findButtonFollowsTheSearchBox()
{
    QPushButton *find = child<QPushButton>("findButton");
    // Find! is enabled only while the search box holds text. One key turns it on and Backspace
    // turns it off again.
    QVERIFY(!find->isEnabled());
    QTest::keyClick(child<QLineEdit>("searchBox"), Qt::Key_R);
    QVERIFY(find->isEnabled());
    QTest::keyClick(child<QLineEdit>("searchBox"), Qt::Key_Backspace);
    QVERIFY(!find->isEnabled());
}

void TestFindDialog::typedSearchListsHitsAndCountsThem()
{
    QTest::keyClicks(child<QLineEdit>("searchBox"), QStringLiteral("rose"));
    QSignalSpy finished(m_dialog->runner(), &TextSearchRunner::finished);
    QTest::keyClick(child<QLineEdit>("searchBox"), Qt::Key_Return); // Find! is the default button
    QVERIFY(finished.wait(10000));
    // Nine hits, like the case-insensitive search, and the group title shows the count.
    QCOMPARE(list()->count(), 9);
    QCOMPARE(child<QGroupBox>("resultGroup")->title(), QStringLiteral("9 Results"));
    QCOMPARE(list()->item(0)->text(), QStringLiteral("Page 0: a rose, a rose, a rose"));
    // The list shows each entry without its "{0}" page key, while resultEntries keeps the key so
    // the page can be read back.
    QCOMPARE(m_dialog->resultEntries().at(0), QStringLiteral("Page 0: a rose, a rose, a rose{0}"));
    QVERIFY(!child<QProgressBar>("progress")->isVisible());
    QVERIFY(!child<QPushButton>("goToButton")->isEnabled()); // nothing selected yet
    QVERIFY(m_messages.messages().isEmpty());
}

void TestFindDialog::matchCaseNarrowsTheHits()
{
    QCheckBox *matchCase = child<QCheckBox>("matchCase");
    QTest::mouseClick(matchCase, Qt::LeftButton, {}, QPoint(6, matchCase->height() / 2)); // on its box
    QVERIFY(matchCase->isChecked());
    search(QStringLiteral("rose"));
    // With case matched, six hits remain.
    QCOMPARE(list()->count(), 6);
    QCOMPARE(child<QGroupBox>("resultGroup")->title(), QStringLiteral("6 Results"));
}

void TestFindDialog::doubleClickOnAHitGoesToItsPage()
{
    // The two Cyrillic hits are both on page 5, so the second row must report page 5.
    search(QString::fromUtf8("роза"));
    QCOMPARE(list()->count(), 2);
    QSignalSpy requested(m_dialog.get(), &FindDialog::pageRequested);
    const QRect row = list()->visualItemRect(list()->item(1));
    // A double-click arrives as a click followed by the double-click press and its release.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(requested.count(), 1);
    QCOMPARE(requested.at(0).at(0).toInt(), 5);
    // Going to a hit accepts the dialog, which hides it.
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QVERIFY(!m_dialog->isVisible());
}

void TestFindDialog::goToButtonAndEnterGoToTheSelectedHit()
{
    search(QStringLiteral("rose"));
    QSignalSpy requested(m_dialog.get(), &FindDialog::pageRequested);
    // Scrolling first makes sure the ninth row has a visible rectangle to click.
    list()->scrollToItem(list()->item(8));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(8)).center());
    QVERIFY(child<QPushButton>("goToButton")->isEnabled());
    QTest::mouseClick(child<QPushButton>("goToButton"), Qt::LeftButton);
    QCOMPARE(requested.count(), 1);
    // Row 8 is the last hit, on page 7.
    QCOMPARE(requested.at(0).at(0).toInt(), 7);

    // The dialog is kept: shown again, it still has the hits, and Enter on one goes to it.
    m_dialog->show();
    QCOMPARE(list()->count(), 9);
    list()->scrollToItem(list()->item(2));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(2)).center());
    QTest::keyClick(list(), Qt::Key_Return);
    QCOMPARE(requested.count(), 2);
    // Row 2 is the page 1 title hit, the third one after page 0's caption and file name.
    QCOMPARE(requested.at(1).at(0).toInt(), 1);
    QVERIFY(!m_dialog->isSearching()); // Enter did not start the search again
}

void TestFindDialog::noHitsSaysSo()
{
    search(QStringLiteral("zzqx"));
    QCOMPARE(list()->count(), 0);
    // A search without hits shows one information message naming the text.
    QCOMPARE(m_messages.texts(),
             QStringList{QStringLiteral("The text, zzqx, could not be found in the current album!")});
    QCOMPARE(m_messages.messages().at(0).kind, MessageKind::Information);
    // With no hits, the title drops the count and reads "Results" again.
    QCOMPARE(child<QGroupBox>("resultGroup")->title(), QStringLiteral("Results"));
}

void TestFindDialog::clearEmptiesEverything()
{
    search(QStringLiteral("rose"));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(0)).center());
    // A row is selected first, so the check that Go to.. is disabled afterwards means something.
    QTest::mouseClick(child<QPushButton>("clearButton"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>("searchBox")->text(), QString());
    QCOMPARE(list()->count(), 0);
    QCOMPARE(child<QGroupBox>("resultGroup")->title(), QStringLiteral("Results"));
    QVERIFY(!child<QPushButton>("goToButton")->isEnabled());
    QVERIFY(!child<QPushButton>("findButton")->isEnabled());
}

void TestFindDialog::cancelStopsARunningSearch()
{
    m_dialog->setSearch(longAlbum(20000));
    QTest::keyClicks(child<QLineEdit>("searchBox"), QStringLiteral("rose"));
    QTest::mouseClick(child<QPushButton>("findButton"), Qt::LeftButton);
    QProgressBar *progress = child<QProgressBar>("progress");
    QVERIFY(progress->isVisible());
    // The progress bar's maximum is the page count of the long album.
    QCOMPARE(progress->maximum(), 20000);
    // Waits until both listed hits and progress appear, so Cancel acts on a search that is still
    // running.
    QTRY_VERIFY_WITH_TIMEOUT(list()->count() > 0 && progress->value() > 0, 10000);
    QPushButton *cancel = child<QPushButton>("cancelButton");
    QVERIFY(cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!m_dialog->isSearching());
    QVERIFY(!cancel->isVisible());
    const int listed = list()->count();
    QVERIFY(m_dialog->runner()->waitForThreads(5000));
    QCoreApplication::processEvents();
    // No hits were added once cancelled, even after the thread ended and queued events ran.
    QCOMPARE(list()->count(), listed);
    // 20000 copies with two hits each would give 40000, so fewer shows the search stopped early.
    QVERIFY(listed < 40000);
    QCOMPARE(child<QGroupBox>("resultGroup")->title(), QString::number(listed) + QLatin1String(" Results"));
    QVERIFY(m_messages.messages().isEmpty()); // a stopped search is no "could not be found"
}

void TestFindDialog::closingStopsARunningSearch()
{
    m_dialog->setSearch(longAlbum(20000));
    QTest::keyClicks(child<QLineEdit>("searchBox"), QStringLiteral("rose"));
    QTest::mouseClick(child<QPushButton>("findButton"), Qt::LeftButton);
    QVERIFY(m_dialog->isSearching());
    // Escape closes the dialog, and closing ends the running search too.
    QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(!m_dialog->isSearching());
    QVERIFY(m_dialog->runner()->waitForThreads(5000));
}

void TestFindDialog::resultsStayForTheSameAlbumOnly()
{
    search(QStringLiteral("rose"));
    // A new search object for the same document keeps the listed hits.
    m_dialog->setSearch(AlbumTextSearch::forDocument(m_document));
    QCOMPARE(list()->count(), 9);
    // A search over a different page list clears the hits but leaves the search text.
    m_dialog->setSearch(longAlbum(3));
    QCOMPARE(list()->count(), 0); // the hits were another album's pages
    QCOMPARE(child<QLineEdit>("searchBox")->text(), QStringLiteral("rose"));
}

void TestFindDialog::helpFollowsTheAlbum()
{
    QPushButton *help = child<QPushButton>("helpButton");
    QVERIFY(help->isVisible());
    QSignalSpy topics(m_dialog.get(), &FindDialog::helpRequested);
    QTest::mouseClick(help, Qt::LeftButton);
    QCOMPARE(topics.count(), 1);
    // The help button asks for this topic through helpRequested.
    QCOMPARE(topics.at(0).at(0).toString(), QStringLiteral("index30.htm"));
    m_dialog->hide();
    // Turned off while hidden, so the check after show() sees the button gone.
    m_dialog->setHelpVisible(false);
    m_dialog->show();
    QVERIFY(!help->isVisible());
}

QTEST_MAIN(TestFindDialog)
#include "tst_finddialog.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "base/messageservice.h"
#include "navigation/pagecodes.h"
#include "shell/viewercontroller.h"

namespace {

/** Records what the navigator asks of the page display. */
class RecordingPageHost : public PageHost
{
public:
    // Every call to this page host is recorded as a short string, so tests can check order and
    // arguments. For example, page 15 loaded as the back cover is recorded as "load 15 back".
    void resetPage() override { calls << QStringLiteral("reset"); }
    bool loadPage(const QString &path, int pageIndex, bool isBackCover) override
    {
        Q_UNUSED(path);
        calls << QStringLiteral("load %1%2").arg(pageIndex).arg(isBackCover ? QStringLiteral(" back") : QString());
        // Every load reports success, so any failure seen by a test comes from the controller
        // rather than the display.
        return true;
    }
    void pageNumberChanged(int pageIndex) override { calls << QStringLiteral("number %1").arg(pageIndex); }
    QStringList calls;
};

} // namespace

// Registers IdleCommand with the meta-type system, which QTest columns and QFETCH need.
Q_DECLARE_METATYPE(IdleCommand)

// The viewer's session without a window: albums, page turns through the
// idle pass, the commands it runs and the settings written at exit.
class TestViewerController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Test mode points QStandardPaths at test locations, so the controller cannot touch the user's
    // real settings. The example album must be present before any test runs.
    void initTestCase();
    // Runs before each test. It empties the message and page logs and deletes the viewer's INI
    // file, so every test starts without saved settings; Common.ini is not removed.
    void init();
    void opensAlbumAndTurnsPagesThroughTheIdlePass();
    void idleCommandsReachTheirSignals_data();
    void idleCommandsReachTheirSignals();
    void linkedAlbumThatIsNotAnAlbumKeepsTheOpenOne();
    void exitRequestClosesOnTheNextIdlePass();
    void shutDownWritesTheSettings();
    void goneRecentAlbumIsReportedAndDropped();

private:
    // Builds a controller whose messages go to m_messages and whose pages go to m_host. The
    // settings store is attached before readSettings, so settings are read from the temporary
    // folder.
    std::unique_ptr<ViewerController> make();
    // This one folder lives for the whole test object, which is why tests that need a fresh state
    // rely on init removing the INI file.
    QTemporaryDir m_config;
    RecordingMessageService m_messages;
    RecordingPageHost m_host;
    // MAVO_EXAMPLE_DIR is a compile-time string that is joined to the file name by literal
    // concatenation.
    const QString m_album = QStringLiteral(MAVO_EXAMPLE_DIR "/Example.alp");
};

void TestViewerController::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(QFile::exists(m_album));
}

void TestViewerController::init()
{
    m_messages.clear();
    m_host.calls.clear();
    QFile::remove(m_config.filePath("Mavo Album.ini"));
}

std::unique_ptr<ViewerController> TestViewerController::make()
{
    auto controller = std::make_unique<ViewerController>(m_messages);
    controller->setSettingsStore(SettingsStore(m_config.filePath("Mavo Album.ini"), m_config.filePath("Common.ini"),
                                               m_config.path()));
    controller->setPageHost(&m_host);
    controller->readSettings(QSize(1280, 1024));
    return controller;
}

void TestViewerController::opensAlbumAndTurnsPagesThroughTheIdlePass()
{
    auto controller = make();
    QSignalSpy numbers(controller.get(), &ViewerController::pageNumberChanged);
    QSignalSpy display(controller.get(), &ViewerController::albumDisplayNeeded);
    // Opening emits albumDisplayNeeded once and page number 0 once, and the page host's last call
    // is the same number.
    QVERIFY(controller->openAlbumFile(m_album));
    QCOMPARE(display.size(), 1);
    QCOMPARE(numbers.size(), 1);
    QCOMPARE(numbers.first().first().toInt(), 0);
    QCOMPARE(m_host.calls.last(), QStringLiteral("number 0"));
    QCOMPARE(controller->windowCaption(), QStringLiteral("Mavo Album - Example, A Summer by the Sea"));

    // A request is only recorded until the idle pass runs.
    controller->loadPageByCode(PageCode::Next);
    // The request is stored as pending page 1. Without the idle loop running, a 20 ms wait leaves
    // the current page at 0.
    QCOMPARE(controller->pending().pendingPage, 1);
    QTest::qWait(20);
    QCOMPARE(controller->navigator().currentPage(), 0);

    QSignalSpy opened(controller.get(), &ViewerController::pageOpened);
    // Only once the idle loop starts is the pending request carried out, and pageOpened reports
    // page 1.
    controller->startIdleLoop();
    QVERIFY(opened.wait(5000));
    QCOMPARE(opened.first().first().toInt(), 1);
    QVERIFY(m_host.calls.contains(QStringLiteral("load 1")));

    // End of album lands on page 15, which is loaded as the back cover. QTRY_COMPARE polls because
    // the turn happens on a later idle pass.
    controller->loadPageByCode(PageCode::EndOfAlbum);
    QTRY_COMPARE(controller->navigator().currentPage(), 15);
    QVERIFY(m_host.calls.contains(QStringLiteral("load 15 back")));
    QCOMPARE(controller->windowCaption(), QStringLiteral("Mavo Album - Example, Back Cover"));
    // On failure, the recorded message texts are joined with '|' into the failure text.
    QVERIFY2(m_messages.messages().isEmpty(), qPrintable(m_messages.texts().join('|')));
}

void TestViewerController::idleCommandsReachTheirSignals_data()
{
    // Each IdleCommand variant is paired with the SIGNAL() string of the signal it should emit.
    // This form is used because QSignalSpy accepts a signature string.
    QTest::addColumn<IdleCommand>("command");
    QTest::addColumn<QByteArray>("signal");
    using namespace IdleCommands;
    QTest::newRow("close") << IdleCommand{CloseMavoAlbum{}} << QByteArray(SIGNAL(closeRequested()));
    QTest::newRow("help") << IdleCommand{ShowQuickHelp{}} << QByteArray(SIGNAL(quickHelpRequested()));
    QTest::newRow("repaint") << IdleCommand{RepaintImageObjects{}} << QByteArray(SIGNAL(imageObjectsRepaintRequested()));
    QTest::newRow("full screen") << IdleCommand{FullScreen{}} << QByteArray(SIGNAL(fullScreenRequested()));
    QTest::newRow("slideshow") << IdleCommand{CommenceSlideshow{}} << QByteArray(SIGNAL(slideshowRequested()));
    QTest::newRow("contents") << IdleCommand{UpdateContents{}} << QByteArray(SIGNAL(contentsUpdateRequested()));
    QTest::newRow("music") << IdleCommand{BgMusicPlayback{}} << QByteArray(SIGNAL(musicPlaybackRequested()));
}

void TestViewerController::idleCommandsReachTheirSignals()
{
    QFETCH(IdleCommand, command);
    QFETCH(QByteArray, signal);
    auto controller = make();
    QSignalSpy spy(controller.get(), signal.constData());
    controller->runCommand(command);
    // Running the command directly must emit its signal exactly once, without the idle loop.
    QCOMPARE(spy.size(), 1);
}

void TestViewerController::linkedAlbumThatIsNotAnAlbumKeepsTheOpenOne()
{
    QTemporaryDir dir;
    // The file has the album extension but plain text content.
    const QString notAlbum = dir.filePath("notes.alp");
    QFile file(notAlbum);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("just some notes\n");
    file.close();

    auto controller = make();
    QVERIFY(controller->openAlbumFile(m_album));
    controller->startIdleLoop();
    controller->requestAlbumLoad(notAlbum);
    // The failed load is only known once a message is recorded. The open album, and the record of
    // it as last opened, must stay unchanged.
    QTRY_VERIFY(!m_messages.messages().isEmpty());
    QVERIFY(controller->session().isAlbumOpen());
    QCOMPARE(controller->session().lastOpenedAlbum(), m_album);
    // Still usable: pages turn.
    controller->loadPageByCode(PageCode::Next);
    QTRY_COMPARE(controller->navigator().currentPage(), 1);
}

void TestViewerController::exitRequestClosesOnTheNextIdlePass()
{
    auto controller = make();
    // The spy is created before the request. wait succeeds only if closeRequested arrives later,
    // on an idle pass, rather than during requestExit.
    QSignalSpy close(controller.get(), &ViewerController::closeRequested);
    controller->requestExit();
    controller->startIdleLoop();
    QVERIFY(close.wait(5000));
}

void TestViewerController::shutDownWritesTheSettings()
{
    {
        auto controller = make();
        QVERIFY(controller->openChosenAlbum(m_album));
        controller->shutDown(WindowPlacement{QRect(10, 20, 700, 600), false}, false, QByteArray());
        // Shutting down resets the page display.
        QVERIFY(m_host.calls.contains(QStringLiteral("reset")));
    }
    QFile file(m_config.filePath("Mavo Album.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("LastOpenedAlbum=" + m_album.toUtf8()));
    // PageFlipAnimation=2 is written although the test never sets it.
    QVERIFY(text.contains("PageFlipAnimation=2"));

    // A fresh controller reading the same file must list the album first among recent albums and
    // as the last opened one.
    auto again = make();
    QCOMPARE(again->recentAlbum(1), m_album);
    QCOMPARE(again->session().lastOpenedAlbum(), m_album);
}

void TestViewerController::goneRecentAlbumIsReportedAndDropped()
{
    QTemporaryDir dir;
    const QString gone = dir.filePath("gone.alp");
    // The copy lives only in this temporary folder and is deleted below, after its path has been
    // saved in the settings.
    QFile::copy(m_album, gone);
    {
        auto controller = make();
        controller->openChosenAlbum(gone); // not an album on its own (no pages), but it enters the list
        controller->shutDown(WindowPlacement{QRect(10, 20, 700, 600), false}, false, QByteArray());
    }
    QFile::remove(gone);
    auto controller = make();
    QCOMPARE(controller->recentAlbum(1), gone);
    m_messages.clear();
    // Opening a recent entry whose file is gone produces exactly one message, naming the path. The
    // entry is then removed from position 1.
    controller->openRecentAlbum(1);
    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("The file, ") + gone + QStringLiteral(", cannot be located.")});
    QVERIFY(controller->recentAlbum(1) != gone);
}

QTEST_MAIN(TestViewerController)
#include "tst_viewercontroller.moc"

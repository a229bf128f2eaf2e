// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "navigation/pagecodes.h"
#include "page/objects/buttons/mavobutton.h"
#include "page/objects/buttons/mavospecialbutton.h"
#include "page/objects/buttons/mediabuttonwidget.h"
#include "page/objects/buttons/specialbuttonwidget.h"
#include "page/pagearea.h"
#include "shell/mainwindow.h"
#include "shell/messageservice.h"
#include "shell/pageobjectactions.h"
#include "shell/rendercommand.h"
#include "page/pagesurface.h"

#include <QTextStream>

// The window end to end: start-up with an album, turning pages through the
// idle loop, and the settings written when it closes.
class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void opensAlbumAndTurnsPagesThroughIdleLoop();
    void closingWritesSettingsWithRecentAndLastAlbum();
    void renderCommandDrawsWhatTheWindowShows();
    void mediaPageButtonsPlayAndTurnPages();

private:
    void waitForPage(TFrmmain &window, int page);
    bool startWindow(TFrmmain &window, RecordingMessageService &messages);
    QTemporaryDir m_config;
    QString m_settingsFile;
    const QString m_album = QStringLiteral(MAVO_EXAMPLE_DIR "/Example.alp");
};

void TestMainWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    m_settingsFile = m_config.filePath("Mavo Album.ini");
    QVERIFY(QFile::exists(m_album));
}

void TestMainWindow::waitForPage(TFrmmain &window, int page)
{
    QTRY_COMPARE_WITH_TIMEOUT(window.navigator().CurrentPage(), page, 5000);
}

bool TestMainWindow::startWindow(TFrmmain &window, RecordingMessageService &messages)
{
    window.setMessageService(&messages);
    window.setSettingsStore(SettingsStore(m_settingsFile, m_config.filePath("Common.ini"), m_config.path()));
    QSignalSpy started(&window, &TFrmmain::startupFinished);
    window.start();
    return started.wait(10000);
}

void TestMainWindow::opensAlbumAndTurnsPagesThroughIdleLoop()
{
    RecordingMessageService messages;
    TFrmmain window(m_album);
    QVERIFY(startWindow(window, messages));
    QVERIFY(window.session().isAlbumOpen());
    QCOMPARE(window.windowTitle(), QStringLiteral("Mavo Album - Example, A Summer by the Sea"));

    window.LoadPageByPageCode(NextPageCode);
    QCOMPARE(window.pending().PendingPage, 1); // only recorded; the idle pass opens it
    waitForPage(window, 1);
    window.LoadPageByPageCode(NextChapterCode);
    waitForPage(window, 4);
    window.LoadPageByPageCode(BackPageCode);
    waitForPage(window, 1);
    window.LoadPageByPageCode(EndOfAlbumCode);
    waitForPage(window, 15); // the back cover
    QCOMPARE(window.windowTitle(), QStringLiteral("Mavo Album - Example, Back Cover"));
    QVERIFY(!window.pageArea()->size().isEmpty());
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.texts().join('|')));
    window.close();
}

void TestMainWindow::closingWritesSettingsWithRecentAndLastAlbum()
{
    QFile::remove(m_settingsFile);
    {
        RecordingMessageService messages;
        TFrmmain window(m_album);
        QVERIFY(startWindow(window, messages));
        window.close();
    }
    QFile file(m_settingsFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("LastOpenedAlbum=" + m_album.toUtf8()));
    QVERIFY(text.contains("PageFlipAnimation=1")); // the album's page-turn settings become the user's
}

void TestMainWindow::renderCommandDrawsWhatTheWindowShows()
{
    RecordingMessageService messages;
    TFrmmain window(m_album);
    QVERIFY(startWindow(window, messages));
    window.LoadPageByPageCode(3);
    waitForPage(window, 3);
    QApplication::processEvents();
    const QImage shown = window.pageArea()->surface()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    QTemporaryDir out;
    QString errors;
    QTextStream err(&errors);
    QCOMPARE(RenderCommand(err).run(m_album, 3, shown.size(), out.filePath("page.png")), 0);
    const QImage rendered = QImage(out.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(rendered.size(), shown.size());
    QVERIFY(rendered == shown);
    window.close();
}

void TestMainWindow::mediaPageButtonsPlayAndTurnPages()
{
    RecordingMessageService messages;
    TFrmmain window(m_album);
    QVERIFY(startWindow(window, messages));
    window.navigator().OpenPage(13, false, true);
    waitForPage(window, 13);
    QVERIFY(window.objectActions().media().mediaOnPage());

    MediaButtonWidget *sound = nullptr;
    const QList<MediaButtonWidget *> buttons = window.findChildren<MediaButtonWidget *>();
    for (MediaButtonWidget *button : buttons) {
        if (button->button().kind() == _Sound)
            sound = button;
    }
    QVERIFY(sound && sound->isVisible());
    QTest::mouseClick(sound, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(window.objectActions().media().activeMedia(), sound);
    QTRY_VERIFY_WITH_TIMEOUT(sound->status() == MediaStatus::Playing || !messages.messages().isEmpty(), 5000);
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.texts().join('|')));
    sound->stop();

    SpecialButtonWidget *next = nullptr;
    const QList<SpecialButtonWidget *> specials = window.findChildren<SpecialButtonWidget *>();
    for (SpecialButtonWidget *button : specials) {
        if (button->button().link().LinkType == TMavoLink::NextPage)
            next = button;
    }
    QVERIFY(next && next->isVisible());
    QTest::mouseClick(next, Qt::LeftButton, {}, QPoint(5, 5));
    waitForPage(window, 14);
    QVERIFY(!window.objectActions().media().mediaOnPage());
    window.close();
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

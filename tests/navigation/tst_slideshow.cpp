// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "base/messageservice.h"
#include "navigation/slideshow.h"
#include "navigation/slideshowtiming.h"
#include "storage/albumdocument.h"

namespace {

/** An album of pages whose stored delays are @p delays (index 0 = cover), without files. */
SlideshowAlbum albumOf(const QList<int> &delays, bool backCover = false, int endMode = 0, bool random = false)
{
    // Builds the album description directly, so the timing and choice logic run without any files;
    // the page count includes the cover, and a back cover, when set, sits at index pageCount.
    SlideshowAlbum album;
    album.pageCount = int(delays.size());
    album.hasBackCover = backCover;
    album.albumDelay = 5000;
    album.endMode = endMode;
    album.randomOrder = random;
    // The delays are captured by copy, and any index outside them, such as the back cover, reads
    // 0.
    album.pageDelay = [delays](int page) { return page >= 0 && page < delays.size() ? delays.at(page) : 0; };
    return album;
}

void write(const QString &path, const QByteArray &data)
{
    QFile f(path);
    // QVERIFY only returns from this helper, so the calling test goes on even after a failed open.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

// Checks the slideshow's timing rules, its choice of the next page and its signals, driving
// advance by hand except in timerTurnsPages, where the real timer runs.
class TestSlideshow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageInterval_data();
    void pageInterval();
    void speedKeys_data();
    void speedKeys();
    void sequentialChoice_data();
    void sequentialChoice();
    void endOfAlbum_data();
    void endOfAlbum();
    void randomOrderNeverShowsCoversSkippedOrSamePage();
    void randomOrderWithoutPagesStops_data();
    void randomOrderWithoutPagesStops();
    void waitsForMedia_data();
    void waitsForMedia();
    void startAndStop();
    void automaticStart();
    void pageOpenedByHandContinuesFromThere();
    void failedOpenEndsTheChain();
    void flipSoundHoldsTheNextTurn();
    void timerTurnsPages();
    void skippedPagesReadFromPageFiles();
};

void TestSlideshow::pageInterval_data()
{
    QTest::addColumn<int>("pageDelay");
    QTest::addColumn<int>("albumDelay");
    QTest::addColumn<int>("speed");
    QTest::addColumn<bool>("backCover");
    QTest::addColumn<int>("interval");
    // A page delay under 1000 ms, or -1 for a skipped page, falls back to the album delay; 1000
    // and above is the page's own.
    QTest::newRow("short page delay keeps the album's") << 500 << 5000 << 0 << false << 5000;
    QTest::newRow("999 keeps the album's") << 999 << 5000 << 0 << false << 5000;
    QTest::newRow("1000 is the page's own") << 1000 << 5000 << 0 << false << 1000;
    QTest::newRow("long page delay") << 8000 << 5000 << 0 << false << 8000;
    QTest::newRow("skipped page opened by hand") << -1 << 5000 << 0 << false << 5000;
    // Positive speeds shorten by that percent and negative ones lengthen: 8000 at 50 gives 4000,
    // at -100 gives 16000.
    QTest::newRow("50% faster") << 8000 << 5000 << 50 << false << 4000;
    QTest::newRow("100% slower") << 8000 << 5000 << -100 << false << 16000;
    // The rows expect half milliseconds rounded to even: 1005 at 50% faster is 502.5 and gives
    // 502, 1015 gives 507.5 and 508; slowed by 50% the added half is rounded, 1005 + 502 = 1507
    // and 1015 + 508 = 1523.
    QTest::newRow("faster, half rounds down to even") << 1005 << 5000 << 50 << false << 502;
    QTest::newRow("faster, half rounds up to even") << 1015 << 5000 << 50 << false << 508;
    QTest::newRow("slower, half rounds to even") << 1005 << 5000 << -50 << false << 1507;
    QTest::newRow("slower, half rounds up to even") << 1015 << 5000 << -50 << false << 1523;
    // The back cover is held to at most 3000 ms, both for a long album delay and for 2000 slowed
    // to 4000, while 2000 unslowed stays.
    QTest::newRow("back cover capped") << 0 << 5000 << 0 << true << 3000;
    QTest::newRow("back cover capped when slowed") << 0 << 2000 << -100 << true << 3000;
    QTest::newRow("short back cover stays short") << 0 << 2000 << 0 << true << 2000;
    // Stored speeds beyond the range are clamped to 90% faster, 5000 to 500, and to 200% slower,
    // 5000 to 15000.
    QTest::newRow("stored 100% faster is taken as 90%") << 0 << 5000 << 100 << false << 500;
    QTest::newRow("stored 150% faster is taken as 90%") << 0 << 5000 << 150 << false << 500;
    QTest::newRow("stored 500% slower is taken as 200%") << 0 << 5000 << -500 << false << 15000;
}

void TestSlideshow::pageInterval()
{
    QFETCH(int, pageDelay);
    QFETCH(int, albumDelay);
    QFETCH(int, speed);
    QFETCH(bool, backCover);
    QFETCH(int, interval);
    QCOMPARE(SlideshowTiming::pageInterval(pageDelay, albumDelay, speed, backCover), interval);
}

void TestSlideshow::speedKeys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("speed");
    QTest::addColumn<QString>("text");
    // Faster steps by 10 up to 90, slower by 20 down to -200, but above zero a slower key steps
    // back by 10, and from -20 one faster key lands on 0, shown as 0% slower.
    QTest::newRow("one faster") << 0 << "." << 10 << "Slideshow display speed: 10% faster";
    QTest::newRow("nine faster reach 90") << 0 << "........." << 90 << "Slideshow display speed: 90% faster";
    QTest::newRow("no faster than 90") << 0 << "............" << 90 << "Slideshow display speed: 90% faster";
    QTest::newRow("one slower") << 0 << "," << -20 << "Slideshow display speed: 20% slower";
    QTest::newRow("two slower") << 0 << ",," << -40 << "Slideshow display speed: 40% slower";
    QTest::newRow("ten slower reach 200") << 0 << ",,,,,,,,,," << -200 << "Slideshow display speed: 200% slower";
    QTest::newRow("no slower than 200") << 0 << ",,,,,,,,,,,,," << -200 << "Slideshow display speed: 200% slower";
    QTest::newRow("slower from faster goes in tens") << 30 << "," << 20 << "Slideshow display speed: 20% faster";
    QTest::newRow("back to normal reads 0% slower") << -20 << "." << 0 << "Slideshow display speed: 0% slower";
    QTest::newRow("faster from normal") << -20 << ".." << 10 << "Slideshow display speed: 10% faster";
    // Clamping also catches values off the step grid: 85 plus 10 stops at 90 and -190 minus 20
    // stops at -200.
    QTest::newRow("stored odd value stays in range") << 85 << "." << 90 << "Slideshow display speed: 90% faster";
    QTest::newRow("stored odd slow value stays in range") << -190 << "," << -200
                                                          << "Slideshow display speed: 200% slower";
}

void TestSlideshow::speedKeys()
{
    QFETCH(int, start);
    QFETCH(QString, keys);
    QFETCH(int, speed);
    QFETCH(QString, text);
    Slideshow show;
    show.setAlbum(albumOf({0, 0, 0}));
    show.setSpeedPercent(start);
    QSignalSpy texts(&show, &Slideshow::statusTextChanged);
    QSignalSpy beeps(&show, &Slideshow::beepRequested);
    QSignalSpy speeds(&show, &Slideshow::speedChanged);
    // Not running: the keys change nothing.
    show.speedUp();
    show.slowDown();
    QCOMPARE(show.speedPercent(), start);
    QCOMPARE(texts.size(), 0);

    show.start();
    for (const QChar key : keys)
        key == u'.' ? show.speedUp() : show.slowDown();
    QCOMPARE(show.speedPercent(), speed);
    // Every key press emits a status text and a beep, even one that is clamped at a limit.
    QCOMPARE(texts.size(), keys.size());
    QCOMPARE(beeps.size(), keys.size());
    QCOMPARE(texts.last().at(0).toString(), text);
    QCOMPARE(speeds.last().at(0).toInt(), speed);
    // The new speed applies from the next computed interval.
    QCOMPARE(show.currentInterval(), SlideshowTiming::pageInterval(0, 5000, speed, false));
}

void TestSlideshow::sequentialChoice_data()
{
    QTest::addColumn<QList<int>>("delays");
    QTest::addColumn<bool>("backCover");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("next");
    QTest::newRow("next page") << QList<int>{0, 0, 0, 0} << false << 1 << 2;
    QTest::newRow("from the cover") << QList<int>{0, 0, 0} << false << 0 << 1;
    QTest::newRow("skips one") << QList<int>{0, 0, -1, 0} << false << 1 << 3;
    QTest::newRow("skips several") << QList<int>{0, -1, -1, -1, 0} << false << 0 << 4;
    QTest::newRow("delay 0 and long delays are shown") << QList<int>{0, 8000, 500} << false << 1 << 2;
    // At the end nextPage still returns the index after the last, 3 without a back cover or 4 past
    // it, rather than an empty value; the end itself is handled by advance.
    QTest::newRow("past the end") << QList<int>{0, 0, 0} << false << 2 << 3;
    QTest::newRow("skipped to the end") << QList<int>{0, 0, -1} << false << 1 << 3;
    QTest::newRow("back cover is shown") << QList<int>{0, 0, 0} << true << 2 << 3;
    QTest::newRow("back cover after skipped page") << QList<int>{0, 0, -1} << true << 1 << 3;
    QTest::newRow("past the back cover") << QList<int>{0, 0, 0} << true << 3 << 4;
    // Being on a skipped page does not hold the show there: the next page is chosen as from any
    // other.
    QTest::newRow("a skipped page opened by hand moves on") << QList<int>{0, -1, 0} << false << 1 << 2;
}

void TestSlideshow::sequentialChoice()
{
    QFETCH(QList<int>, delays);
    QFETCH(bool, backCover);
    QFETCH(int, current);
    QFETCH(int, next);
    Slideshow show;
    show.setAlbum(albumOf(delays, backCover));
    // pageOpened sets the position the choice starts from, here without a running show.
    show.pageOpened(current);
    QCOMPARE(show.nextPage(), std::optional<int>(next));
}

void TestSlideshow::endOfAlbum_data()
{
    QTest::addColumn<QList<int>>("delays");
    QTest::addColumn<int>("endMode");
    QTest::addColumn<bool>("alwaysLoop");
    QTest::addColumn<QString>("outcome");
    const QList<int> plain{0, 0, 0};
    // From page 2 of 3, one advance reaches the end: mode 0 loops only with always-loop set, mode
    // 2 loops regardless, 1 asks to close and 3 asks for the shelf; unknown modes act as 0.
    QTest::newRow("mode 0 loops when always looping") << plain << 0 << true << "page 0";
    QTest::newRow("mode 0 stops otherwise") << plain << 0 << false << "stopped";
    QTest::newRow("mode 2 loops even when not always looping") << plain << 2 << false << "page 0";
    QTest::newRow("mode 2 loops") << plain << 2 << true << "page 0";
    QTest::newRow("mode 1 closes the application") << plain << 1 << true << "close";
    QTest::newRow("mode 3 shows the shelf") << plain << 3 << true << "shelf";
    QTest::newRow("unknown mode acts as 0") << plain << 7 << false << "stopped";
    QTest::newRow("unknown mode loops as 0") << plain << 7 << true << "page 0";
    // A loop restarts at the first page not skipped, and stops the show when there is none.
    QTest::newRow("loop leaves out a skipped cover") << QList<int>{-1, 0, 0} << 2 << true << "page 1";
    QTest::newRow("loop with every page skipped stops") << QList<int>{-1, -1, -1} << 2 << true << "stopped";
}

void TestSlideshow::endOfAlbum()
{
    QFETCH(QList<int>, delays);
    QFETCH(int, endMode);
    QFETCH(bool, alwaysLoop);
    QFETCH(QString, outcome);
    Slideshow show;
    show.setAlbum(albumOf(delays, false, endMode));
    show.setAlwaysLoop(alwaysLoop);
    show.pageOpened(2);
    show.start();
    QCOMPARE(int(show.endMode()), endMode);
    QSignalSpy pages(&show, &Slideshow::pageRequested);
    QSignalSpy close(&show, &Slideshow::closeRequested);
    QSignalSpy shelf(&show, &Slideshow::shelfRequested);
    QSignalSpy musicStop(&show, &Slideshow::musicStopRequested);
    QSignalSpy running(&show, &Slideshow::runningChanged);
    show.advance();

    if (outcome.startsWith("page")) {
        QCOMPARE(pages.size(), 1);
        QCOMPARE(QStringLiteral("page %1").arg(pages.at(0).at(0).toInt()), outcome);
        QVERIFY(show.isRunning());
        return;
    }
    // Whenever the show ends, the timer is off, runningChanged fires once and the end mode falls
    // back to 0; of these outcomes only the shelf also asks for the music to stop.
    QCOMPARE(pages.size(), 0);
    QVERIFY(!show.isRunning());
    QCOMPARE(int(show.endMode()), 0);
    QVERIFY(!show.isTimerActive());
    QCOMPARE(running.size(), 1);
    QCOMPARE(close.size(), outcome == "close" ? 1 : 0);
    QCOMPARE(shelf.size(), outcome == "shelf" ? 1 : 0);
    QCOMPARE(musicStop.size(), outcome == "shelf" ? 1 : 0);
}

void TestSlideshow::randomOrderNeverShowsCoversSkippedOrSamePage()
{
    // Cover, pages 1-5 (3 skipped), back cover.
    const QList<int> delays{0, 0, 0, -1, 0, 0};
    for (quint32 seed : {1u, 7u, 12345u}) {
        Slideshow show;
        show.setAlbum(albumOf(delays, true, 0, true));
        show.setRandomSeed(seed);
        show.setAlwaysLoop(false);
        // Feeding each request back as opened keeps the show's position on the page it just chose,
        // so the same-page check compares against the true current page.
        connect(&show, &Slideshow::pageRequested, &show, &Slideshow::pageOpened);
        QSignalSpy pages(&show, &Slideshow::pageRequested);
        show.start();
        int previous = 0;
        QSet<int> seen;
        for (int tick = 0; tick < 2000; ++tick) {
            show.advance();
            QVERIFY(show.isRunning()); // random order never reaches the end of the album
            const int page = pages.last().at(0).toInt();
            QVERIFY2(page >= 1 && page <= 5, qPrintable(QString::number(page)));
            QVERIFY(page != 3);
            QVERIFY(page != previous);
            previous = page;
            seen.insert(page);
        }
        // Over 2000 turns each seed reaches every page that may be shown, while the cover, the
        // skipped page 3 and the back cover at 6 never come up.
        QCOMPARE(seen, (QSet<int>{1, 2, 4, 5}));
    }
}

void TestSlideshow::randomOrderWithoutPagesStops_data()
{
    QTest::addColumn<QList<int>>("delays");
    QTest::addColumn<int>("current");
    // Random order stops on the first advance when no page other than the cover, skipped pages and
    // the one on display is left to choose.
    QTest::newRow("cover and one skipped page") << QList<int>{0, -1} << 0;
    QTest::newRow("cover only") << QList<int>{0} << 0;
    QTest::newRow("the one page is on display") << QList<int>{0, 0} << 1;
}

void TestSlideshow::randomOrderWithoutPagesStops()
{
    QFETCH(QList<int>, delays);
    QFETCH(int, current);
    Slideshow show;
    show.setAlbum(albumOf(delays, true, 2, true));
    show.pageOpened(current);
    show.start();
    QSignalSpy pages(&show, &Slideshow::pageRequested);
    show.advance();
    QCOMPARE(pages.size(), 0);
    QVERIFY(!show.isRunning());
}

void TestSlideshow::waitsForMedia_data()
{
    QTest::addColumn<int>("media");
    QTest::addColumn<bool>("waitForSound");
    QTest::addColumn<bool>("waits");
    // Video always holds the turn; sound holds it only when the album says so.
    QTest::newRow("video") << int(Slideshow::Media::Video) << false << true;
    QTest::newRow("sound, album does not wait") << int(Slideshow::Media::Sound) << false << false;
    QTest::newRow("sound, album waits") << int(Slideshow::Media::Sound) << true << true;
    QTest::newRow("nothing playing") << int(Slideshow::Media::None) << true << false;
}

void TestSlideshow::waitsForMedia()
{
    QFETCH(int, media);
    QFETCH(bool, waitForSound);
    QFETCH(bool, waits);
    SlideshowAlbum album = albumOf({0, 0, 0});
    album.waitForSound = waitForSound;
    Slideshow show;
    show.setAlbum(album);
    show.start();
    show.mediaStarted(Slideshow::Media(media));
    QSignalSpy pages(&show, &Slideshow::pageRequested);
    show.advance();
    QCOMPARE(pages.size(), waits ? 0 : 1);
    if (!waits)
        return;
    QVERIFY(show.isTimerActive());
    // While waiting, the timer is re-armed for one second and checked again, and the page is
    // requested on the first advance after mediaFinished.
    QCOMPARE(show.armedInterval(), 1000);
    show.advance(); // still playing: another second
    QCOMPARE(pages.size(), 0);
    show.mediaFinished();
    show.advance();
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.at(0).at(0).toInt(), 1);
}

void TestSlideshow::startAndStop()
{
    SlideshowAlbum album = albumOf({0, 8000, 0});
    // Music mode 1 starts the music with the show and stops it with the show; mode 2, tried below,
    // leaves it playing on stop.
    album.musicMode = 1;
    Slideshow show;
    show.setAlbum(album);
    show.pageOpened(1);
    QVERIFY(!show.isTimerActive());
    QSignalSpy running(&show, &Slideshow::runningChanged);
    QSignalSpy musicStart(&show, &Slideshow::musicStartRequested);
    QSignalSpy musicStop(&show, &Slideshow::musicStopRequested);
    show.toggle();
    QVERIFY(show.isRunning());
    QCOMPARE(running.size(), 1);
    QCOMPARE(musicStart.size(), 1);
    QVERIFY(show.isTimerActive());
    // The first interval comes from the current page, page 1 with its 8000 ms delay.
    QCOMPARE(show.armedInterval(), 8000);
    show.commence(); // already running: nothing more
    QCOMPARE(running.size(), 1);
    show.toggle();
    QVERIFY(!show.isRunning());
    QVERIFY(!show.isTimerActive());
    QCOMPARE(musicStop.size(), 1); // music only during the show
    show.stop();
    // stop on a stopped show emits no further runningChanged: the count is 2 from the two toggles.
    QCOMPARE(running.size(), 2);

    album.musicMode = 2;
    show.setAlbum(album);
    show.start();
    show.stop();
    QCOMPARE(musicStop.size(), 1); // music that plays all the time goes on
}

void TestSlideshow::automaticStart()
{
    Slideshow show;
    QSignalSpy autoStart(&show, &Slideshow::autoStartRequested);
    show.setAlbum(albumOf({0, 0}, false, 0));
    QCOMPARE(autoStart.size(), 0);
    QCOMPARE(int(show.endMode()), 0);
    // An album with end mode 3 asks for an automatic start at once, yet the show only runs after
    // commence.
    show.setAlbum(albumOf({0, 0}, false, 3));
    QCOMPARE(autoStart.size(), 1);
    QCOMPARE(int(show.endMode()), 3); // the end mode is in force before the show runs
    QVERIFY(!show.isRunning());
    show.commence();
    QVERIFY(show.isRunning());
    QVERIFY(show.isTimerActive());
    // A new album stops the show of the old one.
    show.setAlbum(albumOf({0, 0}, false, 0));
    QVERIFY(!show.isRunning());
}

void TestSlideshow::pageOpenedByHandContinuesFromThere()
{
    Slideshow show;
    show.setAlbum(albumOf({0, 0, 0, 0, 0, 2000, 0}));
    show.start();
    QSignalSpy pages(&show, &Slideshow::pageRequested);
    show.pause();
    QVERIFY(!show.isTimerActive());
    // A page reported open while paused re-arms the timer with that page's interval, here page 5's
    // own 2000 ms.
    show.pageOpened(5);
    QVERIFY(show.isTimerActive());
    QCOMPARE(show.armedInterval(), 2000);
    show.advance();
    QCOMPARE(pages.last().at(0).toInt(), 6);
    // A page opened directly (End, Home, menus) moves the position; the timer runs on.
    show.pageOpened(1);
    const int armed = show.armedInterval();
    // setCurrentPage moves the position to 4 without re-arming, so the interval armed for page 1
    // still holds and the next advance gives 5.
    show.setCurrentPage(4);
    QCOMPARE(show.armedInterval(), armed);
    QVERIFY(show.isTimerActive());
    show.advance();
    QCOMPARE(pages.last().at(0).toInt(), 5);
    // A page opened while the show is stopped only moves the position.
    show.stop();
    show.pageOpened(2);
    QVERIFY(!show.isTimerActive());
    QCOMPARE(show.nextPage(), std::optional<int>(3));
}

void TestSlideshow::failedOpenEndsTheChain()
{
    Slideshow show;
    show.setAlbum(albumOf({0, 0, 0}));
    show.start();
    QSignalSpy pages(&show, &Slideshow::pageRequested);
    show.advance(); // the page is asked for but never reported open
    QCOMPARE(pages.size(), 1);
    QVERIFY(show.isRunning());
    // Without the page being reported open the timer is not re-armed, so no further page is
    // requested while the show stays running.
    QVERIFY(!show.isTimerActive());
    show.resume(); // the image window closing re-arms it
    QVERIFY(show.isTimerActive());
}

void TestSlideshow::flipSoundHoldsTheNextTurn()
{
    Slideshow show;
    show.setAlbum(albumOf({0, 0, 0}));
    show.delayNextTurn(400); // stopped: ignored
    show.start();
    show.pause();
    show.delayNextTurn(400);
    show.pageOpened(1);
    // The held 400 ms is added to the next armed interval only: 5000 + 400 = 5400 for page 1, back
    // to 5000 for page 2.
    QCOMPARE(show.armedInterval(), 5400);
    show.pageOpened(2);
    QCOMPARE(show.armedInterval(), 5000);
}

void TestSlideshow::timerTurnsPages()
{
    SlideshowAlbum album = albumOf({0, 0, 0});
    // Page delays of 0 fall back to this album delay, so pages turn every 30 ms.
    album.albumDelay = 30;
    Slideshow show;
    show.setAlbum(album);
    connect(&show, &Slideshow::pageRequested, &show, &Slideshow::pageOpened);
    QSignalSpy pages(&show, &Slideshow::pageRequested);
    show.start();
    // At 30 ms a page, a busy machine may turn more than four pages between two looks.
    QTRY_VERIFY_WITH_TIMEOUT(pages.size() >= 4, 5000);
    QCOMPARE(pages.at(0).at(0).toInt(), 1);
    QCOMPARE(pages.at(1).at(0).toInt(), 2);
    QCOMPARE(pages.at(2).at(0).toInt(), 0); // loops: SlideshowAlwaysLoop is on by default
    QCOMPARE(pages.at(3).at(0).toInt(), 1);
}

void TestSlideshow::skippedPagesReadFromPageFiles()
{
    QTemporaryDir dir;
    // Settings read from the album file: 2500 ms delay, end mode 2, random order, waiting for
    // sound and a back cover.
    write(dir.filePath("S.alp"), "[General]\r\nAlbumVersion=50\r\nAlbumSlideshowDelay=2500\r\nAutoSlideshowMode=2\r\n"
                                 "RandomSlideshow=True\r\nAlbumWaitForSound=True\r\nAlbumHasBackCover=True\r\n");
    write(dir.filePath("Spidx.dat"), "Cover {C:\\x\\S0000.pag}\r\n>a {C:\\x\\S0001.pag}\r\n>b {C:\\x\\S0002.pag}\r\n"
                                     ">c {C:\\x\\S0003.pag}\r\n>d {C:\\x\\S0004.pag}\r\n");
    write(dir.filePath("S0000.pag"), "[PageInfo]\r\nItems=0\r\n");
    write(dir.filePath("S0001.pag"), "[PageInfo]\r\nPageDelay=-1\r\n");
    write(dir.filePath("S0002.pag"), "[PageInfo]\r\nPageDelay=9000\r\n");
    // S0003.pag is missing: it cannot be read, so it is not skipped.
    write(dir.filePath("S0004.pag"), "[PageInfo]\r\nPageDelay=999\r\n");
    RecordingMessageService messages;
    AlbumDocument document;
    QCOMPARE(document.openAlbum(dir.filePath("S.alp"), false, {}, messages), AlbumDocument::OpenResult::Opened);
    const SlideshowAlbum album = SlideshowAlbum::fromDocument(document);
    QCOMPARE(album.pageCount, 5);
    // Five index entries give pages 0 to 4, and the back cover takes index 5 as lastIndex.
    QCOMPARE(album.lastIndex(), 5);
    QCOMPARE(album.albumDelay, 2500);
    QCOMPARE(album.endMode, 2);
    QVERIFY(album.randomOrder);
    QVERIFY(album.waitForSound);
    QVERIFY(!album.isSkipped(0));
    // A stored PageDelay of -1 marks page 1 skipped, while 9000, 999 and the unreadable S0003.pag
    // leave their pages shown.
    QVERIFY(album.isSkipped(1));
    QVERIFY(!album.isSkipped(2));
    QVERIFY(!album.isSkipped(3));
    QVERIFY(!album.isSkipped(4));
    QCOMPARE(readPageDelay(dir.filePath("S0004.pag")), 999);
    // An unreadable page file reads as delay 0.
    QCOMPARE(readPageDelay(dir.filePath("S0003.pag")), 0);
    QVERIFY(!album.isSkipped(5)); // the back cover has no file of its own
    QCOMPARE(album.storedDelay(2), 9000);
    // The file is read again when asked: a page changed on disk counts at once.
    write(dir.filePath("S0002.pag"), "[PageInfo]\r\nPageDelay=-1\r\n");
    QVERIFY(album.isSkipped(2));
}

QTEST_GUILESS_MAIN(TestSlideshow)
#include "tst_slideshow.moc"

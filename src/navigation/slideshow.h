// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QObject>
#include <QRandomGenerator>
#include <QTimer>

#include "navigation/slideshowalbum.h"

/**
 * The slideshow: shows each page for its interval, then asks for the next
 * one (in order or at random, leaving out skipped pages) and, at the end of
 * the album, loops, stops, asks to close the application or to show the shelf
 * as the album says. It opens no page itself: it asks for one with
 * pageRequested() and learns what is on display from pageOpened(), so that
 * every page change goes through the window's one guarded page open.
 */
class Slideshow : public QObject
{
    Q_OBJECT
public:
    /** AutoSlideshowMode: what the show does at the end of the album. */
    enum class EndMode : int { None = 0, CloseApplication = 1, Loop = 2, ShowShelf = 3 };
    /** The kind of media object playing on the page. */
    enum class Media : int { None = 0, Video = 1, Sound = 2 };

    explicit Slideshow(QObject *parent = nullptr);

    /**
     * Takes over an open album; a running show stops first. An album that
     * starts its show by itself makes its end mode current and asks for the
     * automatic start (autoStartRequested()).
     */
    void setAlbum(const SlideshowAlbum &album);
    const SlideshowAlbum &album() const { return m_album; }
    /** SlideshowAlwaysLoop: loop at the end even when the album does not ask for it. */
    void setAlwaysLoop(bool alwaysLoop) { m_alwaysLoop = alwaysLoop; }
    /** UserSSDelayPercent: the reader's speed correction, positive = faster. */
    void setSpeedPercent(int percent) { m_speed = percent; }
    int speedPercent() const { return m_speed; }
    /** Makes the random order repeatable (tests). */
    void setRandomSeed(quint32 seed) { m_random.seed(seed); }

    bool isRunning() const { return m_running; }
    /** The end mode in force (AutoSlideshowActive); None while stopped unless an automatic start is due. */
    EndMode endMode() const { return m_endMode; }
    int currentPage() const { return m_currentPage; }
    bool isTimerActive() const { return m_timer.isActive(); }
    /** The interval the timer was last armed with, in milliseconds. */
    int armedInterval() const { return m_timer.interval(); }
    /** The interval of the page on display at the current speed (EnableTimer). */
    int currentInterval() const;
    /** The page the next tick would ask for; nullopt when random order finds none. Past the last index at the end. */
    std::optional<int> nextPage();

public Q_SLOTS:
    /** Starts or stops the show (the slideshow action's checked state). */
    void setRunning(bool running);
    void toggle() { setRunning(!m_running); }
    void start() { setRunning(true); }
    /** Stops a running show (ResetSlideshow). */
    void stop() { setRunning(false); }
    /** The deferred start of an automatic show: starts it unless it runs already. */
    void commence();
    /** Re-arms the timer of a running show for the page on display (after the image window). */
    void resume();
    /** Holds the timer, for a page opened by hand or a window in front; resume() or pageOpened() re-arm it. */
    void pause() { m_timer.stop(); }
    /** A page is on display now; a running show re-arms for it. */
    void pageOpened(int pageIndex);
    /** The page on display changed without a re-arm (menus, End and Home): the show goes on from it. */
    void setCurrentPage(int pageIndex) { m_currentPage = pageIndex; }
    /** The page-flip sound that plays while the show runs holds the next turn for its length. */
    void delayNextTurn(int milliseconds);
    /** The timer's tick: waits for media, else asks for the next page or ends the show (TimerSSTimer). */
    void advance();
    /** A media object of the page started, or stopped playing (also when the page is cleared). */
    void mediaStarted(Slideshow::Media kind) { m_media = kind; }
    void mediaFinished() { m_media = Media::None; }
    /** The speed keys "," and "." (only while the show runs). */
    void slowDown();
    void speedUp();

Q_SIGNALS:
    void runningChanged(bool running);
    /** Open this page with its transition and media, then report it with pageOpened() when it opened. */
    void pageRequested(int pageIndex);
    /** The album asks to start its show; the idle pass should commence it (PendingSlideshow). */
    void autoStartRequested();
    void musicStartRequested();
    void musicStopRequested();
    /** End mode 1: close the application on the next idle pass (ExitRequested). */
    void closeRequested();
    /** End mode 3: show the shelf. */
    void shelfRequested();
    /** After a speed key: the new percent, to be stored as UserSSDelayPercent. */
    void speedChanged(int percent);
    /** After a speed key: the text for the status label (or the caption when the status bar is hidden). */
    void statusTextChanged(const QString &text);
    void beepRequested();

private:
    void arm(int milliseconds);
    void armForCurrentPage();
    void changeSpeed(int percent);
    /** Running off without applying the stop: no music change (end of album). */
    void finish();
    std::optional<int> randomPage();
    int firstShownPage(int from) const;

    SlideshowAlbum m_album;
    QTimer m_timer;
    QRandomGenerator m_random{QRandomGenerator::global()->generate()};
    EndMode m_endMode = EndMode::None;
    Media m_media = Media::None;
    int m_currentPage = 0;
    int m_speed = 0;
    int m_extraDelay = 0;
    bool m_running = false;
    bool m_alwaysLoop = true;
};

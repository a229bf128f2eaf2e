// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/slideshow.h"

#include <limits>

#include "navigation/slideshowtiming.h"

namespace {
// The upper bound on draws in randomPage(). Once they are spent no page is found and the show
// stops, as happens when every page but the one on display is skipped.
constexpr int RandomDraws = 1000;
}

Slideshow::Slideshow(QObject *parent) : QObject(parent)
{
    // Single-shot, so nothing ticks again until something re-arms it: armForCurrentPage() after a
    // page opens, or the media wait step.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Slideshow::advance);
}

void Slideshow::setAlbum(const SlideshowAlbum &album)
{
    stop();
    m_album = album;
    m_currentPage = 0;
    m_media = Media::None;
    m_extraDelay = 0;
    m_endMode = EndMode(album.endMode);
    if (album.endMode != 0)
        Q_EMIT autoStartRequested();
}

int Slideshow::currentInterval() const
{
    return SlideshowTiming::pageInterval(m_album.storedDelay(m_currentPage), m_album.albumDelay, m_speed,
                                         m_album.isBackCover(m_currentPage));
}

void Slideshow::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    if (running) {
        // The end mode is read again on each start because stopping sets it to None.
        m_endMode = EndMode(m_album.endMode);
        Q_EMIT runningChanged(true);
        Q_EMIT musicStartRequested();
        armForCurrentPage();
        return;
    }
    m_endMode = EndMode::None;
    m_timer.stop();
    m_extraDelay = 0;
    // finish() does not pass through here, so the music keeps playing when the show simply runs
    // off the end of the album.
    if (m_album.musicMode == 1)
        Q_EMIT musicStopRequested();
    Q_EMIT runningChanged(false);
}

void Slideshow::finish()
{
    m_running = false;
    m_endMode = EndMode::None;
    m_timer.stop();
    m_extraDelay = 0;
    Q_EMIT runningChanged(false);
}

void Slideshow::commence()
{
    if (!m_running)
        start();
}

void Slideshow::resume()
{
    if (m_running)
        armForCurrentPage();
}

void Slideshow::pageOpened(int pageIndex)
{
    m_currentPage = pageIndex;
    if (m_running)
        armForCurrentPage();
}

void Slideshow::delayNextTurn(int milliseconds)
{
    if (!m_running || milliseconds <= 0)
        return;
    // A running timer gets the extra time added to what is left: 1200 ms left plus a 700 ms sound
    // re-arms at 1900 ms. Otherwise the time is kept for the next armForCurrentPage().
    if (m_timer.isActive())
        arm(m_timer.remainingTime() + milliseconds);
    else
        m_extraDelay += milliseconds;
}

void Slideshow::arm(int milliseconds)
{
    m_timer.start(std::max(milliseconds, 0));
}

void Slideshow::armForCurrentPage()
{
    // The sum is taken in 64 bits and capped at INT_MAX, so a long page interval plus the extra
    // delay cannot overflow the int the timer takes.
    const qint64 interval = qint64(currentInterval()) + m_extraDelay;
    m_extraDelay = 0;
    arm(int(std::min<qint64>(interval, std::numeric_limits<int>::max())));
}

int Slideshow::firstShownPage(int from) const
{
    for (int page = from; page <= m_album.lastIndex(); ++page) {
        if (!m_album.isSkipped(page))
            return page;
    }
    // One past the last index means no shown page remains from @p from; advance() treats it as the
    // album's end.
    return m_album.lastIndex() + 1;
}

std::optional<int> Slideshow::randomPage()
{
    // The cover and the back cover are never drawn, nor the page on display.
    const int pages = m_album.pageCount;
    if (pages < 2)
        return std::nullopt;
    for (int draw = 0; draw < RandomDraws; ++draw) {
        // With pageCount 5 the draw runs from 1 to 4, so index 0 and the back cover's index 5 lie
        // outside the range.
        const int page = int(m_random.bounded(1, pages));
        if (page != m_currentPage && !m_album.isSkipped(page))
            return page;
    }
    return std::nullopt;
}

std::optional<int> Slideshow::nextPage()
{
    if (m_album.randomOrder)
        return randomPage();
    return firstShownPage(m_currentPage + 1);
}

void Slideshow::advance()
{
    m_timer.stop();
    if (!m_running)
        return;
    // The page stays while its video plays, or its sound when the album waits for sounds.
    if (m_media == Media::Video || (m_media == Media::Sound && m_album.waitForSound)) {
        arm(SlideshowTiming::MediaWaitStep);
        return;
    }
    const std::optional<int> chosen = nextPage();
    // A random order that finds nothing ends through stop(), which applies its music rule; running
    // off the end uses finish() instead.
    if (!chosen) {
        stop();
        return;
    }
    int page = *chosen;
    if (page > m_album.lastIndex()) {
        switch (m_endMode) {
        case EndMode::CloseApplication:
            finish();
            Q_EMIT closeRequested();
            return;
        case EndMode::ShowShelf:
            finish();
            Q_EMIT musicStopRequested();
            Q_EMIT shelfRequested();
            return;
        case EndMode::Loop:
            break;
        // Without an end mode the show ends at the last page unless the always-loop setting is on,
        // and it is on by default.
        default:
            if (!m_alwaysLoop) {
                finish();
                return;
            }
            break;
        }
        // Looping starts again at the cover, unless the cover is left out of the show too.
        page = firstShownPage(0);
        if (page > m_album.lastIndex()) {
            stop();
            return;
        }
    }
    // The page is only requested here. m_currentPage changes, and the timer re-arms, when the
    // window reports back through pageOpened().
    Q_EMIT pageRequested(page);
}

void Slideshow::changeSpeed(int percent)
{
    m_speed = percent;
    Q_EMIT beepRequested();
    Q_EMIT speedChanged(percent);
    Q_EMIT statusTextChanged(SlideshowTiming::speedText(percent));
}

void Slideshow::slowDown()
{
    if (m_running)
        changeSpeed(SlideshowTiming::slower(m_speed));
}

void Slideshow::speedUp()
{
    if (m_running)
        changeSpeed(SlideshowTiming::faster(m_speed));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

/**
 * Watches the play position on every timer tick so that a file that stops
 * making progress, or never finishes loading, is given up instead of
 * holding its display for ever.
 */
class MediaProgressWatch
{
public:
    /** What the device was doing at the tick. */
    enum class Phase { Loading, Playing, Paused, Stopped };
    /** What the tick found. */
    enum class Verdict { Moved, Unchanged, Stalled, LoadTimedOut };

    /**
     * @p timeOutSeconds without progress while playing count as a stall;
     * loading may take @p loadTimeOutSeconds (a MIDI file first loads a
     * sound font, which takes a second or more).
     */
    explicit MediaProgressWatch(int timeOutSeconds = 3, int loadTimeOutSeconds = 10, int tickMs = 200);

    /** Forgets the last position and the counts, for a new file or a new play. */
    void reset();
    Verdict tick(qint64 positionMs, Phase phase);

    /** The number of unchanged ticks that is still tolerated: TimeOut × 1000 / tick. */
    int stallLimit() const { return m_stallLimit; }
    int loadLimit() const { return m_loadLimit; }
    int stallCount() const { return m_stallCount; }
    qint64 lastPosition() const { return m_lastPosition; }

private:
    int m_stallLimit;
    int m_loadLimit;
    int m_stallCount = 0;
    int m_loadCount = 0;
    qint64 m_lastPosition = -1;
};

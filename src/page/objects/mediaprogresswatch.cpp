// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/mediaprogresswatch.h"

// The limits are counted in ticks, not seconds: with the defaults, 3 × 1000 / 200 gives 15
// tolerated unchanged ticks and 10 × 1000 / 200 gives 50. Negative seconds count as 0, and a tick
// length below 1 counts as 1.
MediaProgressWatch::MediaProgressWatch(int timeOutSeconds, int loadTimeOutSeconds, int tickMs)
    : m_stallLimit(qMax(0, timeOutSeconds) * 1000 / qMax(1, tickMs))
    , m_loadLimit(qMax(0, loadTimeOutSeconds) * 1000 / qMax(1, tickMs))
{
}

void MediaProgressWatch::reset()
{
    m_stallCount = 0;
    m_loadCount = 0;
    // Because the last position is -1, the first tick after a reset reports Moved for any position
    // of 0 or more.
    m_lastPosition = -1;
}

MediaProgressWatch::Verdict MediaProgressWatch::tick(qint64 positionMs, Phase phase)
{
    if (phase == Phase::Loading)
        return ++m_loadCount > m_loadLimit ? Verdict::LoadTimedOut : Verdict::Unchanged;
    if (positionMs != m_lastPosition) {
        m_stallCount = 0;
        m_lastPosition = positionMs;
        return Verdict::Moved;
    }
    // A paused or stopped device is not expected to move.
    if (phase != Phase::Playing)
        return Verdict::Unchanged;
    // This line is reached only while playing with an unchanged position; with a limit of 15, the
    // 16th such tick in a row reports Stalled.
    return ++m_stallCount > m_stallLimit ? Verdict::Stalled : Verdict::Unchanged;
}

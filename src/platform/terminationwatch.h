// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/**
 * Turns SIGTERM, SIGINT and SIGHUP into an orderly end: the handler only
 * notes the signal and writes a byte to a pipe (all it may safely do); a
 * watcher thread reading that pipe raises the flag that long operations
 * poll, asks the running event loop to quit, and, should the main thread
 * not have ended within a grace period, removes this process's unpack
 * folders itself and ends the process by the same signal.
 *
 * One object, made first in main(): when it goes out of scope after a
 * request, everything else has been cleaned up and the process ends by the
 * signal it received, so its parent sees how it ended.
 */
class TerminationWatch
{
public:
    TerminationWatch();
    ~TerminationWatch();
    TerminationWatch(const TerminationWatch &) = delete;
    TerminationWatch &operator=(const TerminationWatch &) = delete;

    /** True once a termination signal arrived; cheap, for polling in loops. */
    static bool isRequested();
    /** The signal that asked to end, or 0. */
    static int requestedSignal();
};

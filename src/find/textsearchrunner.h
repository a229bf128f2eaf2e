// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <memory>

#include <QList>
#include <QObject>
#include <QString>

#include "find/albumtextsearch.h"
#include "find/findhit.h"

class QThread;

/**
 * Runs an album text search on a thread of its own, so the window stays
 * responsive on long albums: hits arrive one by one while the search runs,
 * progress counts the pages searched, and cancel() ends the search at once
 * (no signal of it follows; the thread stops at its next object). One
 * search runs at a time; starting another cancels the one running. Signals
 * are delivered in the thread the runner lives in.
 */
class TextSearchRunner : public QObject
{
    Q_OBJECT
public:
    explicit TextSearchRunner(QObject *parent = nullptr);
    /** Cancels a running search and waits for its thread. */
    ~TextSearchRunner() override;

    /** The album searched from the next start() on. */
    void setSearch(const AlbumTextSearch &search) { m_search = search; }
    const AlbumTextSearch &search() const { return m_search; }

    /** Starts searching every page for @p text; false (and nothing starts) for an empty text. */
    bool start(const QString &text, bool matchCase);
    /** Stops the running search; finished() follows at once with cancelled set. Nothing when none runs. */
    void cancel();
    bool isRunning() const { return m_running; }

    /** Hits of the running or last search so far. */
    int hitCount() const { return m_hitCount; }

    /** Waits until the threads of searches started so far have ended (for tests and shutdown). */
    bool waitForThreads(int msecs);

Q_SIGNALS:
    void started(int pageCount);
    void hitFound(const FindHit &hit);
    /** @p pagesSearched of @p pageCount pages are done. */
    void progressChanged(int pagesSearched, int pageCount);
    /** The page file exists but could not be read; the search goes on. */
    void pageUnreadable(int pageIndex);
    /** The search ended: all pages searched, or @p cancelled. */
    void finished(int hitCount, bool cancelled);

private:
    struct Run;
    void deliverHits(quint64 generation, const QList<FindHit> &hits);
    void deliverProgress(quint64 generation, int pagesSearched, int unreadablePage);
    void deliverEnd(quint64 generation);
    void pruneThreads();

    AlbumTextSearch m_search;
    std::shared_ptr<Run> m_run;
    QList<QThread *> m_threads;
    quint64 m_generation = 0;
    int m_pageCount = 0;
    int m_hitCount = 0;
    bool m_running = false;
};

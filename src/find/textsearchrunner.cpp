// SPDX-License-Identifier: GPL-3.0-or-later
#include "find/textsearchrunner.h"

#include <QDeadlineTimer>
#include <QThread>

/** What a search thread shares with the runner. */
struct TextSearchRunner::Run {
    // Set by the runner and polled by the search thread. Each start() makes a new Run, so
    // cancelling an old search never stops the next one. The shared_ptr keeps the flag alive while
    // either side still holds it.
    std::atomic_bool cancel{false};
};

TextSearchRunner::TextSearchRunner(QObject *parent)
    : QObject(parent)
{
    // Registration lets FindHit travel through queued signal connections to slots in other
    // threads.
    qRegisterMetaType<FindHit>();
}

TextSearchRunner::~TextSearchRunner()
{
    // Raising the flag makes the thread return at its next check instead of searching the
    // remaining pages, so the wait below stays short.
    if (m_run)
        m_run->cancel = true;
    // The threads post to this object; they must be gone before it is.
    for (QThread *thread : std::as_const(m_threads)) {
        thread->wait();
        delete thread;
    }
}

bool TextSearchRunner::start(const QString &text, bool matchCase)
{
    if (text.isEmpty())
        return false;
    cancel();
    pruneThreads();
    // Every queued delivery carries this number. cancel() and the next start() raise m_generation,
    // so calls posted by an older thread are dropped on arrival.
    const quint64 generation = ++m_generation;
    auto run = std::make_shared<Run>();
    m_run = run;
    m_running = true;
    m_hitCount = 0;
    m_pageCount = m_search.pageCount();
    // The thread gets its own AlbumTextSearch object, captured by value, so a setSearch() during a
    // run does not reach it.
    const AlbumTextSearch search = m_search;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QThread *thread = QThread::create([this, run, search, text, cs, generation] {
        for (int page = 0; page < search.pageCount(); ++page) {
            QList<FindHit> hits;
            const auto outcome = search.searchPage(
                page, text, cs, [&](const FindHit &hit) { hits.append(hit); }, &run->cancel);
            // A cancelled page ends the thread with no progress or end delivery; cancel() has
            // already emitted finished().
            if (outcome == AlbumTextSearch::PageOutcome::Cancelled)
                return;
            // One delivery per page keeps the queue short; a page is read in a moment.
            if (!hits.isEmpty())
                QMetaObject::invokeMethod(this, [this, generation, hits] { deliverHits(generation, hits); },
                                          Qt::QueuedConnection);
            // -1 means the page was read. Progress reports page + 1, so finishing page 0 reports 1
            // of pageCount.
            const int unreadable = outcome == AlbumTextSearch::PageOutcome::Unreadable ? page : -1;
            QMetaObject::invokeMethod(
                this, [this, generation, page, unreadable] { deliverProgress(generation, page + 1, unreadable); },
                Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(this, [this, generation] { deliverEnd(generation); }, Qt::QueuedConnection);
    });
    thread->setObjectName(QStringLiteral("text search"));
    m_threads.append(thread);
    // Emitted before the thread runs, so listeners see started() ahead of any hit or progress
    // delivery.
    Q_EMIT started(m_pageCount);
    thread->start(QThread::LowPriority);
    return true;
}

void TextSearchRunner::cancel()
{
    if (!m_running)
        return;
    m_run->cancel = true;
    m_running = false;
    ++m_generation; // whatever the old thread still posts is dropped
    Q_EMIT finished(m_hitCount, true);
}

bool TextSearchRunner::waitForThreads(int msecs)
{
    const QDeadlineTimer deadline(msecs);
    // One deadline covers all threads, so the total wait stays within msecs. On a timeout the list
    // is left as it is.
    for (QThread *thread : std::as_const(m_threads)) {
        if (!thread->wait(deadline))
            return false;
    }
    pruneThreads();
    return true;
}

void TextSearchRunner::pruneThreads()
{
    for (auto it = m_threads.begin(); it != m_threads.end();) {
        // A thread still running, such as that of a search cancelled a moment ago, stays listed
        // until a later prune or the destructor.
        if ((*it)->isFinished()) {
            delete *it;
            it = m_threads.erase(it);
        } else {
            ++it;
        }
    }
}

void TextSearchRunner::deliverHits(quint64 generation, const QList<FindHit> &hits)
{
    for (const FindHit &hit : hits) {
        // Checked before each hit because a slot of hitFound may cancel or restart the search
        // partway through the batch.
        if (generation != m_generation)
            return; // a slot cancelled the search
        ++m_hitCount;
        Q_EMIT hitFound(hit);
    }
}

void TextSearchRunner::deliverProgress(quint64 generation, int pagesSearched, int unreadablePage)
{
    if (generation != m_generation)
        return;
    if (unreadablePage >= 0)
        Q_EMIT pageUnreadable(unreadablePage);
    // Checked again because a slot of pageUnreadable may have cancelled the search.
    if (generation == m_generation)
        Q_EMIT progressChanged(pagesSearched, m_pageCount);
}

void TextSearchRunner::deliverEnd(quint64 generation)
{
    if (generation != m_generation)
        return;
    m_running = false;
    // The thread that posted this call may still be ending, so it can stay listed until the next
    // start() prunes it.
    pruneThreads();
    Q_EMIT finished(m_hitCount, false);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/findcommand.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <QThread>

#include "base/messageservice.h"
#include "find/albumtextsearch.h"
#include "find/findhit.h"
#include "shell/albumsession.h"

namespace {

// Searches every page of an album for a text and prints the hits as a JSON array. run() starts up
// to eight workers, each with its own copy of the search, and they claim page numbers from a
// shared atomic counter. Each worker stores a page's hits in that page's slot under a mutex. The
// calling thread waits for the slots in page order and prints them, so the output order is page
// order even though pages finish out of order. hitToJson() builds each hit's object, giving its
// kind both as a number and as a name.
QJsonObject hitToJson(const FindHit &hit)
{
    return QJsonObject{
        {QStringLiteral("page"), hit.pageIndex},
        {QStringLiteral("pageName"), hit.pageName},
        {QStringLiteral("field"), FindHit::fieldName(hit.field)},
        {QStringLiteral("kind"), int(hit.kind)},
        {QStringLiteral("kindName"), kindToName(hit.kind, true)},
        {QStringLiteral("tag"), hit.tag},
        {QStringLiteral("item"), hit.item},
        {QStringLiteral("context"), hit.context},
    };
}

} // namespace

FindCommand::Status FindCommand::run(const QString &albumPath, const QString &text, bool matchCase)
{
    StreamMessageService messages(m_err);
    AlbumSession session(messages);
    session.setInstallFonts(false);
    const bool opened = session.openAlbumFile(albumPath);
    if (!opened || !session.isAlbumOpen()) {
        if (opened) // a package without an album file: nothing has said so yet
            m_err << "mavoview: " << albumPath << " holds no album\n";
        session.closeAlbum();
        return Status::Failed;
    }
    const AlbumTextSearch search = AlbumTextSearch::forDocument(session.document());
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int hits = 0;
    m_out << '[';
    // Pages are searched side by side, one worker a core, taking the pages
    // in order; their hits are printed in page order as soon as the pages
    // before them are done.
    const int pageCount = search.pageCount();
    struct PageResult {
        QList<FindHit> hits;
        AlbumTextSearch::PageOutcome outcome = AlbumTextSearch::PageOutcome::Searched;
        bool done = false;
    };
    // There is one slot per page, written once by the worker that took the page; a negative page
    // count gives no slots.
    std::vector<PageResult> results(std::size_t(qMax(pageCount, 0)));
    std::mutex mutex;
    std::condition_variable pageDone;
    std::atomic_int nextPage{0};
    const auto work = [&, text, cs](AlbumTextSearch own) {
        // fetch_add hands each page number to exactly one worker, and a worker stops once the
        // counter passes the last page.
        for (int page = nextPage.fetch_add(1); page < pageCount; page = nextPage.fetch_add(1)) {
            PageResult result;
            // Hits are gathered in a local result without the lock and moved into the slot in one
            // step.
            result.outcome = own.searchPage(page, text, cs, [&result](const FindHit &hit) { result.hits.append(hit); });
            result.done = true;
            {
                const std::lock_guard lock(mutex);
                results[std::size_t(page)] = std::move(result);
            }
            pageDone.notify_all();
        }
    };
    std::vector<std::thread> workers;
    // Between one and eight workers are started, and never more than there are pages; with no
    // pages none start and the waiting loop below is skipped.
    const int workerCount = qBound(1, QThread::idealThreadCount(), 8);
    for (int w = 0; w < workerCount && w < pageCount; ++w)
        workers.emplace_back(work, search); // each with its own copy of the album's lists
    for (int page = 0; page < pageCount; ++page) {
        PageResult result;
        {
            std::unique_lock lock(mutex);
            // The predicate covers a page that finished before the wait began as well as spurious
            // wake-ups.
            pageDone.wait(lock, [&] { return results[std::size_t(page)].done; });
            result = std::move(results[std::size_t(page)]);
        }
        for (const FindHit &hit : std::as_const(result.hits)) {
            // The first hit is preceded by a bare line break and each later one by a comma, so two
            // hits print "[\n    {…},\n    {…}\n]".
            m_out << (hits++ > 0 ? ",\n    " : "\n    ")
                  << QJsonDocument(hitToJson(hit)).toJson(QJsonDocument::Compact);
        }
        if (!result.hits.isEmpty())
            m_out.flush(); // a reader of the output sees each hit as it is found
        // An unreadable page is reported on the error stream but does not change the exit status.
        if (result.outcome == AlbumTextSearch::PageOutcome::Unreadable) {
            m_err << "mavoview: page " << page << " cannot be read and was skipped: "
                  << search.pages().albumPageFileName(page, true, session.document().record().projectFolder) << '\n';
            m_err.flush();
        }
    }
    // By now every page has been taken and finished, so each worker has left its loop and the join
    // does not wait on work.
    for (std::thread &worker : workers)
        worker.join();
    // With no hits the output is just "[]".
    m_out << (hits > 0 ? "\n]\n" : "]\n");
    m_out.flush();
    session.closeAlbum();
    return hits > 0 ? Status::Hits : Status::NoHits;
}

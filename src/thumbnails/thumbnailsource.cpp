// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbnails/thumbnailsource.h"

#include <QTimer>

#include "imaging/imagemasks.h"
#include "thumbnails/thumbnaildecodepool.h"

// Serves a grid's thumbnail pictures from three tiers: recent decodes kept in memory, the disk
// cache, then decoding, either on the worker pool or at once on the calling thread. Background
// requests wait in m_queue and are started by a posted commence pass that prefers visible items.
// They then run under tickets in m_running and come back through finished, which stores the
// picture, records failures, emits cellReady and starts more work. m_loaderState holds either the
// comma-separated failed indices, which load at once from then on, or a marker that stops
// background loading until resetLoading.
QString ThumbnailSource::foregroundOnlyMasks()
{
    return QStringLiteral("*.JBG;*.JBIG;*.BIE;*.PCD;*.AVS;*.CIN;*.DOT;*.DPX;*.FITS;*.FPX;*.HDF;*.MIFF;*.MTV;*.PALM;"
                          "*.PCL;*.PICT;*.SGI;*.SUN;*.SVG;*.VICAR;*.VIFF;*.XBM;*.XCF;*.XPM;*.DNG;*.DCM;*.DICOM;"
                          "*.CUT;*.MAT;*.PIX;*.PWP;*.RLA;*.TTF;");
}

ThumbnailSource::ThumbnailSource(QObject *parent, int threads)
    : QObject(parent)
    , m_pool(new ThumbnailDecodePool(threads, this))
{
    // The pool is a child of this object, and its finished signal drives the rest of the
    // background pipeline.
    connect(m_pool, &ThumbnailDecodePool::finished, this, &ThumbnailSource::finished);
}

ThumbnailSource::~ThumbnailSource()
{
    // Empties the queue and aborts the running decodes before the child pool is destroyed along
    // with this object.
    cancelBackgroundLoads();
}

void ThumbnailSource::setSharedCache(bool on, const QString &root)
{
    m_shared = on;
    m_sharedRoot = root;
}

ThumbnailJob ThumbnailSource::jobFor(const QString &fileName, const QSize &box) const
{
    ThumbnailJob job;
    job.fileName = fileName;
    job.box = box;
    // Image mode never uses the shared cache, even when it is switched on.
    job.sharedCache = m_shared && !m_imageMode;
    job.sharedCacheRoot = m_sharedRoot;
    job.highQuality = m_highQuality;
    return job;
}

ThumbnailSource::Picture ThumbnailSource::picture(int index, const QString &fileName, const QSize &pictureBox)
{
    Picture result;
    if (!fileName.isEmpty()) {
        // A recent decode is rescaled to the current box. If that yields a null image, background
        // loading is switched off and the lookup goes on to the disk cache and a load at once.
        for (const auto &recent : std::as_const(m_recent)) {
            if (recent.first != fileName)
                continue;
            result.image = ThumbnailDecoder::fitToBox(recent.second, pictureBox, m_highQuality);
            if (!result.image.isNull()) {
                result.state = PictureState::Ready;
                return result;
            }
            switchThreadingOff();
            break;
        }
        // Skipped in image mode and when disabled; a missing or unscalable entry also falls
        // through to a load.
        if (!m_imageMode && m_disk.isEnabled()) {
            const QImage cached = m_disk.find(fileName);
            if (!cached.isNull()) {
                result.image = ThumbnailDecoder::fitToBox(cached, pictureBox, m_highQuality);
                if (!result.image.isNull()) {
                    result.state = PictureState::Ready;
                    return result;
                }
            }
        }
    }
    return loadCellPicture(index, fileName, pictureBox);
}

ThumbnailSource::Picture ThumbnailSource::loadCellPicture(int index, const QString &fileName, const QSize &pictureBox)
{
    Picture result;
    // Loading goes to the background only for a valid index, with threading on and not switched
    // off, for a format not in the foreground-only list, for an item that has not failed before,
    // and when the request is accepted. Otherwise the picture is decoded at once here.
    if (index >= 0 && m_threaded && !isThreadingOff() && !matchesMaskList(fileName, foregroundOnlyMasks())
        && !isFailed(index) && requestBackgroundLoad(index, fileName, pictureBox)) {
        result.state = PictureState::Pending;
        return result;
    }
    const ThumbnailResult produced = ThumbnailDecoder::produce(jobFor(fileName, pictureBox));
    if (!produced.ok()) {
        // The state stays Failed. A failure at once is not added to the failed list.
        result.errorString = QStringLiteral("Image Load Error");
        return result;
    }
    // Counted by origin for producedCount. The disk cache gets decodes made at once with false and
    // background decodes with true.
    ++m_produced[int(produced.origin)];
    result.image = produced.image;
    result.state = PictureState::Ready;
    if (!m_imageMode && m_disk.maxCount() > 0)
        m_disk.add(fileName, result.image, false);
    return result;
}

bool ThumbnailSource::requestBackgroundLoad(int index, const QString &fileName, const QSize &pictureBox)
{
    if (!m_supportedFormats.isEmpty() && !matchesMaskList(fileName, m_supportedFormats))
        return true;
    if (!m_preCache) {
        // Without pre-caching, requests for items that have left the view are dropped, even when
        // the new request below is rejected.
        m_queue.removeIf([this](const Request &request) { return !isVisible(request.index); });
    }
    if (fileName.isEmpty() || index < 0)
        return false;
    const auto sameIndex = [index](const Request &request) { return request.index == index; };
    // An index already queued or running is not queued twice, but a commence pass is still posted.
    const bool known = std::any_of(m_queue.cbegin(), m_queue.cend(), sameIndex)
        || std::any_of(m_running.cbegin(), m_running.cend(), sameIndex);
    if (!known)
        m_queue.append(Request{index, fileName, pictureBox});
    postCommence();
    return true;
}

void ThumbnailSource::postCommence()
{
    // Several requests in one event-loop pass post a single commence. The flag is cleared before
    // commence runs so that later requests can post again.
    if (m_commencePosted)
        return;
    m_commencePosted = true;
    QTimer::singleShot(0, this, [this]() {
        m_commencePosted = false;
        commence();
    });
}

void ThumbnailSource::commence()
{
    // Starts requests while workers are free, taking the first visible one, or else the oldest
    // when pre-caching. Requests that are all out of view with pre-caching off stay queued.
    while (!isThreadingOff() && !m_queue.isEmpty() && m_pool->hasFreeWorker()) {
        qsizetype pick = -1;
        for (qsizetype i = 0; i < m_queue.size() && pick < 0; ++i) {
            if (isVisible(m_queue.at(i).index))
                pick = i;
        }
        if (pick < 0 && m_preCache)
            pick = 0;
        if (pick < 0)
            break;
        const Request request = m_queue.takeAt(pick);
        const int ticket = ++m_nextTicket;
        // When the pool refuses a job, the item is marked failed so that picture() loads it at
        // once, and cellReady triggers the redraw that does so.
        if (!m_pool->start(ticket, jobFor(request.fileName, request.box))) {
            addFailed(request.index);
            Q_EMIT cellReady(request.index);
            continue;
        }
        m_running.insert(ticket, request);
    }
    // Emitted after any pass that leaves nothing queued or running, including the passes that
    // finished triggers.
    if (isIdle())
        Q_EMIT idle();
}

void ThumbnailSource::finished(int ticket, const ThumbnailResult &result)
{
    const auto it = m_running.find(ticket);
    // Results for tickets already dropped by cancel or cancelBackgroundLoads, or marked cancelled,
    // are discarded. A worker is free again, so the next request starts.
    if (it == m_running.end() || result.cancelled) {
        if (it != m_running.end())
            m_running.erase(it);
        commence();
        return;
    }
    const Request request = it.value();
    m_running.erase(it);
    // A picture smaller than 2 pixels on either side counts as a failure.
    if (result.ok() && result.image.width() >= 2 && result.image.height() >= 2) {
        ++m_produced[int(result.origin)];
        if (!m_imageMode && m_disk.maxCount() != 0)
            m_disk.add(request.fileName, result.image, true);
        // The redraw that cellReady triggers then finds the picture in m_recent instead of
        // decoding it again.
        remember(request.fileName, result.image);
    } else {
        addFailed(request.index);
    }
    Q_EMIT cellReady(request.index);
    commence();
}

void ThumbnailSource::remember(const QString &fileName, const QImage &picture)
{
    // Several pictures can arrive before the grid redraws their cells; a few
    // dozen small pictures cost little and spare decoding them again.
    const qsizetype keep = qMax(32, 4 * m_pool->capacity());
    m_recent.removeIf([&fileName](const QPair<QString, QImage> &entry) { return entry.first == fileName; });
    m_recent.append({fileName, picture});
    while (m_recent.size() > keep)
        m_recent.removeFirst();
}

void ThumbnailSource::addFailed(int index)
{
    // No-op while the marker occupies the state; otherwise each index is added once, giving, for
    // example, "3,7,".
    if (isThreadingOff() || isFailed(index))
        return;
    m_loaderState += QString::number(index) + QLatin1Char(',');
}

bool ThumbnailSource::isFailed(int index) const
{
    if (m_loaderState.isEmpty() || isThreadingOff())
        return false;
    // The surrounding commas make the match exact: ",13,," does not contain ",3,".
    return (QLatin1Char(',') + m_loaderState + QLatin1Char(','))
        .contains(QLatin1Char(',') + QString::number(index) + QLatin1Char(','));
}

void ThumbnailSource::cancel(int index)
{
    m_queue.removeIf([index](const Request &request) { return request.index == index; });
    // Each decode of the index is aborted and its ticket forgotten, so finished ignores its
    // result.
    for (auto it = m_running.begin(); it != m_running.end();) {
        if (it.value().index == index) {
            m_pool->abort(it.key());
            it = m_running.erase(it);
        } else {
            ++it;
        }
    }
}

void ThumbnailSource::cancelBackgroundLoads()
{
    m_queue.clear();
    for (auto it = m_running.cbegin(); it != m_running.cend(); ++it)
        m_pool->abort(it.key());
    m_running.clear();
}

void ThumbnailSource::resetLoading()
{
    cancelBackgroundLoads();
    // Clears the failed list or the marker, so background loading resumes and failed items are
    // tried in the background again.
    m_loaderState.clear();
}

void ThumbnailSource::switchThreadingOff()
{
    cancelBackgroundLoads();
    // The marker replaces any failed list, so isFailed is false for every item while loading is
    // off.
    m_loaderState = noThreadingMarker();
    Q_EMIT repaintWanted();
}

void ThumbnailSource::invalidateFile(int scope, const QString &fileName, bool forgetLast, int columnWidth,
                                     int rowHeight)
{
    if (scope == 1 || scope == 2)
        m_disk.invalidate(fileName);
    if (scope == 0 || scope == 2) {
        // An empty name in the cell scope clears both the cell cache and the recent pictures. With
        // a name, the recent picture is dropped only when forgetLast is set.
        if (fileName.isEmpty()) {
            m_cells.clear();
            m_recent.clear();
        } else {
            m_cells.invalidateFile(fileName, columnWidth, rowHeight);
            if (forgetLast)
                m_recent.removeIf([&fileName](const QPair<QString, QImage> &entry) { return entry.first == fileName; });
        }
    }
}

QList<int> ThumbnailSource::queuedIndices() const
{
    QList<int> indices;
    for (const Request &request : m_queue)
        indices.append(request.index);
    return indices;
}

QList<int> ThumbnailSource::runningIndices() const
{
    QList<int> indices;
    for (const Request &request : m_running)
        indices.append(request.index);
    // Sorted because the hash iterates in no set order; queued indices keep the queue order.
    std::sort(indices.begin(), indices.end());
    return indices;
}

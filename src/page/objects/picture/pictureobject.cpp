// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/picture/pictureobject.h"

#include <QFileInfo>
#include <QPainter>
#include <QThreadPool>

#include <algorithm>
#include <vector>

#include "page/objects/pageobjectcontext.h"
#include "page/placeholders.h"
#include "platform/folders.h"
#include "storage/albumrecord.h"
#include "storage/filereference.h"

namespace {

// The error picture looked up in the program's folders.
const QString ErrorBitmapName = QStringLiteral("error.xdl");
// Far beyond any page: the image area is then too small and the whole control is used.
constexpr int LargestCaptionSpacing = 32767;

} // namespace

PictureObject::PictureObject(const ObjectRecord &record)
    : PageObject(record)
{
}

QString PictureObject::imageFile(const PageObjectContext &context) const
{
    const ObjectRecord &r = record();
    if (!r.convFileName.isEmpty()) {
        // The converted name is resolved against the album's project folder, or against the
        // original file's folder when there is no album. It is used only when that file exists.
        const QString folder = context.album ? context.album->projectFolder : QFileInfo(r.fileName).path();
        const QString converted = FileResolver(folder).checkedPathFileName(ReferenceKind::Media, r.convFileName);
        if (QFileInfo(converted).isFile())
            return converted;
    }
    return r.fileName;
}

PictureCaption PictureObject::caption(const PageObjectContext &context, const QString &text,
                                     const FontRecord &font, bool overImage) const
{
    PictureCaption result;
    result.style.font = font;
    result.style.antiAliased = context.antiAliasedFonts;
    result.overImage = overImage;
    QString shown = text;
    // self describes this picture with its geometry and m_job.fileName, which prepareJob sets
    // before building the captions.
    if (context.placeholders && !text.isEmpty()) {
        PlaceholderObject self{geometry(), true, m_job.fileName, context.referenceCandidates};
        shown = labelDisplayText(*context.placeholders, &self, text);
    }
    result.drawnText = captionDrawnText(shown, font);
    return result;
}

PictureJob PictureObject::prepareJob(const PageObjectContext &context)
{
    const ObjectRecord &r = record();
    PictureJob job;
    job.fileName = imageFile(context);
    // Stored now because caption() reads m_job.fileName for placeholders; update() then replaces
    // m_job with the returned job.
    m_job.fileName = job.fileName;
    // A picture without a size fills the page less its distance from the top left, then fits its image.
    QRect rect = geometry();
    if (r.hasNoWidth() || r.hasNoHeight()) {
        // A picture at left 20 and top 10 on a page with editable width 800 and height 600 gets
        // 760 × 580. setGeometry follows so that the caption placeholders see the enlarged
        // rectangle.
        rect.setWidth(std::max(1, context.metrics.editableWidth() - 2 * rect.left()));
        rect.setHeight(std::max(1, context.metrics.height - 2 * rect.top()));
        setGeometry(rect);
        job.autoSize = true;
    }
    job.control = rect.size();
    // Printing always resamples at the highest quality, whatever the display setting is.
    job.decoration = pictureDecorationFromRecord(r, context.printing ? 2 : context.displayQuality);
    if (job.decoration.corners) {
        const QString defaultCorner = context.album ? context.album->defaultCornerName : QString();
        const QString projectFolder = context.album ? context.album->projectFolder : QString();
        // This can be nullopt when the corner file cannot be used, and the picture then has no
        // corners.
        job.corners = photoCornersForStyle(r.relatedFileName, context.applicationFolder, defaultCorner, projectFolder);
    }
    // Bounded, so that an absurd album value cannot overflow the layout's sums.
    if (context.album)
        job.spacing = std::clamp(context.album->textAndImageSpacing, 0, LargestCaptionSpacing);
    job.upper = caption(context, r.caption, r.style, r.option(3));
    job.lower = caption(context, r.caption2, r.style2, r.option(4));
    const QString errorBitmap = AppFolders::findProgramFile(context.applicationFolder, ErrorBitmapName);
    // Without an existing error file the job leaves the name empty, and the error picture is drawn
    // in code.
    if (!context.applicationFolder.isEmpty() && QFileInfo(errorBitmap).isFile())
        job.errorBitmapFile = errorBitmap;
    return job;
}

bool PictureObject::update(const PageObjectContext &context)
{
    // Kept for the renders scaledPicture() makes later, away from the context.
    m_images = context.images;
    m_job = prepareJob(context);
    const PictureRendering rendering = renderPicture(m_job, context.images, context.imageCache);
    m_picture = rendering.image;
    m_loaded = rendering.loaded;
    // Drops any copy at another size, since the picture has changed.
    m_scaled = QImage();
    // The control shrinks to the rendered picture, then moveToLockedPosition places it again for
    // its new size.
    if (m_job.autoSize) {
        setGeometry(QRect(geometry().topLeft(), m_picture.size()));
        moveToLockedPosition(*this, context.metrics);
    }
    return true;
}

QString PictureObject::listCaption() const
{
    // The record's file name, even when a converted copy is shown.
    return QFileInfo(record().fileName).fileName();
}

QImage PictureObject::scaledPicture(const QSize &size) const
{
    if (m_scaled.size() == size)
        return m_scaled;
    // Frames, shadow and captions grow with the drawing, as on a printed page.
    const double scale = m_picture.width() > 0 ? double(size.width()) / m_picture.width() : 1.0;
    PictureJob job = m_job;
    job.control = size;
    job.autoSize = false;
    job.decoration = job.decoration.scaled(scale);
    job.upper.style.scale = scale;
    job.lower.style.scale = scale;
    // No cache is passed, so renders at other sizes stay in m_scaled only. With autoSize off the
    // requested size is kept.
    m_scaled = renderPicture(job, m_images, nullptr).image;
    return m_scaled;
}

void PictureObject::paint(QPainter &painter, const QRect &rect) const
{
    if (m_picture.isNull() || rect.isEmpty())
        return;
    // At its own size the finished picture is copied directly; any other size is rendered once and
    // reused until the size changes.
    if (rect.size() == m_picture.size())
        painter.drawImage(rect.topLeft(), m_picture);
    else
        painter.drawImage(rect.topLeft(), scaledPicture(rect.size()));
}

std::vector<PictureJob> PictureObject::pictureJobs(const QList<ObjectRecord> &records,
                                                  const PageObjectContext &context)
{
    std::vector<PictureJob> jobs;
    for (const ObjectRecord &record : records) {
        if (record.kind != ObjectKind::Image)
            continue;
        // A throwaway object, placed with the record's rectangle and locks so that the job sees
        // the same geometry the page object will have.
        PictureObject picture(record);
        setBoundsAndLocks(picture, record.rect, record.vertPos, record.horzPos, context.metrics);
        jobs.push_back(picture.prepareJob(context));
    }
    return jobs;
}

void PictureObject::preparePictures(const QList<ObjectRecord> &records, const PageObjectContext &context)
{
    if (!context.imageCache)
        return;
    // Placeholders and file look-ups stay on this thread; only decoding and drawing run in the pool.
    const std::vector<PictureJob> jobs = pictureJobs(records, context);
    // With a single picture the pool gains nothing; update() renders it when the page is built.
    if (jobs.size() < 2)
        return;
    QThreadPool pool;
    const ImageService *images = context.images;
    ProcessedImageCache *cache = context.imageCache;
    for (const PictureJob &job : jobs) {
        // The job is captured by reference, which is valid because waitForDone returns before jobs
        // goes out of scope. The rendered image is discarded; only what renderPicture puts into
        // the cache is kept.
        pool.start([&job, images, cache] { renderPicture(job, images, cache); });
    }
    // Blocks until every job is done, so the page build that follows finds them in the cache.
    pool.waitForDone();
}

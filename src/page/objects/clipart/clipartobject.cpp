// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/clipart/clipartobject.h"

#include <QFileInfo>
#include <QPainter>

#include "imaging/imageservice.h"
#include "page/objects/captionpainter.h"
#include "page/objects/pageobjectcontext.h"
#include "page/placeholders.h"
#include "platform/folders.h"

namespace {

// The name of the picture shown in place of one that cannot be read; it is looked up in the
// program's folder.
const char ErrorImage[] = "error.xdl";

// An empty result means there is no folder or the found path is not a regular file; update then
// shows nothing.
QString errorImagePath(const QString &applicationFolder)
{
    if (applicationFolder.isEmpty())
        return {};
    const QString path = AppFolders::findProgramFile(applicationFolder, QLatin1String(ErrorImage));
    return QFileInfo(path).isFile() ? path : QString();
}

// Stored values other than 1 and 2, unknown ones included, fall back to stretching.
ClipArtDisplayMethod displayMethod(int value)
{
    switch (value) {
    case 1: return ClipArtDisplayMethod::Fit;
    case 2: return ClipArtDisplayMethod::NaturalSize;
    default: return ClipArtDisplayMethod::Stretch;
    }
}

} // namespace

ClipArtObject::ClipArtObject(const ObjectRecord &record)
    : PageObject(record)
{
}

ClipArtObject::~ClipArtObject() = default;

bool ClipArtObject::update(const PageObjectContext &context)
{
    const ObjectRecord &r = record();
    const PageMetrics &m = context.metrics;
    // The page is taken afresh on each update because the layout in load places the object against
    // it.
    m_page = ClipArtPage{m.editableWidth(), m.height, m.leftBorderWidth, m.topBorderWidth()};
    m_transparent = r.transparent;
    m_method = displayMethod(r.clipArtDisplayMethod());
    m_horizontalMargin = clipArtHorizontalMargin(r.horizontal);
    m_verticalMargin = clipArtVerticalMargin(r.vertical);
    m_antiAliasedFonts = context.antiAliasedFonts;
    m_caption = r.caption;
    // Only with placeholders is the caption expanded, against this object's own geometry;
    // otherwise the stored caption is shown as it is.
    if (context.placeholders) {
        const PlaceholderObject self{geometry(), false, {}, context.referenceCandidates};
        m_caption = labelDisplayText(*context.placeholders, &self, r.caption);
    }

    // The setting is clamped to 0..2 before conversion, so out-of-range values give low or high
    // quality.
    const ResampleQuality displayQuality = ResampleQuality(qBound(0, context.displayQuality, 2));
    m_error.clear();
    // An empty file name counts as success with no picture. A successful load returns here with
    // m_error left empty.
    if (r.fileName.isEmpty() || load(r.fileName, context, displayQuality))
        return true;
    // The record file's error is kept even if the error picture loads afterwards, so errorString
    // still explains the failure.
    m_error = m_picture.errorString();
    // Only a picture that was to be decoded at once at full size reports its
    // failure, and only then is the error picture shown.
    if (clipArtEffectiveQuality(r.fileName, m_transparent, displayQuality) == ResampleQuality::Low) {
        const QString errorImage = errorImagePath(context.applicationFolder);
        if (!errorImage.isEmpty())
            load(errorImage, context, displayQuality);
    }
    // Update reports success even when nothing is shown; the failure surfaces only through
    // errorString and an empty filename.
    return true;
}

bool ClipArtObject::load(const QString &fileName, const PageObjectContext &context, ResampleQuality displayQuality)
{
    // A local image service stands in when the context supplies none.
    const ImageService ownImages;
    const ImageService &images = context.images ? *context.images : ownImages;
    const ResampleQuality quality = clipArtEffectiveQuality(fileName, m_transparent, displayQuality);
    // The picture is decoded for the geometry as it is before the layout below changes it.
    if (!m_picture.load(fileName, images, quality, geometry().size(), m_transparent)) {
        // Clearing the name keeps a failed load from leaving a stale file name behind.
        m_fileName.clear();
        return false;
    }
    m_fileName = fileName;
    ClipArtLayoutInput layout;
    layout.box = geometry();
    layout.picture = m_picture.fullSize();
    layout.method = m_method;
    layout.horizontalLock = horizontalLock();
    layout.verticalLock = verticalLock();
    layout.page = m_page;
    // The layout uses the picture's full size, not the decoded size, and autoResize keeps its
    // default of true here.
    setGeometry(clipArtLayoutRect(layout));
    // At medium quality the picture was decoded for the old box, so it is shrunk again to the
    // laid-out width. reduceToWidth ignores widths that are not smaller.
    if (quality == ResampleQuality::Medium)
        m_picture.reduceToWidth(geometry().width(), images);
    return true;
}

QString ClipArtObject::listCaption() const
{
    // The record's file name without its folder is listed, even while the error picture is
    // displayed.
    return QFileInfo(record().fileName).fileName();
}

QRect ClipArtObject::captionRect(const QSize &size) const
{
    return clipArtCaptionRect(size, m_horizontalMargin, m_verticalMargin);
}

void ClipArtObject::paint(QPainter &painter, const QRect &rect) const
{
    m_picture.paint(painter, rect);
    paintCaption(painter, rect);
}

void ClipArtObject::paintCaption(QPainter &painter, const QRect &rect) const
{
    if (m_caption.isEmpty())
        return;
    const CaptionStyle style{record().style, 1, m_antiAliasedFonts};
    const QString drawn = captionDrawnText(m_caption, style.font);
    // The caption box is computed in the object's own coordinates and shifted onto the painted
    // rectangle.
    QRect box = captionRect(rect.size()).translated(rect.topLeft());
    // A caption inset from the top starts there; without the inset it is centred.
    if (m_verticalMargin != 0)
        box.setHeight(qMin(box.height(), measureCaptionHeight(style, drawn, box.width())));
    drawCaption(painter, box, style, drawn);
}

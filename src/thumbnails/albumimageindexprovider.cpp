// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbnails/albumimageindexprovider.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include "imaging/imagemasks.h"
#include "page/objects/imageindex/imageindexobject.h"
#include "storage/albumdocument.h"
#include "thumbnails/imageindex.h"
#include "thumbnails/thumbnailcellpainter.h"
#include "thumbnails/thumbnaildecoder.h"
#include "thumbnails/thumbnailgridlayout.h"

namespace {

// What a cell shows while its picture is missing: a sheet with a folded corner, or a cross when the file failed.
QImage placeholderPicture(const QSize &box, const QColor &fill, bool failed)
{
    // The side is the smaller dimension of the box, clamped to 8..32. A 100×90 box gives 32 and a
    // 20×6 box gives 8.
    const int side = qMax(8, qMin(32, qMin(box.width(), box.height())));
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(fill);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // With side 32 the sheet is 19.2 by 25.6 at (6.4, 3.2), and the fold cuts 6.4 off its
    // top-right corner.
    const QRectF sheet(side * 0.2, side * 0.1, side * 0.6, side * 0.8);
    const qreal fold = side * 0.2;
    QPolygonF outline;
    outline << sheet.topLeft() << QPointF(sheet.right() - fold, sheet.top()) << QPointF(sheet.right(), sheet.top() + fold)
            << sheet.bottomRight() << sheet.bottomLeft();
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.setBrush(Qt::white);
    painter.drawPolygon(outline);
    if (failed) {
        // The pen width scales with the image but is at least 1; side 32 gives about 2.7. The
        // cross is inset from the sheet by half a fold horizontally and a full fold vertically.
        painter.setPen(QPen(QColor(0xC0, 0x20, 0x20), qMax(1.0, side / 12.0)));
        painter.drawLine(sheet.topLeft() + QPointF(fold / 2, fold), sheet.bottomRight() - QPointF(fold / 2, fold));
        painter.drawLine(QPointF(sheet.left() + fold / 2, sheet.bottom() - fold),
                         QPointF(sheet.right() - fold / 2, sheet.top() + fold));
    }
    return image;
}

} // namespace

// The index is held by reference, so it must outlive the provider.
AlbumImageIndexProvider::AlbumImageIndexProvider(ImageIndex &index, Pictures pictures)
    : m_index(index)
    , m_pictures(pictures)
{
}

void AlbumImageIndexProvider::setAlbum(const AlbumDocument *album)
{
    m_album = album;
    // Decoded thumbnails are keyed by file name alone, so they are cleared whenever the album
    // changes.
    m_decoded.clear();
}

ImageIndexListing AlbumImageIndexProvider::listing(const ImageIndexObject &object, int pageIndex)
{
    ImageIndexListing result;
    // With no open album every listing is empty and carries no problem text.
    if (!m_album || !m_album->isOpen())
        return result;
    const int type = object.indexType();
    if (type == int(ImageIndexObject::IndexType::Folder)) {
        const QString folder = ImageIndex::resolveDisplayFolder(object.displayFolder(), m_album->record().albumFileName);
        bool ok = false;
        // Folder lists are always sorted (by name, as folderPictures gives them).
        result.files = ImageIndex::folderPictures(folder, supportedImageMasks(false, true), &ok);
        // The problem text is set after folderPictures returns, so files keep whatever it produced
        // despite the failure.
        if (!ok)
            result.problem = QStringLiteral("Error setting folder to ") + folder;
        return result;
    }
    // A negative type yields an empty listing.
    if (type < 0)
        return result;
    // A chapter list ends at the next chapter and says so; what it found is what the chapter holds.
    m_index.generate(m_album->pages(), m_album->resolver().projectFolder(),
                     type == int(ImageIndexObject::IndexType::Chapter), pageIndex);
    // files and pages are parallel lists built from the index's entries. pages.value(i, -1) below
    // gives -1 for any entry without a page.
    const QStringList files = m_index.resolvedFiles(m_album->resolver());
    QList<int> pages;
    for (const QString &entry : m_index.entries())
        pages.append(ImageIndex::entryPageNumber(entry));
    if (!object.isSorted()) {
        result.files = files;
        result.pages = pages;
        return result;
    }
    // Sorted: a picture that appears more than once opens the page of its first entry.
    QHash<QString, int> firstPage;
    QList<qsizetype> order;
    // firstPage is keyed by the exact file string, while the sort ignores letter case. Duplicates
    // stay in the list but take their first page.
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (!firstPage.contains(files.at(i)))
            firstPage.insert(files.at(i), pages.value(i, -1));
        order.append(i);
    }
    // The stable sort keeps equal names in entry order. Files b(page 3), a(page 5), b(page 7)
    // become a→5, b→3, b→3.
    std::stable_sort(order.begin(), order.end(), [&files](qsizetype a, qsizetype b) {
        return files.at(a).compare(files.at(b), Qt::CaseInsensitive) < 0;
    });
    for (const qsizetype i : std::as_const(order)) {
        result.files.append(files.at(i));
        result.pages.append(firstPage.value(files.at(i)));
    }
    return result;
}

void AlbumImageIndexProvider::applyObjectSettings(ThumbnailGridLayout &layout, const ImageIndexObject &object)
{
    // Size, style and position are fixed for every image index. A display type outside the three
    // cases below leaves the layout's display and text settings unchanged.
    layout.setThumbnailWidth(100);
    layout.setThumbnailHeight(90);
    layout.setStyle(ThumbnailStyle::Buttons);
    layout.setPosition(ThumbnailPosition::ThumbTop);
    switch (object.displayType()) {
    case ImageIndexObject::DisplayType::HalfSizeThumbnails:
        layout.setDisplay(ThumbnailDisplay::HalfSize);
        layout.setTextDisplay(TextDisplay::None);
        break;
    case ImageIndexObject::DisplayType::Icons:
        layout.setDisplay(ThumbnailDisplay::Icon);
        layout.setTextDisplay(TextDisplay::Filename);
        break;
    case ImageIndexObject::DisplayType::Thumbnails:
        layout.setDisplay(ThumbnailDisplay::FullSize);
        layout.setTextDisplay(TextDisplay::Filename);
        break;
    }
}

QImage AlbumImageIndexProvider::thumbnail(const ImageIndexObject &object, const QString &file, const QSize &box)
{
    QImage picture = object.rememberedThumbnail(file);
    // In RememberedOnly mode nothing is decoded, so a file without a remembered thumbnail returns
    // a null image.
    if (!picture.isNull() || m_pictures == Pictures::RememberedOnly)
        return picture;
    picture = m_decoded.value(file);
    if (!picture.isNull())
        return picture;
    ThumbnailJob job;
    job.fileName = file;
    job.box = box;
    // A still picture leaves the desktop's shared thumbnails alone.
    job.sharedCache = false;
    picture = ThumbnailDecoder::produce(job).image;
    // A failed decode is not cached, so that file is decoded again on each paint.
    if (picture.isNull())
        return picture;
    // The cache is emptied wholesale once it holds MaxDecodedThumbnails entries, rather than
    // dropping single entries.
    if (m_decoded.size() >= MaxDecodedThumbnails)
        m_decoded.clear();
    m_decoded.insert(file, picture);
    return picture;
}

void AlbumImageIndexProvider::paintGrid(QPainter &painter, const QRect &rect, const ImageIndexObject &object)
{
    // save and restore bracket the clip, pen and font changes below, so the caller's painter state
    // comes back unchanged.
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.fillRect(rect, object.background());
    QRect client = rect;
    if (object.hasBorder()) {
        painter.setPen(Qt::black);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        // The border takes one pixel on each side, so cells and the scroll bar are laid out inside
        // it.
        client.adjust(1, 1, -1, -1);
    }
    const QFont font = QGuiApplication::font();
    const QFontMetrics metrics(font);
    ThumbnailGridLayout layout;
    layout.setTextMeasure([metrics](const QString &text) { return metrics.horizontalAdvance(text); }, metrics.height());
    layout.setScrollBarWidth(ScrollBarWidth);
    applyObjectSettings(layout, object);
    const ImageIndexListing &listing = object.listing();
    const int count = int(listing.files.size());
    layout.rebuild(count, client.size());

    // The grid's scroll bar: a plain track and a thumb for the rows in view.
    const QRect track(client.right() - ScrollBarWidth + 1, client.top(), ScrollBarWidth, client.height());
    painter.fillRect(track, QColor(0xF0, 0xF0, 0xF0));
    // columns is at least 1 so the divisions below never divide by zero. filledRows rounds up: 10
    // files in 4 columns give 3 rows.
    const int columns = qMax(1, layout.columnCount());
    const int filledRows = (count + columns - 1) / columns;
    // The requested first row is clamped so the last page of rows stays full. With 3 rows and 2
    // fully visible, the first row is at most 1.
    const int firstRow = qBound(0, object.firstRow(), qMax(0, filledRows - layout.fullyVisibleRowCount()));
    if (filledRows > layout.fullyVisibleRowCount()) {
        // The thumb's height is proportional to the visible share, at least 8 pixels. For a
        // 200-pixel track, 2 visible rows and 5 filled rows it is 80, and its top moves (200 − 80)
        // × firstRow / 3 down the track.
        const int height = qMax(8, track.height() * layout.fullyVisibleRowCount() / filledRows);
        const int top = track.top() + (track.height() - height) * firstRow / qMax(1, filledRows - layout.fullyVisibleRowCount());
        painter.fillRect(QRect(track.left() + 2, top, track.width() - 4, height), QColor(0xC0, 0xC0, 0xC0));
    }

    ThumbnailCellColors colors;
    colors.base = object.background();
    ThumbnailCellPainter cells(layout, colors, font);
    cells.setHideFileExtensions(true);
    const QSize thumbBox(layout.thumbnailWidth(), layout.thumbnailHeight());
    // Cells are clipped to the client area left of the scroll bar, so a partly visible cell cannot
    // paint over it.
    painter.setClipRect(QRect(client.topLeft(), QSize(client.width() - ScrollBarWidth, client.height())),
                        Qt::IntersectClip);
    for (int row = firstRow; row < firstRow + layout.visibleRowCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            const int index = layout.indexAt(column, row);
            // break ends only this row once the index passes the list's end; the outer loop still
            // runs through the remaining visible rows.
            if (index >= count)
                break;
            const QString &file = listing.files.at(index);
            const QRect cell = layout.cellRect(index, firstRow).translated(client.topLeft());
            QImage picture;
            bool real = false;
            if (layout.display() == ThumbnailDisplay::Icon) {
                // Icon display never decodes. The placeholder shows the cross only when the file
                // does not exist.
                picture = placeholderPicture(layout.pictureBox(), cells.fillColor(false), !QFileInfo::exists(file));
            } else {
                picture = thumbnail(object, file, thumbBox);
                real = !picture.isNull();
                if (real && layout.display() == ThumbnailDisplay::HalfSize)
                    picture = picture.scaled(picture.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                if (!real) {
                    // In DecodeAtOnce mode a null picture means decoding failed, so it gets the
                    // cross. In any other mode only a missing file gets the cross, and an existing
                    // one shows the plain sheet.
                    const bool failed = m_pictures == Pictures::DecodeAtOnce || !QFileInfo::exists(file);
                    picture = placeholderPicture(layout.pictureBox(), cells.fillColor(false), failed);
                }
            }
            painter.drawImage(cell.topLeft(), cells.compose(cell.size(), file, false, picture, real));
        }
    }
    // The listing's problem text is drawn over the cells, centred and wrapped, with a 4-pixel
    // margin that also keeps it clear of the scroll bar.
    if (!listing.problem.isEmpty()) {
        painter.setPen(Qt::black);
        painter.setFont(font);
        painter.drawText(client.adjusted(4, 4, -ScrollBarWidth - 4, -4), Qt::AlignCenter | Qt::TextWordWrap,
                         listing.problem);
    }
    painter.restore();
}

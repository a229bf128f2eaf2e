// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbnails/ui/imageindexobjectwidget.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "page/objects/imageindex/imageindexobject.h"
#include "thumbnails/albumimageindexprovider.h"
#include "thumbnails/thumbnailsource.h"
#include "thumbnails/ui/thumbnailgridview.h"

// Fills a page object widget with a thumbnail grid styled from the image-index object's settings,
// and ties the grid back to that object. Scrolling stores the first visible row in the object, and
// decoded pictures are handed to it. A click or double-click either requests the page that the
// focused item maps to or asks for a preview of its file. Mouse presses on the grid's viewport are
// also passed on, queued, as pressed, so they reach listeners after the grid has handled the
// press.
ImageIndexObjectWidget::ImageIndexObjectWidget(ImageIndexObject &object, QWidget *parent)
    : PageObjectWidget(object, parent)
    , m_grid(new ThumbnailGridView(this))
{
    m_grid->setObjectName(QStringLiteral("ImageIndexGrid"));
    AlbumImageIndexProvider::applyObjectSettings(m_grid->gridLayout(), object);
    m_grid->setHideFileExtensions(true);
    m_grid->setHighlightActiveCell(false);
    m_grid->setShowSelectedCells(false);
    // The page keys turn pages: the grid never takes the focus from the page.
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setFrameStyle(object.hasBorder() ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    m_grid->setLineWidth(1);
    QPalette palette = m_grid->palette();
    palette.setColor(QPalette::Base, object.background());
    palette.setColor(QPalette::Window, object.background());
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Button, QColor(0xF0, 0xF0, 0xF0));
    m_grid->setPalette(palette);
    m_grid->viewport()->setCursor(Qt::PointingHandCursor);
    m_grid->viewport()->installEventFilter(this);
    // The grid starts filling the widget, and resizeEvent keeps it that way.
    m_grid->setGeometry(rect());
    // The object is captured by reference, so it must outlive the grid that calls this observer.
    m_grid->setPictureObserver([&object](const QString &file, const QImage &picture) {
        object.rememberThumbnail(file, picture);
    });
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [&object](int row) { object.setFirstRow(row); });
    connect(m_grid, &ThumbnailGridView::itemClicked, this, &ImageIndexObjectWidget::activateFocusedItem);
    connect(m_grid, &ThumbnailGridView::itemDoubleClicked, this, &ImageIndexObjectWidget::activateFocusedItem);
    m_grid->setFiles(object.listing().files);
    // Only the grid's viewport shows the pointing cursor; the widget itself reverts to its
    // parent's cursor.
    unsetCursor();
}

ImageIndexObject &ImageIndexObjectWidget::indexObject() const
{
    return static_cast<ImageIndexObject &>(object());
}

void ImageIndexObjectWidget::setDiskCache(const QString &folder, int maxCount)
{
    m_grid->source()->setDiskCacheDirectory(folder);
    // An empty folder sets the maximum count to 0, and the source adds nothing to the disk cache
    // at that count.
    m_grid->source()->setDiskCacheMaxCount(folder.isEmpty() ? 0 : maxCount);
}

void ImageIndexObjectWidget::setUnknownIcon(const QString &fileName)
{
    m_grid->setUnknownIcon(fileName);
}

void ImageIndexObjectWidget::activateFocusedItem()
{
    // Clicks and double-clicks both arrive here; with no focused item (-1) nothing is emitted.
    const int item = m_grid->focusedItem();
    if (item < 0)
        return;
    const ImageIndexObject &object = indexObject();
    // In page mode the item maps to a page, and a negative page means there is none, so an error
    // message is emitted instead.
    if (object.displayPages()) {
        const int page = object.pageOfItem(item);
        if (page < 0) {
            Q_EMIT pageNotFound(QStringLiteral("The selected page could not be found."));
            return;
        }
        Q_EMIT pageRequested(page);
        return;
    }
    Q_EMIT previewRequested(m_grid->focusedFileName());
}

bool ImageIndexObjectWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        // The cast is valid because the event type was checked as a mouse press.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The grid selects the picture first (it sees the press after this filter), then the menu may open.
        const QPoint global = mouse->globalPosition().toPoint();
        const Qt::MouseButton button = mouse->button();
        QMetaObject::invokeMethod(this, [this, button, global] { Q_EMIT pressed(&object(), button, global); },
                                  Qt::QueuedConnection);
    }
    // The press is never swallowed here, so the grid still receives it.
    return PageObjectWidget::eventFilter(watched, event);
}

void ImageIndexObjectWidget::paintEvent(QPaintEvent *)
{
    // The grid covers the whole object.
}

void ImageIndexObjectWidget::resizeEvent(QResizeEvent *event)
{
    PageObjectWidget::resizeEvent(event);
    m_grid->setGeometry(rect());
}

ImageIndexObjectWidget *makeImageIndexObjectWidget(PageObject &object, QWidget *surface)
{
    // Other object kinds get nullptr; this check is what makes the static_cast below valid.
    if (object.kind() != ObjectKind::ImageIndex)
        return nullptr;
    return new ImageIndexObjectWidget(static_cast<ImageIndexObject &>(object), surface);
}

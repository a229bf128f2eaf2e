// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbnails/ui/thumbnailgridview.h"

#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include "imaging/imagemasks.h"
#include "thumbnails/thumbnailcellpainter.h"
#include "thumbnails/thumbnailsource.h"

namespace {

// A single provider, created on first use, serves all icon lookups.
QFileIconProvider &iconProvider()
{
    static QFileIconProvider provider;
    return provider;
}

// The icon of a file's type, looked up once per extension: asking the desktop
// for every file (it may read the file to tell its type) stalls scrolling.
QIcon iconOf(const QString &file)
{
    // Keyed by the lower-case suffix, and never emptied. Files without a suffix share the
    // ".folder" key.
    static QHash<QString, QIcon> byExtension;
    const QFileInfo info(file);
    const QString suffix = info.suffix().toLower();
    const QString key = suffix.isEmpty() ? QStringLiteral(".folder") : suffix;
    const auto found = byExtension.constFind(key);
    if (found != byExtension.constEnd())
        return found.value();
    // A missing file gets the generic file icon, which is not cached, so a later existing file of
    // that type still gets its own icon.
    if (!info.exists())
        return iconProvider().icon(QFileIconProvider::File);
    const QIcon icon = iconProvider().icon(info);
    byExtension.insert(key, icon);
    return icon;
}

} // namespace

// The source decodes thumbnails in the background. It asks the view which items are visible and
// reports finished cells, which are then redrawn with their cached cell dropped.
ThumbnailGridView::ThumbnailGridView(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_source(new ThumbnailSource(this))
{
    // Columns are fitted to the width, so there is never horizontal scrolling. The vertical bar is
    // always shown, so the usable width does not change when the list grows.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    m_supportedFormats = supportedImageMasks(false, true);
    m_source->setSupportedFormats(m_supportedFormats);
    m_source->setThumbnailBox(QSize(m_layout.thumbnailWidth(), m_layout.thumbnailHeight()));
    // The source checks visibility against the current scroll row each time it asks.
    m_source->setVisibilityTest([this](int index) { return isItemVisible(index); });
    connect(m_source, &ThumbnailSource::cellReady, this, [this](int index) { redrawItem(index, false); });
    connect(m_source, &ThumbnailSource::repaintWanted, viewport(), qOverload<>(&QWidget::update));
    const QFontMetrics metrics(font());
    // Uses the metrics of the font at construction; the layout measures captions with them.
    m_layout.setTextMeasure([metrics](const QString &text) { return metrics.horizontalAdvance(text); },
                            metrics.height());
    m_layout.setScrollBarWidth(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    m_layout.setSmallIconSize(style()->pixelMetric(QStyle::PM_SmallIconSize));
}

ThumbnailGridView::~ThumbnailGridView() = default;

// Any old selection, failing folder and scroll position refer to the previous list, so all are
// reset. selectionChanged tells listeners that the selection is now empty.
void ThumbnailGridView::setFiles(const QStringList &files)
{
    m_files = files;
    m_source->resetLoading();
    m_selection.reset(int(files.size()));
    m_failingFolder.clear();
    verticalScrollBar()->setValue(0);
    rebuild();
    Q_EMIT selectionChanged();
}

void ThumbnailGridView::setDisplayMode(int mode)
{
    m_layout.setDisplayMode(mode);
    settingsChanged();
}

void ThumbnailGridView::setShowSelectedCells(bool on)
{
    m_showSelected = on;
    settingsChanged();
}

void ThumbnailGridView::setHighlightActiveCell(bool on)
{
    m_highlightActive = on;
    settingsChanged();
}

void ThumbnailGridView::setHideFileExtensions(bool on)
{
    m_hideExtensions = on;
    settingsChanged();
}

void ThumbnailGridView::setSupportedFormats(const QString &masks)
{
    m_supportedFormats = masks;
    m_source->setSupportedFormats(masks);
    settingsChanged();
}

void ThumbnailGridView::setUnknownIcon(const QString &fileName)
{
    m_unknownIcon = fileName;
    settingsChanged();
}

// Every appearance setter goes through here. Composed cells and placeholders drawn with the old
// settings are discarded before the layout is rebuilt.
void ThumbnailGridView::settingsChanged()
{
    m_source->cellCache().clear();
    m_placeholders.clear();
    m_source->setImageMode(m_layout.display() == ThumbnailDisplay::Image);
    rebuild();
}

void ThumbnailGridView::rebuild()
{
    // The layout is given the whole area, with the always-shown scroll bar's width added back.
    m_layout.rebuild(int(m_files.size()), viewport()->size() + QSize(verticalScrollBar()->sizeHint().width(), 0));
    updateScrollBar();
    viewport()->update();
}

void ThumbnailGridView::updateScrollBar()
{
    // Rows are counted rounded up: 10 files in 3 columns gives (10+2)/3 = 4 rows, and with 3 fully
    // visible rows the maximum is 1. Scroll values count rows, not pixels.
    const int filledRows = (int(m_files.size()) + m_layout.columnCount() - 1) / qMax(1, m_layout.columnCount());
    const int maximum = qMax(0, filledRows - m_layout.fullyVisibleRowCount());
    verticalScrollBar()->setRange(0, maximum);
    verticalScrollBar()->setPageStep(m_layout.fullyVisibleRowCount());
    verticalScrollBar()->setSingleStep(1);
}

int ThumbnailGridView::firstVisibleRow() const
{
    return verticalScrollBar()->value();
}

bool ThumbnailGridView::isItemVisible(int index) const
{
    if (index < 0 || index >= m_files.size())
        return false;
    const int row = index / qMax(1, m_layout.columnCount());
    // Uses visibleRowCount, which can count a partly shown row, while scrolling uses only fully
    // visible rows.
    return row >= firstVisibleRow() && row < firstVisibleRow() + m_layout.visibleRowCount();
}

int ThumbnailGridView::itemAt(const QPoint &point, bool mustBeInsideCell) const
{
    return m_layout.itemAt(point, firstVisibleRow(), mustBeInsideCell);
}

QStringList ThumbnailGridView::selectedFileNames() const
{
    QStringList names;
    // The selection is sized to m_files in setFiles, so its indices index the list.
    for (const int index : m_selection.selectedIndices())
        names.append(m_files.at(index));
    return names;
}

// keepCache false means a new picture arrived, so the stored cell for this file at the current
// cell size is dropped. In image mode the whole viewport repaints.
void ThumbnailGridView::redrawItem(int index, bool keepCache)
{
    const QString file = itemFileName(index);
    if (!keepCache)
        m_source->cellCache().invalidateFile(file, m_layout.columnWidth(), m_layout.rowHeight());
    if (m_layout.display() == ThumbnailDisplay::Image) {
        viewport()->update();
        return;
    }
    if (isItemVisible(index))
        viewport()->update(m_layout.cellRect(index, firstVisibleRow()));
    if (keepCache || file.isEmpty())
        return;
    // Other cells showing the same file lost their cached rendering too:
    // draw them now, while the new picture is at hand.
    const int first = firstVisibleRow() * m_layout.columnCount();
    // The visible range covers first row × columns up to the file count. For example, first row 2
    // with 4 columns and 3 visible rows covers indices 8 to 19.
    const int last = qMin(int(m_files.size()), first + m_layout.visibleRowCount() * m_layout.columnCount());
    for (int other = first; other < last; ++other) {
        if (other != index && m_files.at(other) == file)
            viewport()->update(m_layout.cellRect(other, firstVisibleRow()));
    }
}

void ThumbnailGridView::invalidateFile(int scope, const QString &fileName, bool forgetLast)
{
    // The source drops its entries in the given scope, and then everything repaints.
    m_source->invalidateFile(scope, fileName, forgetLast, m_layout.columnWidth(), m_layout.rowHeight());
    viewport()->update();
}

void ThumbnailGridView::scrollToItem(int index)
{
    if (index < 0)
        return;
    // Scrolls as little as possible: a row above the view becomes the top row, and a row below
    // becomes the last fully visible one. With 3 rows and first row 5, row 9 sets the value to 7.
    const int row = index / qMax(1, m_layout.columnCount());
    const int first = firstVisibleRow();
    const int rows = m_layout.fullyVisibleRowCount();
    if (row < first)
        verticalScrollBar()->setValue(row);
    else if (row >= first + rows)
        verticalScrollBar()->setValue(row - rows + 1);
}

QImage ThumbnailGridView::placeholder(const QString &file, const QSize &box, const QColor &fill, bool failed) const
{
    // Placeholders differ only by the file's type, so one is drawn per type and size.
    const QString key = QStringLiteral("%1|%2x%3|%4|%5")
                            .arg(QFileInfo(file).suffix().toLower())
                            .arg(box.width())
                            .arg(box.height())
                            .arg(fill.rgba())
                            .arg(failed ? 1 : 0);
    const auto found = m_placeholders.constFind(key);
    if (found != m_placeholders.constEnd())
        return found.value();
    // The icon is drawn at the large-icon size with a 2-pixel margin. It is then scaled to fit the
    // box, but never beyond twice the icon size, keeping the aspect ratio.
    const int iconSize = style()->pixelMetric(QStyle::PM_LargeIconSize);
    QImage image(QSize(iconSize + 4, iconSize + 4), QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    QPainter painter(&image);
    QIcon icon;
    // Failed items use the unknown-icon file when it is set and exists, else the warning icon.
    // Other items use their file type's icon.
    if (failed && !m_unknownIcon.isEmpty() && QFile::exists(m_unknownIcon))
        icon = QIcon(m_unknownIcon);
    else if (failed)
        icon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    else
        icon = iconOf(file);
    icon.paint(&painter, QRect(2, 2, iconSize, iconSize));
    painter.end();
    image = image.scaled(box.boundedTo(QSize(iconSize * 2, iconSize * 2)), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The cache is emptied whole once it holds more than 64 entries.
    if (m_placeholders.size() > 64)
        m_placeholders.clear();
    m_placeholders.insert(key, image);
    return image;
}

ThumbnailCellColors ThumbnailGridView::cellColors() const
{
    ThumbnailCellColors colors;
    colors.base = palette().color(QPalette::Base);
    colors.button = palette().color(QPalette::Button);
    colors.highlight = palette().color(QPalette::Highlight);
    colors.highlightedText = palette().color(QPalette::HighlightedText);
    colors.text = palette().color(QPalette::WindowText);
    colors.mid = palette().color(QPalette::Mid);
    colors.dark = palette().color(QPalette::Dark);
    return colors;
}

// *storable tells paintEvent whether the result may be cached. Icon mode is always storable, while
// pending or failed pictures are not, so they are composed again at the next paint.
QImage ThumbnailGridView::composeCell(int index, const QRect &cell, bool *storable)
{
    *storable = false;
    const QString file = m_files.at(index);
    const bool selected = m_showSelected && m_selection.isSelected(index);
    ThumbnailCellPainter cells(m_layout, cellColors(), font());
    cells.setHideFileExtensions(m_hideExtensions);
    if (m_layout.display() == ThumbnailDisplay::Icon) {
        const int side = m_layout.pictureBox().width();
        *storable = true;
        return cells.compose(cell.size(), file, selected, iconOf(file).pixmap(side, side).toImage(), false);
    }

    const QRect pictureBox = m_layout.pictureRect(m_layout.frameRect(QRect(QPoint(0, 0), cell.size())));
    const QSize box = m_layout.display() == ThumbnailDisplay::Image ? m_layout.pictureBox()
                                                                     : QSize(m_layout.thumbnailWidth(), m_layout.thumbnailHeight());
    QImage picture;
    bool real = false;
    bool failed = false;
    bool pending = false;
    const QFileInfo info(file);
    // Folders are compared upper-cased against m_failingFolder, which setFiles clears.
    const QString folder = info.absolutePath().toUpper();
    // Once a folder is known to be gone, its remaining files fail at once without a disk check
    // each.
    if (!m_failingFolder.isEmpty() && folder == m_failingFolder) {
        failed = true;
    } else if (!info.exists()) {
        failed = true;
    } else if (matchesMaskList(file, m_supportedFormats)) {
        const ThumbnailSource::Picture got = m_source->picture(index, file, box);
        if (got.state == ThumbnailSource::PictureState::Ready) {
            picture = got.image;
            real = true;
            if (m_pictureObserver)
                m_pictureObserver(file, picture);
        } else if (got.state == ThumbnailSource::PictureState::Pending) {
            pending = true;
        } else {
            failed = true;
        }
    }
    // Only the first vanished folder is remembered.
    if (failed && m_failingFolder.isEmpty() && !QFileInfo::exists(info.absolutePath()))
        m_failingFolder = folder;
    // Half size halves a ready picture, so a 160×120 thumbnail becomes 80×60.
    if (real && m_layout.display() == ThumbnailDisplay::HalfSize)
        picture = picture.scaled(picture.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!real)
        picture = placeholder(file, pictureBox.size(), cells.fillColor(selected), failed);
    *storable = !pending && !failed;
    return cells.compose(cell.size(), file, selected, picture, real);
}

void ThumbnailGridView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    // The whole damaged area is filled first, so cells past the last file stay blank.
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    const int first = firstVisibleRow();
    const int columns = m_layout.columnCount();
    const int rows = m_layout.visibleRowCount();
    for (int row = first; row < first + rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int index = m_layout.indexAt(column, row);
            // The first index past the file list ends all painting, leaving every remaining cell
            // blank.
            if (index >= m_files.size())
                return;
            const QRect cell = m_layout.cellRect(index, first);
            if (!cell.intersects(event->rect()))
                continue;
            const bool selected = m_showSelected && m_selection.isSelected(index);
            // The key includes the selection state and the index, so selected and unselected
            // renderings are cached apart.
            const QString key = CellCache::key(m_files.at(index), selected, m_layout.columnWidth(),
                                               m_layout.rowHeight(), index);
            QImage composed = m_source->cellCache().find(key, cell.size());
            if (composed.isNull()) {
                bool storable = false;
                composed = composeCell(index, cell, &storable);
                if (storable)
                    m_source->cellCache().store(key, composed);
            }
            painter.drawImage(cell.topLeft(), composed);
            // The focus frame is drawn on top each time and never stored in the cache. A cut frame
            // is used in framed thumbnail styles, and a yellow dotted rectangle in icon mode or
            // with no style.
            if (m_showSelected && m_highlightActive && index == m_selection.focused()) {
                const QRect frame = m_layout.frameRect(cell);
                if (m_layout.display() != ThumbnailDisplay::Icon && m_layout.style() != ThumbnailStyle::None) {
                    ThumbnailCellPainter::drawCutFrame(painter, frame, palette().color(QPalette::Shadow), palette().color(QPalette::Shadow));
                } else {
                    painter.setPen(QPen(Qt::yellow, 1, Qt::DotLine));
                    painter.drawRect(frame.adjusted(0, 0, -1, -1));
                }
            }
        }
    }
}

void ThumbnailGridView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The row count from before the rebuild shows whether the columns changed. If so, the focused
    // item is scrolled back into view.
    const int rows = m_layout.rowCount();
    // In image mode, cells depend on the view size, so every stored cell is dropped.
    if (m_layout.display() == ThumbnailDisplay::Image)
        m_source->cellCache().clear();
    rebuild();
    if (rows != m_layout.rowCount())
        scrollToItem(m_selection.focused());
}

void ThumbnailGridView::scrollContentsBy(int, int)
{
    // Painting reads the row from the scroll bar, so the whole viewport repaints instead of moving
    // pixels.
    viewport()->update();
}

void ThumbnailGridView::mousePressEvent(QMouseEvent *event)
{
    // A press outside any cell sets -1, so the following release does nothing.
    m_pressedItem = itemAt(event->position().toPoint(), true);
    if (m_pressedItem < 0)
        return;
    m_selection.press(m_pressedItem, event->modifiers(), event->button() == Qt::RightButton, m_multipleSelect);
    viewport()->update();
    Q_EMIT selectionChanged();
}

void ThumbnailGridView::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = itemAt(event->position().toPoint(), true);
    // Acts only when released on the same item that was pressed; moving off it cancels. Only a
    // left release emits itemClicked.
    if (index < 0 || index != m_pressedItem)
        return;
    m_selection.release(index, event->modifiers(), m_multipleSelect);
    scrollToItem(m_selection.focused());
    viewport()->update();
    Q_EMIT selectionChanged();
    if (event->button() == Qt::LeftButton)
        Q_EMIT itemClicked(index);
}

void ThumbnailGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int index = itemAt(event->position().toPoint(), true);
    if (index < 0 || event->button() != Qt::LeftButton)
        return;
    // The item double-clicked is the one acted on, even when no press reached it first.
    if (m_selection.focused() != index) {
        // A plain press makes this item the focused and selected one before the signal.
        m_selection.press(index, Qt::NoModifier, false, m_multipleSelect);
        viewport()->update();
        Q_EMIT selectionChanged();
    }
    Q_EMIT itemDoubleClicked(index);
}

void ThumbnailGridView::keyPressEvent(QKeyEvent *event)
{
    // The target is computed with a page of fully visible rows. Keys with no target even from item
    // 0 with a one-row page, except Up and Down, go to the scroll area; the rest are swallowed.
    const int target = m_layout.keyTarget(event->key(), m_selection.focused(), m_layout.fullyVisibleRowCount());
    if (target < 0) {
        if (m_layout.keyTarget(event->key(), 0, 1) < 0 && event->key() != Qt::Key_Down && event->key() != Qt::Key_Up)
            QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Only Shift and Control reach the selection; any other modifier is dropped.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    m_selection.press(target, modifiers, false, m_multipleSelect);
    scrollToItem(target);
    viewport()->update();
    Q_EMIT selectionChanged();
}

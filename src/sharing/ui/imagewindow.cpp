// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/ui/imagewindow.h"

#include "base/messageservice.h"
#include "imaging/imageservice.h"
#include "printing/printlayout.h"
#include "sharing/ui/customzoomdialog.h"
#include "sharing/ui/imageview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

namespace {

// Builds and runs a stand-alone window for one picture: an ImageView in the centre, a toolbar
// whose two zoom buttons share one drop-down list of presets, a pop-up menu on the view, and save,
// e-mail, print and help actions shown as the options allow. loadFile runs once, sizing the window
// for the picture before handing the image to the view, and the caption then follows the view's
// viewChanged signal. Both menus set their check marks from the zoom each time they open. Keys are
// caught by an event filter on the view and by the window's own handlers, both going through the
// same two methods. Save, e-mail, help, the fit choice and closing leave as signals.
const QString HelpTopic = QStringLiteral("index38.htm");

QString loadErrorText()
{
    return QStringLiteral("Error encountered while loading the image for displaying in the new window");
}

QString displayErrorText()
{
    return QStringLiteral("Error displaying new window!");
}

bool isZoomInKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal;
}

bool isZoomOutKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Minus || event->key() == Qt::Key_Underscore;
}

} // namespace

ImageWindow::ImageWindow(const ImageService &images, MessageService &messages, const ImageWindowOptions &options,
                         QWidget *parent)
    : QMainWindow(parent)
    , m_images(images)
    , m_messages(messages)
    , m_options(options)
    , m_view(new ImageView(this))
{
    // The window must not delete itself on close: its owner frees it after the closed signal.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A starting size, replaced by applySize once a file is loaded.
    resize(505, 367);
    m_view->setBackground(options.background);
    m_view->zoom().setAutoShrink(!options.fullSize);
    // The view has strong focus and takes the keys, so the window watches them on it.
    m_view->installEventFilter(this);
    setCentralWidget(m_view);
    buildToolbar();
    buildPopup();
    // An empty window (its file could not be read) keeps the bare file name.
    connect(m_view, &ImageView::viewChanged, this, [this](double) { updateCaption(!m_view->image().isNull()); });
    m_askZoom = [this](int current) { return CustomZoomDialog::ask(current, this); };
}

ImageWindow::~ImageWindow() = default;

void ImageWindow::buildToolbar()
{
    QToolBar *bar = m_toolbar = addToolBar(QStringLiteral("Picture Toolbar"));
    bar->setObjectName(QStringLiteral("PictureToolbar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    m_zoomList = new QMenu(this);
    m_shrinkItem = m_zoomList->addAction(QStringLiteral("Shrink to Fit"), this, &ImageWindow::toggleShrinkToFit);
    m_shrinkItem->setCheckable(true);
    m_zoomList->addSeparator();
    // Each toolbar preset keeps its percentage beside its item, so updateZoomList can tick the one
    // the zoom reports.
    for (const int percent : ImageZoom::ToolbarPresets) {
        QAction *item = m_zoomList->addAction(QStringLiteral("%1%").arg(percent), this,
                                              [this, percent] { zoomToPreset(percent); });
        item->setCheckable(true);
        m_presetItems.append({percent, item});
    }
    m_zoomList->addSeparator();
    m_customItem = m_zoomList->addAction(QStringLiteral("Custom.."), this, &ImageWindow::askCustomZoom);
    m_customItem->setCheckable(true);
    // Check marks are set only as the list opens, from the zoom's state at that moment.
    connect(m_zoomList, &QMenu::aboutToShow, this, &ImageWindow::updateZoomList);

    // Each zoom button runs its step when pressed and opens the shared zoom list from its arrow;
    // its action is owned by the button.
    const auto zoomButton = [&](const QString &caption, const QString &icon, void (ImageView::*zoom)()) {
        auto *button = new QToolButton(bar);
        QAction *action = new QAction(QIcon::fromTheme(icon), caption, button);
        connect(action, &QAction::triggered, m_view, zoom);
        button->setDefaultAction(action);
        button->setMenu(m_zoomList);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->addWidget(button);
    };
    zoomButton(QStringLiteral("Zoom In"), QStringLiteral("zoom-in"), &ImageView::zoomIn);
    zoomButton(QStringLiteral("Zoom Out"), QStringLiteral("zoom-out"), &ImageView::zoomOut);
    bar->addSeparator();

    // Save and e-mail pass the absolute path set by loadFile, which is empty before it.
    m_save = bar->addAction(QIcon::fromTheme(QStringLiteral("document-save-as")), QStringLiteral("Save Image"),
                            this, [this] { Q_EMIT saveRequested(m_fileName); });
    m_save->setToolTip(QStringLiteral("Saves the displayed image to a file"));
    m_email = bar->addAction(QIcon::fromTheme(QStringLiteral("mail-send")), QStringLiteral("Email Image"), this,
                             [this] { Q_EMIT emailRequested(m_fileName); });
    m_email->setToolTip(QStringLiteral("E-mails the current image to another recipient"));
    m_print = bar->addAction(QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("Print Image"),
                             this, &ImageWindow::print);
    m_print->setToolTip(QStringLiteral("Print the current image"));
    m_helpSeparator = bar->addSeparator();
    m_help = bar->addAction(QIcon::fromTheme(QStringLiteral("help-contents")), QStringLiteral("Help"), this,
                            [this] { Q_EMIT helpRequested(HelpTopic); });
    m_help->setToolTip(QStringLiteral("Provides Help"));
    bar->addSeparator();
    bar->addAction(QIcon::fromTheme(QStringLiteral("window-close")), QStringLiteral("Close"), this, &QWidget::close);

    // What the album allows is fixed for the window's life (FormShow).
    m_save->setVisible(m_options.allowExport);
    m_email->setVisible(m_options.allowExport);
    m_print->setVisible(m_options.allowPrint);
    m_help->setVisible(m_options.showHelp);
    // The separator before Help shows only when Help does and at least one action before it is
    // visible.
    m_helpSeparator->setVisible(m_options.showHelp && (m_options.allowExport || m_options.allowPrint));
}

void ImageWindow::buildPopup()
{
    m_popup = new QMenu(this);
    QMenu *zoom = m_popup->addMenu(QStringLiteral("Zoom"));
    zoom->addAction(QStringLiteral("Zoom In"), m_view, &ImageView::zoomIn);
    zoom->addAction(QStringLiteral("Zoom Out"), m_view, &ImageView::zoomOut);
    zoom->addSeparator();
    for (const int percent : ImageZoom::MenuPresets)
        zoom->addAction(QStringLiteral("%1%").arg(percent), this, [this, percent] { zoomToPreset(percent); });
    zoom->addSeparator();
    zoom->addAction(QStringLiteral("Custom.."), this, &ImageWindow::askCustomZoom);
    m_popupShrink = m_popup->addAction(QStringLiteral("Shrink to Fit"), this, &ImageWindow::toggleShrinkToFit);
    m_popupShrink->setCheckable(true);
    m_popup->addSeparator();
    m_popup->addAction(QStringLiteral("Close Window"), this, &QWidget::close);
    m_popupHelp = m_popup->addAction(QStringLiteral("Help"), this, [this] { Q_EMIT helpRequested(HelpTopic); });
    connect(m_popup, &QMenu::aboutToShow, this, &ImageWindow::updatePopup);

    // The view asks for its menu by signal, with a position in view coordinates that is mapped to
    // the screen here.
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_popup->popup(m_view->mapToGlobal(pos)); });
}

void ImageWindow::updateZoomList()
{
    const ImageZoom &zoom = m_view->zoom();
    // The toolbar item asks the zoom whether the fit is enabled and checked, while the pop-up item
    // only mirrors autoShrink.
    m_shrinkItem->setEnabled(zoom.shrinkToFitEnabled());
    m_shrinkItem->setChecked(zoom.shrinkToFitChecked());
    for (const auto &[percent, item] : std::as_const(m_presetItems))
        item->setChecked(zoom.presetChecked(percent));
    m_customItem->setChecked(zoom.customChecked());
}

void ImageWindow::updatePopup()
{
    m_popupShrink->setChecked(m_view->zoom().autoShrink());
    m_popupHelp->setVisible(m_options.showHelp);
}

void ImageWindow::updateCaption(bool withZoom)
{
    setWindowTitle(ImageZoom::caption(m_fileName, withZoom, m_view->zoom().zoom()));
}

void ImageWindow::loadFile(const QString &file, const QSize &fullImageSize, const QImage &decoded)
{
    // A second call is ignored, even for another file.
    if (!m_notLoaded)
        return;
    m_notLoaded = false;
    m_fileName = QFileInfo(file).absoluteFilePath();
    updateCaption(false);
    // The window is sized from the file's picture size before anything is read, so it appears at
    // its final size.
    applySize(fullImageSize);

    QImage image;
    // A page picture is reused only when it was decoded at full width and is wider than one pixel:
    // a 1600 wide file with a 1600 wide image is shown as is, while an 800 wide one makes the file
    // be read again.
    if (!decoded.isNull() && decoded.width() > 1 && decoded.width() == fullImageSize.width()) {
        image = decoded;
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        setWindowTitle(QStringLiteral("Loading: 0%"));
        QString error;
        const bool loaded = m_images.loadImageFull(image, file, 0, &error);
        // The wait cursor covers the whole read and is restored before any message box appears.
        QApplication::restoreOverrideCursor();
        updateCaption(false);
        if (!loaded) {
            m_messages.warning(loadErrorText());
            m_messages.information(displayErrorText());
            // On failure the view stays empty, so later captions stay without the zoom.
            return;
        }
    }
    // setImage lays the view out again, and its viewChanged signal puts the zoom into the caption.
    m_view->setImage(image);
}

void ImageWindow::applySize(const QSize &fullImageSize)
{
    // Without a screen for the window the primary one is used, and without any screen a 1024 by
    // 768 area.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int toolbarHeight = m_toolbar->sizeHint().height();
    const ImageWindowSize size = ImageWindowSize::forPicture(fullImageSize, m_options.openMaximised,
                                                             available.size(), pos() - available.topLeft(),
                                                             toolbarHeight);
    switch (size.kind) {
    case ImageWindowSize::Kind::Maximised:
        // Maximising is added to the current window state rather than replacing it.
        setWindowState(windowState() | Qt::WindowMaximized);
        break;
    case ImageWindowSize::Kind::Outer:
    case ImageWindowSize::Kind::Client:
        resize(size.size);
        break;
    }
}

void ImageWindow::askCustomZoom()
{
    // The dialog starts from the stored zoom; -1 means cancelled and leaves the zoom alone.
    const int answer = m_askZoom(m_view->zoom().storedZoom());
    if (answer != -1)
        m_view->setZoomPercent(answer);
}

void ImageWindow::toggleShrinkToFit()
{
    // The new fit state comes back from the toggle, and full size is reported as its opposite.
    const bool shrink = m_view->zoom().toggleShrinkToFit();
    m_view->relayout();
    Q_EMIT fullSizeChanged(!shrink);
}

void ImageWindow::zoomToPreset(int percent)
{
    m_view->setZoomPercent(percent);
}

void ImageWindow::print()
{
    // Ctrl+P reaches here as well, so the album's permission and an empty view are checked here
    // too.
    if (!m_options.allowPrint || m_view->image().isNull())
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printOn(printer))
        m_messages.warning(QStringLiteral("An error was encountered printing the image."));
}

bool ImageWindow::printOn(QPrinter &printer)
{
    // The print job is named after the file name without its folders.
    printer.setDocName(QFileInfo(m_fileName).fileName());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect usable = painter.viewport();
    // The target is laid out within the painter's viewport size and then moved to the viewport's
    // corner.
    const QRect target = PrintLayout::imageTarget(m_view->image().size(), usable.size(), 3, 3, true, true)
                             .translated(usable.topLeft());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_view->image());
    return painter.end();
}

bool ImageWindow::handleKeyRelease(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Closing, printing and zooming act on key release, once per press, because both callers skip
    // auto-repeated releases.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F4) {
        close();
        return true;
    }
    if (ctrl && event->key() == Qt::Key_P) {
        // Ctrl+P is consumed even when printing is not allowed.
        if (m_options.allowPrint)
            print();
        return true;
    }
    if (isZoomInKey(event)) {
        m_view->zoomIn();
        return true;
    }
    if (isZoomOutKey(event)) {
        // Ctrl with minus toggles the fit instead of stepping the zoom.
        if (ctrl)
            toggleShrinkToFit();
        else
            m_view->zoomOut();
        return true;
    }
    return false;
}

bool ImageWindow::handleKeyPress(QKeyEvent *event)
{
    constexpr int Step = 8;
    // Scrolling matches the typed text, so any key that types these digits scrolls; it acts on
    // press, so holding a key repeats it. 2 and 8 move down and up, 4 and 6 left and right.
    const QString text = event->text();
    if (text == QLatin1String("2"))
        m_view->scrollBy(0, Step);
    else if (text == QLatin1String("8"))
        m_view->scrollBy(0, -Step);
    else if (text == QLatin1String("4"))
        m_view->scrollBy(-Step, 0);
    else if (text == QLatin1String("6"))
        m_view->scrollBy(Step, 0);
    else
        return false;
    m_view->viewport()->update();
    return true;
}

bool ImageWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The window sees its keys before the view does.
    if (watched == m_view) {
        if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(event)->isAutoRepeat()
            && handleKeyRelease(static_cast<QKeyEvent *>(event)))
            return true;
        if (event->type() == QEvent::KeyPress && handleKeyPress(static_cast<QKeyEvent *>(event)))
            return true;
    }
    // Events not handled here go on to the view as usual.
    return QMainWindow::eventFilter(watched, event);
}

void ImageWindow::keyReleaseEvent(QKeyEvent *event)
{
    // Keys that reach the window directly go through the same handlers as those caught on the
    // view.
    if (!event->isAutoRepeat() && handleKeyRelease(event))
        return;
    QMainWindow::keyReleaseEvent(event);
}

void ImageWindow::keyPressEvent(QKeyEvent *event)
{
    if (handleKeyPress(event))
        return;
    QMainWindow::keyPressEvent(event);
}

void ImageWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    // closed is sent only when the close was accepted, and the owner deletes the window later.
    if (event->isAccepted())
        Q_EMIT closed(this);
}

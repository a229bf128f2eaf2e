// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbnails/ui/imageindexwindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSplitter>
#include <QTreeView>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "base/messageservice.h"
#include "imaging/imagemasks.h"
#include "thumbnails/ui/thumbnailgridview.h"

// Builds a splitter with the folder tree (hidden at first) on the left and the grid on the right,
// then the toolbar and the popup menu. It ends in mode 2 with the buttons set for an empty grid,
// so nothing is shown until showAlbumIndex or showFolder fills the grid.
ImageIndexWindow::ImageIndexWindow(MessageService *messages, QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , m_messages(messages)
    , m_grid(new ThumbnailGridView(this))
    , m_splitter(new QSplitter(this))
    , m_folders(new QTreeView(this))
    , m_folderModel(new QFileSystemModel(this))
    , m_status(new QLabel(QStringLiteral(" No Objects Selected"), this))
    , m_popup(new QMenu(this))
{
    setWindowTitle(QStringLiteral("Image Index"));
    setObjectName(QStringLiteral("ImageIndexWindow"));
    m_grid->setObjectName(QStringLiteral("ThumbGrid"));
    m_grid->gridLayout().setCellPadding(5);
    m_grid->setHideFileExtensions(true);
    // The model lists only directories, without "." and "..". It is rooted at the file system
    // root, so any folder can be browsed.
    m_folderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folderModel->setRootPath(QDir::rootPath());
    m_folders->setObjectName(QStringLiteral("FolderPane"));
    m_folders->setModel(m_folderModel);
    // Only column 0, the folder name, stays visible. The model's other columns and the header are
    // hidden.
    for (int column = 1; column < m_folderModel->columnCount(); ++column)
        m_folders->hideColumn(column);
    m_folders->header()->hide();
    m_splitter->addWidget(m_folders);
    m_splitter->addWidget(m_grid);
    // Stretch factor 1 on widget 1 gives any extra width to the grid rather than to the folder
    // tree.
    m_splitter->setStretchFactor(1, 1);
    m_folders->hide();
    setCentralWidget(m_splitter);
    // Both activation and a single click run this. Choosing the folder already shown in folder
    // mode does nothing, so the grid is not reloaded and folderChosen is not emitted again.
    // folderChosen follows only a successful showFolder, and errors are reported because
    // showErrors is true.
    const auto chooseFolder = [this](const QModelIndex &index) {
        const QString folder = m_folderModel->filePath(index);
        if (m_folderMode && folder == m_shownFolder)
            return;
        if (showFolder(folder, true))
            Q_EMIT folderChosen(folder);
    };
    connect(m_folders, &QTreeView::activated, this, chooseFolder);
    connect(m_folders, &QTreeView::clicked, this, chooseFolder);
    statusBar()->addWidget(m_status, 1);

    QToolBar *bar = addToolBar(QStringLiteral("Image Index"));
    bar->setMovable(false);
    m_align = bar->addAction(QStringLiteral("Align"));
    m_align->setToolTip(QStringLiteral("Align this window next to the main Mavo Album window"));
    m_folderPane = bar->addAction(QStringLiteral("Folders"));
    m_folderPane->setCheckable(true);
    m_folderPane->setToolTip(QStringLiteral("Show the pictures of another folder"));
    connect(m_folderPane, &QAction::toggled, m_folders, &QWidget::setVisible);
    m_albumImages = bar->addAction(QStringLiteral("Album Images"));
    m_albumImages->setToolTip(QStringLiteral("Show the pictures of the album again"));
    m_albumImages->setVisible(false);
    // Goes back to album mode using the index and resolver kept by the last showAlbumIndex call.
    connect(m_albumImages, &QAction::triggered, this, [this]() { showAlbumIndex(m_index, m_resolver); });
    QMenu *display = new QMenu(QStringLiteral("File Display "), this);
    auto *group = new QActionGroup(this);
    // Each entry carries its mode number in data(), which setDisplayMode compares to check the
    // matching entry. The menu order is not the numeric order.
    const QList<QPair<QString, int>> modes{{QStringLiteral("Thumbnails"), 2},
                                           {QStringLiteral("Small Thumbs"), 1},
                                           {QStringLiteral("Filenames"), 0},
                                           {QStringLiteral("Images"), 3}};
    for (const auto &mode : modes) {
        QAction *action = display->addAction(mode.first);
        action->setCheckable(true);
        action->setData(mode.second);
        group->addAction(action);
        m_displayActions.append(action);
        // A reader's choice applies the mode and tells the owner. A direct setDisplayMode call
        // emits nothing.
        connect(action, &QAction::triggered, this, [this, mode]() {
            setDisplayMode(mode.second);
            Q_EMIT displayModeChanged(mode.second);
        });
    }
    auto *displayButton = new QToolButton(this);
    displayButton->setText(display->title());
    displayButton->setMenu(display);
    displayButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(displayButton);
    m_preview = bar->addAction(QStringLiteral("Preview"));
    m_preview->setToolTip(QStringLiteral("Preview the selected image in a new window"));
    m_goToPage = bar->addAction(QStringLiteral("Go to Page"));
    m_email = bar->addAction(QStringLiteral("E-mail"));
    m_email->setToolTip(QStringLiteral("E-mails the selected images to another recipient"));
    m_help = bar->addAction(QStringLiteral("Help"));
    m_close = bar->addAction(QStringLiteral("Close"));
    m_close->setToolTip(QStringLiteral("Close this window"));
    // The e-mail command stays hidden until the owner calls setEmailAvailable(true).
    setEmailAvailable(false);

    m_popup->addAction(QStringLiteral("Close Thumb Scanner"), this, &QWidget::close);
    m_popup->addAction(QStringLiteral("Help"), this, [this]() { Q_EMIT helpRequested(QStringLiteral("index36.htm")); });

    connect(m_align, &QAction::triggered, this, &ImageIndexWindow::alignRequested);
    connect(m_preview, &QAction::triggered, this, &ImageIndexWindow::preview);
    connect(m_goToPage, &QAction::triggered, this, &ImageIndexWindow::goToPage);
    connect(m_email, &QAction::triggered, this, &ImageIndexWindow::email);
    connect(m_help, &QAction::triggered, this, [this]() { Q_EMIT helpRequested(QStringLiteral("index37.htm")); });
    connect(m_close, &QAction::triggered, this, &QWidget::close);
    connect(m_grid, &ThumbnailGridView::selectionChanged, this, &ImageIndexWindow::updateButtons);
    connect(m_grid, &ThumbnailGridView::itemClicked, this, &ImageIndexWindow::itemClicked);
    // A double click runs the same action as Go to Page.
    connect(m_grid, &ThumbnailGridView::itemDoubleClicked, this, &ImageIndexWindow::goToPage);
    setDisplayMode(2);
    resize(560, 600);
    updateButtons();
}

void ImageIndexWindow::showAlbumIndex(const ImageIndex &index, const FileResolver &resolver)
{
    // Kept in members so that goToPage and the Album Images action can use them later.
    m_index = index;
    m_resolver = resolver;
    m_folderMode = false;
    m_goToPage->setVisible(true);
    m_albumImages->setVisible(false);
    // setFiles resets the grid's selection and scroll position, so nothing stays selected from the
    // previous list.
    m_grid->setFiles(index.resolvedFiles(resolver));
    m_status->setText(QStringLiteral(" Album contains ") + QString::number(index.count()) + QStringLiteral(" images"));
    setWindowTitle(QStringLiteral("Image Index"));
    updateButtons();
}

bool ImageIndexWindow::showFolder(const QString &folder, bool showErrors)
{
    bool ok = false;
    // On failure (ok false) the mode, shown folder and grid are left as they were.
    const QStringList files = ImageIndex::folderPictures(folder, supportedImageMasks(false, true), &ok);
    if (!ok) {
        if (showErrors && m_messages)
            m_messages->warning(QStringLiteral("Error setting folder to ") + folder);
        return false;
    }
    // Folder pictures have no album page, so Go to Page is hidden and Album Images offers the way
    // back.
    m_folderMode = true;
    m_shownFolder = folder;
    m_goToPage->setVisible(false);
    m_albumImages->setVisible(true);
    m_grid->setFiles(files);
    m_status->setText(QStringLiteral(" Folder contains ") + QString::number(files.size()) + QStringLiteral(" images"));
    updateButtons();
    return true;
}

void ImageIndexWindow::setDisplayMode(int mode)
{
    // Values outside 0..3 are ignored, so m_displayMode always stays a valid mode.
    if (mode < 0 || mode > 3)
        return;
    m_displayMode = mode;
    for (QAction *action : std::as_const(m_displayActions))
        action->setChecked(action->data().toInt() == mode);
    m_grid->setDisplayMode(mode);
}

void ImageIndexWindow::setEmailAvailable(bool on)
{
    m_email->setVisible(on);
}

void ImageIndexWindow::setFolderPaneWidth(int width)
{
    // Any width below 10, including -1, hides the pane. For example, width 200 in a 560-wide
    // window gives sizes {200, 360}, while width 500 gives {500, 100} because the grid keeps at
    // least 100.
    const bool shown = width >= 10;
    m_folderPane->setChecked(shown);
    m_folders->setVisible(shown);
    if (shown)
        m_splitter->setSizes({width, qMax(100, this->width() - width)});
}

int ImageIndexWindow::folderPaneWidth() const
{
    // Returns -1 while the pane is hidden, which setFolderPaneWidth again reads as hidden.
    return m_folderPane->isChecked() ? m_folders->width() : -1;
}

void ImageIndexWindow::setFolderPaneFolder(const QString &folder)
{
    // A path the model cannot resolve gives an invalid index, and then the pane is left untouched.
    const QModelIndex index = m_folderModel->index(folder);
    if (!index.isValid())
        return;
    m_folders->setCurrentIndex(index);
    m_folders->scrollTo(index);
}

QString ImageIndexWindow::statusText() const
{
    return m_status->text();
}

void ImageIndexWindow::updateButtons()
{
    // Go to Page needs a selection, a focused item and album mode. Preview needs only a focused
    // item, and E-mail needs any selection.
    const bool selected = !m_grid->selection().selectedIndices().isEmpty();
    const bool focused = m_grid->focusedItem() >= 0;
    m_email->setEnabled(selected);
    m_goToPage->setEnabled(selected && focused && !m_folderMode);
    m_preview->setEnabled(focused);
}

void ImageIndexWindow::itemClicked()
{
    updateButtons();
    if (m_grid->focusedItem() < 0)
        QApplication::beep();
}

void ImageIndexWindow::goToPage()
{
    if (m_folderMode || m_grid->focusedItem() < 0)
        return;
    // Maps the focused item's position and file name to a page; a negative result means no page
    // holds it.
    const int page = m_index.pageOf(m_grid->focusedItem(), m_grid->focusedFileName(), false, m_resolver);
    if (page < 0) {
        if (m_messages)
            m_messages->information(QStringLiteral("The selected page could not be found."));
        return;
    }
    Q_EMIT pageRequested(page);
}

void ImageIndexWindow::preview()
{
    const QString file = m_grid->focusedFileName();
    if (file.isEmpty()) {
        QApplication::beep();
        return;
    }
    // Files that do not match these masks are ignored without a message.
    if (matchesMaskList(file, supportedImageMasks(true, true)))
        Q_EMIT previewRequested(file);
}

void ImageIndexWindow::email()
{
    const QStringList files = m_grid->selectedFileNames();
    if (files.isEmpty()) {
        if (m_messages)
            m_messages->information(QStringLiteral("Please select the files to e-mail"));
        return;
    }
    Q_EMIT emailRequested(files);
}

void ImageIndexWindow::keyReleaseEvent(QKeyEvent *event)
{
    // Only a plain F4 closes the window; F4 with modifiers goes on to the base class. F5 requests
    // a refresh whatever the modifiers.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    if (event->key() == Qt::Key_F5) {
        Q_EMIT refreshRequested();
        return;
    }
    QMainWindow::keyReleaseEvent(event);
}

void ImageIndexWindow::closeEvent(QCloseEvent *event)
{
    // Emitted before the base handler runs, so the owner can still read storedGeometry.
    Q_EMIT closing();
    QMainWindow::closeEvent(event);
}

void ImageIndexWindow::contextMenuEvent(QContextMenuEvent *event)
{
    m_popup->popup(event->globalPos());
}

void ImageIndexWindow::restoreStoredGeometry(int left, int top, int width, int height)
{
    // A width of -1 is the maximised marker written by storedGeometry. For example, (900, 100,
    // 600, 120) sets the width to 600 and the top to 100, but keeps the current height (120 ≤ 150)
    // and the current left (900 ≥ 750).
    if (width == -1) {
        showMaximized();
        return;
    }
    QRect rect = geometry();
    if (height > 150)
        rect.setHeight(height);
    if (width > 150)
        rect.setWidth(width);
    if (top < 550)
        rect.moveTop(top);
    if (left < 750)
        rect.moveLeft(left);
    setGeometry(rect);
}

QRect ImageIndexWindow::storedGeometry() const
{
    // When maximised, the left, top and height of the current geometry are kept, with -1 marking
    // the width.
    if (isMaximized())
        return QRect(geometry().left(), geometry().top(), -1, geometry().height());
    return geometry();
}

QRect ImageIndexWindow::alignBeside(const QRect &screen)
{
    int width = this->width();
    // Example on a 1920-wide screen: the limits are 288 and 1152, so a width of 560 is kept, while
    // 200 becomes 1920*33/100 = 633.
    if (width < screen.width() * 15 / 100 || width > screen.width() * 60 / 100)
        width = screen.width() * 33 / 100;
    // Leaves the maximised state first, so the new geometry takes effect.
    showNormal();
    setGeometry(QRect(screen.left(), screen.top(), width, screen.height()));
    // The returned rectangle starts where this window ends and takes the rest of the screen's
    // width.
    return QRect(screen.left() + width, screen.top(), screen.width() - width, screen.height());
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>


#include "find/albumtextsearch.h"
#include "navigation/ui/slideshowkeyfilter.h"
#include "page/ui/pageflipsound.h"
#include "page/ui/pageturner.h"
#include "printing/pagethumbnails.h"
#include "printing/ui/printwizard.h"
#include "shelf/pendingadditions.h"
#include "shelf/shelfmime.h"
#include "shelf/ui/shelfwindow.h"
#include "storage/dellist.h"
#include "find/ui/finddialog.h"
#include "thumbnails/ui/imageindexwindow.h"
#include "music/ui/displaymusicplayer.h"
#include "contents/ui/albuminfodialog.h"
#include "contents/ui/pagechooserdialog.h"
#include "contents/ui/quickhelpdialog.h"
#include "shell/helpbook.h"
#include "shell/ui/optionsdialog.h"
#include "sharing/commandrunner.h"
#include "sharing/ui/imagewindowlist.h"
#include "sharing/ui/sharingactions.h"
#include "thumbnails/ui/thumbnailgridview.h"
#include "thumbnails/thumbnailsource.h"
#include "navigation/pagenumbertext.h"
#include "page/ui/pagearea.h"
#include "page/ui/pagedisplay.h"
#include "page/ui/pagesurface.h"
#include "page/windowsizing.h"
#include "platform/fileassociations.h"
#include "shell/startupchoice.h"
#include "shell/ui/pageobjectactions.h"

namespace {

QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(1024, 768);
}

} // namespace

MainWindow::MainWindow(const QString &argument, QWidget *parent)
    : QMainWindow(parent),
      m_argument(argument),
      m_dialogs(this),
      m_controller(m_dialogs),
      m_pageArea(new PageAreaView(this)),
      m_display(std::make_unique<PageDisplay>(m_controller.scene(), *m_pageArea, m_dialogs))
{
    m_controller.setPageHost(m_display.get());
    m_launcher.setMessageService(m_messages);
    setUpWindow();
}

MainWindow::~MainWindow() = default;

void MainWindow::setMessageService(MessageService *messages)
{
    m_messages = messages ? messages : &m_dialogs;
    m_controller.setMessageService(*m_messages);
    m_display->setMessageService(*m_messages);
    m_objectActions->setMessageService(*m_messages);
    m_launcher.setMessageService(m_messages);
}

void MainWindow::setUpWindow()
{
    setWindowTitle(QStringLiteral("Mavo Album"));
    setWindowIcon(QIcon(FileAssociations::iconResource()));
    createActions();
    createMenusAndToolbar();
    createObjectActions();
    createMusic();
    createSharing();
    setCentralWidget(m_pageArea);
    m_pageArea->setMinimumSize(100, 100);
    connect(m_pageArea, &PageAreaView::surfaceResized, this, &MainWindow::onSurfaceResized);
    // On the last page the edge and the right tenth still ask for the next
    // page, so the reader hears and reads that there is none.
    connect(m_pageArea, &PageAreaView::rightEdgeClicked, this, [this] { loadPageByCode(PageCode::Next); });
    connect(m_pageArea->surface(), &PageSurface::bindingClicked, m_previousPageAction, &QAction::trigger);
    connect(m_pageArea->surface(), &PageSurface::rightTenthReleased, this, [this] { loadPageByCode(PageCode::Next); });
    connect(m_pageArea->surface(), &PageSurface::surfacePressed, this,
            [this] { m_display->controls().clearCurrentObject(); });
    // The page takes the focus (a click, Tab), so the page-number box does not keep it.
    m_pageArea->surface()->setFocusPolicy(Qt::StrongFocus);
    qApp->installEventFilter(this);

    connect(&m_controller, &ViewerController::pageNumberChanged, this, &MainWindow::onPageNumberChanged);
    connect(&m_controller, &ViewerController::pageOpened, this, &MainWindow::pageOpened);
    connect(&m_controller, &ViewerController::captionChanged, this, &MainWindow::updateCaptionDisplay);
    connect(&m_controller, &ViewerController::albumDisplayNeeded, this, &MainWindow::onAlbumDisplayNeeded);
    connect(&m_controller, &ViewerController::closeRequested, this, &QWidget::close);
    connect(&m_controller, &ViewerController::shelfRequested, this, [this] { displayShelf(); });
    connect(&m_controller, &ViewerController::quickHelpRequested, this, &MainWindow::showQuickHelp);

    // Page turns: the old page's picture over the surface, the wipe or the curl, the flip sound.
    m_turner = new PageTurner(m_controller.scene(), m_pageArea->surface(), this);
    m_turner->setWindow(this);
    m_turner->setSound(new PageFlipSound(this));
    m_turner->setViewMode(true);
    m_display->setPageTurner(m_turner);
    m_display->setPrefetching(true);

    Slideshow &slideshow = m_controller.slideshow();
    new SlideshowKeyFilter(slideshow, this);
    connect(&slideshow, &Slideshow::runningChanged, m_turner, &PageTurner::setSlideshowRunning);
    connect(m_turner, &PageTurner::soundHoldsShow, &slideshow, &Slideshow::delayNextTurn);
    connect(&slideshow, &Slideshow::runningChanged, this, [this](bool running) {
        m_slideshowAction->setChecked(running);
        m_slideshowAction->setStatusTip(running ? tr("Stops the slideshow") : tr("Display album pages in sequence"));
    });
    connect(&slideshow, &Slideshow::statusTextChanged, this, [this](const QString &text) {
        statusBar()->showMessage(text, 3000);
    });
    setAcceptDrops(true);
    updateCommands();
}

void MainWindow::createActions()
{
    auto make = [this](const QString &text, const QKeySequence &key, auto slot) {
        auto *action = new QAction(text, this);
        if (!key.isEmpty())
            action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_openAlbumAction = make(tr("&Open Album..."), QKeySequence::Open, &MainWindow::chooseAndOpenAlbum);
    // Ctrl+Q on every desktop (the platform's Quit binding is empty on some).
    m_exitAction = make(tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q), &QWidget::close);
    m_printAction = make(tr("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { showPrintWizard(false); });
    m_printAction->setStatusTip(tr("Print the current page or object"));
    m_shelfAction = make(tr("Display &Shelf..."), QKeySequence(), [this] { displayShelf(); });
    m_shelfAction->setStatusTip(tr("Display the album shelf which provides quick access to your favorite albums"));
    m_slideshowAction = make(tr("Display as &Slideshow"), QKeySequence(Qt::ALT | Qt::Key_S),
                             [this] { m_controller.slideshow().toggle(); });
    m_slideshowAction->setCheckable(true);
    m_slideshowAction->setStatusTip(tr("Display album pages in sequence"));
    m_findAction = make(tr("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F), &MainWindow::showFindDialog);
    m_findAction->setStatusTip(tr("Search for a specfic word or phrases within the album"));
    m_imageIndexAction = make(tr("Display Album &Image Index..."), QKeySequence(), &MainWindow::showImageIndex);
    m_imageIndexAction->setStatusTip(tr("Display all images contained within the album"));
    m_optionsAction = make(tr("Options..."), QKeySequence(), &MainWindow::showOptions);
    m_albumInfoAction = make(tr("Album Information..."), QKeySequence(Qt::ALT | Qt::Key_Return),
                             [this] { showAlbumInformation(false); });
    m_albumInfoAction->setStatusTip(tr("Display information on this album"));
    m_pageChooserAction = make(tr("Go to page..."), QKeySequence(Qt::ALT | Qt::Key_G), &MainWindow::showPageChooser);
    m_pageChooserAction->setStatusTip(tr("Choose a page to go to"));
    BackgroundMusic &music = m_controller.music();
    m_musicButtonAction = new QAction(tr("Play Background Music"), this);
    m_musicButtonAction->setCheckable(true);
    m_musicButtonAction->setStatusTip(tr("Start/Stop the playback of background music for the album"));
    connect(m_musicButtonAction, &QAction::triggered, &music, &BackgroundMusic::setMusicEnabled);
    m_playMusicAction = make(tr("Play Background Music"), QKeySequence(), [&music] { music.playByReader(); });
    m_skipMusicAction = make(tr("Skip current Background Track"), QKeySequence(), [&music] { music.skipTrack(); });
    m_stopMusicAction = make(tr("Stop Background Music"), QKeySequence(), [&music] { music.stopByReader(); });
    m_coverPageAction = make(tr("Go to &cover page"), QKeySequence(), [this] { loadPageByCode(PageCode::Cover); });
    m_previousPageAction = make(tr("Go to &previous page"), QKeySequence(), [this] { loadPageByCode(PageCode::Previous); });
    m_nextPageAction = make(tr("Go to &next page"), QKeySequence(), [this] { loadPageByCode(PageCode::Next); });
    m_backPageAction = make(tr("Go &back"), QKeySequence(Qt::ALT | Qt::Key_Backspace), [this] { loadPageByCode(PageCode::Back); });
    m_chapterStartAction = make(tr("Start of c&hapter"), QKeySequence(), [this] { loadPageByCode(PageCode::ChapterStart); });
    m_nextChapterAction = make(tr("Next ch&apter"), QKeySequence(), [this] { loadPageByCode(PageCode::NextChapter); });
    m_lastPageAction = make(tr("&End of album"), QKeySequence(), [this] { loadPageByCode(PageCode::EndOfAlbum); });
    for (int n = 1; n <= RecentList::MenuEntries; ++n) {
        auto *item = new QAction(this);
        connect(item, &QAction::triggered, this, [this, n] { m_controller.openRecentAlbum(n); });
        m_recentActions.append(item);
    }
}

void MainWindow::createMenusAndToolbar()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(m_albumInfoAction);
    file->addAction(m_openAlbumAction);
    file->addAction(m_shelfAction);
    file->addAction(m_printAction);
    file->addAction(m_optionsAction);
    m_recentSeparator = file->addSeparator();
    for (QAction *item : std::as_const(m_recentActions))
        file->addAction(item);
    file->addSeparator();
    file->addAction(m_exitAction);
    connect(file, &QMenu::aboutToShow, this, &MainWindow::onFileMenuAboutToShow);

    QMenu *page = menuBar()->addMenu(tr("&Page"));
    for (QAction *a : {m_coverPageAction, m_previousPageAction, m_nextPageAction, m_backPageAction})
        page->addAction(a);
    page->addSeparator();
    for (QAction *a : {m_chapterStartAction, m_nextChapterAction, m_lastPageAction})
        page->addAction(a);
    page->addSeparator();
    page->addAction(m_pageChooserAction);
    m_gotoMenu = page->addMenu(tr("&Go to page"));
    connect(m_gotoMenu, &QMenu::aboutToShow, this, [this] { addPageItemsToMenu(m_gotoMenu); });

    QMenu *view = menuBar()->addMenu(tr("&View"));
    view->addAction(m_slideshowAction);
    view->addAction(m_imageIndexAction);
    view->addAction(m_findAction);
    view->addSeparator();
    view->addAction(m_playMusicAction);
    view->addAction(m_skipMusicAction);
    view->addAction(m_stopMusicAction);
    connect(view, &QMenu::aboutToShow, this, &MainWindow::updateMusicCommands);

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->addAction(tr("Quick Help"), this, &MainWindow::showQuickHelp);
    QAction *helpTopics = help->addAction(tr("Help"), this, [this] { showHelp({}); });
    helpTopics->setShortcut(QKeySequence(Qt::Key_F1));
    helpTopics->setStatusTip(tr("Display the Help file"));
    help->addAction(tr("Keyboard Shortcuts"), this, [this] { showHelp(HelpBook::keysTopic()); });

    QToolBar *bar = addToolBar(tr("Main"));
    bar->setObjectName(QStringLiteral("tbrMain"));
    bar->setMovable(false);
    bar->addAction(m_openAlbumAction);
    bar->addSeparator();
    bar->addAction(m_coverPageAction);
    bar->addAction(m_previousPageAction);
    m_pageNumberEdit = new QLineEdit(QStringLiteral("Cover"), bar);
    m_pageNumberEdit->setFixedWidth(55);
    connect(m_pageNumberEdit, &QLineEdit::returnPressed, this, &MainWindow::onPageNumberEntered);
    bar->addWidget(m_pageNumberEdit);
    bar->addAction(m_nextPageAction);
    m_musicSeparator = bar->addSeparator();
    bar->addAction(m_musicButtonAction);

    m_otherLabel = new QLabel(this);
    statusBar()->addWidget(m_otherLabel, 1);
    m_pageSizeLabel = new QLabel(this);
    statusBar()->addPermanentWidget(m_pageSizeLabel);
}

void MainWindow::start()
{
    show();
    QTimer::singleShot(0, this, &MainWindow::onShown);
}

void MainWindow::onShown()
{
    if (m_shown)
        return;
    m_shown = true;
    m_controller.readSettings(screenSize());
    restoreState(m_controller.settingsStore().readToolbarState());
    const Settings &settings = m_controller.settings();
    const QRect placed = settings.mainWindow.bounds;
    setApplicationSize(placed.left(), placed.top(), settings.mainWindow.maximised, placed.height(), placed.width());
    m_controller.registerFileTypesOnFirstRun(m_argument);

    const StartupChoice choice = m_controller.openStartupAlbum(m_argument);
    if (choice.action == StartupChoice::Action::ShowShelf)
        showShelfUntilAlbumOrExit();
    while (m_controller.albumChoiceNeeded(choice))
        showShelfUntilAlbumOrExit();
    m_controller.startIdleLoop();
    m_pageArea->surface()->setFocus(Qt::OtherFocusReason);
    Q_EMIT startupFinished();
}

void MainWindow::setApplicationSize(int left, int top, bool maximised, int height, int width)
{
    WindowSizingState state;
    state.screen = QRect(QPoint(0, 0), screenSize());
    state.bounds = geometry();
    state.maximised = isMaximized();
    const WindowPlacementChange change = ::placeApplicationWindow(state, left, top, maximised, width, height);
    if (change.restore)
        showNormal();
    if (change.bounds)
        setGeometry(*change.bounds);
    if (change.maximise)
        showMaximized();
}

void MainWindow::onFileMenuAboutToShow()
{
    updateCommands();
    bool any = false;
    for (int n = 1; n <= RecentList::MenuEntries; ++n) {
        const QString path = m_controller.recentAlbum(n);
        QAction *item = m_recentActions.at(n - 1);
        item->setToolTip(path);
        item->setData(path);
        item->setText(QFileInfo(path).fileName());
        item->setVisible(!path.isEmpty());
        any = any || !path.isEmpty();
    }
    m_recentSeparator->setVisible(any);
}

bool MainWindow::showShelfUntilAlbumOrExit()
{
    const QString question = QStringLiteral("Are you sure you want to close Mavo Album?");
    // An album chooser set from outside (tests, headless runs) stands in for the shelf.
    if (!m_albumChooser && m_controller.isShelfAvailable()) {
        while (!m_controller.exitRequested()) {
            if (displayShelf(question))
                return true;
        }
        return false;
    }
    for (;;) {
        if (chooseAndOpenAlbum())
            return true;
        if (m_messages->ask(MessageKind::Confirmation, question)) {
            m_controller.requestExit();
            return false;
        }
    }
}

bool MainWindow::displayShelf(const QString &closeQuestion)
{
    if (m_controller.exitRequested())
        return false;
    m_controller.slideshow().stop();
    ShelfWindowOptions options;
    options.albumOpen = m_controller.session().isAlbumOpen();
    options.openAlbumPath = m_controller.session().lastOpenedAlbum();
    options.add2Shelf = m_controller.settings().add2Shelf;
    options.rememberedShelf = m_controller.settings().lastOpenedShelf;
    if (!closeQuestion.isEmpty())
        options.closeQuestion = closeQuestion;
    options.albumChooser = [this](const QString &start) {
        return QFileDialog::getOpenFileName(
            this, QStringLiteral("Please select an album file to open"), start,
            QStringLiteral("All Album Files (*.alb *.alp *.ALB *.ALP);;Compiled Albums (*.alb *.ALB);;"
                           "Self-extracting Albums (*.exe *.EXE);;Album Projects (*.alp *.ALP)"));
    };
    ShelfWindow shelf(m_controller.shelfLocations(), *m_messages, options, this);
    const int result = shelf.exec();
    m_controller.setLastOpenedShelf(shelf.rememberedShelf());
    if (shelf.exitRequested()) {
        m_controller.requestExit();
        m_controller.requestIdlePass();
        return false;
    }
    if (result != QDialog::Accepted || shelf.chosenPath().isEmpty())
        return false;
    return m_controller.openChosenAlbum(shelf.chosenPath());
}

bool MainWindow::chooseAndOpenAlbum()
{
    const QString start = m_controller.albumChoiceFolder();
    const QString chosen = m_albumChooser ? m_albumChooser(start) : QFileDialog::getOpenFileName(
        this, QStringLiteral("Please select an album file to open"), start,
        QStringLiteral("All Album Files (*.alb *.alp *.ALB *.ALP);;Compiled Albums (*.alb *.ALB);;"
                       "Self-extracting Albums (*.exe *.EXE);;Album Projects (*.alp *.ALP)"));
    const bool opened = m_controller.openChosenAlbum(chosen);
    if (opened)
        PendingAdditions::addFileToShelf(m_controller.shelfLocations(), m_controller.settings().add2Shelf,
                                         QFileInfo(chosen).absoluteFilePath());
    return opened;
}

void MainWindow::onAlbumDisplayNeeded(const QSize &requestedSize)
{
    m_turner->setPageTurnSettings(m_controller.settings().currentPageTurn);
    m_turner->setEffect(m_controller.settings().pageTurnEffect);
    addResizeBlock();
    applyLinkOptions();
    m_display->albumChanged();
    updateAlbumDisplaySize(requestedSize);
    removeResizeBlock(false);
}

void MainWindow::createObjectActions()
{
    m_objectActions = std::make_unique<PageObjectActions>(m_display->controls(), m_controller.session().document().record(),
                                                          m_launcher, *m_messages);
    connect(m_objectActions.get(), &PageObjectActions::pageCodeRequested, &m_controller,
            &ViewerController::loadPageByCode);
    connect(m_objectActions.get(), &PageObjectActions::albumLoadRequested, &m_controller,
            &ViewerController::requestAlbumLoad);
    connect(m_objectActions.get(), &PageObjectActions::viewerFunctionRequested, this, &MainWindow::runViewerFunction);
    connect(&m_controller, &ViewerController::mediaActivationRequested, m_objectActions.get(),
            [this] { m_objectActions->activateMediaObjects(true); });

    m_mediaToolBar = addToolBar(tr("Multimedia"));
    m_mediaToolBar->setObjectName(QStringLiteral("tbrMM"));
    m_mediaToolBar->addActions(m_objectActions->media().actions());
    connect(&m_objectActions->media(), &PageMediaControl::mediaOnPageChanged, this, &MainWindow::updateToolbars);
    updateToolbars();
}

void MainWindow::createMusic()
{
    BackgroundMusic &music = m_controller.music();
    music.setPlayer(new DisplayMusicPlayer(this));
    // The page's own sounds and videos hold the music while they play.
    connect(&m_objectActions->media(), &PageMediaControl::mediaStarting, &music, &BackgroundMusic::pageMediaStarting);
    connect(&m_objectActions->media(), &PageMediaControl::mediaEnded, &music, &BackgroundMusic::pageMediaEnded);
    connect(&music, &BackgroundMusic::stateChanged, this, &MainWindow::updateMusicCommands);
    updateMusicCommands();
}

void MainWindow::createSharing()
{
    const Settings &settings = m_controller.settings();
    m_commandRunner = std::make_unique<ProcessCommandRunner>();
    m_sharing = new SharingActions(*m_commandRunner, m_controller.scene().imageService(), *m_messages,
                                   m_controller.folders().writableDataFolder(), {}, this);
    m_sharing->setDialogParent(this);
    m_sharing->setJpegSettings(settings.defaultJPEGQuality, settings.alwaysUseDefaultJPEG);
    connect(m_sharing, &SharingActions::jpegSettingsChanged, &m_controller, &ViewerController::setJpegSettings);
    m_imageWindows = new ImageWindowList(m_controller.scene().imageService(), *m_messages, this);
    connect(m_imageWindows, &ImageWindowList::fullSizeChanged, &m_controller, &ViewerController::setNewWindowFullSize);
    connect(m_imageWindows, &ImageWindowList::saveRequested, m_sharing, &SharingActions::saveImage);
    connect(m_imageWindows, &ImageWindowList::lastWindowClosed, this, [this] {
        if (m_controller.slideshow().isRunning())
            m_controller.slideshow().resume();
    });
    connect(m_imageWindows, &ImageWindowList::emailRequested, this,
            [this](const QString &file) { m_sharing->emailImage(file, true); });

    PageObjectActions *actions = m_objectActions.get();
    connect(actions, &PageObjectActions::showImageRequested, this,
            [this](const QString &name, PageObject *) { showImageWindow(name); });
    connect(actions, &PageObjectActions::printObjectRequested, this, [this] { showPrintWizard(true); });
    connect(actions, &PageObjectActions::saveImageRequested, m_sharing, &SharingActions::saveImage);
    connect(actions, &PageObjectActions::emailImageRequested, this,
            [this](const QString &file) { m_sharing->emailImage(file); });
    connect(actions, &PageObjectActions::imageWallpaperRequested, this, [this](const QString &file, int style) {
        m_sharing->setImageWallpaper(file, WallpaperStyle(style));
    });
}

void MainWindow::showImageWindow(const QString &file)
{
    const AlbumRecord &record = m_controller.session().document().record();
    ImageWindowOptions options;
    options.background = record.imageWinBGColor.toQColor();
    options.openMaximised = record.imageWinFullScreen;
    options.allowExport = record.objectExport;
    options.allowPrint = record.objectPrint;
    options.showHelp = !record.hideHelp;
    options.fullSize = m_controller.settings().newWinFullSize;
    m_imageWindows->setOptions(options);
    // The show waits while the reader looks at the picture, and goes on when its window closes.
    if (m_controller.slideshow().isRunning())
        m_controller.slideshow().pause();
    m_imageWindows->display(file);
}

QString MainWindow::applicationTitle() const
{
    const QString branded = m_controller.branding().applicationName;
    return branded.isEmpty() ? QStringLiteral("Mavo Album Viewer") : branded;
}

void MainWindow::showOptions()
{
    m_controller.slideshow().stop(); // a dialog in front ends the show
    OptionsDialog dialog(m_controller.settings(), *m_messages, applicationTitle(), this);
    connect(&dialog, &OptionsDialog::helpRequested, this, &MainWindow::showHelp);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Settings changed = m_controller.settings();
    dialog.applyTo(changed);
    m_controller.applyOptions(changed);
    applyLinkOptions();
}

void MainWindow::showHelp(const QString &topic)
{
    HelpBook(m_controller.folders().applicationFolder()).open(topic, m_launcher, *m_messages, applicationTitle());
}

void MainWindow::showAlbumInformation(bool contentsForm)
{
    if (!m_controller.session().isAlbumOpen())
        return;
    m_controller.slideshow().stop();
    AlbumInfoDialog dialog(*m_messages, this);
    dialog.setLauncher(&m_launcher);
    dialog.setPageOpener([this](int page) { return m_controller.openPageNow(page); });
    dialog.setAlbum(m_controller.session().document(), navigator().currentPage());
    dialog.setPlaceholder(QImage(m_controller.folders().findProgramFile(QStringLiteral("bpage.xdl"))));
    dialog.setContentsForm(contentsForm);
    dialog.exec();
}

void MainWindow::showPageChooser()
{
    if (!m_controller.session().isAlbumOpen())
        return;
    PageChooserDialog dialog(this);
    dialog.setPrompt(tr("Select the page you want to go to"));
    dialog.setPages(m_controller.session().document().pages(), navigator().currentPage());
    dialog.setPlaceholder(QImage(m_controller.folders().findProgramFile(QStringLiteral("bpage.xdl"))));
    dialog.setShowThumbnails(false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int page = dialog.chosenPage();
    if (page >= 0 && page != navigator().currentPage())
        m_controller.openChosenPage(page);
}

void MainWindow::showQuickHelp()
{
    QuickHelpDialog dialog(*m_messages, applicationTitle(), this);
    dialog.setWebSite(m_controller.branding().companyUrl, m_controller.branding().companyUrl.isEmpty());
    dialog.setShowOnStartUp(m_controller.settings().showViewingHelp);
    connect(&dialog, &QuickHelpDialog::showOnStartUpChanged, &m_controller, &ViewerController::setShowViewingHelp);
    connect(&dialog, &QuickHelpDialog::helpRequested, this, [this] { showHelp({}); });
    dialog.exec();
}

void MainWindow::updateMusicCommands()
{
    const MusicCommandState state = m_controller.music().commandState();
    m_musicButtonAction->setVisible(state.toolbarButtonVisible);
    m_musicSeparator->setVisible(state.toolbarButtonVisible);
    m_musicButtonAction->setEnabled(state.toolbarButtonEnabled);
    m_musicButtonAction->setChecked(state.toolbarButtonChecked);
    m_playMusicAction->setVisible(state.playVisible);
    m_skipMusicAction->setVisible(state.skipVisible);
    m_stopMusicAction->setVisible(state.stopVisible);
}

void MainWindow::applyLinkOptions()
{
    LinkOptions options;
    options.applicationLoadWarning = m_controller.settings().applicationLoadWarning;
    options.alwaysShowVideosInOwnWindow = m_controller.settings().alwaysShowVideosInOwnWindow;
    options.programPath = QCoreApplication::applicationFilePath();
    options.availableFeatures =
        unsigned(ViewerFeature::Exit) | unsigned(ViewerFeature::MediaPlayback) | unsigned(ViewerFeature::FindText)
        | unsigned(ViewerFeature::PrintAlbum) | unsigned(ViewerFeature::Shelf) | unsigned(ViewerFeature::Slideshow)
        | unsigned(ViewerFeature::ImageIndex) | unsigned(ViewerFeature::BackgroundMusic)
        | unsigned(ViewerFeature::ImageWindow) | unsigned(ViewerFeature::PrintObject) | unsigned(ViewerFeature::Sharing)
        | unsigned(ViewerFeature::AlbumContents) | unsigned(ViewerFeature::QuickHelp);
    m_objectActions->setOptions(options);
}

void MainWindow::runViewerFunction(ViewerFunction function)
{
    // Run after the click that asked for it has been handled.
    switch (function) {
    case ViewerFunction::Exit:
        QTimer::singleShot(0, this, &QWidget::close);
        break;
    case ViewerFunction::FindText:
        QTimer::singleShot(0, this, &MainWindow::showFindDialog);
        break;
    case ViewerFunction::PrintAlbum:
        QTimer::singleShot(0, this, [this] { showPrintWizard(false); });
        break;
    case ViewerFunction::Shelf:
        QTimer::singleShot(0, this, [this] { displayShelf(); });
        break;
    case ViewerFunction::ImageIndex:
        QTimer::singleShot(0, this, &MainWindow::showImageIndex);
        break;
    case ViewerFunction::AlbumContents:
        QTimer::singleShot(0, this, [this] { showAlbumInformation(true); });
        break;
    case ViewerFunction::QuickHelp:
        QTimer::singleShot(0, this, &MainWindow::showQuickHelp);
        break;
    case ViewerFunction::BackgroundMusic:
        m_controller.music().toggleMusic();
        break;
    case ViewerFunction::Slideshow:
        m_controller.slideshow().toggle();
        break;
    default:
        break;
    }
}

void MainWindow::showPrintWizard(bool objectRequested)
{
    const AlbumSession &session = m_controller.session();
    if (!session.isAlbumOpen())
        return;
    m_controller.slideshow().stop(); // a dialog in front ends the show
    if (!m_printWizard) {
        m_printWizard = new PrintWizard(*m_messages, this);
        connect(m_printWizard, &PrintWizard::pageRestoreRequested, &m_controller, &ViewerController::loadPageByCode);
        connect(m_printWizard, &PrintWizard::showPreviewChanged, &m_controller, &ViewerController::setShowPreview);
        connect(m_printWizard, &PrintWizard::printerOutputDpiChanged, &m_controller,
                &ViewerController::setPrinterOutputDpi);
    }
    const QSize surface = m_pageArea->surface()->size();
    m_thumbnails = std::make_unique<PageThumbnails>(session.document(),
                                                    m_controller.folders().getFolder(AppFolders::Kind::Cache), surface);
    m_printWizard->setAlbum(&session.document(), surface);
    const PageObject *current = m_display->controls().currentObject();
    m_printWizard->setPage(navigator().currentPage(), &m_controller.scene().objects(), current ? current->tag() : 0);
    m_printWizard->setThumbnails(m_thumbnails.get());
    m_printWizard->setShowPreview(m_controller.settings().showPreview);
    m_printWizard->setPrinterOutputDpi(m_controller.settings().printerOutputDPI);
    if (objectRequested)
        m_printWizard->requestObjectPrint();
    m_printWizard->open();
}

void MainWindow::updateCommands()
{
    const AlbumSession &session = m_controller.session();
    const bool open = session.isAlbumOpen();
    m_printAction->setVisible(open && session.document().record().pagePrint);
    m_printAction->setEnabled(open && session.document().record().pagePrint);
    m_shelfAction->setVisible(m_controller.isShelfAvailable());
    m_findAction->setEnabled(open);
    m_imageIndexAction->setEnabled(open);
    m_albumInfoAction->setEnabled(open);
    m_pageChooserAction->setEnabled(open);
    updateMusicCommands();
    if (!open && m_imageIndexWindow)
        m_imageIndexWindow->close();
    m_slideshowAction->setEnabled(open);
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (ShelfMime::hasAlbumFiles(event->mimeData()))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QStringList albums = ShelfMime::albumFiles(event->mimeData());
    if (albums.isEmpty())
        return;
    event->acceptProposedAction();
    const QString path = albums.first();
    // Opened after the drop has finished, as a link to another album is.
    QTimer::singleShot(0, this, [this, path] {
        if (m_controller.openChosenAlbum(path))
            PendingAdditions::addFileToShelf(m_controller.shelfLocations(), m_controller.settings().add2Shelf, path);
    });
}

void MainWindow::showImageIndex()
{
    if (!m_controller.session().isAlbumOpen())
        return;
    if (m_imageIndexWindow) {
        m_imageIndexWindow->setWindowState(m_imageIndexWindow->windowState() & ~Qt::WindowMinimized);
        fillImageIndex();
        m_imageIndexWindow->show();
        m_imageIndexWindow->raise();
        m_imageIndexWindow->activateWindow();
        return;
    }
    const Settings &settings = m_controller.settings();
    auto *window = new ImageIndexWindow(m_messages, this);
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_imageIndexWindow = window;
    window->grid()->source()->setDiskCacheDirectory(m_controller.folders().getFolder(AppFolders::Kind::Cache));
    window->grid()->source()->setDiskCacheMaxCount(settings.diskCacheMaxCacheCount);
    window->restoreStoredGeometry(settings.thumbScanLeft, settings.thumbScanTop, settings.thumbScanWidth,
                                  settings.thumbScanHeight);
    window->setDisplayMode(settings.thumbWinFileDisplay);
    window->setFolderPaneWidth(settings.thumbscanFolderWidth);
    if (!settings.thumbViewCurrDir.isEmpty())
        window->setFolderPaneFolder(settings.thumbViewCurrDir);
    connect(window, &ImageIndexWindow::pageRequested, this, [this](int page) {
        m_controller.openChosenPage(page);
        if (!isMaximized())
            setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
        activateWindow();
    });
    connect(window, &ImageIndexWindow::refreshRequested, this, [this] {
        m_controller.imageIndex().markStale(false);
        fillImageIndex();
    });
    connect(window, &ImageIndexWindow::alignRequested, this, [this, window] {
        if (isFullScreen())
            showNormal();
        const QRect rest = window->alignBeside(screen()->availableGeometry());
        if (rest.isValid())
            setGeometry(rest);
    });
    connect(window, &ImageIndexWindow::closing, this, [this, window] {
        m_controller.storeImageIndexWindow(window->storedGeometry(), window->folderPaneWidth(), window->displayMode(),
                                           {});
    });
    connect(window, &ImageIndexWindow::folderChosen, this, [this, window](const QString &folder) {
        m_controller.storeImageIndexWindow(window->storedGeometry(), window->folderPaneWidth(), window->displayMode(),
                                           folder);
    });
    fillImageIndex();
    window->show();
}

void MainWindow::fillImageIndex()
{
    if (!m_imageIndexWindow)
        return;
    const bool stale = m_controller.imageIndex().isStale() || m_controller.imageIndex().count() == 0;
    if (stale) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        statusBar()->showMessage(tr("Retrieving Image Index"));
        const bool complete = m_controller.refreshImageIndex();
        statusBar()->clearMessage();
        QApplication::restoreOverrideCursor();
        if (!complete)
            QApplication::beep();
    }
    m_imageIndexWindow->showAlbumIndex(m_controller.imageIndex(), m_controller.session().document().resolver());
}

void MainWindow::showFindDialog()
{
    if (!m_controller.session().isAlbumOpen())
        return;
    if (!m_findDialog) {
        // Kept for the session, so the last search and its hits are there again.
        m_findDialog = new FindDialog(*m_messages, this);
        connect(m_findDialog, &FindDialog::pageRequested, &m_controller, &ViewerController::loadPageByCode);
    }
    m_findDialog->setSearch(AlbumTextSearch::forDocument(m_controller.session().document()));
    m_findDialog->setHelpVisible(!m_controller.session().document().record().hideHelp);
    m_findDialog->open();
}

void MainWindow::updateToolbars()
{
    const bool media = m_objectActions->media().mediaOnPage();
    const bool hidden = m_controller.session().isAlbumOpen() && m_controller.session().document().record().hideToolbar;
    m_mediaToolBar->setVisible(media && !hidden);
}

void MainWindow::onPageNumberChanged(int pageIndex)
{
    m_pageNumberEdit->setText(PageNumberText::boxText(pageIndex));
    const int last = navigator().lastIndex();
    m_previousPageAction->setEnabled(pageIndex > 0);
    m_coverPageAction->setEnabled(pageIndex > 0);
    m_nextPageAction->setEnabled(pageIndex < last);
    m_pageArea->surface()->setBindingLinked(pageIndex > 0);
    m_pageArea->setNextPageLinked(m_nextPageAction->isEnabled());
    updateToolbars(); // the caption and the commands follow the controller's captionChanged()
}

void MainWindow::updateCaptionDisplay()
{
    updateCommands();
    setWindowTitle(m_controller.windowCaption());
    m_otherLabel->setText(m_controller.pageStatusText());
}

void MainWindow::onPageNumberEntered()
{
    const int number = PageNumberText::parseBoxText(m_pageNumberEdit->text());
    if (number < 0) {
        m_messages->information(QStringLiteral("You have not entered a valid page number!"));
    } else if (m_controller.session().isAlbumOpen()) {
        m_controller.openPageNow(std::min(number, navigator().lastIndex()));
    }
    m_pageNumberEdit->setText(PageNumberText::boxText(navigator().currentPage()));
    m_pageArea->surface()->setFocus(Qt::OtherFocusReason);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The window sees keys before its controls, so the page keys work
    // whichever control has the focus (the page-number box included).
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this && pageKeyHandled(static_cast<QKeyEvent *>(event), event->type() == QEvent::KeyPress))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::pageKeyHandled(QKeyEvent *event, bool act)
{
    if (!m_controller.session().isAlbumOpen())
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = modifiers == Qt::ControlModifier;
    if (modifiers != Qt::NoModifier && !ctrl)
        return false; // Alt, Shift and the like belong to menus and controls
    // Space and Backspace are text in the page-number box.
    const bool typing = qobject_cast<QLineEdit *>(QApplication::focusWidget()) != nullptr;
    std::function<void()> action;
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        action = [this, ctrl] { loadPageByCode(ctrl ? PageCode::ChapterStart : PageCode::Previous); };
        break;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
        action = [this, ctrl] { loadPageByCode(ctrl ? PageCode::NextChapter : PageCode::Next); };
        break;
    case Qt::Key_End:
        action = [this] {
            if (navigator().currentPage() < navigator().lastIndex())
                m_controller.openPageNow(navigator().lastIndex());
            onPageNumberChanged(navigator().currentPage());
        };
        break;
    case Qt::Key_Home:
        action = [this] {
            m_controller.openPageNow(0);
            onPageNumberChanged(navigator().currentPage());
        };
        break;
    case Qt::Key_Space:
        if (ctrl || typing)
            return false;
        action = [this] { loadPageByCode(PageCode::Next); };
        break;
    case Qt::Key_Backspace:
        if (ctrl || typing)
            return false;
        action = [this] { loadPageByCode(PageCode::Previous); };
        break;
    default:
        return false;
    }
    event->accept();
    if (act)
        action();
    return true;
}

void MainWindow::updateAlbumDisplaySize(const QSize &requested)
{
    WindowSizingState state;
    state.screen = QRect(QPoint(0, 0), screenSize());
    state.bounds = geometry();
    state.maximised = isMaximized();
    state.fullScreen = isFullScreen();
    state.pageAreaSize = m_pageArea->size();
    const AlbumDisplaySizeDecision decision = ::updateAlbumDisplaySize(state, requested, true);
    switch (decision.action) {
    case AlbumDisplaySizeDecision::Action::Maximise:
        showMaximized();
        break;
    case AlbumDisplaySizeDecision::Action::Place:
        if (decision.placement.restore)
            showNormal();
        if (decision.placement.bounds)
            setGeometry(*decision.placement.bounds);
        if (decision.placement.maximise)
            showMaximized();
        break;
    default: // full screen arrives with the viewing modes
        break;
    }
}

void MainWindow::removeResizeBlock(bool updatePage)
{
    if (m_resizeBlocks > 0 && --m_resizeBlocks == 0 && m_resizePending && updatePage) {
        m_resizePending = false;
        m_controller.reloadCurrentPage();
    }
}

void MainWindow::addPageItemsToMenu(QMenu *menu)
{
    menu->clear();
    if (!m_controller.session().isAlbumOpen())
        return;
    const PageList &pages = m_controller.session().document().pages();
    for (int i = 0; i < pages.lineCount(); ++i) {
        const bool chapter = pages.startsChapter(i);
        if (!chapter && !m_controller.settings().showAllPages)
            continue;
        QString title = pages.displayName(i, false, false);
        if (!chapter)
            title = QString(6, u' ') + QChar(0xB7) + u' ' + title;
        QAction *item = menu->addAction(title);
        item->setCheckable(true);
        item->setChecked(i == navigator().currentPage());
        connect(item, &QAction::triggered, this, [this, i] { m_controller.openChosenPage(i); });
    }
}

void MainWindow::onSurfaceResized()
{
    const QSize panel = m_pageArea->layout().pageArea.size();
    if (!panel.isEmpty())
        m_pageSizeLabel->setText(QStringLiteral(" Page Size: %1 x %2 - Ratio: %3%")
                                 .arg(panel.width())
                                 .arg(panel.height())
                                 .arg(m_pageArea->height() * 100 / std::max(1, m_pageArea->width())));
    // A new size lays the page out again from its stored geometry.
    if (!m_controller.isReady() || navigator().pageBeingOpened() >= 0 || !m_controller.session().isAlbumOpen())
        return;
    if (m_resizeBlocks > 0) {
        m_resizePending = true;
        return;
    }
    if (m_pageOpenPending)
        return;
    m_pageOpenPending = true;
    QTimer::singleShot(0, this, [this] {
        m_pageOpenPending = false;
        m_controller.reloadCurrentPage();
    });
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange)
        m_controller.setWindowActive(isActiveWindow() || QApplication::activeWindow() == nullptr);
    QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        m_closed = true;
        m_controller.closeAlbum(); // FormCloseQuery: always allows closing
        m_imageWindows->closeAll();
        if (m_shown)
            m_controller.shutDown(WindowPlacement{normalGeometry(), isMaximized()}, isFullScreen(), saveState());
    }
    event->accept();
}

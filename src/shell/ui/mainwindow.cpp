// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>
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
#include "thumbnails/ui/imageindexobjectwidget.h"
#include "thumbnails/ui/imageindexwindow.h"
#include "music/ui/displaymusicplayer.h"
#include "contents/pagethumbnailloader.h"
#include "contents/ui/albuminfodialog.h"
#include "contents/ui/contentspanel.h"
#include "contents/ui/pagedropdownlist.h"
#include "page/pagesnapshot.h"
#include "platform/screensaverinhibitor.h"
#include "sharing/wallpapersetter.h"
#include "shell/ui/commandactions.h"
#include "shell/ui/windowlook.h"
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
#include "shell/ui/progressindicator.h"

namespace {

// The size comes from the available geometry of the primary screen; when there is no primary
// screen, 1024 by 768 is assumed.
QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(1024, 768);
}

} // namespace

// Each initializer uses one made before it: the controller takes m_dialogs, and the display takes
// the controller's scene and the page area just created. These members must therefore be built in
// this order.
MainWindow::MainWindow(const QString &argument, QWidget *parent)
    : QMainWindow(parent),
      m_argument(argument),
      m_dialogs(this),
      m_controller(m_dialogs),
      m_pageArea(new PageAreaView(this)),
      m_display(std::make_unique<PageDisplay>(m_controller.scene(), *m_pageArea, m_dialogs))
{
    // The controller gets the display as its page host before setUpWindow wires the controller's
    // signals to the window.
    m_controller.setPageHost(m_display.get());
    m_launcher.setMessageService(m_messages);
    setUpWindow();
}

MainWindow::~MainWindow() = default;

// A null service falls back to the window's own dialog service. The new service is handed to each
// part that received one at construction, and m_sharing is checked for null first. Dialogs made
// later read m_messages at the moment they are built.
void MainWindow::setMessageService(MessageService *messages)
{
    m_messages = messages ? messages : &m_dialogs;
    m_controller.setMessageService(*m_messages);
    m_display->setMessageService(*m_messages);
    m_objectActions->setMessageService(*m_messages);
    m_launcher.setMessageService(m_messages);
    m_viewModes->setMessageService(*m_messages);
    if (m_sharing)
        m_sharing->setMessageService(*m_messages);
}

// Escape and ToggleBars have no action of their own, since the window answers their keys, so they
// run as a made-up key release. Every other command triggers its action; a command with no action
// does nothing here.
void MainWindow::runCommand(Command command)
{
    switch (command) {
    case Command::Escape:
    case Command::ToggleBars: {
        // The window's own keys: the same as their release.
        const QKeySequence key = command == Command::Escape ? QKeySequence(Qt::Key_Escape)
                                                            : QKeySequence(Qt::CTRL | Qt::Key_T);
        // No press was recorded in m_heldReleaseKey, so releaseKeyHandled looks up this event's
        // own key and modifiers, for example Ctrl+T, and finds its release binding.
        QKeyEvent release(QEvent::KeyRelease, key[0].key(), key[0].keyboardModifiers());
        releaseKeyHandled(&release);
        return;
    }
    default:
        if (QAction *action = m_commands->action(command))
            action->trigger();
        return;
    }
}

// The create steps depend on their order. The menus take the actions made in createActions. Music
// and sharing connect to the object actions, and music also uses the separator from the toolbar.
// The contents panel comes last because it moves the page area into the splitter and makes the
// splitter the central widget.
void MainWindow::setUpWindow()
{
    setWindowTitle(QStringLiteral("Mavo Album"));
    setWindowIcon(QIcon(FileAssociations::iconResource()));
    createActions();
    createMenusAndToolbar();
    createObjectActions();
    createMusic();
    createSharing();
    createImageIndexObjects();
    createContentsPanel();
    m_pageArea->setMinimumSize(100, 100);
    connect(m_pageArea, &PageAreaView::surfaceResized, this, &MainWindow::onSurfaceResized);
    // On the last page the edge and the right tenth still ask for the next
    // page, so the reader hears and reads that there is none.
    connect(m_pageArea, &PageAreaView::rightEdgeClicked, this, [this] { loadPageByCode(PageCode::Next); });
    // A click on the binding triggers the Previous Page action, so it goes the same way as that
    // menu item.
    connect(m_pageArea->surface(), &PageSurface::bindingClicked, commandAction(Command::PreviousPage), &QAction::trigger);
    connect(m_pageArea->surface(), &PageSurface::rightTenthReleased, this, [this] { loadPageByCode(PageCode::Next); });
    // Any press on the surface clears the current page object.
    connect(m_pageArea->surface(), &PageSurface::surfacePressed, this,
            [this] { m_display->controls().clearCurrentObject(); });
    // The page takes the focus (a click, Tab), so the page-number box does not keep it.
    m_pageArea->surface()->setFocusPolicy(Qt::StrongFocus);
    // The filter is installed on the whole application. eventFilter therefore sees key, tool-tip
    // and status-tip events for every widget, including those in other windows such as the quick
    // help.
    qApp->installEventFilter(this);

    connect(&m_controller, &ViewerController::pageNumberChanged, this, &MainWindow::onPageNumberChanged);
    connect(&m_controller, &ViewerController::pageOpened, this, &MainWindow::pageOpened);
    connect(&m_controller, &ViewerController::captionChanged, this, &MainWindow::updateCaptionDisplay);
    connect(&m_controller, &ViewerController::albumDisplayNeeded, this, &MainWindow::onAlbumDisplayNeeded);
    connect(&m_controller, &ViewerController::closeRequested, this, &QWidget::close);
    connect(&m_controller, &ViewerController::shelfRequested, this, [this] { displayShelf(); });
    connect(&m_controller, &ViewerController::quickHelpRequested, this, &MainWindow::showQuickHelp);
    connect(&m_controller, &ViewerController::fullScreenRequested, this,
            [this] { applyFullScreenStep(m_viewModes->resumePendingFullScreen()); });
    // The contents are refreshed only while an album is open; with none, the request is dropped.
    connect(&m_controller, &ViewerController::contentsUpdateRequested, this, [this] {
        if (m_controller.session().isAlbumOpen())
            m_contentsPanel->updateContents(m_controller.session().document().pages());
    });

    // Page turns: the old page's picture over the surface, the wipe or the curl, the flip sound.
    m_turner = new PageTurner(m_controller.scene(), m_pageArea->surface(), this);
    // The turner draws over the page surface. It gets the window and a flip sound owned by the
    // window, and is then handed to the display for its page turns.
    m_turner->setWindow(this);
    m_turner->setSound(new PageFlipSound(this));
    m_turner->setViewMode(true);
    m_display->setPageTurner(m_turner);
    m_display->setPrefetching(true);

    // SlideshowKeyFilter takes the window as its parent and lives as long as the window does.
    Slideshow &slideshow = m_controller.slideshow();
    new SlideshowKeyFilter(slideshow, this);
    // The turner knows while the show runs, and a flip sound that is still playing asks the show
    // to wait before its next turn.
    connect(&slideshow, &Slideshow::runningChanged, m_turner, &PageTurner::setSlideshowRunning);
    connect(m_turner, &PageTurner::soundHoldsShow, &slideshow, &Slideshow::delayNextTurn);
    // The Slideshow command is a toggle. Its check mark and status text follow the running state,
    // using the Stop Slideshow hint while running and the Start Slideshow hint otherwise.
    connect(&slideshow, &Slideshow::runningChanged, this, [this](bool running) {
        QAction *command = commandAction(Command::Slideshow);
        command->setChecked(running);
        command->setStatusTip(running ? CommandTable::info(Command::StopSlideshow).hint
                                      : CommandTable::info(Command::StartSlideshow).hint);
        updateCommands();
    });
    connect(&slideshow, &Slideshow::statusTextChanged, this, [this](const QString &text) {
        // Slideshow status texts stay in the status bar for three seconds.
        statusBar()->showMessage(text, 3000);
    });
    // A drop is accepted only when dragEnterEvent finds album files in it.
    setAcceptDrops(true);
    updateCommands();
}

QAction *MainWindow::commandAction(Command command) const
{
    return m_commands->action(command);
}

// Each command action gets its slot through on(). Slots that take a bool, as the bar toggles do,
// receive the new checked state from triggered.
void MainWindow::createActions()
{
    m_commands = new CommandActions(this);
    const auto on = [this](Command command, auto slot) {
        QAction *action = m_commands->action(command);
        connect(action, &QAction::triggered, this, slot);
        // Every action belongs to the window too, so its keys work with the menu bar hidden.
        addAction(action);
    };
    on(Command::AlbumInformation, [this] { showAlbumInformation(false); });
    on(Command::OpenAlbum, &MainWindow::chooseAndOpenAlbum);
    on(Command::DisplayShelf, [this] { displayShelf(); });
    on(Command::Print, [this] { showPrintWizard(false); });
    on(Command::EmailAlbum, &MainWindow::emailAlbum);
    on(Command::EmailPage, &MainWindow::emailPage);
    on(Command::Options, &MainWindow::showOptions);
    // Exit closes the window, so it goes through closeEvent just as the window's close button
    // does.
    on(Command::Exit, &QWidget::close);
    on(Command::CoverPage, [this] { loadPageByCode(PageCode::Cover); });
    on(Command::PreviousPage, [this] { loadPageByCode(PageCode::Previous); });
    on(Command::NextPage, [this] { loadPageByCode(PageCode::Next); });
    on(Command::GoToPage, &MainWindow::showPageChooser);
    on(Command::WallpaperCentered, [this] { setPageWallpaper(int(WallpaperStyle::Centered)); });
    on(Command::WallpaperTiled, [this] { setPageWallpaper(int(WallpaperStyle::Tiled)); });
    on(Command::WallpaperStretched, [this] { setPageWallpaper(int(WallpaperStyle::Stretched)); });
    on(Command::MainToolbar, [this](bool checked) { setBarChecked(Command::MainToolbar, checked); });
    on(Command::MultimediaToolbar, [this](bool checked) { setBarChecked(Command::MultimediaToolbar, checked); });
    on(Command::MenuVisible, [this](bool checked) { setBarChecked(Command::MenuVisible, checked); });
    // toggleFullScreen is told whether the controller is ready and returns the step to take.
    // applyFullScreenStep then either changes the window at once or marks the change as pending.
    on(Command::FullScreen, [this] { applyFullScreenStep(m_viewModes->toggleFullScreen(m_controller.isReady())); });
    on(Command::Kiosk, [this] { setKiosk(!m_viewModes->isKiosk()); });
    on(Command::Slideshow, [this] { m_controller.slideshow().toggle(); });
    on(Command::StartSlideshow, [this] { m_controller.slideshow().start(); });
    on(Command::StopSlideshow, [this] { m_controller.slideshow().stop(); });
    on(Command::ImageIndex, &MainWindow::showImageIndex);
    on(Command::ContentsPanel, [this] {
        // The button shows the panel as it was last, else the contents.
        const int mode = m_controller.settings().contentsPanelDisplay;
        setContentsDisplay(mode == 0 ? ContentsPanel::Tree : ContentsPanel::Hidden);
    });
    on(Command::DisplayContents, [this] { setContentsDisplay(ContentsPanel::Tree); });
    on(Command::DisplayThumbnails, [this] { setContentsDisplay(ContentsPanel::Thumbnails); });
    on(Command::HideContents, [this] { setContentsDisplay(ContentsPanel::Hidden); });
    on(Command::Find, &MainWindow::showFindDialog);
    // The music lambdas hold a reference to the controller's music object, which is part of
    // m_controller and lives as long as the window.
    BackgroundMusic &music = m_controller.music();
    on(Command::PlayMusic, [&music] { music.playByReader(); });
    on(Command::SkipMusicTrack, [&music] { music.skipTrack(); });
    on(Command::StopMusic, [&music] { music.stopByReader(); });
    on(Command::HideBars, [this] { resetEverything(false); });
    on(Command::ResetViewSettings, [this] { resetEverything(true); });
    on(Command::QuickHelp, &MainWindow::showQuickHelp);
    on(Command::Help, [this] { showHelp({}); });
    on(Command::KeyboardShortcuts, [this] { showHelp(HelpBook::keysTopic()); });
    on(Command::WebSite, [this] { m_launcher.openUrl(QUrl(CommandRules::webSiteUrl(viewState()))); });
    on(Command::DownloadEditor, [this] { m_launcher.openUrl(QUrl(m_controller.branding().companyUrl)); });
    on(Command::About, &MainWindow::showAbout);
    on(Command::OpenPageFile, &MainWindow::openPageFile);
    on(Command::RenderPageBitmap, &MainWindow::renderPageBitmap);

    // The toolbar's music button is a separate checkable action, not one of m_commands' actions.
    // It passes its checked state to setMusicEnabled, which switches music on or off, and
    // applyLook sets its picture separately.
    m_musicButtonAction = new QAction(CommandTable::info(Command::PlayMusic).caption, this);
    m_musicButtonAction->setObjectName(QStringLiteral("btnBGMusic"));
    m_musicButtonAction->setCheckable(true);
    m_musicButtonAction->setStatusTip(CommandTable::info(Command::PlayMusic).hint);
    m_musicButtonAction->setToolTip(CommandTable::info(Command::PlayMusic).hint);
    connect(m_musicButtonAction, &QAction::triggered, &music, &BackgroundMusic::setMusicEnabled);
    // "Go back" through the pages visited, as a browser does; no menu item of its own.
    m_backPageAction = new QAction(tr("Go back"), this);
    // It is added to the window and to no menu here, so its key works even with the menus hidden.
    m_backPageAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Backspace));
    connect(m_backPageAction, &QAction::triggered, this, [this] { loadPageByCode(PageCode::Back); });
    addAction(m_backPageAction);
    // There is one action for each recent-album slot, numbered from 1; slot n is m_recentActions[n
    // - 1]. onFileMenuAboutToShow gives each one its text before the File menu opens.
    for (int n = 1; n <= RecentList::MenuEntries; ++n) {
        auto *item = new QAction(this);
        connect(item, &QAction::triggered, this, [this, n] { m_controller.openRecentAlbum(n); });
        m_recentActions.append(item);
    }

    // ViewModes asks for passwords through this callback. A prompt set on m_passwordPrompt answers
    // in place of the dialog; otherwise a masked input dialog is shown and Cancel gives nullopt.
    // ViewModes receives the message service that is current at this point.
    m_viewModes = std::make_unique<ViewModes>(*m_messages, [this](const QString &title, const QString &prompt,
                                                                  const QString &text) -> std::optional<QString> {
        if (m_passwordPrompt)
            return m_passwordPrompt(title, prompt, text);
        bool ok = false;
        const QString answer = QInputDialog::getText(this, title, prompt, QLineEdit::Password, text, &ok);
        return ok ? std::optional<QString>(answer) : std::nullopt;
    });
    // setKiosk switches the inhibitor on, and closeEvent switches it off.
    m_screenSaver = new ScreenSaverInhibitor(this);
}

void MainWindow::createMenusAndToolbar()
{
    const auto act = [this](Command command) { return m_commands->action(command); };
    QMenu *file = menuBar()->addMenu(tr("&File"));
    for (Command c : {Command::AlbumInformation, Command::OpenAlbum, Command::DisplayShelf, Command::Print})
        file->addAction(act(c));
    QMenu *email = file->addMenu(tr("E-mail"));
    email->addAction(act(Command::EmailAlbum));
    email->addAction(act(Command::EmailPage));
    // The submenu's own action is kept so that updateCommands can hide the whole E-mail entry.
    m_emailMenuAction = email->menuAction();
    file->addAction(act(Command::Options));
    // The separator before the recent albums is hidden when no slot holds a path.
    m_recentSeparator = file->addSeparator();
    for (QAction *item : std::as_const(m_recentActions))
        file->addAction(item);
    file->addSeparator();
    file->addAction(act(Command::Exit));
    // The recent-album items are filled in just before the File menu opens.
    connect(file, &QMenu::aboutToShow, this, &MainWindow::onFileMenuAboutToShow);

    QMenu *page = menuBar()->addMenu(tr("&Page"));
    for (Command c : {Command::CoverPage, Command::PreviousPage, Command::NextPage})
        page->addAction(act(c));
    // Short albums list their pages in a submenu; long ones open the page chooser.
    m_gotoMenu = page->addMenu(CommandTable::info(Command::GoToPage).caption);
    // Both the submenu and m_gotoPlainAction sit in the Page menu, and updateCommands decides
    // which of the two shows.
    m_gotoMenuAction = m_gotoMenu->menuAction();
    // The submenu is rebuilt from the album's pages each time it opens.
    connect(m_gotoMenu, &QMenu::aboutToShow, this, [this] { addPageItemsToMenu(m_gotoMenu); });
    // The plain item stands in for the submenu; Alt+G opens the chooser whatever the menus show.
    m_gotoPlainAction = new QAction(CommandTable::info(Command::GoToPage).caption, this);
    connect(m_gotoPlainAction, &QAction::triggered, this, &MainWindow::showPageChooser);
    page->addAction(m_gotoPlainAction);
    // Opening the Page menu, and likewise the View menu, first brings the states of their items up
    // to date.
    connect(page, &QMenu::aboutToShow, this, &MainWindow::updateCommands);

    QMenu *view = menuBar()->addMenu(tr("&View"));
    QMenu *toolbars = view->addMenu(tr("Toolbars"));
    toolbars->addAction(act(Command::MainToolbar));
    toolbars->addAction(act(Command::MultimediaToolbar));
    view->addAction(act(Command::FullScreen));
    view->addAction(act(Command::Slideshow));
    view->addAction(act(Command::ImageIndex));
    QMenu *contents = view->addMenu(tr("Contents Panel"));
    for (Command c : {Command::DisplayContents, Command::DisplayThumbnails, Command::HideContents})
        contents->addAction(act(c));
    view->addAction(act(Command::Find));
    view->addSeparator();
    for (Command c : {Command::PlayMusic, Command::SkipMusicTrack, Command::StopMusic})
        view->addAction(act(c));
    connect(view, &QMenu::aboutToShow, this, &MainWindow::updateCommands);

    m_helpMenu = menuBar()->addMenu(tr("&Help"));
    for (Command c : {Command::QuickHelp, Command::Help, Command::KeyboardShortcuts, Command::WebSite,
                      Command::DownloadEditor, Command::About})
        m_helpMenu->addAction(act(c));
    // The text of the Web Site item depends on the view state, so it is set each time the Help
    // menu opens.
    connect(m_helpMenu, &QMenu::aboutToShow, this, [this] {
        updateCommands();
        m_commands->action(Command::WebSite)->setText(CommandRules::webSiteCaption(viewState()));
    });

    m_mainToolBar = addToolBar(tr("Main"));
    QToolBar *bar = m_mainToolBar;
    // QMainWindow::saveState and restoreState find toolbars by object name, so each bar needs a
    // name for its saved layout to come back.
    bar->setObjectName(QStringLiteral("tbrMain"));
    bar->setMovable(false);
    // The command table lists the main bar's commands. Three of them get special widgets; the rest
    // get their plain action.
    for (Command c : CommandTable::mainToolbar()) {
        switch (c) {
        case Command::GoToPage: {
            // The drop-down page list, then the page-number box.
            m_gotoPageDropAction = new QAction(WindowLook::commandIcon(Command::GoToPage, true),
                                               tr("Go to Page..."), this);
            m_gotoPageDropAction->setObjectName(QStringLiteral("btnGotoPage"));
            connect(m_gotoPageDropAction, &QAction::triggered, this, &MainWindow::showPageDropDown);
            bar->addAction(m_gotoPageDropAction);
            // The page-number box starts as "Cover" and is 55 pixels wide; pressing Return in it
            // calls onPageNumberEntered.
            m_pageNumberEdit = new QLineEdit(QStringLiteral("Cover"), bar);
            m_pageNumberEdit->setFixedWidth(55);
            connect(m_pageNumberEdit, &QLineEdit::returnPressed, this, &MainWindow::onPageNumberEntered);
            bar->addWidget(m_pageNumberEdit);
            break;
        }
        case Command::ContentsPanel: {
            QAction *panel = act(Command::ContentsPanel);
            auto *menu = new QMenu(this);
            for (Command item : {Command::DisplayContents, Command::DisplayThumbnails, Command::HideContents})
                menu->addAction(act(item));
            // With MenuButtonPopup, a click on the button runs the Contents Panel command and its
            // arrow opens the three display choices.
            panel->setMenu(menu);
            bar->addAction(panel);
            if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(panel)))
                button->setPopupMode(QToolButton::MenuButtonPopup);
            break;
        }
        case Command::PlayMusic:
            // The separator is kept so that updateMusicCommands can hide it together with the
            // music button.
            m_musicSeparator = bar->addSeparator();
            bar->addAction(m_musicButtonAction);
            break;
        default:
            bar->addAction(act(c));
            break;
        }
    }
    // The progress indicator lives in the main toolbar and follows the controller's progress
    // display.
    m_progressIndicator = new ProgressIndicator(m_controller.progress(), bar, this);
    // Right-clicking the main bar or the menu bar shows the menu from showToolbarMenu instead of
    // Qt's default bar menu.
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QToolBar::customContextMenuRequested, this,
            [this, bar](const QPoint &at) { showToolbarMenu(bar->mapToGlobal(at)); });
    menuBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(menuBar(), &QMenuBar::customContextMenuRequested, this,
            [this](const QPoint &at) { showToolbarMenu(menuBar()->mapToGlobal(at)); });

    // The page context menu takes its items from the command table. GoToPage adds both the page
    // submenu and the shared plain Go To Page item. The three wallpaper styles are grouped into
    // one submenu at Centered, and Tiled and Stretched are skipped where they would otherwise
    // appear a second time.
    m_pageMenu = new QMenu(this);
    m_pageMenu->setObjectName(QStringLiteral("Popmain"));
    for (Command c : CommandTable::pageMenu()) {
        if (c == Command::GoToPage) {
            m_pageGotoMenu = m_pageMenu->addMenu(CommandTable::info(Command::GoToPage).caption);
            connect(m_pageGotoMenu, &QMenu::aboutToShow, this, [this] { addPageItemsToMenu(m_pageGotoMenu); });
            m_pageMenu->addAction(m_gotoPlainAction);
        } else if (c == Command::WallpaperCentered) {
            QMenu *wallpaper = m_pageMenu->addMenu(tr("Set Page as Wallpaper"));
            m_wallpaperMenuAction = wallpaper->menuAction();
            for (Command style : {Command::WallpaperCentered, Command::WallpaperTiled, Command::WallpaperStretched})
                wallpaper->addAction(act(style));
        } else if (c == Command::WallpaperTiled || c == Command::WallpaperStretched) {
            continue;
        } else {
            m_pageMenu->addAction(act(c));
        }
    }

    m_otherLabel = new QLabel(this);
    // The left label takes the spare width with stretch 1, and the page-size label is permanent at
    // the right end.
    statusBar()->addWidget(m_otherLabel, 1);
    m_pageSizeLabel = new QLabel(this);
    statusBar()->addPermanentWidget(m_pageSizeLabel);
}

void MainWindow::createContentsPanel()
{
    // The contents panel and the page drop-down list share this thumbnail loader.
    m_pageThumbnails = new PageThumbnailLoader(this);
    m_contentsPanel = new ContentsPanel(this);
    m_contentsPanel->setThumbnailLoader(m_pageThumbnails);
    m_contentsPanel->setPlaceholder(QImage(m_controller.folders().findProgramFile(QStringLiteral("bpage.xdl"))));
    m_contentsPanel->hide();
    // The panel is on the left and the page area on the right. The stretch factor of 1 on the page
    // area gives it any extra width, and dragging cannot collapse either child to nothing.
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_contentsPanel);
    m_splitter->addWidget(m_pageArea);
    m_splitter->setStretchFactor(1, 1);
    setCentralWidget(m_splitter);
    // Choosing the page already shown does nothing.
    connect(m_contentsPanel, &ContentsPanel::pageChosen, this, [this](int page) {
        if (page != navigator().currentPage())
            m_controller.openChosenPage(page);
    });
    // The mode is stored with the controller for the next start, and a visible panel asks for its
    // contents to be refreshed.
    connect(m_contentsPanel, &ContentsPanel::displayModeChanged, this, [this](int mode, bool visible) {
        m_controller.setContentsDisplay(mode);
        if (visible)
            m_controller.requestContentsRefresh();
        updateCommands();
    });
    connect(m_contentsPanel, &ContentsPanel::preferredWidthChanged, &m_controller,
            &ViewerController::setContentsWidth);
}

void MainWindow::setContentsDisplay(int mode)
{
    // Without an album the panel can only be hidden; any other mode is ignored.
    if (!m_controller.session().isAlbumOpen() && mode != ContentsPanel::Hidden)
        return;
    // The block keeps the splitter's size changes from each reloading the page. If this is the
    // last block, releasing it with true reloads the page once, provided a resize came in
    // meanwhile.
    addResizeBlock();
    m_contentsPanel->setDisplayMode(mode);
    if (mode != ContentsPanel::Hidden) {
        QList<int> sizes = m_splitter->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        // The panel gets its preferred width but leaves the page at least 100 pixels. With 1000
        // pixels in all and 250 preferred, the sizes become 250 and 750; with 300 in all they
        // become 200 and 100; below 100 in all the panel gets 0.
        const int width = std::min(m_contentsPanel->preferredWidth(), std::max(0, total - 100));
        m_splitter->setSizes({width, total - width});
    }
    updateCommands();
    removeResizeBlock(true);
}

// onShown and showOptions call this. It runs inside a resize block because the icon size changes
// the bar heights, and with them the page surface.
void MainWindow::applyLook()
{
    const Settings &settings = m_controller.settings();
    addResizeBlock();
    WindowLook::applySkin(this, settings.uiSkin);
    const bool large = settings.largeToolbarImages;
    m_commands->setLargeIcons(large);
    m_musicButtonAction->setIcon(WindowLook::commandIcon(Command::PlayMusic, large));
    m_gotoPageDropAction->setIcon(WindowLook::commandIcon(Command::GoToPage, large));
    m_progressIndicator->setLargeIcons(large);
    const QList<QAction *> media = m_objectActions->media().actions();
    const QVector<Command> &mediaCommands = CommandTable::multimediaToolbar();
    // The media actions get their pictures by position, paired with the multimedia toolbar's
    // command list; actions beyond the shorter of the two lists keep their current pictures.
    for (int n = 0; n < media.size() && n < mediaCommands.size(); ++n)
        media.at(n)->setIcon(WindowLook::commandIcon(mediaCommands.at(n), large));
    const QSize icons = WindowLook::toolbarIconSize(large);
    m_mainToolBar->setIconSize(icons);
    m_mediaToolBar->setIconSize(icons);
    removeResizeBlock(true);
}

void MainWindow::showPageDropDown()
{
    // Nothing happens without an album.
    if (!m_controller.session().isAlbumOpen())
        return;
    PageDropDownList list(*m_messages, this);
    list.setThumbnailLoader(m_pageThumbnails);
    list.setPlaceholder(QImage(m_controller.folders().findProgramFile(QStringLiteral("bpage.xdl"))));
    list.setPages(m_controller.session().document().pages(), navigator().currentPage());
    QWidget *button = m_mainToolBar->widgetForAction(m_gotoPageDropAction);
    // The list opens below the lower-left corner of the drop-down button, or at the mouse pointer
    // when the button has no widget. Its bottom is kept above the bottom of the screen's available
    // area, and a 1024 by 768 area is assumed when there is no screen.
    const QPoint corner = button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos();
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    list.place(corner, PageDropDownList::MinimumHeight, screenArea.bottom());
    if (list.exec() != QDialog::Accepted)
        return;
    const int page = list.chosenPage();
    // A result of -1, or the page already shown, opens nothing.
    if (page >= 0 && page != navigator().currentPage())
        m_controller.openChosenPage(page);
}

void MainWindow::start()
{
    show();
    // The zero-delay timer runs onShown from the event loop after the events queued by show() have
    // been handled.
    QTimer::singleShot(0, this, &MainWindow::onShown);
}

void MainWindow::onShown()
{
    // m_shown limits the start-up steps to one run, and closeEvent saves settings only once it is
    // set.
    if (m_shown)
        return;
    m_shown = true;
    // Settings are read first because the bar checks, panel width, look and window size below all
    // come from them.
    m_controller.readSettings(screenSize());
    // If the saved layout is empty or unusable, restoreState returns false and the bars stay as
    // built.
    restoreState(m_controller.settingsStore().readToolbarState());
    const Settings &settings = m_controller.settings();
    commandAction(Command::MenuVisible)->setChecked(settings.menuVisible);
    commandAction(Command::MainToolbar)->setChecked(settings.tbrMainVisible);
    commandAction(Command::MultimediaToolbar)->setChecked(settings.tbrMMVisible);
    m_contentsPanel->setPreferredWidth(settings.contentsWidth);
    applyLook();
    updateToolbars();
    const QRect placed = settings.mainWindow.bounds;
    // setApplicationSize takes the height before the width.
    setApplicationSize(placed.left(), placed.top(), settings.mainWindow.maximised, placed.height(), placed.width());
    m_controller.registerFileTypesOnFirstRun(m_argument);

    // After "/SHELF" the shelf is shown once. Then the shelf or the open dialog comes back for as
    // long as the controller says an album still has to be chosen for this choice.
    const StartupChoice choice = m_controller.openStartupAlbum(m_argument);
    if (choice.action == StartupChoice::Action::ShowShelf)
        showShelfUntilAlbumOrExit();
    while (m_controller.albumChoiceNeeded(choice))
        showShelfUntilAlbumOrExit();
    m_controller.startIdleLoop();
    // The keyboard focus goes to the page, not to the page-number box.
    m_pageArea->surface()->setFocus(Qt::OtherFocusReason);
    Q_EMIT startupFinished();
}

// The parameters come as left, top, maximised, height, width, and placeApplicationWindow receives
// width before height. The steps run in order: back to normal first, then the new bounds, then
// maximise, so the bounds apply to the normal window.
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
    // Slots are numbered from 1 and an empty path hides its slot. The tool tip and the data carry
    // the full path, while the text shows only the file name.
    for (int n = 1; n <= RecentList::MenuEntries; ++n) {
        const QString path = m_controller.recentAlbum(n);
        QAction *item = m_recentActions.at(n - 1);
        item->setToolTip(path);
        item->setData(path);
        item->setText(QFileInfo(path).fileName());
        item->setVisible(!path.isEmpty());
        any = any || !path.isEmpty();
    }
    // The separator shows when at least one slot has a path.
    m_recentSeparator->setVisible(any);
}

// This returns true once an album is open. With a shelf and no album chooser set, the shelf comes
// back until an album opens or exit is requested. Otherwise the open dialog comes back, and after
// each failed or cancelled choice the reader is asked whether to close; Yes requests exit and
// returns false.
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
        // The loop has no other way out: answering No goes back to the open dialog.
        if (m_messages->ask(MessageKind::Confirmation, question)) {
            m_controller.requestExit();
            return false;
        }
    }
}

bool MainWindow::displayShelf(const QString &closeQuestion)
{
    // Once exit has been requested, the shelf is not shown again.
    if (m_controller.exitRequested())
        return false;
    // The shelf is modal, so a running slideshow is stopped first.
    m_controller.slideshow().stop();
    ShelfWindowOptions options;
    options.albumOpen = m_controller.session().isAlbumOpen();
    options.openAlbumPath = m_controller.session().lastOpenedAlbum();
    options.add2Shelf = m_controller.settings().add2Shelf;
    options.rememberedShelf = m_controller.settings().lastOpenedShelf;
    // An empty question leaves the options' own closeQuestion in place.
    if (!closeQuestion.isEmpty())
        options.closeQuestion = closeQuestion;
    // The shelf's album chooser uses the same title and filters as the dialog in
    // chooseAndOpenAlbum, starting in the folder the shelf passes.
    options.albumChooser = [this](const QString &start) {
        return QFileDialog::getOpenFileName(
            this, QStringLiteral("Please select an album file to open"), start,
            QStringLiteral("All Album Files (*.alb *.alp *.ALB *.ALP);;Compiled Albums (*.alb *.ALB);;"
                           "Self-extracting Albums (*.exe *.EXE);;Album Projects (*.alp *.ALP)"));
    };
    ShelfWindow shelf(m_controller.shelfLocations(), *m_messages, options, this);
    const int result = shelf.exec();
    // The shelf last looked at is stored whatever the outcome of the shelf.
    m_controller.setLastOpenedShelf(shelf.rememberedShelf());
    // Leaving through the shelf requests exit and an idle pass, then returns false, so the loop in
    // showShelfUntilAlbumOrExit ends.
    if (shelf.exitRequested()) {
        m_controller.requestExit();
        m_controller.requestIdlePass();
        return false;
    }
    // A rejected shelf, or one with no chosen path, opens nothing.
    if (result != QDialog::Accepted || shelf.chosenPath().isEmpty())
        return false;
    return m_controller.openChosenAlbum(shelf.chosenPath());
}

bool MainWindow::chooseAndOpenAlbum()
{
    const QString start = m_controller.albumChoiceFolder();
    // A chooser set on m_albumChooser replaces the file dialog. A cancelled dialog gives an empty
    // path, which is still passed to openChosenAlbum, and its answer is returned.
    const QString chosen = m_albumChooser ? m_albumChooser(start) : QFileDialog::getOpenFileName(
        this, QStringLiteral("Please select an album file to open"), start,
        QStringLiteral("All Album Files (*.alb *.alp *.ALB *.ALP);;Compiled Albums (*.alb *.ALB);;"
                       "Self-extracting Albums (*.exe *.EXE);;Album Projects (*.alp *.ALP)"));
    const bool opened = m_controller.openChosenAlbum(chosen);
    // Only an album that opened is offered to the shelf, by its absolute path, together with the
    // add2Shelf setting.
    if (opened)
        PendingAdditions::addFileToShelf(m_controller.shelfLocations(), m_controller.settings().add2Shelf,
                                         QFileInfo(chosen).absoluteFilePath());
    return opened;
}

// This runs when the controller has an album to show. Page-turn settings, link options, toolbars
// and commands are set for it, and the window is sized for the requested size. Thumbnails are then
// set up at the surface size, or at 800 by 600 while the surface is empty.
void MainWindow::onAlbumDisplayNeeded(const QSize &requestedSize)
{
    m_turner->setPageTurnSettings(m_controller.settings().currentPageTurn);
    m_turner->setEffect(m_controller.settings().pageTurnEffect);
    addResizeBlock();
    applyLinkOptions();
    m_display->albumChanged();
    updateToolbars();
    updateCommands();
    m_contentsPanel->clearContents();
    updateAlbumDisplaySize(requestedSize);
    const QSize surface = m_pageArea->surface()->size();
    m_pageThumbnails->setAlbum(m_controller.session().document(),
                               m_controller.folders().getFolder(AppFolders::Kind::Cache),
                               surface.isEmpty() ? QSize(800, 600) : surface);
    // The block is released with false, so the page is not reloaded here; a resize that came in
    // stays pending for a later release.
    removeResizeBlock(false);
    // The panel as the reader left it, unless the album asks for its own (AlbumContentsDisplay).
    const int albumMode = m_controller.session().document().record().contentsDisplay;
    // The album's own value is used when it lies between Hidden and Thumbnails; otherwise the
    // stored setting is used. If the setting is out of that range too, the panel is left
    // untouched.
    const int mode = albumMode >= ContentsPanel::Hidden && albumMode <= ContentsPanel::Thumbnails
                         ? albumMode
                         : m_controller.settings().contentsPanelDisplay;
    if (mode < ContentsPanel::Hidden || mode > ContentsPanel::Thumbnails)
        return;
    m_controller.setContentsDisplay(mode); // kept for the next start, also when nothing changes here
    // setContentsDisplay runs only when the mode differs from the panel's current one.
    if (mode != m_contentsPanel->displayMode())
        setContentsDisplay(mode);
}

void MainWindow::createObjectActions()
{
    // The object actions receive, by reference, the album record held in the session's document,
    // along with the launcher and the message service.
    m_objectActions = std::make_unique<PageObjectActions>(m_display->controls(), m_controller.session().document().record(),
                                                          m_launcher, *m_messages);
    // Page and album requests from page objects go to the controller, while viewer functions come
    // back to runViewerFunction.
    connect(m_objectActions.get(), &PageObjectActions::pageCodeRequested, &m_controller,
            &ViewerController::loadPageByCode);
    connect(m_objectActions.get(), &PageObjectActions::albumLoadRequested, &m_controller,
            &ViewerController::requestAlbumLoad);
    connect(m_objectActions.get(), &PageObjectActions::viewerFunctionRequested, this, &MainWindow::runViewerFunction);
    connect(&m_controller, &ViewerController::mediaActivationRequested, m_objectActions.get(),
            [this] { m_objectActions->activateMediaObjects(true); });

    // The multimedia bar holds the media control's actions, and its object name lets saveState
    // keep its place.
    m_mediaToolBar = addToolBar(tr("Multimedia"));
    m_mediaToolBar->setObjectName(QStringLiteral("tbrMM"));
    m_mediaToolBar->addActions(m_objectActions->media().actions());
    // When the page gains or loses media, the bars are worked out again.
    connect(&m_objectActions->media(), &PageMediaControl::mediaOnPageChanged, this, &MainWindow::updateToolbars);
    updateToolbars();
}

void MainWindow::createImageIndexObjects()
{
    // Image-index objects on pages are grids of their own, filled by the background decoder.
    m_display->controls().setWidgetMaker([this](PageObject &object, QWidget *surface) -> QWidget * {
        ImageIndexObjectWidget *grid = makeImageIndexObjectWidget(object, surface);
        // When makeImageIndexObjectWidget gives no grid for the object, nullptr is returned to the
        // display.
        if (!grid)
            return nullptr;
        // Each grid gets the cache folder, the cache count limit and the picture used for unknown
        // files.
        grid->setDiskCache(m_controller.folders().getFolder(AppFolders::Kind::Cache),
                           m_controller.settings().diskCacheMaxCacheCount);
        grid->setUnknownIcon(m_controller.folders().findProgramFile(QStringLiteral("missing.ico")));
        // Through the idle pass: the page that holds the grid goes away when the new one opens.
        connect(grid, &ImageIndexObjectWidget::pageRequested, &m_controller, &ViewerController::loadPageByCode);
        connect(grid, &ImageIndexObjectWidget::previewRequested, this, &MainWindow::showImageWindow);
        // A page the grid cannot find is reported as information.
        connect(grid, &ImageIndexObjectWidget::pageNotFound, this,
                [this](const QString &message) { m_messages->information(message); });
        return grid;
    });
}

void MainWindow::createMusic()
{
    // The player is a child of the window.
    BackgroundMusic &music = m_controller.music();
    music.setPlayer(new DisplayMusicPlayer(this));
    // The page's own sounds and videos hold the music while they play.
    connect(&m_objectActions->media(), &PageMediaControl::mediaStarting, &music, &BackgroundMusic::pageMediaStarting);
    connect(&m_objectActions->media(), &PageMediaControl::mediaEnded, &music, &BackgroundMusic::pageMediaEnded);
    // The button and menu states follow every change of music state, and they are set once here at
    // the start. This needs the media control and the music separator, which are made before
    // createMusic runs.
    connect(&music, &BackgroundMusic::stateChanged, this, &MainWindow::updateMusicCommands);
    updateMusicCommands();
}

void MainWindow::createSharing()
{
    const Settings &settings = m_controller.settings();
    // The command runner is owned through m_commandRunner and passed to SharingActions by
    // reference.
    m_commandRunner = std::make_unique<ProcessCommandRunner>();
    m_sharing = new SharingActions(*m_commandRunner, m_controller.scene().imageService(), *m_messages,
                                   m_controller.folders().writableDataFolder(), {}, this);
    m_sharing->setDialogParent(this);
    // The JPEG quality and the always-use-default flag come from the settings, and changes
    // reported by SharingActions go back to the controller.
    m_sharing->setJpegSettings(settings.defaultJPEGQuality, settings.alwaysUseDefaultJPEG);
    connect(m_sharing, &SharingActions::jpegSettingsChanged, &m_controller, &ViewerController::setJpegSettings);
    m_imageWindows = new ImageWindowList(m_controller.scene().imageService(), *m_messages, this);
    connect(m_imageWindows, &ImageWindowList::fullSizeChanged, &m_controller, &ViewerController::setNewWindowFullSize);
    connect(m_imageWindows, &ImageWindowList::saveRequested, m_sharing, &SharingActions::saveImage);
    // When the last image window closes, a slideshow that is still running resumes;
    // showImageWindow paused it.
    connect(m_imageWindows, &ImageWindowList::lastWindowClosed, this, [this] {
        if (m_controller.slideshow().isRunning())
            m_controller.slideshow().resume();
    });
    connect(m_imageWindows, &ImageWindowList::emailRequested, this,
            [this](const QString &file) { m_sharing->emailImage(file, true); });

    // Page-object requests to show, print, save or e-mail a picture, or to use it as wallpaper, go
    // to the image windows, the print wizard and sharing.
    PageObjectActions *actions = m_objectActions.get();
    connect(actions, &PageObjectActions::showImageRequested, this,
            [this](const QString &name, PageObject *) { showImageWindow(name); });
    connect(actions, &PageObjectActions::printObjectRequested, this, [this] { showPrintWizard(true); });
    connect(actions, &PageObjectActions::saveImageRequested, m_sharing, &SharingActions::saveImage);
    connect(actions, &PageObjectActions::emailImageRequested, this,
            [this](const QString &file) { m_sharing->emailImage(file); });
    connect(actions, &PageObjectActions::imageWallpaperRequested, this, [this](const QString &file, int style) {
        // The style arrives as an int and is cast back to WallpaperStyle.
        m_sharing->setImageWallpaper(file, WallpaperStyle(style));
    });
}

void MainWindow::showImageWindow(const QString &file)
{
    // The options are read from the current album record and the settings on every call, so each
    // window opens with the album's colours and permissions.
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
    // An empty branded name falls back to "Mavo Album Viewer".
    return branded.isEmpty() ? QStringLiteral("Mavo Album Viewer") : branded;
}

void MainWindow::showOptions()
{
    m_controller.slideshow().stop(); // a dialog in front ends the show
    OptionsDialog dialog(m_controller.settings(), *m_messages, applicationTitle(), this);
    connect(&dialog, &OptionsDialog::helpRequested, this, &MainWindow::showHelp);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog edits a copy of the settings, so Cancel leaves them untouched. After OK, the link
    // options and the look are applied again because both read the settings.
    Settings changed = m_controller.settings();
    dialog.applyTo(changed);
    m_controller.applyOptions(changed);
    applyLinkOptions();
    applyLook();
}

void MainWindow::showHelp(const QString &topic)
{
    // A HelpBook is made from the application folder for each call.
    HelpBook(m_controller.folders().applicationFolder()).open(topic, m_launcher, *m_messages, applicationTitle());
}

// contentsForm selects the dialog's contents form, and the dialog can open pages at once through
// openPageNow.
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
    // The chooser lists pages without thumbnails; a result of -1, or the current page, opens
    // nothing.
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
    // m_quickHelp is set only while the dialog runs, so eventFilter can tell when a page key is
    // pressed inside it.
    m_quickHelp = &dialog;
    m_quickHelpPageKey.reset();
    dialog.exec();
    m_quickHelp = nullptr;
    // A page key that closed the help is replayed as a press. For example, Right pressed in the
    // help rejects the dialog, and pageKeyHandled then turns to the next page.
    if (const auto pressed = std::exchange(m_quickHelpPageKey, std::nullopt)) {
        QKeyEvent key(QEvent::KeyPress, pressed->first, pressed->second);
        pageKeyHandled(&key, true);
    }
}

void MainWindow::updateMusicCommands()
{
    const MusicCommandState state = m_controller.music().commandState();
    m_musicButtonAction->setVisible(state.toolbarButtonVisible);
    // The toolbar separator shows and hides together with the music button.
    m_musicSeparator->setVisible(state.toolbarButtonVisible);
    m_musicButtonAction->setEnabled(state.toolbarButtonEnabled);
    m_musicButtonAction->setChecked(state.toolbarButtonChecked);
    commandAction(Command::PlayMusic)->setVisible(state.playVisible);
    commandAction(Command::SkipMusicTrack)->setVisible(state.skipVisible);
    commandAction(Command::StopMusic)->setVisible(state.stopVisible);
}

void MainWindow::applyLinkOptions()
{
    LinkOptions options;
    options.applicationLoadWarning = m_controller.settings().applicationLoadWarning;
    options.alwaysShowVideosInOwnWindow = m_controller.settings().alwaysShowVideosInOwnWindow;
    options.programPath = QCoreApplication::applicationFilePath();
    // The features offered to page objects are combined as unsigned flags with bitwise OR.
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
    // The music and slideshow toggles run at once, without the zero-delay timer the dialogs get.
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
    // The wizard is made once and kept. Its signals send page restores, the preview choice and the
    // printer resolution to the controller.
    if (!m_printWizard) {
        m_printWizard = new PrintWizard(*m_messages, this);
        connect(m_printWizard, &PrintWizard::pageRestoreRequested, &m_controller, &ViewerController::loadPageByCode);
        connect(m_printWizard, &PrintWizard::showPreviewChanged, &m_controller, &ViewerController::setShowPreview);
        connect(m_printWizard, &PrintWizard::printerOutputDpiChanged, &m_controller,
                &ViewerController::setPrinterOutputDpi);
    }
    const QSize surface = m_pageArea->surface()->size();
    // Thumbnails are made again on each call, for the current album and surface size, and
    // m_thumbnails owns them.
    m_thumbnails = std::make_unique<PageThumbnails>(session.document(),
                                                    m_controller.folders().getFolder(AppFolders::Kind::Cache), surface);
    m_printWizard->setAlbum(&session.document(), surface);
    const PageObject *current = m_display->controls().currentObject();
    // The current page object's tag is passed, or 0 when no object is current.
    m_printWizard->setPage(navigator().currentPage(), &m_controller.scene().objects(), current ? current->tag() : 0);
    m_printWizard->setThumbnails(m_thumbnails.get());
    m_printWizard->setShowPreview(m_controller.settings().showPreview);
    m_printWizard->setPrinterOutputDpi(m_controller.settings().printerOutputDPI);
    // A single-object print is requested before the wizard opens.
    if (objectRequested)
        m_printWizard->requestObjectPrint();
    // open() shows the wizard window-modal and returns at once.
    m_printWizard->open();
}

ViewState MainWindow::viewState() const
{
    // This is a snapshot of what the command rules need. The album fields are filled only while an
    // album is open and otherwise keep ViewState's defaults.
    ViewState state;
    const AlbumSession &session = m_controller.session();
    state.albumOpen = session.isAlbumOpen();
    if (state.albumOpen) {
        const AlbumRecord &record = session.document().record();
        // An album counts as coming from a package when the session has an extraction folder.
        state.albumFromPackage = !session.extractedFolder().isEmpty();
        state.hideToolbar = record.hideToolbar;
        state.hideMenu = record.hideMenu;
        state.hideHints = record.hideHints;
        state.hideHelp = record.hideHelp;
        state.pagePrint = record.pagePrint;
        state.pageExport = record.pageExport;
    }
    // This is false while the object actions do not exist yet.
    state.mediaOnPage = m_objectActions && m_objectActions->media().mediaOnPage();
    state.menuChecked = commandAction(Command::MenuVisible)->isChecked();
    state.mainToolbarChecked = commandAction(Command::MainToolbar)->isChecked();
    state.multimediaToolbarChecked = commandAction(Command::MultimediaToolbar)->isChecked();
    state.fullScreen = m_viewModes->isFullScreenChecked();
    state.kiosk = m_viewModes->isKiosk();
    state.slideshowRunning = m_controller.slideshow().isRunning();
    state.currentPage = m_controller.navigator().currentPage();
    // lastIndex counts from zero, so the page count is one more.
    state.pageCount = m_controller.navigator().lastIndex() + 1;
    state.shelfAvailable = m_controller.isShelfAvailable();
    const Branding &branding = m_controller.branding();
    state.disableOptions = branding.disableOptions;
    state.disableExtraMenu = branding.disableExtraMenu;
    state.companyName = branding.companyName;
    state.companyUrl = branding.companyUrl;
    return state;
}

void MainWindow::updateCommands()
{
    const ViewState state = viewState();
    // The rules set the visibility and enabled state of each command action for the menu bar. The
    // lines after this handle the items that are not in the command table.
    m_commands->apply(state);
    // The e-mail submenu shows while one of its items does.
    m_emailMenuAction->setVisible(commandAction(Command::EmailAlbum)->isVisible()
                                  || commandAction(Command::EmailPage)->isVisible());
    // The Go To Page submenu shows when the rules want a submenu for this page count. The plain
    // item shows when they do not, or when no album is open. Both are disabled without an album.
    const bool submenu = CommandRules::goToPageAsSubmenu(state.pageCount);
    m_gotoMenuAction->setVisible(submenu);
    m_gotoMenuAction->setEnabled(state.albumOpen);
    m_gotoPlainAction->setVisible(!submenu || !state.albumOpen);
    m_gotoPlainAction->setEnabled(state.albumOpen);
    m_gotoPageDropAction->setEnabled(state.albumOpen);
    commandAction(Command::ContentsPanel)->setEnabled(state.albumOpen);
    // Before the panel exists, mode 0 is used.
    const int mode = m_contentsPanel ? m_contentsPanel->displayMode() : 0;
    commandAction(Command::DisplayContents)->setChecked(mode == ContentsPanel::Tree);
    commandAction(Command::DisplayThumbnails)->setChecked(mode == ContentsPanel::Thumbnails);
    commandAction(Command::HideContents)->setChecked(mode == ContentsPanel::Hidden);
    commandAction(Command::FullScreen)->setChecked(state.fullScreen);
    commandAction(Command::Kiosk)->setChecked(state.kiosk);
    commandAction(Command::Slideshow)->setChecked(state.slideshowRunning);
    updateMusicCommands();
    // Closing the album also closes the image index window.
    if (!state.albumOpen && m_imageIndexWindow)
        m_imageIndexWindow->close();
}

void MainWindow::updateToolbars()
{
    // The visibility of the bars and the enabled state of their two toggle commands follow
    // barState for the current view state.
    const BarState bars = CommandRules::barState(viewState());
    commandAction(Command::MultimediaToolbar)->setEnabled(bars.multimediaCommandEnabled);
    commandAction(Command::MenuVisible)->setEnabled(bars.menuCommandEnabled);
    m_mediaToolBar->setVisible(bars.multimediaToolbar);
    m_mainToolBar->setVisible(bars.mainToolbar);
    statusBar()->setVisible(bars.statusBar);
    menuBar()->setVisible(bars.menuBar);
    m_helpMenu->menuAction()->setVisible(bars.helpMenu);
}

void MainWindow::setBarChecked(Command command, bool checked)
{
    commandAction(command)->setChecked(checked);
    // All three bar choices go to the controller, not only the one that changed.
    m_controller.setBarChoices(commandAction(Command::MenuVisible)->isChecked(),
                               commandAction(Command::MainToolbar)->isChecked(),
                               commandAction(Command::MultimediaToolbar)->isChecked());
    addResizeBlock();
    updateToolbars();
    removeResizeBlock(true);
}

// true shows the menu bar and both bars, which happens for Reset View Settings and for Escape when
// its effect is ShowBars. false hides them, for Hide Bars.
void MainWindow::resetEverything(bool visible)
{
    addResizeBlock();
    for (Command c : {Command::MenuVisible, Command::MainToolbar, Command::MultimediaToolbar})
        commandAction(c)->setChecked(visible);
    m_controller.setBarChoices(visible, visible, visible);
    updateToolbars();
    removeResizeBlock(true);
}

void MainWindow::showToolbarMenu(const QPoint &globalPos)
{
    // The menu borrows the shared command actions, so their checks and states match the menu
    // bar's.
    QMenu menu(this);
    for (Command c : CommandTable::toolbarMenu())
        menu.addAction(commandAction(c));
    menu.exec(globalPos);
}

void MainWindow::contextMenuEvent(QContextMenuEvent *event)
{
    // The page surface and the page edges: the page menu (Popmain).
    QWidget *child = childAt(event->pos());
    // A click on the page area, or on any widget inside it, opens the page menu; other places get
    // QMainWindow's default handling.
    if (child && (child == m_pageArea || m_pageArea->isAncestorOf(child))) {
        showPageMenu(event->globalPos());
        event->accept();
        return;
    }
    QMainWindow::contextMenuEvent(event);
}

void MainWindow::showPageMenu(const QPoint &globalPos)
{
    const ViewState state = viewState();
    // While the page menu is open, the shared actions follow the page menu's rules. After exec
    // returns, updateCommands restores the menu bar's rules.
    m_commands->apply(state, CommandPlace::PageMenu);
    const bool submenu = CommandRules::goToPageAsSubmenu(state.pageCount);
    m_pageGotoMenu->menuAction()->setVisible(submenu && state.albumOpen);
    m_gotoPlainAction->setVisible(!submenu || !state.albumOpen);
    // The wallpaper submenu shows only for an album that allows page export.
    m_wallpaperMenuAction->setVisible(state.albumOpen && state.pageExport);
    m_pageMenu->exec(globalPos);
    updateCommands();
}

void MainWindow::applyFullScreenStep(FullScreenStep step)
{
    switch (step) {
    case FullScreenStep::None:
        break;
    case FullScreenStep::Deferred:
        // The idle pass makes the change once the album has opened (PendingFullScreen).
        m_controller.setFullScreenPending(true);
        break;
    // Enter records whether the window was maximised, along with its normal bounds. Leave returns
    // to maximised, or to a normal window at those bounds.
    case FullScreenStep::Enter:
    case FullScreenStep::Leave: {
        m_controller.setFullScreenPending(false);
        addResizeBlock();
        // A wait cursor and a resize block cover the change, and the page is reloaded at most once
        // when the block is released.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (step == FullScreenStep::Enter) {
            m_restoreMaximised = isMaximized();
            m_restoreBounds = normalGeometry();
            showFullScreen();
        } else if (m_restoreMaximised) {
            showMaximized();
        } else {
            showNormal();
            setApplicationSize(m_restoreBounds.left(), m_restoreBounds.top(), false, m_restoreBounds.height(),
                               m_restoreBounds.width());
        }
        updateToolbars();
        updateCommands();
        QApplication::restoreOverrideCursor();
        removeResizeBlock(true);
        break;
    }
    }
}

void MainWindow::setKiosk(bool on)
{
    // setKiosk may leave the mode as it was; in that case nothing more is done.
    const KioskChange change = m_viewModes->setKiosk(on, m_controller.isReady());
    if (!change.changed)
        return;
    // The screen saver is held off while kiosk mode is on, and allowed again when it is off.
    m_screenSaver->setInhibited(m_viewModes->isKiosk());
    applyFullScreenStep(change.fullScreen);
    updateToolbars();
    updateCommands();
}

bool MainWindow::releaseKeyHandled(QKeyEvent *event)
{
    // A key counts here only when its command has a binding that is answered on release.
    const auto releaseCommand = [](QKeyCombination key) -> std::optional<Command> {
        const std::optional<Command> command = CommandTable::commandForKey(key);
        if (!command)
            return std::nullopt;
        for (const KeyBinding &binding : CommandTable::keys()) {
            if (binding.command == *command && binding.onRelease)
                return command;
        }
        return std::nullopt;
    };
    std::optional<Command> command;
    // A press of such a key is only recorded and then consumed; the work waits for the release.
    if (event->type() == QEvent::KeyPress) {
        if (!releaseCommand(event->keyCombination()))
            return false;
        // The work is done when the key comes up; the modifiers may come up first.
        m_heldReleaseKey = event->keyCombination();
        return true;
    }
    // The release is matched on the key alone and uses the modifiers from the press. For Ctrl+T,
    // letting go of Ctrl before T still gives ToggleBars.
    if (m_heldReleaseKey && m_heldReleaseKey->key() == event->key()) {
        command = releaseCommand(*m_heldReleaseKey);
        m_heldReleaseKey.reset();
    } else {
        command = releaseCommand(event->keyCombination());
    }
    if (!command)
        return false;
    switch (*command) {
    case Command::FullScreen:
        applyFullScreenStep(m_viewModes->toggleFullScreen(m_controller.isReady()));
        break;
    case Command::Escape:
        // Escape stops a running show, leaves full screen or shows the bars, whichever
        // escapeEffect picks for the view state.
        switch (CommandRules::escapeEffect(viewState())) {
        case EscapeEffect::StopSlideshow:
            m_controller.slideshow().stop();
            break;
        case EscapeEffect::LeaveFullScreen:
            applyFullScreenStep(m_viewModes->setFullScreen(false, m_controller.isReady()));
            break;
        case EscapeEffect::ShowBars:
            resetEverything(true);
            break;
        }
        break;
    case Command::ToggleBars:
        // barsAfterToggle tells whether the bars come back or go away.
        resetEverything(CommandRules::barsAfterToggle(viewState()));
        break;
    case Command::AlbumInformation:
        showAlbumInformation(false);
        break;
    // A release command not listed here is not handled, and the event goes on.
    default:
        return false;
    }
    return true;
}

QImage MainWindow::pageImage() const
{
    // The picture is the scene rendered at the surface size. It is used for e-mail, wallpaper and
    // the BMP file.
    return renderPageSnapshot(m_controller.scene(), m_pageArea->surface()->size());
}

void MainWindow::emailAlbum()
{
    const AlbumSession &session = m_controller.session();
    // The album's name and the path of the album last opened are sent.
    if (session.isAlbumOpen())
        m_sharing->emailAlbum(session.document().record().name, session.lastOpenedAlbum());
}

void MainWindow::emailPage()
{
    const AlbumSession &session = m_controller.session();
    if (!session.isAlbumOpen())
        return;
    const int page = navigator().currentPage();
    // The page's display name is sent along with the rendered page.
    m_sharing->emailPage(session.document().record().name, session.document().pages().displayName(page, false, false),
                         pageImage());
}

void MainWindow::setPageWallpaper(int style)
{
    // The int style is cast to WallpaperStyle.
    if (m_controller.session().isAlbumOpen())
        m_sharing->setPageWallpaper(pageImage(), WallpaperStyle(style));
}

void MainWindow::openPageFile()
{
    const AlbumSession &session = m_controller.session();
    if (!session.isAlbumOpen())
        return;
    const QString file = session.document().pages().albumPageFileName(navigator().currentPage(), true,
                                                                       session.document().record().projectFolder);
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        m_messages->warning(QStringLiteral("The page file of this page cannot be found."));
        return;
    }
    // Page files are plain text: the desktop opens them in its text editor.
    m_launcher.openFile(file);
}

void MainWindow::renderPageBitmap()
{
    if (!m_controller.session().isAlbumOpen())
        return;
    // When there is no pictures folder, the home folder is used. The file name is Output.bmp in
    // either case, so each run replaces the previous file.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString file = QDir(folder).filePath(QStringLiteral("Output.bmp"));
    QDir().mkpath(folder);
    // After a failed save the reader sees the path with native separators; after a successful one
    // the file is opened.
    if (!pageImage().save(file, "BMP")) {
        m_messages->warning(QStringLiteral("The page could not be saved as %1.").arg(QDir::toNativeSeparators(file)));
        return;
    }
    m_launcher.openFile(file);
}

void MainWindow::showAbout()
{
    m_controller.slideshow().stop();
    const QString title = applicationTitle();
    // The title and version are escaped because the text is shown as rich text.
    const QString text = QStringLiteral("<h3>%1</h3><p>Version %2</p><p>A viewer for multimedia photo albums.</p>")
                             .arg(title.toHtmlEscaped(), QCoreApplication::applicationVersion().toHtmlEscaped());
    QMessageBox box(QMessageBox::NoIcon, tr("About %1").arg(title), text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::RichText);
    box.setIconPixmap(windowIcon().pixmap(64, 64));
    // The Album Info button is enabled only while an album is open. Clicking it closes the box,
    // and the album information opens afterwards.
    QPushButton *info = box.addButton(tr("Album Info..."), QMessageBox::ActionRole);
    info->setEnabled(m_controller.session().isAlbumOpen());
    box.exec();
    if (box.clickedButton() == info)
        showAlbumInformation(false);
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Other drags are not accepted, so no drop follows them.
    if (ShelfMime::hasAlbumFiles(event->mimeData()))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QStringList albums = ShelfMime::albumFiles(event->mimeData());
    if (albums.isEmpty())
        return;
    event->acceptProposedAction();
    // Only the first of several album files is opened.
    const QString path = albums.first();
    // Opened after the drop has finished, as a link to another album is.
    QTimer::singleShot(0, this, [this, path] {
        // After the album opens, the dropped path is added to the shelf as given.
        if (m_controller.openChosenAlbum(path))
            PendingAdditions::addFileToShelf(m_controller.shelfLocations(), m_controller.settings().add2Shelf, path);
    });
}

void MainWindow::showImageIndex()
{
    if (!m_controller.session().isAlbumOpen())
        return;
    // There is one index window at a time. An existing one is un-minimised, refilled and brought
    // to the front.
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
    // The window deletes itself when it closes, and updateCommands closes it when the album goes.
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_imageIndexWindow = window;
    window->grid()->source()->setDiskCacheDirectory(m_controller.folders().getFolder(AppFolders::Kind::Cache));
    window->grid()->source()->setDiskCacheMaxCount(settings.diskCacheMaxCacheCount);
    // The position, size, display mode, folder-pane width and folder come from the settings stored
    // with the controller.
    window->restoreStoredGeometry(settings.thumbScanLeft, settings.thumbScanTop, settings.thumbScanWidth,
                                  settings.thumbScanHeight);
    window->setDisplayMode(settings.thumbWinFileDisplay);
    window->setFolderPaneWidth(settings.thumbscanFolderWidth);
    if (!settings.thumbViewCurrDir.isEmpty())
        window->setFolderPaneFolder(settings.thumbViewCurrDir);
    // Opening a page from the index brings the main window forward; the window is un-minimised
    // only when it is not maximised.
    connect(window, &ImageIndexWindow::pageRequested, this, [this](int page) {
        m_controller.openChosenPage(page);
        if (!isMaximized())
            setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
        activateWindow();
    });
    window->setEmailAvailable(m_controller.session().document().record().objectExport);
    connect(window, &ImageIndexWindow::previewRequested, this, &MainWindow::showImageWindow);
    connect(window, &ImageIndexWindow::emailRequested, m_sharing, &SharingActions::emailImages);
    connect(window, &ImageIndexWindow::helpRequested, this, &MainWindow::showHelp);
    // Refresh calls markStale(false) and fills the window again. fillImageIndex rebuilds the index
    // only when it is stale or empty.
    connect(window, &ImageIndexWindow::refreshRequested, this, [this] {
        m_controller.imageIndex().markStale(false);
        fillImageIndex();
    });
    // Align leaves full screen first and places the index window within the screen's available
    // area. When alignBeside returns a valid rectangle, the main window is moved into it.
    connect(window, &ImageIndexWindow::alignRequested, this, [this, window] {
        if (isFullScreen())
            showNormal();
        const QRect rest = window->alignBeside(screen()->availableGeometry());
        if (rest.isValid())
            setGeometry(rest);
    });
    // On close, the geometry, pane width and mode are stored with an empty folder; choosing a
    // folder stores them with that folder.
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
    // The index is rebuilt when it is stale or empty, with a wait cursor and progress shown page
    // by page. An incomplete build beeps, but the window is still filled with what the index
    // holds.
    const bool stale = m_controller.imageIndex().isStale() || m_controller.imageIndex().count() == 0;
    if (stale) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ProgressDisplay &progress = m_controller.progress();
        const bool complete = m_controller.refreshImageIndex([&progress](int page, int lastPage) {
            progress.show(page, QStringLiteral("Retrieving Image Index"), lastPage);
        });
        progress.hide();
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
    // The search is made for the current document on each call, so it follows whichever album is
    // open now.
    m_findDialog->setSearch(AlbumTextSearch::forDocument(m_controller.session().document()));
    m_findDialog->setHelpVisible(!m_controller.session().document().record().hideHelp);
    m_findDialog->open();
}

void MainWindow::onPageNumberChanged(int pageIndex)
{
    m_pageNumberEdit->setText(PageNumberText::boxText(pageIndex));
    // updateCommands runs before the links are set, because the next-page link reads the enabled
    // state of the Next Page action.
    updateCommands();
    // The binding is a link from index 1 onward; index 0 has none.
    m_pageArea->surface()->setBindingLinked(pageIndex > 0);
    m_pageArea->setNextPageLinked(commandAction(Command::NextPage)->isEnabled());
    if (m_contentsPanel)
        m_contentsPanel->selectPage(pageIndex);
    updateToolbars();
}

void MainWindow::updateCaptionDisplay()
{
    updateCommands();
    // The caption and the status text both come from the controller.
    setWindowTitle(m_controller.windowCaption());
    m_otherLabel->setText(m_controller.pageStatusText());
}

void MainWindow::onPageNumberEntered()
{
    const int number = PageNumberText::parseBoxText(m_pageNumberEdit->text());
    // A negative result means the text is not a page number. A number past the last index opens
    // the last page. In every case the box is reset to the current page and the focus returns to
    // the page.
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
    const QEvent::Type type = event->type();
    // For ShortcutOverride, pageKeyHandled only accepts the event without acting (act is false);
    // the page turn waits for the KeyPress.
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) {
        auto *widget = qobject_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        if (widget && widget->window() == this) {
            // Auto-repeats skip the release keys but still reach pageKeyHandled, so holding a page
            // key keeps turning pages.
            if (type != QEvent::ShortcutOverride && !key->isAutoRepeat() && releaseKeyHandled(key))
                return true;
            if (type != QEvent::KeyRelease && pageKeyHandled(key, type == QEvent::KeyPress))
                return true;
        }
        // A page key in the quick help: the reader starts reading, so the
        // help closes and the key goes to the page (Space and Backspace stay
        // with the help's buttons).
        if (widget && m_quickHelp && widget->window() == m_quickHelp && type == QEvent::KeyPress
            && key->key() != Qt::Key_Space && key->key() != Qt::Key_Backspace && pageKeyHandled(key, false)) {
            // The key and modifiers are stored and the help is rejected; showQuickHelp replays
            // them once exec returns.
            m_quickHelpPageKey = {key->key(), key->modifiers()};
            m_quickHelp->reject();
            return true;
        }
    }
    // An album may hide the hints: no tool tips and no status texts then.
    if ((type == QEvent::ToolTip || type == QEvent::StatusTip) && m_controller.session().isAlbumOpen()
        && m_controller.session().document().record().hideHints) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Tool tips and status tips are swallowed only for widgets in this window.
        if (widget && widget->window() == this)
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::pageKeyHandled(QKeyEvent *event, bool act)
{
    // Without an album there are no page keys, and the key goes on to its widget.
    if (!m_controller.session().isAlbumOpen())
        return false;
    // The keypad flag is dropped, so keypad arrows and page keys count like the others. Ctrl on
    // its own selects the chapter variants.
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
        // Ctrl with Left or PageUp goes to the chapter start; Ctrl with Right or PageDown goes to
        // the next chapter.
        action = [this, ctrl] { loadPageByCode(ctrl ? PageCode::ChapterStart : PageCode::Previous); };
        break;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
        action = [this, ctrl] { loadPageByCode(ctrl ? PageCode::NextChapter : PageCode::Next); };
        break;
    case Qt::Key_End:
        action = [this] {
            // End opens the last page only when it is not already shown, while Home opens page 0
            // even when it is. Both then refresh the page-number display.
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
    // The event is accepted whether or not act is set, so an accepted ShortcutOverride keeps the
    // key from acting as a shortcut.
    event->accept();
    if (act)
        action();
    return true;
}

void MainWindow::updateAlbumDisplaySize(const QSize &requested)
{
    // The window state, together with the page area size, goes to updateAlbumDisplaySize, which
    // chooses to maximise, to apply a placement, or to do nothing.
    WindowSizingState state;
    state.screen = QRect(QPoint(0, 0), screenSize());
    state.bounds = geometry();
    state.maximised = isMaximized();
    state.fullScreen = m_viewModes->isWindowFullScreen();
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
    // The counter never goes below zero. The page is reloaded only when the last block goes, a
    // resize came in while blocked, and updatePage is true; with false, the pending resize waits
    // for a later release. For example, with two nested blocks and a resize during them, releasing
    // the inner one and then the outer one with true gives a single reload, at the outer release.
    if (m_resizeBlocks > 0 && --m_resizeBlocks == 0 && m_resizePending && updatePage) {
        m_resizePending = false;
        m_controller.reloadCurrentPage();
    }
}

void MainWindow::addPageItemsToMenu(QMenu *menu)
{
    // The menu is emptied and refilled each time it opens.
    menu->clear();
    if (!m_controller.session().isAlbumOpen())
        return;
    const PageList &pages = m_controller.session().document().pages();
    for (int i = 0; i < pages.lineCount(); ++i) {
        const bool chapter = pages.startsChapter(i);
        // Without showAllPages, only chapter starts are listed. Other pages are indented beneath
        // them with six spaces and a marker character.
        if (!chapter && !m_controller.settings().showAllPages)
            continue;
        QString title = pages.displayName(i, false, false);
        if (!chapter)
            title = QString(6, u' ') + QChar(0xB7) + u' ' + title;
        QAction *item = menu->addAction(title);
        item->setCheckable(true);
        // The current page is checked, and each item opens its page by index.
        item->setChecked(i == navigator().currentPage());
        connect(item, &QAction::triggered, this, [this, i] { m_controller.openChosenPage(i); });
    }
}

void MainWindow::onSurfaceResized()
{
    // The label shows the width and height of the laid-out page, and the page area's height as a
    // percent of its width: 600 high and 800 wide gives 75. max(1, ...) keeps a zero width from
    // causing a division by zero.
    const QSize panel = m_pageArea->layout().pageArea.size();
    if (!panel.isEmpty())
        m_pageSizeLabel->setText(QStringLiteral(" Page Size: %1 x %2 - Ratio: %3%")
                                 .arg(panel.width())
                                 .arg(panel.height())
                                 .arg(m_pageArea->height() * 100 / std::max(1, m_pageArea->width())));
    // A new size lays the page out again from its stored geometry.
    if (!m_controller.isReady() || navigator().pageBeingOpened() >= 0 || !m_controller.session().isAlbumOpen())
        return;
    // During a resize block the reload waits for removeResizeBlock.
    if (m_resizeBlocks > 0) {
        m_resizePending = true;
        return;
    }
    // Several resizes in one pass of the event loop lead to a single queued reload.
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
    // The controller counts the viewer as active when this window is active or when no window of
    // the application is. Activating another of the application's windows makes it inactive.
    if (event->type() == QEvent::ActivationChange)
        m_controller.setWindowActive(isActiveWindow() || QApplication::activeWindow() == nullptr);
    QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // m_closed limits the shutdown to one run if close is called again.
    if (!m_closed) {
        m_closed = true;
        m_controller.closeAlbum(); // FormCloseQuery: always allows closing
        m_imageWindows->closeAll();
        m_screenSaver->setInhibited(false);
        // Settings and layout are saved only after onShown has run, so nothing is saved before the
        // settings have been read.
        if (m_shown)
        {
            // Full screen is not remembered: the bounds from before it are.
            const bool full = m_viewModes->isWindowFullScreen();
            const WindowPlacement placement = full ? WindowPlacement{m_restoreBounds, m_restoreMaximised}
                                                   : WindowPlacement{normalGeometry(), isMaximized()};
            m_controller.shutDown(placement, full, saveState());
        }
    }
    // Closing is always accepted.
    event->accept();
}

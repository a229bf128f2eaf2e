// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ui/mainwindow.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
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

#include <functional>

#include "navigation/pagenumbertext.h"
#include "page/ui/pagearea.h"
#include "page/ui/pagedisplay.h"
#include "page/ui/pagesurface.h"
#include "page/windowsizing.h"
#include "platform/fileassociations.h"
#include "shell/startupchoice.h"
#include "shell/ui/pageobjectactions.h"
#include "storage/dellist.h"

namespace {

QString lockFilePath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return (runtime.isEmpty() ? QDir::tempPath() : runtime) + QStringLiteral("/MavoView_Mutex.lock");
}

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
      m_store(SettingsStore::defaultSettingsFile(), SettingsStore::defaultCommonFile(), m_folders.applicationFolder()),
      m_session(m_dialogs),
      m_pageArea(new PageAreaView(this)),
      m_display(std::make_unique<PageDisplay>(m_scene, *m_pageArea, m_dialogs,
                                              [this](int page) { onPageNumberChanged(page); })),
      m_navigator(m_session.document(), *m_display, m_dialogs),
      m_mutex(lockFilePath())
{
    m_launcher.setMessageService(m_messages);
    setUpWindow();
}

MainWindow::~MainWindow() = default;

void MainWindow::setMessageService(MessageService *messages)
{
    m_messages = messages ? messages : &m_dialogs;
    m_session.setMessageService(*m_messages);
    m_navigator.setMessageService(*m_messages);
    m_display->setMessageService(*m_messages);
    m_objectActions->setMessageService(*m_messages);
    m_launcher.setMessageService(m_messages);
}

void MainWindow::setUpWindow()
{
    setWindowTitle(QStringLiteral("Mavo Album"));
    setWindowIcon(QIcon(FileAssociations::iconResource()));
    m_branding = Branding::read(m_folders.applicationFolder());
    m_session.setExecutableNames(QCoreApplication::applicationFilePath(), m_branding.applicationExeName);
    createActions();
    createMenusAndToolbar();
    createObjectActions();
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
    // Held for the life of the process; a second viewer is not refused.
    m_mutex.setStaleLockTime(0);
    m_mutex.tryLock(0);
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
    m_openAlbumAction = make(tr("&Open Album..."), QKeySequence::Open, &MainWindow::onOpenAlbumTriggered);
    // Ctrl+Q on every desktop (the platform's Quit binding is empty on some).
    m_exitAction = make(tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q), &QWidget::close);
    m_coverPageAction = make(tr("Go to &cover page"), QKeySequence(), [this] { loadPageByCode(PageCode::Cover); });
    m_previousPageAction = make(tr("Go to &previous page"), QKeySequence(), [this] { loadPageByCode(PageCode::Previous); });
    m_nextPageAction = make(tr("Go to &next page"), QKeySequence(), [this] { loadPageByCode(PageCode::Next); });
    m_backPageAction = make(tr("Go &back"), QKeySequence(Qt::ALT | Qt::Key_Backspace), [this] { loadPageByCode(PageCode::Back); });
    m_chapterStartAction = make(tr("Start of c&hapter"), QKeySequence(), [this] { loadPageByCode(PageCode::ChapterStart); });
    m_nextChapterAction = make(tr("Next ch&apter"), QKeySequence(), [this] { loadPageByCode(PageCode::NextChapter); });
    m_lastPageAction = make(tr("&End of album"), QKeySequence(), [this] { loadPageByCode(PageCode::EndOfAlbum); });
    for (int n = 1; n <= RecentList::MenuEntries; ++n) {
        auto *item = new QAction(this);
        connect(item, &QAction::triggered, this, [this, n] { onRecentAlbumTriggered(n); });
        m_recentActions.append(item);
    }
}

void MainWindow::createMenusAndToolbar()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(m_openAlbumAction);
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
    m_gotoMenu = page->addMenu(tr("&Go to page"));
    connect(m_gotoMenu, &QMenu::aboutToShow, this, [this] { addPageItemsToMenu(m_gotoMenu); });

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

void MainWindow::readSettings()
{
    SettingsEnvironment environment;
    environment.screen = screenSize();
    m_settings = m_store.read(*m_messages, environment);
    m_session.setLastOpenedAlbum(m_settings.lastOpenedAlbum);
    m_session.setOpenDefaults(openDefaults());
}

AlbumOpenDefaults MainWindow::openDefaults() const
{
    AlbumOpenDefaults d;
    d.storedPageTurn = m_settings.storedPageTurn;
    d.defaultCornerName = m_settings.defAlbumCornerName;
    d.autoAddShadows = m_settings.autoAddShadows;
    d.autoAddCorners = m_settings.autoAddCorners;
    d.autoAddBorders = m_settings.autoAddBorders;
    d.rememberLastPage = m_settings.rememberLastPage;
    return d;
}

void MainWindow::onShown()
{
    if (m_shown)
        return;
    m_shown = true;
    m_pending.ready = false;
    m_pending.exitRequested = false;

    readSettings();
    restoreState(m_store.readToolbarState());
    const QRect placed = m_settings.mainWindow.bounds;
    setApplicationSize(placed.left(), placed.top(), m_settings.mainWindow.maximised, placed.height(), placed.width());
    registerFileTypesOnFirstRun();

    const StartupChoice choice = StartupChoice::choose(m_argument, m_folders.applicationFolder(), m_settings.startUpMode,
                                                       m_session.lastOpenedAlbum(), true);
    if (choice.argumentNotFound) // then what a start without an album opens, as the Open dialog
        m_messages->warning(QStringLiteral("The specified Mavo Album album file could not be located!"));
    switch (choice.action) {
    case StartupChoice::Action::ShowShelf:
        showShelfUntilAlbumOrExit();
        break;
    case StartupChoice::Action::OpenFile:
        openAlbumFile(choice.path);
        break;
    case StartupChoice::Action::OpenLastAlbum:
        if (!openAlbumFile(choice.path))
            m_session.setLastOpenedAlbum(QString());
        break;
    case StartupChoice::Action::Nothing:
        break;
    }
    if (!QFileInfo::exists(m_session.lastOpenedAlbum()))
        m_session.setLastOpenedAlbum(QString());
    if (!m_pending.exitRequested && !choice.shelfSwitch) {
        while (!m_session.isAlbumOpen() && !m_pending.exitRequested)
            showShelfUntilAlbumOrExit();
    }
    // The idle loop runs whenever the event queue is empty, never from a busy loop.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, &MainWindow::runIdlePass);
    m_idleConnected = true;
    m_pageArea->surface()->setFocus(Qt::OtherFocusReason);
    Q_EMIT startupFinished();
    QTimer::singleShot(0, this, [] {}); // wake the loop once so the first idle pass runs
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

void MainWindow::registerFileTypesOnFirstRun()
{
    const QString version = SettingsCodec::versionText(QCoreApplication::applicationVersion());
    if (m_settings.version == version || !m_argument.isEmpty())
        return;
    m_settings.sfxPath.clear();
    if (!FileAssociations().registerTypes(QCoreApplication::applicationFilePath()))
        m_messages->warning(QStringLiteral("Error encountered building your associations!"));
}

void MainWindow::onFileMenuAboutToShow()
{
    bool any = false;
    for (int n = 1; n <= RecentList::MenuEntries; ++n) {
        const QString path = m_settings.recentAlbums.getRecentListrecord(n);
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
    // Until the album shelf exists, the Open dialog stands in for it.
    for (;;) {
        if (chooseAndOpenAlbum())
            return true;
        if (m_messages->ask(MessageKind::Confirmation, QStringLiteral("Are you sure you want to close Mavo Album?"))) {
            m_pending.exitRequested = true;
            return false;
        }
    }
}

bool MainWindow::chooseAndOpenAlbum()
{
    const QString start = m_settings.currentAlbumFolder.isEmpty()
                              ? m_folders.getFolder(AppFolders::DefaultAlbums, m_settings.defAlbumFolder)
                              : m_settings.currentAlbumFolder;
    const QString chosen = m_albumChooser ? m_albumChooser(start) : QFileDialog::getOpenFileName(
        this, QStringLiteral("Please select an album file to open"), start,
        QStringLiteral("All Album Files (*.alb *.alp *.ALB *.ALP);;Compiled Albums (*.alb *.ALB);;"
                       "Self-extracting Albums (*.exe *.EXE);;Album Projects (*.alp *.ALP)"));
    if (chosen.isEmpty())
        return false;
    const QString path = QFileInfo(chosen).absoluteFilePath();
    m_settings.currentAlbumFolder = QFileInfo(path).absolutePath();
    DelList::removeBeforeOpening(path);
    const bool opened = openAlbumFile(path, true);
    m_settings.recentAlbums.addtorecentlist(path);
    return opened && m_session.isAlbumOpen();
}

void MainWindow::onOpenAlbumTriggered()
{
    chooseAndOpenAlbum();
}

void MainWindow::onRecentAlbumTriggered(int n)
{
    const QString path = m_recentActions.at(n - 1)->data().toString();
    if (QFileInfo::exists(path)) {
        m_settings.recentAlbums.addtorecentlist(path);
        DelList::removeBeforeOpening(path);
        openAlbumFile(path, true);
    } else {
        m_messages->information(QStringLiteral("The file, ") + path + QStringLiteral(", cannot be located."));
        m_settings.recentAlbums.removefromrecentlist(path);
    }
}

bool MainWindow::closeAlbum()
{
    const bool closed = m_session.closeAlbum();
    m_settings.storedPageTurn = m_session.openDefaults().storedPageTurn;
    return closed;
}

bool MainWindow::openAlbumFile(const QString &path, bool replaceCurrent)
{
    // The album on display is closed only once the new file proved to be an
    // album: a wrong choice leaves it open and usable.
    const bool wasReady = m_pending.ready;
    m_pending.ready = false;
    m_session.setOpenDefaults(openDefaults());
    bool closed = false;
    const auto closeCurrent = [this, &closed] {
        closed = true;
        closeAlbum();
        m_session.setOpenDefaults(openDefaults());
    };
    const bool opened = replaceCurrent ? m_session.openAlbumFile(path, closeCurrent) : m_session.openAlbumFile(path);
    if (replaceCurrent && !closed && m_session.isAlbumOpen()) {
        m_pending.ready = wasReady;
        return opened;
    }
    if (opened && m_session.isAlbumOpen())
        albumOpened();
    updateCaptionDisplay();
    return opened;
}

void MainWindow::albumOpened()
{
    const AlbumRecord &record = m_session.document().record();
    applyLinkOptions();
    m_settings.currentPageTurn = record.pageTurn;
    addResizeBlock();
    m_scene.setAlbum(&m_session.document(), screenSize().height() + 300);
    m_display->albumChanged();
    updateAlbumDisplaySize(record.displaySize);
    removeResizeBlock(false);
    m_pending.contentsNeedRefresh = true;
    m_navigator.albumOpened(m_session.document().initialPage());
    m_navigator.setReady(false);
    m_navigator.openPage(m_session.document().initialPage(), false, true);
    m_navigator.setReady(true);
    if (record.autoSlideshowMode != 0)
        m_pending.pendingSlideshow = true;
}

void MainWindow::loadPageByCode(int code)
{
    if (!m_session.isAlbumOpen())
        return;
    const int page = m_navigator.pageOfCode(code);
    if (page >= 0) {
        m_pending.pendingPage = page;
        requestIdlePass();
    }
}

void MainWindow::createObjectActions()
{
    m_objectActions = std::make_unique<PageObjectActions>(m_display->controls(), m_session.document().record(),
                                                          m_launcher, *m_messages);
    ClickTargets targets;
    targets.openPage = [this](int code) { loadPageByCode(code); };
    targets.loadAlbum = [this](const QString &path) {
        m_pending.pendingAlbumLoad = path;
        requestIdlePass();
    };
    targets.runFunction = [this](ViewerFunction function) {
        if (function == ViewerFunction::Exit)
            QTimer::singleShot(0, this, &QWidget::close); // after the click has been handled
    };
    m_objectActions->setTargets(targets);
    m_display->setMediaActivation([this] { m_objectActions->activateMediaObjects(true); });

    m_mediaToolBar = addToolBar(tr("Multimedia"));
    m_mediaToolBar->setObjectName(QStringLiteral("tbrMM"));
    m_mediaToolBar->addActions(m_objectActions->media().actions());
    connect(&m_objectActions->media(), &PageMediaControl::mediaOnPageChanged, this, &MainWindow::updateToolbars);
    updateToolbars();
}

void MainWindow::applyLinkOptions()
{
    LinkOptions options;
    options.applicationLoadWarning = m_settings.applicationLoadWarning;
    options.alwaysShowVideosInOwnWindow = m_settings.alwaysShowVideosInOwnWindow;
    options.programPath = QCoreApplication::applicationFilePath();
    options.availableFeatures = unsigned(ViewerFeature::Exit) | unsigned(ViewerFeature::MediaPlayback);
    m_objectActions->setOptions(options);
    PageObjectContext objects = m_scene.objectSettings();
    objects.runProgramWarning = m_settings.applicationLoadWarning;
    objects.displayQuality = m_settings.imageViewingQuality;
    objects.applicationFolder = m_folders.applicationFolder();
    m_scene.setObjectSettings(objects);
}

void MainWindow::updateToolbars()
{
    const bool media = m_objectActions->media().mediaOnPage();
    const bool hidden = m_session.isAlbumOpen() && m_session.document().record().hideToolbar;
    m_mediaToolBar->setVisible(media && !hidden);
}

void MainWindow::requestIdlePass()
{
    // The dispatcher's about-to-block signal runs the idle pass in a normal
    // event loop; a zero timer also gets it run where events are processed
    // without ever blocking (nested loops, tests).
    if (m_idlePassScheduled)
        return;
    m_idlePassScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_idlePassScheduled = false;
        runIdlePass();
    });
}

void MainWindow::runIdlePass()
{
    if (!m_idleConnected || m_closed)
        return;
    IdleContext context;
    context.showViewingHelpSetting = false; // the viewing help window is not there yet
    context.albumOpen = m_session.isAlbumOpen();
    context.albumDisablesViewHelp = m_session.document().record().disableViewHelp;
    context.mainWindowOrSurfaceActive = isActiveWindow() || QApplication::activeWindow() == nullptr;
    context.contentsHasDisplayMode = false;
    const QVector<PostedMessage> messages = ::collectIdleMessages(m_pending, context);
    m_navigator.setReady(m_pending.ready);
    for (const PostedMessage &message : messages)
        QMetaObject::invokeMethod(this, [this, message] { handleWindowMessage(message); }, Qt::QueuedConnection);
}

void MainWindow::handleWindowMessage(const PostedMessage &message)
{
    switch (message.message) {
    case WindowMessage::CloseMavoAlbum:
        close();
        break;
    case WindowMessage::OpenPage:
        m_navigator.openPendingPage(message.wParam);
        Q_EMIT pageOpened(m_navigator.currentPage());
        break;
    case WindowMessage::LoadAlbum:
        openAlbumFile(message.text, true);
        break;
    default:
        // Full screen, slideshow, contents, music and help arrive with their features.
        break;
    }
}

void MainWindow::onPageNumberChanged(int pageIndex)
{
    m_pageNumberEdit->setText(PageNumberText::boxText(pageIndex));
    const int last = m_navigator.lastIndex();
    m_previousPageAction->setEnabled(pageIndex > 0);
    m_coverPageAction->setEnabled(pageIndex > 0);
    m_nextPageAction->setEnabled(pageIndex < last);
    m_pageArea->surface()->setBindingLinked(pageIndex > 0);
    m_pageArea->setNextPageLinked(m_nextPageAction->isEnabled());
    updateCaptionDisplay();
    updateToolbars();
}

void MainWindow::updateCaptionDisplay()
{
    if (!m_session.isAlbumOpen()) {
        setWindowTitle(m_branding.applicationName.isEmpty() ? QStringLiteral("Mavo Album") : m_branding.applicationName);
        m_otherLabel->clear();
        return;
    }
    const AlbumDocument &album = m_session.document();
    const PageList &pages = album.pages();
    const int page = m_navigator.currentPage();
    const QString prefix = album.record().hideHelp ? QString() : m_branding.captionPrefix();
    setWindowTitle(PageNumberText::caption(prefix, album.record().albumFileName, pages.displayName(page, false, false)));
    const QString defaultName = pages.defaultPageName(page, true);
    const int count = pages.albumPageCount(true, album.record().hasBackCover);
    const QString title = page < pages.lineCount() && !pages.title(page).isEmpty() ? pages.displayName(page, false, false)
                                                                                  : QString();
    m_otherLabel->setText(PageNumberText::status(defaultName, count, title));
}

void MainWindow::onPageNumberEntered()
{
    const int number = PageNumberText::parseBoxText(m_pageNumberEdit->text());
    if (number < 0) {
        m_messages->information(QStringLiteral("You have not entered a valid page number!"));
    } else if (m_session.isAlbumOpen()) {
        const int page = std::min(number, m_navigator.lastIndex());
        if (page != m_navigator.currentPage())
            m_navigator.openPage(page, true, true);
    }
    m_pageNumberEdit->setText(PageNumberText::boxText(m_navigator.currentPage()));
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
    if (!m_session.isAlbumOpen())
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
            if (m_navigator.currentPage() < m_navigator.lastIndex())
                m_navigator.openPage(m_navigator.lastIndex(), true, true);
            onPageNumberChanged(m_navigator.currentPage());
        };
        break;
    case Qt::Key_Home:
        action = [this] {
            if (m_navigator.currentPage() != 0)
                m_navigator.openPage(0, true, true);
            onPageNumberChanged(m_navigator.currentPage());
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
    case AlbumDisplaySizeDecision::Maximise:
        showMaximized();
        break;
    case AlbumDisplaySizeDecision::Place:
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
        updatePageSize();
    }
}

void MainWindow::updatePageSize()
{
    if (m_session.isAlbumOpen())
        m_navigator.loadCurrentPage(true);
}

void MainWindow::addPageItemsToMenu(QMenu *menu)
{
    menu->clear();
    if (!m_session.isAlbumOpen())
        return;
    const PageList &pages = m_session.document().pages();
    for (int i = 0; i < pages.lineCount(); ++i) {
        const bool chapter = pages.startsChapter(i);
        if (!chapter && !m_settings.showAllPages)
            continue;
        QString title = pages.displayName(i, false, false);
        if (!chapter)
            title = QString(6, u' ') + QChar(0xB7) + u' ' + title;
        QAction *item = menu->addAction(title);
        item->setCheckable(true);
        item->setChecked(i == m_navigator.currentPage());
        connect(item, &QAction::triggered, this, [this, i] { m_navigator.openPage(i, true, true); });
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
    if (!m_pending.ready || m_navigator.pageBeingOpened() >= 0 || !m_session.isAlbumOpen())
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
        updatePageSize();
    });
}

void MainWindow::writeSettings()
{
    m_settings.lastOpenedAlbum = m_session.lastOpenedAlbum();
    SettingsExitState exit;
    exit.window = WindowPlacement{normalGeometry(), isMaximized()};
    exit.fullScreen = isFullScreen();
    exit.projectDir = m_session.document().record().projectFolder;
    exit.executablePath = QCoreApplication::applicationFilePath();
    exit.productVersion = QCoreApplication::applicationVersion();
    m_store.write(m_settings, exit, *m_messages);
}

void MainWindow::emptyThumbnailCache()
{
    QDir cache(m_folders.getFolder(AppFolders::Cache));
    for (const QString &name : cache.entryList({QStringLiteral("~x*"), QStringLiteral("~cche.idx")}, QDir::Files))
        cache.remove(name);
}

void MainWindow::onClosing()
{
    m_pending.ready = false;
    m_store.writeToolbarState(saveState());
    writeSettings();
    m_display->resetPage();
    emptyThumbnailCache();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        m_closed = true;
        closeAlbum(); // FormCloseQuery: always allows closing
        if (m_shown)
            onClosing();
    }
    event->accept();
}

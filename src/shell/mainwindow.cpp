// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/mainwindow.h"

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
#include "page/pagearea.h"
#include "page/pagedisplay.h"
#include "page/pagesurface.h"
#include "shell/pageobjectactions.h"
#include "page/windowsizing.h"
#include "platform/fileassociations.h"
#include "shell/startupchoice.h"
#include "storage/dellist.h"

namespace {

// Runs the viewer's main window. The constructor builds the session, page display and navigator,
// and FormCreate adds actions, menus, toolbars and signal links. start shows the window and posts
// FormShow, which reads the settings, places the window, opens the start-up album and only then
// connects the idle pass. Requests from menus, keys, clicks and links are recorded in m_pending,
// and the idle pass turns them into queued window messages, so page and album changes run outside
// the handler that asked. An application-wide filter gives page keys to this window first, and
// closing saves the settings once.
QString lockFilePath()
{
    // A per-user runtime folder is preferred; without one the system temp folder holds the lock
    // file.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return (runtime.isEmpty() ? QDir::tempPath() : runtime) + QStringLiteral("/MavoView_Mutex.lock");
}

QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen the size falls back to 1024 x 768; the available geometry leaves out
    // panels and docks.
    return screen ? screen->availableGeometry().size() : QSize(1024, 768);
}

} // namespace

// Members are built in declaration order, so each member used here must be declared before the one
// that uses it: the session needs the dialogs, the display needs the scene and page area, and the
// navigator needs the session's document and the display.
TFrmmain::TFrmmain(const QString &argument, QWidget *parent)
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
    // FormCreate runs last, once every member it uses exists; it also makes the widgets that
    // onPageNumberChanged writes to.
    FormCreate();
}

TFrmmain::~TFrmmain() = default;

void TFrmmain::setMessageService(MessageService *messages)
{
    // Null puts the dialogs back as the message service; every part that reports is pointed at the
    // one service, so all messages go the same way.
    m_messages = messages ? messages : &m_dialogs;
    m_session.setMessageService(*m_messages);
    m_navigator.setMessageService(*m_messages);
    m_display->setMessageService(*m_messages);
    m_objectActions->setMessageService(*m_messages);
    m_launcher.setMessageService(m_messages);
}

void TFrmmain::FormCreate()
{
    setWindowTitle(QStringLiteral("Mavo Album"));
    setWindowIcon(QIcon(FileAssociations::iconResource()));
    m_branding = Branding::read(m_folders.applicationFolder());
    m_session.setExecutableNames(QCoreApplication::applicationFilePath(), m_branding.applicationExeName);
    // The actions must exist before the menus and toolbar add them and before the binding click is
    // wired to actPreviousPage.
    createActions();
    createMenusAndToolbar();
    createObjectActions();
    setCentralWidget(m_pageArea);
    m_pageArea->setMinimumSize(100, 100);
    connect(m_pageArea, &PageAreaView::surfaceResized, this, &TFrmmain::onSurfaceResized);
    // On the last page the edge and the right tenth still ask for the next
    // page, so the reader hears and reads that there is none.
    connect(m_pageArea, &PageAreaView::rightEdgeClicked, this, [this] { LoadPageByPageCode(NextPageCode); });
    // trigger does nothing on a disabled action, so a click on the binding has no effect on the
    // cover, where previous is disabled.
    connect(m_pageArea->surface(), &TfrmDesktop::bindingClicked, actPreviousPage, &QAction::trigger);
    connect(m_pageArea->surface(), &TfrmDesktop::rightTenthReleased, this, [this] { LoadPageByPageCode(NextPageCode); });
    connect(m_pageArea->surface(), &TfrmDesktop::surfacePressed, this,
            [this] { m_display->controls().clearCurrentObject(); });
    // The page takes the focus (a click, Tab), so the page-number box does not keep it.
    m_pageArea->surface()->setFocusPolicy(Qt::StrongFocus);
    // The filter sees key events for every widget of the application before they arrive;
    // eventFilter keeps only those of this window.
    qApp->installEventFilter(this);
    // Held for the life of the process; a second viewer is not refused.
    m_mutex.setStaleLockTime(0);
    // A stale time of 0 means an existing lock is never taken over as stale; with a zero timeout
    // tryLock returns at once, and its result is not used.
    m_mutex.tryLock(0);
}

void TFrmmain::createActions()
{
    // Each action is owned by the window; an empty key leaves it without a shortcut, and slot may
    // be a member function or a lambda.
    auto make = [this](const QString &text, const QKeySequence &key, auto slot) {
        auto *action = new QAction(text, this);
        if (!key.isEmpty())
            action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    actOpenAlbum = make(tr("&Open Album..."), QKeySequence::Open, &TFrmmain::actOpenAlbumExecute);
    // Ctrl+Q on every desktop (the platform's Quit binding is empty on some).
    actExit = make(tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q), &QWidget::close);
    // The page actions only pass a page code; LoadPageByPageCode turns it into a pending page for
    // the idle pass.
    actCoverPage = make(tr("Go to &cover page"), QKeySequence(), [this] { LoadPageByPageCode(CoverPageCode); });
    actPreviousPage = make(tr("Go to &previous page"), QKeySequence(), [this] { LoadPageByPageCode(PreviousPageCode); });
    actNextPage = make(tr("Go to &next page"), QKeySequence(), [this] { LoadPageByPageCode(NextPageCode); });
    actBackPage = make(tr("Go &back"), QKeySequence(Qt::ALT | Qt::Key_Backspace), [this] { LoadPageByPageCode(BackPageCode); });
    actChapterStart = make(tr("Start of c&hapter"), QKeySequence(), [this] { LoadPageByPageCode(ChapterStartCode); });
    actNextChapter = make(tr("Next ch&apter"), QKeySequence(), [this] { LoadPageByPageCode(NextChapterCode); });
    actLastPage = make(tr("&End of album"), QKeySequence(), [this] { LoadPageByPageCode(EndOfAlbumCode); });
    // The recent-file actions are made once, numbered from 1, and reused; mnuFileClick fills in
    // their texts each time the File menu opens.
    for (int n = 1; n <= RecentList::MenuEntries; ++n) {
        auto *item = new QAction(this);
        connect(item, &QAction::triggered, this, [this, n] { RecentClick(n); });
        m_recentActions.append(item);
    }
}

void TFrmmain::createMenusAndToolbar()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(actOpenAlbum);
    // mnuFileClick hides this separator when no recent entry has a path.
    m_recentSeparator = file->addSeparator();
    for (QAction *item : std::as_const(m_recentActions))
        file->addAction(item);
    file->addSeparator();
    file->addAction(actExit);
    connect(file, &QMenu::aboutToShow, this, &TFrmmain::mnuFileClick);

    QMenu *page = menuBar()->addMenu(tr("&Page"));
    for (QAction *a : {actCoverPage, actPreviousPage, actNextPage, actBackPage})
        page->addAction(a);
    page->addSeparator();
    for (QAction *a : {actChapterStart, actNextChapter, actLastPage})
        page->addAction(a);
    page->addSeparator();
    m_gotoMenu = page->addMenu(tr("&Go to page"));
    // The submenu is rebuilt each time it opens, so it follows the album and the current page.
    connect(m_gotoMenu, &QMenu::aboutToShow, this, [this] { AddPageItemsToMenu(m_gotoMenu); });

    QToolBar *bar = addToolBar(tr("Main"));
    bar->setObjectName(QStringLiteral("tbrMain"));
    bar->setMovable(false);
    bar->addAction(actOpenAlbum);
    bar->addSeparator();
    bar->addAction(actCoverPage);
    bar->addAction(actPreviousPage);
    // The box starts as Cover; onPageNumberChanged rewrites it on each page change.
    edtpagenumber = new QLineEdit(QStringLiteral("Cover"), bar);
    edtpagenumber->setFixedWidth(55);
    connect(edtpagenumber, &QLineEdit::returnPressed, this, &TFrmmain::edtpagenumberAcceptText);
    bar->addWidget(edtpagenumber);
    bar->addAction(actNextPage);

    lblOther = new QLabel(this);
    statusBar()->addWidget(lblOther, 1);
    lblPageSize = new QLabel(this);
    statusBar()->addPermanentWidget(lblPageSize);
}

void TFrmmain::start()
{
    show();
    // Posting FormShow lets show() return first, so the start-up work, which may show dialogs and
    // loop, runs from the event loop with the window already on screen.
    QTimer::singleShot(0, this, &TFrmmain::FormShow);
}

void TFrmmain::readSettings()
{
    SettingsEnvironment environment;
    environment.screen = screenSize();
    // Settings are read against the current screen size; the session then gets the last album and
    // the open defaults built from them.
    m_settings = m_store.read(*m_messages, environment);
    m_session.setLastOpenedAlbum(m_settings.lastOpenedAlbum);
    m_session.setOpenDefaults(openDefaults());
}

AlbumOpenDefaults TFrmmain::openDefaults() const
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

void TFrmmain::FormShow()
{
    // The start-up work runs once, even if FormShow is posted again; m_shown also tells closeEvent
    // whether it ran.
    if (m_shown)
        return;
    m_shown = true;
    m_pending.Ready = false;
    m_pending.ExitRequested = false;

    readSettings();
    restoreState(m_store.readToolbarState());
    const QRect placed = m_settings.mainWindow.bounds;
    // The member takes height before width; the free sizing function it calls takes them the other
    // way round.
    SetApplicationSize(placed.left(), placed.top(), m_settings.mainWindow.maximised, placed.height(), placed.width());
    registerFileTypesOnFirstRun();

    const StartupChoice choice = StartupChoice::choose(m_argument, m_folders.applicationFolder(), m_settings.startUpMode,
                                                       m_session.lastOpenedAlbum(), true);
    if (choice.argumentNotFound) // then what a start without an album opens, as the Open dialog
        m_messages->warning(QStringLiteral("The specified Mavo Album album file could not be located!"));
    switch (choice.action) {
    case StartupChoice::Action::ShowShelf:
        ShowShelfUntilAlbumOrExit();
        break;
    case StartupChoice::Action::OpenFile:
        OpenAlbumFile(choice.path);
        break;
    case StartupChoice::Action::OpenLastAlbum:
        // A last album that no longer opens is forgotten, so the next start does not try it again.
        if (!OpenAlbumFile(choice.path))
            m_session.setLastOpenedAlbum(QString());
        break;
    case StartupChoice::Action::Nothing:
        break;
    }
    // Whichever case ran, a remembered album whose file is gone is dropped.
    if (!QFileInfo::exists(m_session.lastOpenedAlbum()))
        m_session.setLastOpenedAlbum(QString());
    // Unless exit was chosen or choice.shelfSwitch is set, the Open dialog comes back until an
    // album is open or exit is confirmed.
    if (!m_pending.ExitRequested && !choice.shelfSwitch) {
        while (!m_session.isAlbumOpen() && !m_pending.ExitRequested)
            ShowShelfUntilAlbumOrExit();
    }
    // The idle loop runs whenever the event queue is empty, never from a busy loop.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, &TFrmmain::doidle);
    // Before this, every call of doidle returns at once.
    m_idleConnected = true;
    m_pageArea->surface()->setFocus(Qt::OtherFocusReason);
    Q_EMIT startupFinished();
    QTimer::singleShot(0, this, [] {}); // wake the loop once so the first idle pass runs
}

void TFrmmain::SetApplicationSize(int left, int top, bool maximised, int height, int width)
{
    // The window's current state goes to the sizing function, and its answer is applied as leave
    // maximised, set bounds, maximise, so new bounds land on a normal window before it is
    // maximised again.
    WindowSizingState state;
    state.screen = QRect(QPoint(0, 0), screenSize());
    state.bounds = geometry();
    state.maximised = isMaximized();
    const WindowPlacementChange change = ::SetApplicationSize(state, left, top, maximised, width, height);
    if (change.restore)
        showNormal();
    if (change.bounds)
        setGeometry(*change.bounds);
    if (change.maximise)
        showMaximized();
}

void TFrmmain::registerFileTypesOnFirstRun()
{
    const QString version = SettingsCodec::versionText(QCoreApplication::applicationVersion());
    // Registration runs only when the stored version differs from this build's version text and
    // the viewer started without an argument.
    if (m_settings.version == version || !m_argument.isEmpty())
        return;
    m_settings.sfxPath.clear();
    if (!FileAssociations().registerTypes(QCoreApplication::applicationFilePath()))
        m_messages->warning(QStringLiteral("Error encountered building your associations!"));
}

void TFrmmain::mnuFileClick()
{
    bool any = false;
    // Each slot from 1 to MenuEntries is refreshed; an empty path hides its item, and the
    // separator shows only when some path is set.
    for (int n = 1; n <= RecentList::MenuEntries; ++n) {
        const QString path = m_settings.recentAlbums.getRecentListrecord(n);
        QAction *item = m_recentActions.at(n - 1);
        item->setToolTip(path);
        item->setData(path);
        // The item shows only the file name; the full path goes into its tool-tip and data.
        item->setText(QFileInfo(path).fileName());
        item->setVisible(!path.isEmpty());
        any = any || !path.isEmpty();
    }
    m_recentSeparator->setVisible(any);
}

bool TFrmmain::ShowShelfUntilAlbumOrExit()
{
    // Until the album shelf exists, the Open dialog stands in for it.
    for (;;) {
        // Declining the question brings the dialog back, so the loop ends only with an open album
        // or a confirmed exit.
        if (chooseAndOpenAlbum())
            return true;
        if (m_messages->ask(MessageKind::Confirmation, QStringLiteral("Are you sure you want to close Mavo Album?"))) {
            // ExitRequested also ends the loop in FormShow that keeps offering the dialog.
            m_pending.ExitRequested = true;
            return false;
        }
    }
}

bool TFrmmain::chooseAndOpenAlbum()
{
    // The dialog opens in the folder last used, else in the default albums folder.
    const QString start = m_settings.currentAlbumFolder.isEmpty()
                              ? m_folders.GetFolder(AppFolders::DefaultAlbums, m_settings.defAlbumFolder)
                              : m_settings.currentAlbumFolder;
    // A chooser set in m_albumChooser takes the place of the file dialog and gets the same start
    // folder.
    const QString chosen = m_albumChooser ? m_albumChooser(start) : QFileDialog::getOpenFileName(
        this, QStringLiteral("Please select an album file to open"), start,
        QStringLiteral("All Album Files (*.alb *.alp *.ALB *.ALP);;Compiled Albums (*.alb *.ALB);;"
                       "Self-extracting Albums (*.exe *.EXE);;Album Projects (*.alp *.ALP)"));
    if (chosen.isEmpty())
        return false;
    const QString path = QFileInfo(chosen).absoluteFilePath();
    // The folder is remembered even when the file then fails to open.
    m_settings.currentAlbumFolder = QFileInfo(path).absolutePath();
    DelList::removeBeforeOpening(path);
    const bool opened = OpenAlbumFile(path, true);
    // The path joins the recent list whether it opened or not.
    m_settings.recentAlbums.addtorecentlist(path);
    return opened && m_session.isAlbumOpen();
}

void TFrmmain::actOpenAlbumExecute()
{
    chooseAndOpenAlbum();
}

void TFrmmain::RecentClick(int n)
{
    // The path comes from the item's data, filled in when the File menu last opened.
    const QString path = m_recentActions.at(n - 1)->data().toString();
    if (QFileInfo::exists(path)) {
        m_settings.recentAlbums.addtorecentlist(path);
        DelList::removeBeforeOpening(path);
        OpenAlbumFile(path, true);
    } else {
        // A missing file is reported and taken off the recent list.
        m_messages->information(QStringLiteral("The file, ") + path + QStringLiteral(", cannot be located."));
        m_settings.recentAlbums.removefromrecentlist(path);
    }
}

bool TFrmmain::CloseAlbum()
{
    const bool closed = m_session.CloseAlbum();
    // Closing may change the page-turn setting in the session's defaults; it is copied back so it
    // is saved with the settings.
    m_settings.storedPageTurn = m_session.openDefaults().storedPageTurn;
    return closed;
}

bool TFrmmain::OpenAlbumFile(const QString &path, bool replaceCurrent)
{
    // The album on display is closed only once the new file proved to be an
    // album: a wrong choice leaves it open and usable.
    const bool wasReady = m_pending.Ready;
    // Ready stays false while opening and is put back only when the current album stays on
    // display.
    m_pending.Ready = false;
    m_session.setOpenDefaults(openDefaults());
    bool closed = false;
    // The session calls this only once the new file proved to be an album; it closes the current
    // one and rebuilds the open defaults, which closing may have changed.
    const auto closeCurrent = [this, &closed] {
        closed = true;
        CloseAlbum();
        m_session.setOpenDefaults(openDefaults());
    };
    const bool opened = replaceCurrent ? m_session.OpenAlbumFile(path, closeCurrent) : m_session.OpenAlbumFile(path);
    // Replacing with nothing closed and an album still open means the new file was not an album:
    // the old one stays as it was.
    if (replaceCurrent && !closed && m_session.isAlbumOpen()) {
        m_pending.Ready = wasReady;
        return opened;
    }
    // albumOpened runs only for a successful open with an album on display.
    if (opened && m_session.isAlbumOpen())
        albumOpened();
    UpdateCaptionDisplay();
    return opened;
}

void TFrmmain::albumOpened()
{
    const AlbumRecord &record = m_session.document().record();
    // Link options reach the object actions and the scene's object settings before the scene gets
    // the album.
    applyLinkOptions();
    m_settings.currentPageTurn = record.pageTurn;
    // The block holds back relayouts while the window is resized for the album;
    // RemoveResizeBlock(false) ends it without a relayout, since the first page is opened fresh
    // below.
    AddResizeBlock();
    m_scene.setAlbum(&m_session.document(), screenSize().height() + 300);
    m_display->albumChanged();
    UpdateAlbumDisplaySize(record.displaySize);
    RemoveResizeBlock(false);
    m_pending.ContentsNeedRefresh = true;
    m_navigator.albumOpened(m_session.document().initialPage());
    // The navigator is marked not ready while the first page opens and ready after it.
    m_navigator.setReady(false);
    m_navigator.OpenPage(m_session.document().initialPage(), false, true);
    m_navigator.setReady(true);
    // Any autoSlideshowMode other than 0 leaves a slideshow pending for the idle pass.
    if (record.autoSlideshowMode != 0)
        m_pending.PendingSlideshow = true;
}

void TFrmmain::LoadPageByPageCode(int code)
{
    // With no album open the code is ignored, and a code that gives no page (negative) is dropped;
    // otherwise the page waits for an idle pass, so it opens outside the handler that asked.
    if (!m_session.isAlbumOpen())
        return;
    const int page = m_navigator.pageOfCode(code);
    if (page >= 0) {
        m_pending.PendingPage = page;
        requestIdlePass();
    }
}

void TFrmmain::createObjectActions()
{
    m_objectActions = std::make_unique<PageObjectActions>(m_display->controls(), m_session.document().record(),
                                                          m_launcher, *m_messages);
    ClickTargets targets;
    // Clicks on page objects take the same road as the menus: a page code through
    // LoadPageByPageCode, another album through PendingAlbumLoad and an idle pass.
    targets.openPage = [this](int code) { LoadPageByPageCode(code); };
    targets.loadAlbum = [this](const QString &path) {
        m_pending.PendingAlbumLoad = path;
        requestIdlePass();
    };
    targets.runFunction = [this](ViewerFunction function) {
        // Exit is the only viewer function acted on here.
        if (function == ViewerFunction::Exit)
            QTimer::singleShot(0, this, &QWidget::close); // after the click has been handled
    };
    m_objectActions->setTargets(targets);
    m_display->setMediaActivation([this] { m_objectActions->ActivateMMObjects(true); });

    tbrMM = addToolBar(tr("Multimedia"));
    tbrMM->setObjectName(QStringLiteral("tbrMM"));
    tbrMM->addActions(m_objectActions->media().actions());
    // The multimedia bar follows the page's media through updatetoolbars.
    connect(&m_objectActions->media(), &PageMediaControl::mediaOnPageChanged, this, &TFrmmain::updatetoolbars);
    updatetoolbars();
}

void TFrmmain::applyLinkOptions()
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

void TFrmmain::updatetoolbars()
{
    const bool media = m_objectActions->media().mediaOnPage();
    // The bar shows only when the page has media and the open album does not hide its toolbars.
    const bool hidden = m_session.isAlbumOpen() && m_session.document().record().hideToolbar;
    tbrMM->setVisible(media && !hidden);
}

void TFrmmain::requestIdlePass()
{
    // The dispatcher's about-to-block signal runs the idle pass in a normal
    // event loop; a zero timer also gets it run where events are processed
    // without ever blocking (nested loops, tests).
    if (m_idlePassScheduled)
        return;
    m_idlePassScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_idlePassScheduled = false;
        doidle();
    });
}

void TFrmmain::doidle()
{
    // Before FormShow connects the pass, and after the window has closed, idle passes do nothing.
    if (!m_idleConnected || m_closed)
        return;
    IdleContext context;
    context.showViewingHelpSetting = false; // the viewing help window is not there yet
    context.albumOpen = m_session.isAlbumOpen();
    context.albumDisablesViewHelp = m_session.document().record().disableViewHelp;
    // The window counts as active when it or no window at all is active, so a dialog of the
    // program in front makes it inactive.
    context.mainWindowOrSurfaceActive = isActiveWindow() || QApplication::activeWindow() == nullptr;
    context.contentsHasDisplayMode = false;
    const QVector<PostedMessage> messages = ::doidle(m_pending, context);
    // The navigator takes the Ready flag the pass left behind.
    m_navigator.setReady(m_pending.Ready);
    for (const PostedMessage &message : messages)
        QMetaObject::invokeMethod(this, [this, message] { handleWindowMessage(message); }, Qt::QueuedConnection);
}

void TFrmmain::handleWindowMessage(const PostedMessage &message)
{
    switch (message.message) {
    case WindowMessage::CloseMavoAlbum:
        close();
        break;
    case WindowMessage::OpenPage:
        // pageOpened reports the page the navigator ended on, not the one asked for.
        m_navigator.openPendingPage(message.wParam);
        Q_EMIT pageOpened(m_navigator.CurrentPage());
        break;
    case WindowMessage::LoadAlbum:
        OpenAlbumFile(message.text, true);
        break;
    default:
        // Full screen, slideshow, contents, music and help arrive with their features.
        break;
    }
}

void TFrmmain::onPageNumberChanged(int pageIndex)
{
    // Cover and previous are enabled off index 0 and next below the last index; e.g. on index 3 of
    // last index 3 next is disabled and the right edge stops linking.
    edtpagenumber->setText(PageNumberText::boxText(pageIndex));
    const int last = m_navigator.lastIndex();
    actPreviousPage->setEnabled(pageIndex > 0);
    actCoverPage->setEnabled(pageIndex > 0);
    actNextPage->setEnabled(pageIndex < last);
    m_pageArea->surface()->setBindingLinked(pageIndex > 0);
    m_pageArea->setNextPageLinked(actNextPage->isEnabled());
    UpdateCaptionDisplay();
    updatetoolbars();
}

void TFrmmain::UpdateCaptionDisplay()
{
    // Without an album the title is the brand name, or the built-in name when branding gives none,
    // and the status text is cleared.
    if (!m_session.isAlbumOpen()) {
        setWindowTitle(m_branding.applicationName.isEmpty() ? QStringLiteral("Mavo Album") : m_branding.applicationName);
        lblOther->clear();
        return;
    }
    const AlbumDocument &album = m_session.document();
    const PageList &pages = album.pages();
    const int page = m_navigator.CurrentPage();
    // A record with hideHelp drops the branding prefix from the title.
    const QString prefix = album.record().hideHelp ? QString() : m_branding.captionPrefix();
    setWindowTitle(PageNumberText::caption(prefix, album.record().albumFileName, pages.displayName(page, false, false)));
    const QString defaultName = pages.DefaultPageName(page, true);
    const int count = pages.AlbumPageCount(true, album.record().hasBackCover);
    // The status shows a title only for a page within lineCount whose title is not empty.
    const QString title = page < pages.lineCount() && !pages.title(page).isEmpty() ? pages.displayName(page, false, false)
                                                                                  : QString();
    lblOther->setText(PageNumberText::status(defaultName, count, title));
}

void TFrmmain::edtpagenumberAcceptText()
{
    // A negative result means the text is no page number; a number past the end opens the last
    // page, e.g. 40 in an album whose last index is 25 opens 25.
    const int number = PageNumberText::parseBoxText(edtpagenumber->text());
    if (number < 0) {
        m_messages->information(QStringLiteral("You have not entered a valid page number!"));
    } else if (m_session.isAlbumOpen()) {
        const int page = std::min(number, m_navigator.lastIndex());
        if (page != m_navigator.CurrentPage())
            m_navigator.OpenPage(page, true, true);
    }
    // The box is rewritten with the current page in every case, so invalid text is undone, and the
    // focus goes back to the page.
    edtpagenumber->setText(PageNumberText::boxText(m_navigator.CurrentPage()));
    m_pageArea->surface()->setFocus(Qt::OtherFocusReason);
}

bool TFrmmain::eventFilter(QObject *watched, QEvent *event)
{
    // The window sees keys before its controls, so the page keys work
    // whichever control has the focus (the page-number box included).
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Only events for widgets of this window are taken, so dialogs keep their keys. A
        // ShortcutOverride is claimed without acting, which keeps a menu shortcut from taking the
        // key; the action runs on the KeyPress that follows.
        if (widget && widget->window() == this && pageKeyHandled(static_cast<QKeyEvent *>(event), event->type() == QEvent::KeyPress))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TFrmmain::pageKeyHandled(QKeyEvent *event, bool act)
{
    if (!m_session.isAlbumOpen())
        return false;
    // The keypad flag is dropped, so keypad arrows and PgUp count as the main keys; only no
    // modifier or exactly Ctrl passes.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = modifiers == Qt::ControlModifier;
    if (modifiers != Qt::NoModifier && !ctrl)
        return false; // Alt, Shift and the like belong to menus and controls
    // Space and Backspace are text in the page-number box.
    const bool typing = qobject_cast<QLineEdit *>(QApplication::focusWidget()) != nullptr;
    // The work is held in action so the same decision serves both the override, which only claims
    // the key, and the press, which acts.
    std::function<void()> action;
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        action = [this, ctrl] { LoadPageByPageCode(ctrl ? ChapterStartCode : PreviousPageCode); };
        break;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
        action = [this, ctrl] { LoadPageByPageCode(ctrl ? NextChapterCode : NextPageCode); };
        break;
    case Qt::Key_End:
        action = [this] {
            // End and Home open their page at once rather than through the idle pass, skip the
            // open when already there, and refresh the box and actions either way; Ctrl makes no
            // difference to them.
            if (m_navigator.CurrentPage() < m_navigator.lastIndex())
                m_navigator.OpenPage(m_navigator.lastIndex(), true, true);
            onPageNumberChanged(m_navigator.CurrentPage());
        };
        break;
    case Qt::Key_Home:
        action = [this] {
            if (m_navigator.CurrentPage() != 0)
                m_navigator.OpenPage(0, true, true);
            onPageNumberChanged(m_navigator.CurrentPage());
        };
        break;
    case Qt::Key_Space:
        // Ctrl+Space and Ctrl+Backspace are left to others, as are both keys while a line edit has
        // the focus.
        if (ctrl || typing)
            return false;
        action = [this] { LoadPageByPageCode(NextPageCode); };
        break;
    case Qt::Key_Backspace:
        if (ctrl || typing)
            return false;
        action = [this] { LoadPageByPageCode(PreviousPageCode); };
        break;
    default:
        return false;
    }
    event->accept();
    if (act)
        action();
    return true;
}

void TFrmmain::UpdateAlbumDisplaySize(const QSize &requested)
{
    WindowSizingState state;
    state.screen = QRect(QPoint(0, 0), screenSize());
    state.bounds = geometry();
    state.maximised = isMaximized();
    state.fullScreen = isFullScreen();
    state.pageAreaSize = m_pageArea->size();
    const AlbumDisplaySizeDecision decision = ::UpdateAlbumDisplaySize(state, requested, true);
    // Only maximise and placement are applied; placement keeps the order leave maximised, set
    // bounds, maximise.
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

void TFrmmain::RemoveResizeBlock(bool updatePage)
{
    // Blocks nest: only the removal that brings the count to 0 acts, and only when a resize came
    // in meanwhile and updatePage is true; with updatePage false a pending resize stays recorded.
    if (m_resizeBlocks > 0 && --m_resizeBlocks == 0 && m_resizePending && updatePage) {
        m_resizePending = false;
        UpdatePageSize();
    }
}

void TFrmmain::UpdatePageSize()
{
    // With no album nothing is reloaded.
    if (m_session.isAlbumOpen())
        m_navigator.LoadCurrentPage(true);
}

void TFrmmain::AddPageItemsToMenu(QMenu *menu)
{
    menu->clear();
    if (!m_session.isAlbumOpen())
        return;
    const PageList &pages = m_session.document().pages();
    for (int i = 0; i < pages.lineCount(); ++i) {
        const bool chapter = pages.startsChapter(i);
        // Chapter starts always appear; other pages only when showAllPages is set, indented by six
        // spaces and a middle dot.
        if (!chapter && !m_settings.showAllPages)
            continue;
        QString title = pages.displayName(i, false, false);
        if (!chapter)
            title = QString(6, u' ') + QChar(0xB7) + u' ' + title;
        QAction *item = menu->addAction(title);
        item->setCheckable(true);
        // The current page's item is checked; each item opens its page directly through the
        // navigator.
        item->setChecked(i == m_navigator.CurrentPage());
        connect(item, &QAction::triggered, this, [this, i] { m_navigator.OpenPage(i, true, true); });
    }
}

void TFrmmain::onSurfaceResized()
{
    const QSize panel = m_pageArea->layout().pageArea.size();
    // Ratio is the page area's height over its width in whole percent, e.g. 800 wide and 600 high
    // gives 75; the width is taken as at least 1.
    if (!panel.isEmpty())
        lblPageSize->setText(QStringLiteral(" Page Size: %1 x %2 - Ratio: %3%")
                                 .arg(panel.width())
                                 .arg(panel.height())
                                 .arg(m_pageArea->height() * 100 / std::max(1, m_pageArea->width())));
    // A new size lays the page out again from its stored geometry.
    if (!m_pending.Ready || m_navigator.PageBeingOpened() >= 0 || !m_session.isAlbumOpen())
        return;
    if (m_resizeBlocks > 0) {
        // During a resize block the resize is only noted, for RemoveResizeBlock to act on.
        m_resizePending = true;
        return;
    }
    if (m_pageOpenPending)
        return;
    // A burst of resize events gives one relayout, on a zero timer.
    m_pageOpenPending = true;
    QTimer::singleShot(0, this, [this] {
        m_pageOpenPending = false;
        UpdatePageSize();
    });
}

void TFrmmain::writereg()
{
    m_settings.lastOpenedAlbum = m_session.lastOpenedAlbum();
    SettingsExitState exit;
    // normalGeometry keeps the unmaximised bounds, so a maximised window comes back to its former
    // normal size.
    exit.window = WindowPlacement{normalGeometry(), isMaximized()};
    exit.fullScreen = isFullScreen();
    exit.projectDir = m_session.document().record().projectFolder;
    exit.executablePath = QCoreApplication::applicationFilePath();
    exit.productVersion = QCoreApplication::applicationVersion();
    m_store.write(m_settings, exit, *m_messages);
}

void TFrmmain::emptyThumbnailCache()
{
    QDir cache(m_folders.GetFolder(AppFolders::Cache));
    // Only cache files named ~x* and ~cche.idx are deleted; subfolders and other files stay.
    for (const QString &name : cache.entryList({QStringLiteral("~x*"), QStringLiteral("~cche.idx")}, QDir::Files))
        cache.remove(name);
}

void TFrmmain::FormClose()
{
    // Ready goes false first, so nothing treats the window as ready while it shuts down.
    m_pending.Ready = false;
    // The toolbar layout is saved with the settings; FormShow restores it on the next start.
    m_store.writeToolbarState(saveState());
    writereg();
    m_display->ResetPage();
    emptyThumbnailCache();
}

void TFrmmain::closeEvent(QCloseEvent *event)
{
    // m_closed makes this run once, however many close events arrive, and also stops later idle
    // passes.
    if (!m_closed) {
        m_closed = true;
        CloseAlbum(); // FormCloseQuery: always allows closing
        // Settings and cache are written only if FormShow ran, so a window closed before its
        // start-up does not write settings it never read.
        if (m_shown)
            FormClose();
    }
    // The event is always accepted: closing is never refused.
    event->accept();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/viewercontroller.h"

#include "music/musicalbum.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "base/messageservice.h"
#include "navigation/pagenumbertext.h"
#include "navigation/slideshowalbum.h"
#include "platform/fileassociations.h"
#include "shell/settingscodec.h"
#include "storage/dellist.h"

namespace {

// Uses the user's runtime folder, or the temporary folder when XDG_RUNTIME_DIR is unset or empty.
QString lockFilePath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return (runtime.isEmpty() ? QDir::tempPath() : runtime) + QStringLiteral("/MavoView_Mutex.lock");
}

// 768 stands in when there is no primary screen.
int screenHeight()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().height() : 768;
}

// Merges several lambdas into one callable with all their call operators, so runCommand can give
// std::visit one handler per command type.
template<class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Lets Overloaded{...} take its base types from the lambdas passed to it.
template<class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

/** Passes the navigator's requests on to the page display and reports page changes. */
class ViewerController::NavigatorHost : public PageHost
{
public:
    // Each request is passed to the controller's current target; while m_target is null, resets,
    // transitions and beeps are dropped.
    explicit NavigatorHost(ViewerController &controller) : m_controller(controller) {}

    void resetPage() override
    {
        if (PageHost *target = m_controller.m_target)
            target->resetPage();
    }
    bool loadPage(const QString &path, int pageIndex, bool isBackCover) override
    {
        PageHost *target = m_controller.m_target;
        // Without a target the load counts as done, so navigation can carry on; the loading
        // progress is hidden either way once the load is over.
        const bool loaded = target ? target->loadPage(path, pageIndex, isBackCover) : true;
        m_controller.m_progress.hide();
        return loaded;
    }
    void pageNumberChanged(int pageIndex) override
    {
        if (PageHost *target = m_controller.m_target)
            target->pageNumberChanged(pageIndex);
        // The controller's own signals go out whether or not there is a target.
        Q_EMIT m_controller.pageNumberChanged(pageIndex);
        Q_EMIT m_controller.captionChanged();
    }
    // Media activation goes to the window as a signal, not to the target.
    void activateMedia() override { Q_EMIT m_controller.mediaActivationRequested(); }
    void prepareTransition(bool forward) override
    {
        if (PageHost *target = m_controller.m_target)
            target->prepareTransition(forward);
    }
    void performTransition(bool forward) override
    {
        if (PageHost *target = m_controller.m_target)
            target->performTransition(forward);
    }
    void beep() override
    {
        if (PageHost *target = m_controller.m_target)
            target->beep();
    }

private:
    ViewerController &m_controller;
};

ViewerController::ViewerController(MessageService &messages, QObject *parent)
    : QObject(parent),
      m_messages(&messages),
      m_branding(Branding::read(m_folders.applicationFolder())),
      m_store(SettingsStore::defaultSettingsFile(), SettingsStore::defaultCommonFile(), m_folders.applicationFolder()),
      m_session(messages),
      m_host(std::make_unique<NavigatorHost>(*this)),
      m_navigator(m_session.document(), *m_host, messages),
      m_shelfLocations(m_folders.applicationFolder(), m_folders.writableDataFolder()),
      m_mutex(lockFilePath())
{
    // A page the show asks for is opened with the same flags as openPageNow, and the show hears of
    // it only when it opened.
    connect(&m_slideshow, &Slideshow::pageRequested, this, [this](int page) {
        // A page that fails to open ends the show's chain of pages.
        if (m_navigator.openPage(page, true, true))
            m_slideshow.pageOpened(page);
    });
    // Both flags are set, but the show itself is started later by the idle pass's
    // CommenceSlideshow command.
    connect(&m_slideshow, &Slideshow::autoStartRequested, this, [this] {
        m_pending.pendingSlideshow = true;
        m_pending.autoSlideshowActive = true;
        requestIdlePass();
    });
    // The close is queued as a pending exit; the idle pass turns it into closeRequested.
    connect(&m_slideshow, &Slideshow::closeRequested, this, [this] {
        requestExit();
        requestIdlePass();
    });
    connect(&m_slideshow, &Slideshow::shelfRequested, this, &ViewerController::shelfRequested);
    // The reader's speed is kept in the settings, so shutDown writes it out.
    connect(&m_slideshow, &Slideshow::speedChanged, this, [this](int percent) { m_settings.userSSDelayPercent = percent; });
    connect(&m_slideshow, &Slideshow::beepRequested, this, [this] { m_host->beep(); });
    // Two handlers share this signal: this one clears the auto-show flag when the show stops, the
    // next tells the music.
    connect(&m_slideshow, &Slideshow::runningChanged, this, [this](bool running) {
        if (!running)
            m_pending.autoSlideshowActive = false;
    });
    // Music mode 1 plays while the show runs; the first track waits for the idle pass.
    connect(&m_slideshow, &Slideshow::runningChanged, &m_music, &BackgroundMusic::setSlideshowRunning);
    connect(&m_slideshow, &Slideshow::musicStartRequested, &m_music, &BackgroundMusic::startMusic);
    connect(&m_slideshow, &Slideshow::musicStopRequested, &m_music, &BackgroundMusic::stopMusic);
    // A track held back is played later by the idle pass's BgMusicPlayback command.
    connect(&m_music, &BackgroundMusic::playbackDeferred, this, [this] {
        m_pending.pendingMusicPlayback = true;
        requestIdlePass();
    });
    // Each object loaded on a page moves the "Loading Page" progress to object of count.
    m_scene.setLoadProgress([this](int object, int count) {
        m_progress.show(object, QStringLiteral("Loading Page"), count);
    });
    m_session.setExecutableNames(QCoreApplication::applicationFilePath(), m_branding.applicationExeName);
    // Held for the life of the process; a second viewer is not refused.
    m_mutex.setStaleLockTime(0);
    // With a zero timeout the try returns at once; its result is not used.
    m_mutex.tryLock(0);
}

ViewerController::~ViewerController() = default;

// The service pointer is held in three places, and all three are switched together.
void ViewerController::setMessageService(MessageService &messages)
{
    m_messages = &messages;
    m_session.setMessageService(messages);
    m_navigator.setMessageService(messages);
}

// ---- Start-up and exit -----------------------------------------------------

void ViewerController::readSettings(const QSize &screen)
{
    SettingsEnvironment environment;
    environment.screen = screen;
    environment.executableOnRemovableMedia = m_shelfLocations.programOnRemovableMedia();
    environment.cdShelfExists = m_shelfLocations.cdShelfExists();
    // The settings are read first; the progress window wish, the session's last album and its open
    // defaults all come from them, so they must follow.
    m_settings = m_store.read(*m_messages, environment);
    m_progress.setWindowWanted(m_settings.showDlgProgress);
    m_session.setLastOpenedAlbum(m_settings.lastOpenedAlbum);
    m_session.setOpenDefaults(openDefaults());
}

AlbumOpenDefaults ViewerController::openDefaults() const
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

void ViewerController::registerFileTypesOnFirstRun(const QString &argument)
{
    // Registration runs only on a start without an argument whose stored version text differs from
    // this build's; the self-extractor path is cleared before the file types are registered.
    const QString version = SettingsCodec::versionText(QCoreApplication::applicationVersion());
    if (m_settings.version == version || !argument.isEmpty())
        return;
    m_settings.sfxPath.clear();
    if (!FileAssociations().registerTypes(QCoreApplication::applicationFilePath()))
        m_messages->warning(QStringLiteral("Error encountered building your associations!"));
}

StartupChoice ViewerController::openStartupAlbum(const QString &argument)
{
    // Cleared before the choice so a previous run's ready or exit state does not carry over into
    // the start.
    m_pending.ready = false;
    m_pending.exitRequested = false;
    const StartupChoice choice = StartupChoice::choose(argument, m_folders.applicationFolder(), m_settings.startUpMode,
                                                       m_session.lastOpenedAlbum(), isShelfAvailable());
    if (choice.argumentNotFound) // then what a start without an album opens, as the Open dialog
        m_messages->warning(QStringLiteral("The specified Mavo Album album file could not be located!"));
    switch (choice.action) {
    case StartupChoice::Action::OpenFile:
        openAlbumFile(choice.path);
        break;
    case StartupChoice::Action::OpenLastAlbum:
        // A remembered album that fails to open is forgotten.
        if (!openAlbumFile(choice.path))
            m_session.setLastOpenedAlbum(QString());
        break;
    case StartupChoice::Action::ShowShelf:
    case StartupChoice::Action::Nothing:
        break;
    }
    // Whatever was chosen, a remembered album whose file is gone is forgotten too.
    if (!QFileInfo::exists(m_session.lastOpenedAlbum()))
        m_session.setLastOpenedAlbum(QString());
    return choice;
}

bool ViewerController::albumChoiceNeeded(const StartupChoice &choice) const
{
    // The album choice loop is needed only when no exit is pending, the choice asks for the shelf
    // loop, and no album ended up open.
    return !m_pending.exitRequested && choice.shelfLoop && !m_session.isAlbumOpen();
}

void ViewerController::startIdleLoop()
{
    // Guards against a second connection, which would run the pass twice each time the loop
    // blocks.
    if (m_idleConnected)
        return;
    // The idle pass runs whenever the event queue is empty, never from a busy loop.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &ViewerController::runIdlePass);
    m_idleConnected = true;
    requestIdlePass(); // the first pass, also where events are processed without blocking
}

void ViewerController::shutDown(const WindowPlacement &window, bool fullScreen, const QByteArray &toolbarState)
{
    // Runs at most once; m_closed also stops any later idle pass.
    if (m_closed)
        return;
    m_closed = true;
    m_pending.ready = false;
    m_store.writeToolbarState(toolbarState);
    m_settings.lastOpenedAlbum = m_session.lastOpenedAlbum();
    SettingsExitState exit;
    exit.window = window;
    exit.fullScreen = fullScreen;
    exit.projectDir = m_session.document().record().projectFolder;
    exit.executablePath = QCoreApplication::applicationFilePath();
    exit.productVersion = QCoreApplication::applicationVersion();
    // The settings are written before the page is reset and the thumbnail cache emptied.
    m_store.write(m_settings, exit, *m_messages);
    m_host->resetPage();
    emptyThumbnailCache();
}

bool ViewerController::refreshImageIndex(const std::function<void(int, int)> &progress)
{
    const AlbumDocument &document = m_session.document();
    // With no album open there is nothing to index, which counts as success.
    if (!document.isOpen())
        return true;
    return m_imageIndex.generate(document.pages(), document.resolver().projectFolder(), false,
                                 m_navigator.currentPage(), progress);
}

void ViewerController::storeImageIndexWindow(const QRect &geometry, int folderPaneWidth, int displayMode,
                                             const QString &folder)
{
    m_settings.thumbScanLeft = geometry.left();
    m_settings.thumbScanTop = geometry.top();
    m_settings.thumbScanWidth = geometry.width();
    m_settings.thumbScanHeight = geometry.height();
    m_settings.thumbscanFolderWidth = folderPaneWidth;
    m_settings.thumbWinFileDisplay = displayMode;
    // An empty folder keeps the one stored before.
    if (!folder.isEmpty())
        m_settings.thumbViewCurrDir = folder;
}

void ViewerController::applyOptions(const Settings &changed)
{
    // The settings are replaced as a whole, then pushed to the progress window, the slideshow and
    // the scene; only two scene fields are taken from them.
    m_settings = changed;
    m_progress.setWindowWanted(m_settings.showDlgProgress);
    m_slideshow.setAlwaysLoop(m_settings.slideshowAlwaysLoop);
    m_slideshow.setSpeedPercent(m_settings.userSSDelayPercent);
    PageObjectContext objects = m_scene.objectSettings();
    objects.runProgramWarning = m_settings.applicationLoadWarning;
    objects.displayQuality = m_settings.imageViewingQuality;
    m_scene.setObjectSettings(objects);
}

void ViewerController::emptyThumbnailCache()
{
    QDir cache(m_folders.getFolder(AppFolders::Kind::Cache));
    // Only files in the cache folder matching "~x*" or "~cche.idx" are removed.
    for (const QString &name : cache.entryList({QStringLiteral("~x*"), QStringLiteral("~cche.idx")}, QDir::Files))
        cache.remove(name);
}

// ---- Albums ----------------------------------------------------------------

QString ViewerController::albumChoiceFolder() const
{
    // With no folder in use yet, the default albums folder is chosen.
    return m_settings.currentAlbumFolder.isEmpty()
               ? m_folders.getFolder(AppFolders::Kind::DefaultAlbums, m_settings.defAlbumFolder)
               : m_settings.currentAlbumFolder;
}

bool ViewerController::openChosenAlbum(const QString &chosen)
{
    if (chosen.isEmpty())
        return false;
    // The folder and the recent list are updated even if the open fails; success needs the open to
    // report true and an album to be open afterwards.
    const QString path = QFileInfo(chosen).absoluteFilePath();
    m_settings.currentAlbumFolder = QFileInfo(path).absolutePath();
    DelList::removeBeforeOpening(path);
    const bool opened = openAlbumFile(path, true);
    m_settings.recentAlbums.addtorecentlist(path);
    return opened && m_session.isAlbumOpen();
}

void ViewerController::openRecentAlbum(int n)
{
    const QString path = recentAlbum(n);
    if (path.isEmpty())
        return;
    // A recent entry whose file is gone is reported and dropped from the list.
    if (QFileInfo::exists(path)) {
        m_settings.recentAlbums.addtorecentlist(path);
        DelList::removeBeforeOpening(path);
        openAlbumFile(path, true);
    } else {
        m_messages->information(QStringLiteral("The file, ") + path + QStringLiteral(", cannot be located."));
        m_settings.recentAlbums.removefromrecentlist(path);
    }
}

bool ViewerController::closeAlbum()
{
    // The slideshow, the music and the image index are let go before the session closes the album;
    // the stored page turn is then read back from the session's defaults.
    m_slideshow.stop();
    m_music.closeAlbum();
    m_imageIndex.markStale(true);
    m_imageIndexProvider.setAlbum(nullptr);
    const bool closed = m_session.closeAlbum();
    m_settings.storedPageTurn = m_session.openDefaults().storedPageTurn;
    return closed;
}

bool ViewerController::openAlbumFile(const QString &path, bool replaceCurrent)
{
    // The album on display is closed only once the new file proved to be an
    // album: a wrong choice leaves it open and usable.
    const bool wasReady = m_pending.ready;
    // The previous ready state is restored only when the album on display stays open.
    m_pending.ready = false;
    m_session.setOpenDefaults(openDefaults());
    bool closed = false;
    // Handed to the session as the step that closes the album on display; it records that it ran
    // and refreshes the defaults, since closeAlbum changes storedPageTurn.
    const auto closeCurrent = [this, &closed] {
        closed = true;
        closeAlbum();
        m_session.setOpenDefaults(openDefaults());
    };
    const bool opened = replaceCurrent ? m_session.openAlbumFile(path, closeCurrent) : m_session.openAlbumFile(path);
    // Replacing, but the close step never ran and an album is still open: the new file was
    // rejected, the old album stays as it was and albumOpened is not run.
    if (replaceCurrent && !closed && m_session.isAlbumOpen()) {
        m_pending.ready = wasReady;
        return opened;
    }
    if (opened && m_session.isAlbumOpen())
        albumOpened();
    Q_EMIT captionChanged();
    return opened;
}

void ViewerController::albumOpened()
{
    const AlbumRecord &record = m_session.document().record();
    m_settings.currentPageTurn = record.pageTurn;
    PageObjectContext objects = m_scene.objectSettings();
    objects.runProgramWarning = m_settings.applicationLoadWarning;
    objects.displayQuality = m_settings.imageViewingQuality;
    objects.applicationFolder = m_folders.applicationFolder();
    // Image-index objects list the album's pictures; the window's grids decode them in the background.
    m_imageIndexProvider.setAlbum(&m_session.document());
    objects.imageIndex = &m_imageIndexProvider;
    m_scene.setObjectSettings(objects);
    // E.g. on a primary screen 1080 pixels high the scene gets 1380.
    m_scene.setAlbum(&m_session.document(), screenHeight() + 300);
    Q_EMIT albumDisplayNeeded(record.displaySize);
    m_pending.contentsNeedRefresh = true;
    m_imageIndex.markStale(true);
    // Before the first page: its own sound must find the music ready to hold.
    m_music.setAlbum(MusicAlbum::fromDocument(m_session.document()));
    // The navigator is held not ready while the first page opens and made ready after, before the
    // slideshow is told the page it starts from.
    m_navigator.albumOpened(m_session.document().initialPage());
    m_navigator.setReady(false);
    m_navigator.openPage(m_session.document().initialPage(), false, true);
    m_navigator.setReady(true);
    m_slideshow.setAlbum(SlideshowAlbum::fromDocument(m_session.document()));
    m_slideshow.setAlwaysLoop(m_settings.slideshowAlwaysLoop);
    m_slideshow.setSpeedPercent(m_settings.userSSDelayPercent);
    m_slideshow.setCurrentPage(m_navigator.currentPage());
    // A non-zero auto slideshow mode queues the show for the idle pass instead of starting it
    // here.
    if (record.autoSlideshowMode != 0) {
        m_pending.pendingSlideshow = true;
        m_pending.autoSlideshowActive = true;
    }
    // Music starts last, after the first page and its own sound.
    m_music.startMusic();
}

// ---- Pages -----------------------------------------------------------------

void ViewerController::loadPageByCode(int code)
{
    if (!m_session.isAlbumOpen())
        return;
    // A code with no page gives a negative index and is ignored; a found page opens on the next
    // idle pass, not inside the click.
    const int page = m_navigator.pageOfCode(code);
    if (page >= 0) {
        m_pending.pendingPage = page;
        requestIdlePass();
    }
}

void ViewerController::requestAlbumLoad(const QString &path)
{
    // The album is opened by the idle pass's LoadAlbum command, replacing the current one.
    m_pending.pendingAlbumLoad = path;
    requestIdlePass();
}

bool ViewerController::openPageNow(int pageIndex)
{
    // Asking for the page already shown returns false without reopening it.
    if (!m_session.isAlbumOpen() || pageIndex == m_navigator.currentPage())
        return false;
    const bool opened = m_navigator.openPage(pageIndex, true, true);
    m_slideshow.setCurrentPage(m_navigator.currentPage());
    return opened;
}

bool ViewerController::openChosenPage(int pageIndex)
{
    // A page the reader picks stops the show first.
    m_slideshow.stop();
    return openPageNow(pageIndex);
}

void ViewerController::reloadCurrentPage()
{
    if (m_session.isAlbumOpen())
        m_navigator.loadCurrentPage(true);
}

QString ViewerController::windowCaption() const
{
    // With no album open the caption is the branded name, or "Mavo Album" when none is set.
    if (!m_session.isAlbumOpen())
        return m_branding.applicationName.isEmpty() ? QStringLiteral("Mavo Album") : m_branding.applicationName;
    const AlbumDocument &album = m_session.document();
    // An album with hideHelp set drops the caption prefix.
    const QString prefix = album.record().hideHelp ? QString() : m_branding.captionPrefix();
    return PageNumberText::caption(prefix, album.record().albumFileName,
                                   album.pages().displayName(m_navigator.currentPage(), false, false));
}

QString ViewerController::pageStatusText() const
{
    if (!m_session.isAlbumOpen())
        return {};
    const AlbumDocument &album = m_session.document();
    const PageList &pages = album.pages();
    const int page = m_navigator.currentPage();
    const QString defaultName = pages.defaultPageName(page, true);
    const int count = pages.albumPageCount(true, album.record().hasBackCover);
    // The title is used only when the page index is below the line count and the page has a title;
    // otherwise it is empty.
    const QString title = page < pages.lineCount() && !pages.title(page).isEmpty() ? pages.displayName(page, false, false)
                                                                                  : QString();
    return PageNumberText::status(defaultName, count, title);
}

// ---- Idle pass -------------------------------------------------------------

void ViewerController::requestIdlePass()
{
    // The dispatcher's about-to-block signal runs the idle pass in a normal
    // event loop; a zero timer also gets it run where events are processed
    // without ever blocking (nested loops, tests).
    if (m_idlePassScheduled)
        return;
    // The flag coalesces requests into one zero timer; it is cleared before the pass so the pass
    // itself can ask for another.
    m_idlePassScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_idlePassScheduled = false;
        runIdlePass();
    });
}

void ViewerController::setFullScreenPending(bool pending)
{
    // Clearing the flag asks for no pass.
    m_pending.pendingFullScreen = pending;
    if (pending)
        requestIdlePass();
}

void ViewerController::requestContentsRefresh()
{
    m_pending.contentsNeedRefresh = true;
    requestIdlePass();
}

void ViewerController::runIdlePass()
{
    // Does nothing before startIdleLoop or after shutDown.
    if (!m_idleConnected || m_closed)
        return;
    IdleContext context;
    context.showViewingHelpSetting = m_settings.showViewingHelp;
    context.albumOpen = m_session.isAlbumOpen();
    context.albumDisablesViewHelp = m_session.document().record().disableViewHelp;
    context.mainWindowOrSurfaceActive = m_windowActive;
    context.contentsHasDisplayMode = m_settings.contentsPanelDisplay != 0;
    const QVector<IdleCommand> commands = collectIdleCommands(m_pending, context);
    // The navigator's readiness follows the pending ready flag on every pass.
    m_navigator.setReady(m_pending.ready);
    for (const IdleCommand &command : commands)
        QMetaObject::invokeMethod(this, [this, command] { runCommand(command); }, Qt::QueuedConnection);
}

void ViewerController::runCommand(const IdleCommand &command)
{
    using namespace IdleCommands;
    std::visit(Overloaded{
                   [this](const CloseMavoAlbum &) { Q_EMIT closeRequested(); },
                   [this](const ShowQuickHelp &) { Q_EMIT quickHelpRequested(); },
                   [this](const RepaintImageObjects &) { Q_EMIT imageObjectsRepaintRequested(); },
                   [this](const OpenPage &open) {
                       // The show is paused while the page opens and then told the page that is
                       // actually current, which may differ from the one asked for.
                       m_slideshow.pause();
                       m_navigator.openPendingPage(open.pageIndex);
                       m_slideshow.pageOpened(m_navigator.currentPage());
                       Q_EMIT pageOpened(m_navigator.currentPage());
                   },
                   [this](const FullScreen &) { Q_EMIT fullScreenRequested(); },
                   [this](const CommenceSlideshow &) {
                       // The show is started here, then the window is told.
                       m_slideshow.commence();
                       Q_EMIT slideshowRequested();
                   },
                   [this](const UpdateContents &) { Q_EMIT contentsUpdateRequested(); },
                   [this](const LoadAlbum &load) { openAlbumFile(load.path, true); },
                   [this](const BgMusicPlayback &) {
                       // The held-back track plays first, then the window is told.
                       m_music.playPendingTrack();
                       Q_EMIT musicPlaybackRequested();
                   },
               },
               command);
}

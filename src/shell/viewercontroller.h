// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QObject>
#include <QSize>

#include "music/backgroundmusic.h"
#include "navigation/pagenavigator.h"
#include "navigation/slideshow.h"
#include "page/pagescene.h"
#include "platform/folders.h"
#include "shelf/shelflocations.h"
#include "shell/albumsession.h"
#include "shell/branding.h"
#include "shell/deferredcommands.h"
#include "shell/progressdisplay.h"
#include "shell/settings.h"
#include "shell/settingsstore.h"
#include "shell/startupchoice.h"
#include "thumbnails/albumimageindexprovider.h"
#include "thumbnails/imageindex.h"

class MessageService;

/**
 * The viewer without its window: the settings from start-up to exit, the
 * album session, the page navigator, the requests waiting for the idle pass
 * and the commands the idle pass runs. The window shows what this reports
 * through its signals and forwards what the reader asks for; everything
 * here runs headless.
 */
class ViewerController : public QObject
{
    Q_OBJECT
public:
    explicit ViewerController(MessageService &messages, QObject *parent = nullptr);
    ~ViewerController() override;

    void setMessageService(MessageService &messages);
    /** Uses another settings file (tests). */
    void setSettingsStore(const SettingsStore &store) { m_store = store; }
    /** Where pages are shown; the navigator's requests go there. */
    void setPageHost(PageHost *host) { m_target = host; }

    const AppFolders &folders() const { return m_folders; }
    const Branding &branding() const { return m_branding; }
    const SettingsStore &settingsStore() const { return m_store; }
    const Settings &settings() const { return m_settings; }
    AlbumSession &session() { return m_session; }
    const AlbumSession &session() const { return m_session; }
    PageNavigator &navigator() { return m_navigator; }
    const PageNavigator &navigator() const { return m_navigator; }
    PageScene &scene() { return m_scene; }
    const PageScene &scene() const { return m_scene; }
    /** The progress of page loading and other long work, for the main toolbar. */
    ProgressDisplay &progress() { return m_progress; }
    Slideshow &slideshow() { return m_slideshow; }
    const Slideshow &slideshow() const { return m_slideshow; }
    /** The album's background music; the window gives it a player. */
    BackgroundMusic &music() { return m_music; }
    const ShelfLocations &shelfLocations() const { return m_shelfLocations; }
    /** Whether the shelf is offered (the shelf command and start-up into the shelf). */
    bool isShelfAvailable() const { return m_shelfLocations.isShelfAvailable(m_settings.lastOpenedShelf); }
    /** The print wizard's preview check and print quality, kept for the next time. */
    void setShowPreview(bool on) { m_settings.showPreview = on; }
    void setPrinterOutputDpi(int index) { m_settings.printerOutputDPI = index; }
    /** Every picture of the album, gathered when the image index is shown; stale once another album opens. */
    ImageIndex &imageIndex() { return m_imageIndex; }
    /** Brings the image index up to date for the album on display; false when a page file could not be read. */
    bool refreshImageIndex(const std::function<void(int, int)> &progress = {});
    /** The image index window's place, style and folder, kept for the next time. */
    void storeImageIndexWindow(const QRect &geometry, int folderPaneWidth, int displayMode, const QString &folder);
    /** The JPEG quality of saved copies and whether to ask for it, kept for the next time. */
    void setJpegSettings(int defaultQuality, bool alwaysUseDefault)
    {
        m_settings.defaultJPEGQuality = defaultQuality;
        m_settings.alwaysUseDefaultJPEG = alwaysUseDefault;
    }
    /** The options the reader set in the options dialog; the slideshow and the page take them at once. */
    void applyOptions(const Settings &changed);
    void setShowViewingHelp(bool on) { m_settings.showViewingHelp = on; }
    /** The reader's choice of menu bar and toolbars, kept for the next time. */
    void setBarChoices(bool menu, bool mainToolbar, bool multimediaToolbar)
    {
        m_settings.menuVisible = menu;
        m_settings.tbrMainVisible = mainToolbar;
        m_settings.tbrMMVisible = multimediaToolbar;
    }
    /** A full-screen change waits for the idle pass (PendingFullScreen). */
    void setFullScreenPending(bool pending);
    /** The contents panel's display mode (0 hidden, 1 contents, 2 thumbnails) and width, kept for the next time. */
    void setContentsDisplay(int mode) { m_settings.contentsPanelDisplay = mode; }
    void setContentsWidth(int width) { m_settings.contentsWidth = width; }
    /** The contents panel is filled again at the next idle pass (ContentsNeedRefresh). */
    void requestContentsRefresh();
    /** Whether image windows open pictures at full size. */
    void setNewWindowFullSize(bool on) { m_settings.newWinFullSize = on; }
    /** The shelf last used, remembered for the next start. */
    void setLastOpenedShelf(const QString &path) { m_settings.lastOpenedShelf = path; }
    const PendingRequests &pending() const { return m_pending; }
    bool isReady() const { return m_pending.ready; }
    bool exitRequested() const { return m_pending.exitRequested; }

    // Start-up and exit
    /** Reads the user settings; @p screen bounds the stored window size. */
    void readSettings(const QSize &screen);
    /** The first run of a new version (started without an album) registers the album file types. */
    void registerFileTypesOnFirstRun(const QString &argument);
    /** Opens what the command line or the settings name; the caller shows the shelf when asked to. */
    StartupChoice openStartupAlbum(const QString &argument);
    /** Whether start-up still has to ask for an album (no album open, no exit, no /SHELF). */
    bool albumChoiceNeeded(const StartupChoice &choice) const;
    /** From now on the idle pass runs whenever the event loop is about to wait. */
    void startIdleLoop();
    /** Writes the settings and forgets the page; the window is closing. */
    void shutDown(const WindowPlacement &window, bool fullScreen, const QByteArray &toolbarState);

    // Albums
    /** The folder the album chooser starts in. */
    QString albumChoiceFolder() const;
    /** Opens an album the reader chose, in place of the one on display; true when an album is open. */
    bool openChosenAlbum(const QString &chosen);
    /** The path of recent-list entry @p n (1-based); empty when there is none. */
    QString recentAlbum(int n) const { return m_settings.recentAlbums.getRecentListrecord(n); }
    /** Opens recent-list entry @p n, or says that its file has gone and drops it. */
    void openRecentAlbum(int n);
    /** With @p replaceCurrent the open album is closed once @p path proved to be an album (OpenAlbumFile). */
    bool openAlbumFile(const QString &path, bool replaceCurrent = false);
    bool closeAlbum();
    /** Asks the idle pass to close the viewer (the reader declined to choose an album). */
    void requestExit() { m_pending.exitRequested = true; }

    // Pages
    /** Records the page a code stands for; the idle pass opens it (LoadPageByPageCode). */
    void loadPageByCode(int code);
    /** Asks the idle pass to open @p path in place of the album on display. */
    void requestAlbumLoad(const QString &path);
    /** Opens @p pageIndex at once (page-number box, Home and End); false when it did not open. */
    bool openPageNow(int pageIndex);
    /** Opens @p pageIndex chosen from a list of pages (the go-to menu): a running slideshow stops. */
    bool openChosenPage(int pageIndex);
    /** Lays the page on display out again (the page area changed size). */
    void reloadCurrentPage();
    /** The window title and the status text for the page on display. */
    QString windowCaption() const;
    QString pageStatusText() const;

    // Idle pass
    /** Whether the main window (or nothing of ours) is active; a dialog in front makes this false. */
    void setWindowActive(bool active) { m_windowActive = active; }
    void requestIdlePass();
    /** One pass over the pending requests, in their fixed order; the commands run queued. */
    void runIdlePass();
    void runCommand(const IdleCommand &command);

Q_SIGNALS:
    /** The page number, buttons and caption should show @p pageIndex. */
    void pageNumberChanged(int pageIndex);
    /** A page opened through the idle pass is on display. */
    void pageOpened(int pageIndex);
    /** The caption or the status text changed (album opened or closed, page turned). */
    void captionChanged();
    /**
     * An album was opened and is about to show its first page: the window
     * applies the album's options and takes the size the album asks for.
     */
    void albumDisplayNeeded(const QSize &requestedSize);
    /** The page's automatic media should start (ActivateMMObjects). */
    void mediaActivationRequested();
    void closeRequested();
    void fullScreenRequested();
    void slideshowRequested();
    void contentsUpdateRequested();
    void quickHelpRequested();
    void musicPlaybackRequested();
    void imageObjectsRepaintRequested();
    /** The slideshow ended by showing the shelf. */
    void shelfRequested();

private:
    class NavigatorHost;
    AlbumOpenDefaults openDefaults() const;
    void albumOpened();
    void emptyThumbnailCache();

    MessageService *m_messages;
    AppFolders m_folders;
    Branding m_branding;
    SettingsStore m_store;
    Settings m_settings;
    AlbumSession m_session;
    PendingRequests m_pending;
    ProgressDisplay m_progress;
    PageScene m_scene;
    PageHost *m_target = nullptr;
    std::unique_ptr<NavigatorHost> m_host;
    PageNavigator m_navigator;
    Slideshow m_slideshow;
    BackgroundMusic m_music;
    ShelfLocations m_shelfLocations;
    ImageIndex m_imageIndex;
    AlbumImageIndexProvider m_imageIndexProvider{m_imageIndex, AlbumImageIndexProvider::Pictures::RememberedOnly};
    QLockFile m_mutex;
    bool m_idleConnected = false;
    bool m_idlePassScheduled = false;
    bool m_closed = false;
    bool m_windowActive = true;
};

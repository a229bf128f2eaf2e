// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QMainWindow>
#include <QVector>

#include <functional>
#include <memory>

#include "navigation/pagenavigator.h"
#include "page/pagescene.h"
#include "platform/desktoplauncher.h"
#include "platform/folders.h"
#include "shell/albumsession.h"
#include "shell/branding.h"
#include "shell/deferredcommands.h"
#include "shell/dialogmessageservice.h"
#include "shell/settings.h"
#include "shell/settingsstore.h"

class QAction;
class QLabel;
class QLineEdit;
class PageAreaView;
class PageDisplay;
class PageObjectActions;
class QToolBar;

/**
 * The viewer's main window: owns the application-wide state (settings, the
 * album session, the pending requests of the idle loop, the navigator) and
 * runs start-up and shutdown. Opening albums, reading pages and painting are
 * done by the pieces it holds.
 */
class TFrmmain : public QMainWindow
{
    Q_OBJECT
public:
    /** @p argument is the first command-line argument, if any. */
    explicit TFrmmain(const QString &argument, QWidget *parent = nullptr);
    ~TFrmmain() override;

    /** Shows the window and runs the start-up sequence once it is on screen. */
    void start();

    /** Replaces the message boxes (tests and headless runs). */
    void setMessageService(MessageService *messages);
    /** Asks for an album file with @p chooser instead of the Open dialog (tests); it gets the start folder. */
    void setAlbumChooser(std::function<QString(const QString &)> chooser) { m_albumChooser = std::move(chooser); }
    /** Uses another settings file (tests). */
    void setSettingsStore(const SettingsStore &store) { m_store = store; }

    AlbumSession &session() { return m_session; }
    PageNavigator &navigator() { return m_navigator; }
    PageAreaView *pageArea() const { return m_pageArea; }
    bool isReady() const { return m_pending.Ready; }
    bool exitRequested() const { return m_pending.ExitRequested; }
    const PendingRequests &pending() const { return m_pending; }
    const Settings &settings() const { return m_settings; }

    /** Records the page a code stands for; the idle loop opens it. */
    void LoadPageByPageCode(int code);
    /** What clicks on page objects do; also holds the page's media buttons. */
    PageObjectActions &objectActions() const { return *m_objectActions; }

Q_SIGNALS:
    /** The start-up sequence has finished. */
    void startupFinished();
    /** A page is on display (after OpenPage). */
    void pageOpened(int pageIndex);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void createActions();
    void createMenusAndToolbar();
    void readSettings();
    void writereg();
    void SetApplicationSize(int left, int top, bool maximised, int height, int width);
    void registerFileTypesOnFirstRun();
    void emptyThumbnailCache();

    // Albums
    void mnuFileClick();
    void RecentClick(int n);
    void actOpenAlbumExecute();
    bool ShowShelfUntilAlbumOrExit();
    bool chooseAndOpenAlbum();
    /** With @p replaceCurrent the open album is closed once @p path proved to be an album. */
    bool OpenAlbumFile(const QString &path, bool replaceCurrent = false);
    bool CloseAlbum();
    void albumOpened();
    AlbumOpenDefaults openDefaults() const;

    // Idle loop and messages
    void doidle();
    void requestIdlePass();
    void handleWindowMessage(const PostedMessage &message);

    // Pages
    void onPageNumberChanged(int pageIndex);
    void UpdateCaptionDisplay();
    void edtpagenumberAcceptText();
    /** Runs the page key of @p event when @p act; true when the key is one of the page keys. */
    bool pageKeyHandled(QKeyEvent *event, bool act);
    void onSurfaceResized();
    void AddResizeBlock() { ++m_resizeBlocks; }
    void RemoveResizeBlock(bool updatePage);
    void UpdatePageSize();
    void UpdateAlbumDisplaySize(const QSize &requested);
    void AddPageItemsToMenu(QMenu *menu);

    // Page objects
    void createObjectActions();
    void applyLinkOptions();
    void updatetoolbars();

    QString m_argument;
    AppFolders m_folders;
    Branding m_branding;
    DialogMessageService m_dialogs;
    MessageService *m_messages = &m_dialogs;
    SettingsStore m_store;
    Settings m_settings;
    AlbumSession m_session;
    PendingRequests m_pending;
    PageScene m_scene;
    PageAreaView *m_pageArea = nullptr;
    std::unique_ptr<PageDisplay> m_display;
    PageNavigator m_navigator;
    DesktopLauncher m_launcher;
    std::unique_ptr<PageObjectActions> m_objectActions;
    QLockFile m_mutex;
    std::function<QString(const QString &)> m_albumChooser;

    bool m_shown = false;
    bool m_closed = false;
    bool m_idleConnected = false;
    bool m_idlePassScheduled = false;
    bool m_pageOpenPending = false;
    int m_resizeBlocks = 0;
    bool m_resizePending = false;

    QAction *actOpenAlbum = nullptr;
    QAction *actExit = nullptr;
    QAction *actCoverPage = nullptr;
    QAction *actPreviousPage = nullptr;
    QAction *actNextPage = nullptr;
    QAction *actBackPage = nullptr;
    QAction *actChapterStart = nullptr;
    QAction *actNextChapter = nullptr;
    QAction *actLastPage = nullptr;
    QVector<QAction *> m_recentActions;
    QAction *m_recentSeparator = nullptr;
    QLineEdit *edtpagenumber = nullptr;
    QLabel *lblOther = nullptr;
    QLabel *lblPageSize = nullptr;
    QMenu *m_gotoMenu = nullptr;
    QToolBar *tbrMM = nullptr;
};

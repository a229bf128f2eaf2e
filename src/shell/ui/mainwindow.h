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
#include "shell/settings.h"
#include "shell/settingsstore.h"
#include "shell/ui/dialogmessageservice.h"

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
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    /** @p argument is the first command-line argument, if any. */
    explicit MainWindow(const QString &argument, QWidget *parent = nullptr);
    ~MainWindow() override;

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
    bool isReady() const { return m_pending.ready; }
    bool exitRequested() const { return m_pending.exitRequested; }
    const PendingRequests &pending() const { return m_pending; }
    const Settings &settings() const { return m_settings; }

    /** Records the page a code stands for; the idle loop opens it (LoadPageByPageCode). */
    void loadPageByCode(int code);
    /** What clicks on page objects do; also holds the page's media buttons. */
    PageObjectActions &objectActions() const { return *m_objectActions; }

Q_SIGNALS:
    /** The start-up sequence has finished. */
    void startupFinished();
    /** A page is on display (after openPage). */
    void pageOpened(int pageIndex);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpWindow();
    void onShown();
    void onClosing();
    void createActions();
    void createMenusAndToolbar();
    void readSettings();
    void writeSettings();
    void setApplicationSize(int left, int top, bool maximised, int height, int width);
    void registerFileTypesOnFirstRun();
    void emptyThumbnailCache();

    // Albums
    void onFileMenuAboutToShow();
    void onRecentAlbumTriggered(int n);
    void onOpenAlbumTriggered();
    bool showShelfUntilAlbumOrExit();
    bool chooseAndOpenAlbum();
    /** With @p replaceCurrent the open album is closed once @p path proved to be an album (OpenAlbumFile). */
    bool openAlbumFile(const QString &path, bool replaceCurrent = false);
    bool closeAlbum();
    void albumOpened();
    AlbumOpenDefaults openDefaults() const;

    // Idle loop and messages
    void runIdlePass();
    void requestIdlePass();
    void handleWindowMessage(const PostedMessage &message);

    // Pages
    void onPageNumberChanged(int pageIndex);
    void updateCaptionDisplay();
    void onPageNumberEntered();
    /** Runs the page key of @p event when @p act; true when the key is one of the page keys. */
    bool pageKeyHandled(QKeyEvent *event, bool act);
    void onSurfaceResized();
    void addResizeBlock() { ++m_resizeBlocks; }
    void removeResizeBlock(bool updatePage);
    void updatePageSize();
    void updateAlbumDisplaySize(const QSize &requested);
    void addPageItemsToMenu(QMenu *menu);

    // Page objects
    void createObjectActions();
    void applyLinkOptions();
    void updateToolbars();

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

    QAction *m_openAlbumAction = nullptr;
    QAction *m_exitAction = nullptr;
    QAction *m_coverPageAction = nullptr;
    QAction *m_previousPageAction = nullptr;
    QAction *m_nextPageAction = nullptr;
    QAction *m_backPageAction = nullptr;
    QAction *m_chapterStartAction = nullptr;
    QAction *m_nextChapterAction = nullptr;
    QAction *m_lastPageAction = nullptr;
    QVector<QAction *> m_recentActions;
    QAction *m_recentSeparator = nullptr;
    QLineEdit *m_pageNumberEdit = nullptr;
    QLabel *m_otherLabel = nullptr;
    QLabel *m_pageSizeLabel = nullptr;
    QMenu *m_gotoMenu = nullptr;
    QToolBar *m_mediaToolBar = nullptr;
};

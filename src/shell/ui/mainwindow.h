// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QVector>

#include <functional>
#include <optional>
#include <memory>
#include <utility>

#include "navigation/clickaction.h"
#include "platform/desktoplauncher.h"
#include "shell/commandrules.h"
#include "shell/ui/dialogmessageservice.h"
#include "shell/viewercontroller.h"
#include "shell/viewmodes.h"

class CommandActions;
class ContentsPanel;
class FindDialog;
class PageThumbnailLoader;
class QSplitter;
class QToolButton;
class ScreenSaverInhibitor;
class ImageIndexWindow;
class ImageWindowList;
class ProcessCommandRunner;
class SharingActions;
class PageThumbnails;
class PageTurner;
class PrintWizard;
class QAction;
class QLabel;
class QLineEdit;
class PageAreaView;
class PageDisplay;
class ProgressIndicator;
class QuickHelpDialog;
class PageObjectActions;
class QToolBar;

/**
 * The viewer's main window: shows what the controller reports (the page,
 * its number, the caption) and forwards what the reader asks for (keys,
 * menus, the toolbar, clicks on the page) to it. Settings, albums, page
 * turns and the idle pass belong to the controller.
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
    void setSettingsStore(const SettingsStore &store) { m_controller.setSettingsStore(store); }

    ViewerController &controller() { return m_controller; }
    AlbumSession &session() { return m_controller.session(); }
    PageNavigator &navigator() { return m_controller.navigator(); }
    PageAreaView *pageArea() const { return m_pageArea; }
    bool isReady() const { return m_controller.isReady(); }
    bool exitRequested() const { return m_controller.exitRequested(); }
    const PendingRequests &pending() const { return m_controller.pending(); }
    const Settings &settings() const { return m_controller.settings(); }

    /** Records the page a code stands for; the idle loop opens it (LoadPageByPageCode). */
    void loadPageByCode(int code) { m_controller.loadPageByCode(code); }
    /** What clicks on page objects do; also holds the page's media buttons. */
    PageObjectActions &objectActions() const { return *m_objectActions; }
    /** The action of a window command (menus, bars and keys share it). */
    QAction *commandAction(Command command) const;
    /** Full screen and kiosk mode. */
    const ViewModes &viewModes() const { return *m_viewModes; }
    /** Answers the kiosk password prompts instead of an input box (tests). */
    void setPasswordPrompt(ViewModes::PasswordPrompt prompt) { m_passwordPrompt = std::move(prompt); }
    /** What decides the commands and bars now. */
    ViewState viewState() const;
    ContentsPanel *contentsPanel() const { return m_contentsPanel; }
    /** Runs a window command as its menu item, button or key would. */
    void runCommand(Command command);

Q_SIGNALS:
    /** The start-up sequence has finished. */
    void startupFinished();
    /** A page is on display (after openPage). */
    void pageOpened(int pageIndex);

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpWindow();
    void onShown();
    void createActions();
    void createMenusAndToolbar();
    void createContentsPanel();
    void applyLook();
    /** The keys the window answers when they are released (FormKeyUp); true when @p event was one. */
    bool releaseKeyHandled(QKeyEvent *event);
    void showPageMenu(const QPoint &globalPos);
    void showToolbarMenu(const QPoint &globalPos);
    void showPageDropDown();
    /** Shows or hides the menu bar and every toolbar together (ResetEverything). */
    void resetEverything(bool visible);
    void setBarChecked(Command command, bool checked);
    void applyFullScreenStep(FullScreenStep step);
    void setKiosk(bool on);
    void openPageFile();
    void renderPageBitmap();
    QImage pageImage() const;
    void emailAlbum();
    void emailPage();
    void setPageWallpaper(int style);
    void showAbout();
    void setContentsDisplay(int mode);
    void setApplicationSize(int left, int top, bool maximised, int height, int width);

    // Albums
    void onFileMenuAboutToShow();
    bool showShelfUntilAlbumOrExit();
    bool chooseAndOpenAlbum();
    void onAlbumDisplayNeeded(const QSize &requestedSize);

    // Pages
    void onPageNumberChanged(int pageIndex);
    void updateCaptionDisplay();
    void onPageNumberEntered();
    /** Runs the page key of @p event when @p act; true when the key is one of the page keys. */
    bool pageKeyHandled(QKeyEvent *event, bool act);
    void onSurfaceResized();
    void addResizeBlock() { ++m_resizeBlocks; }
    void removeResizeBlock(bool updatePage);
    void updateAlbumDisplaySize(const QSize &requested);
    void addPageItemsToMenu(QMenu *menu);

    // Commands
    void showFindDialog();
    void showImageIndex();
    void createMusic();
    void createImageIndexObjects();
    void createSharing();
    void showOptions();
    void showHelp(const QString &topic);
    void showAlbumInformation(bool contentsForm);
    void showPageChooser();
    void showQuickHelp();
    QString applicationTitle() const;
    void showImageWindow(const QString &file);
    void updateMusicCommands();
    void fillImageIndex();
    void showPrintWizard(bool objectRequested);
    /** Shows the album shelf; true when an album from it is open (DisplayShelf). */
    bool displayShelf(const QString &closeQuestion = {});
    void updateCommands();
    void runViewerFunction(ViewerFunction function);

    // Page objects
    void createObjectActions();
    void applyLinkOptions();
    void updateToolbars();

    QString m_argument;
    DialogMessageService m_dialogs;
    MessageService *m_messages = &m_dialogs;
    ViewerController m_controller;
    PageAreaView *m_pageArea = nullptr;
    std::unique_ptr<PageDisplay> m_display;
    DesktopLauncher m_launcher;
    std::unique_ptr<PageObjectActions> m_objectActions;
    FindDialog *m_findDialog = nullptr;
    QPointer<ImageIndexWindow> m_imageIndexWindow;
    std::unique_ptr<ProcessCommandRunner> m_commandRunner;
    SharingActions *m_sharing = nullptr;
    ImageWindowList *m_imageWindows = nullptr;
    PrintWizard *m_printWizard = nullptr;
    std::unique_ptr<PageThumbnails> m_thumbnails;
    PageTurner *m_turner = nullptr;
    std::function<QString(const QString &)> m_albumChooser;

    bool m_shown = false;
    bool m_closed = false;
    bool m_pageOpenPending = false;
    int m_resizeBlocks = 0;
    bool m_resizePending = false;

    CommandActions *m_commands = nullptr;
    std::unique_ptr<ViewModes> m_viewModes;
    ViewModes::PasswordPrompt m_passwordPrompt;
    ScreenSaverInhibitor *m_screenSaver = nullptr;
    QSplitter *m_splitter = nullptr;
    ContentsPanel *m_contentsPanel = nullptr;
    PageThumbnailLoader *m_pageThumbnails = nullptr;
    QAction *m_backPageAction = nullptr;
    QAction *m_musicButtonAction = nullptr;
    QAction *m_musicSeparator = nullptr;
    QAction *m_emailMenuAction = nullptr;
    QAction *m_wallpaperMenuAction = nullptr;
    QAction *m_gotoMenuAction = nullptr;
    QAction *m_gotoPlainAction = nullptr;
    QAction *m_gotoPageDropAction = nullptr;
    ProgressIndicator *m_progressIndicator = nullptr;
    QuickHelpDialog *m_quickHelp = nullptr; ///< while it is open
    std::optional<std::pair<int, Qt::KeyboardModifiers>> m_quickHelpPageKey; ///< the page key that closed it
    QToolBar *m_mainToolBar = nullptr;
    QMenu *m_helpMenu = nullptr;
    QMenu *m_pageMenu = nullptr;
    QMenu *m_pageGotoMenu = nullptr;
    /** A key answered on release, as it was pressed (with its modifiers). */
    std::optional<QKeyCombination> m_heldReleaseKey;
    /** The window as it was before full screen (RestoreBounds, RestoreMaximised). */
    QRect m_restoreBounds;
    bool m_restoreMaximised = false;
    QVector<QAction *> m_recentActions;
    QAction *m_recentSeparator = nullptr;
    QLineEdit *m_pageNumberEdit = nullptr;
    QLabel *m_otherLabel = nullptr;
    QLabel *m_pageSizeLabel = nullptr;
    QMenu *m_gotoMenu = nullptr;
    QToolBar *m_mediaToolBar = nullptr;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QObject>

#include "navigation/clickactionrunner.h"
#include "navigation/linkdispatcher.h"
#include "shell/objectmenu.h"
#include "shell/ui/pagemediacontrol.h"

class Launcher;
class MediaButtonWidget;
class PageObject;
class PageObjectControls;
class QMenu;
class QWidget;

/** What a click asks of the window. Unset functions do nothing. */
struct ClickTargets {
    std::function<void(int)> openPage;               ///< loadPageByCode
    std::function<void(const QString &)> loadAlbum;  ///< pendingAlbumLoad
    std::function<void(ViewerFunction)> runFunction; ///< viewer commands (exit, …)
    std::function<bool(int)> toggleState;            ///< whether a toggle link's mode is on
};

/**
 * What clicks on the objects of the page do: runs each object's link or
 * plays or opens its button, opens web addresses clicked in texts, shows
 * the object context menu on a right press and starts the page's automatic
 * media. Decisions come from the link dispatcher; messages, addresses and
 * launches go through the runner; pages, albums and viewer commands go to
 * the window through ClickTargets.
 */
class PageObjectActions : public QObject
{
    Q_OBJECT
public:
    PageObjectActions(PageObjectControls &controls, const AlbumRecord &album, Launcher &launcher,
                      MessageService &messages, QObject *parent = nullptr);
    ~PageObjectActions() override;

    void setMessageService(MessageService &messages);
    void setOptions(const LinkOptions &options) { m_dispatcher.setOptions(options); }
    const LinkOptions &options() const { return m_dispatcher.options(); }
    void setTargets(const ClickTargets &targets) { m_targets = targets; }
    PageMediaControl &media() { return m_media; }

    /** A click on @p object (or its "Go to Link", "Activate Button", "Play" menu entries) (ViewModeClickObject). */
    void viewModeClickObject(PageObject *object, bool playInNewWindow = false);
    /** An address clicked inside a text object (RichEditURLClick). */
    void onRichTextLinkClicked(const QString &address);
    /** After a page opened: every button gets its look, and with @p play the automatic ones start (ActivateMMObjects). */
    void activateMediaObjects(bool play);
    /** Plays a video or sound button; failures are reported (PlayItem). */
    bool playItem(MediaButtonWidget *button, bool ownWindow);
    /** The context menu entries for @p object as it is now. */
    QList<ObjectMenuEntry> menuEntries(PageObject *object) const;
    /** Runs a context menu entry on @p object. */
    void runMenuCommand(PageObject *object, ObjectMenuCommand command);

private:
    void onObjectPressed(PageObject *object, Qt::MouseButton button, const QPoint &globalPos);
    void onObjectClicked(PageObject *object);
    void onAnchorClicked(PageObject *object, const QString &anchor);
    void onPageShown();
    void perform(const ClickAction &action, MediaButtonWidget *source);
    void performForWindow(const ClickAction &action, MediaButtonWidget *source);
    void playMediaLink(const ClickAction &action);
    void refreshToggleButtons();
    void showContextMenu(PageObject *object, const QPoint &globalPos);

    PageObjectControls &m_controls;
    MessageService *m_messages;
    LinkDispatcher m_dispatcher;
    Launcher &m_launcher;
    ClickTargets m_targets;
    PageMediaControl m_media;
};

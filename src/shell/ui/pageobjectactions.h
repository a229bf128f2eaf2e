// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSet>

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

/**
 * What clicks on the objects of the page do: runs each object's link or
 * plays or opens its button, opens web addresses clicked in texts, shows
 * the object context menu on a right press and starts the page's automatic
 * media. Decisions come from the link dispatcher; messages, addresses and
 * launches go through the runner; pages, albums and viewer commands go to
 * the window as signals.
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
    /** The link types whose toggle mode is on now (full screen, music, …); their buttons show pressed. */
    void setToggledLinkTypes(const QSet<int> &types) { m_toggledLinkTypes = types; }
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

Q_SIGNALS:
    /** A link asks for the page of a page code (loadPageByCode). */
    void pageCodeRequested(int code);
    /** A link asks for another album in place of this one. */
    void albumLoadRequested(const QString &path);
    /** A link runs one of the viewer's commands (exit, …). */
    void viewerFunctionRequested(ViewerFunction function);
    /**
     * A picture is to be shown in an image window. From a link (types 17 and
     * 50) @p name is a file name to look for on the page first and @p picture
     * is null (FileNameToNewWindow); from "Display Image" @p name is the
     * picture's file and @p picture the picture object (DisplayImage).
     */
    void showImageRequested(const QString &name, PageObject *picture);
    /** A link (types 18 and 51) prints the object of the page showing @p name (PrintFileByName). */
    void printFileRequested(const QString &name);
    /** "Print Image..." / "Print Text": the object is printed (the print command for the selected object). */
    void printObjectRequested(PageObject *object);
    /** "Save Image...": a copy of the picture's file. */
    void saveImageRequested(const QString &file);
    /** "E-mail Image...": the picture's file, its name as the subject. */
    void emailImageRequested(const QString &file);
    /** "Set Image as Wallpaper": @p style 0 tiled, 1 centred, 2 stretched. */
    void imageWallpaperRequested(const QString &file, int style);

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

    void copyText(PageObject *object);

    PageObjectControls &m_controls;
    const AlbumRecord &m_album;
    MessageService *m_messages;
    LinkDispatcher m_dispatcher;
    Launcher &m_launcher;
    QSet<int> m_toggledLinkTypes;
    PageMediaControl m_media;
};

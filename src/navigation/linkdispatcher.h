// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "navigation/clickaction.h"
#include "navigation/launchpolicy.h"
#include "storage/albumlink.h"
#include "storage/objectkind.h"

struct AlbumRecord;
struct ObjectRecord;
class MessageService;

/** The settings and surroundings that decide what a click does. */
struct LinkOptions {
    bool applicationLoadWarning = false;      ///< the reader's "Prompt for confirmation before launching programs"
    bool alwaysShowVideosInOwnWindow = false; ///< the reader's setting of that name
    QString programPath;                      ///< the running program, whose volume a "%" album path names
    /** ViewerFeature bits of the parts of the viewer that exist; actions needing others do nothing. */
    unsigned availableFeatures = unsigned(ViewerFeature::Exit);
};

/** What the dispatcher needs to know of a clicked page object. */
struct ClickedObject {
    ObjectKind kind = ObjectKind::Unknown;
    AlbumLink link;
    QString fileName;            ///< the resolved file of a picture, clip art or media or file button
    bool ownVideoWindow = false; ///< a video button that plays in a window of its own

    static ClickedObject fromRecord(const ObjectRecord &record);
};

/**
 * Turns clicks on page objects and their links into ClickAction values,
 * without any window. The questions asked before a file is launched and the
 * messages about files that cannot be found are shown here, through the
 * message service; a declined question or a missing file gives Nothing.
 */
class LinkDispatcher
{
public:
    LinkDispatcher(const AlbumRecord &album, MessageService &messages) : m_album(album), m_messages(&messages) {}

    void setOptions(const LinkOptions &options) { m_options = options; }
    const LinkOptions &options() const { return m_options; }
    void setMessageService(MessageService &messages) { m_messages = &messages; }

    /** A click on the object (or "Go to Link", "Activate Button"); @p playInNewWindow for "Play Video in New Window" (ViewModeClickObject). */
    ClickAction viewModeClickObject(const ClickedObject &object, bool playInNewWindow = false);

    /** The action of a link; @p objectFile is the clicked picture's or clip art's own file (types 50, 51) (ExecuteLink). */
    ClickAction executeLink(const AlbumLink &link, const QString &objectFile);

    /** A video or sound button pressed by the reader: checks its file, then activates it (PlayItem). */
    ClickAction playItem(const ClickedObject &button, bool ownWindow);

    /** An address clicked in a rich-text object: a mailto address (to, subject and body only) or a web address; anything else is refused (RichEditURLClick). */
    ClickAction onRichTextLinkClicked(const QString &address);

    /**
     * Activates a media or file button (also the automatic start when a page opens, @p trigger PageOpened);
     * file buttons are launched with the warnings, and anything that can run only with the reader's consent.
     */
    ClickAction activateButton(const ClickedObject &button, bool forceOwnWindow,
                               LaunchTrigger trigger = LaunchTrigger::Click);

    /** Both the reader's setting and the album ask for the warnings about documents (programs always ask). */
    bool launchWarningsOn() const;

    /** Shown when playing or opening a button's file failed. */
    static QString openErrorText() { return QStringLiteral("Error opening this file!"); }
    /** Shown when the desktop refuses a web address or an e-mail. */
    static QString browserErrorText() { return QStringLiteral("Error encountered launching your web browser"); }

private:
    ClickAction withAvailability(ClickAction action) const;
    ClickAction viewerFunction(AlbumLink::Type type) const;
    ClickAction launchFile(const QString &path, const QString &missingText, MessageKind missingKind,
                           LaunchTrigger trigger);
    QString albumTitle() const;
    ClickAction openAlbumLink(const QString &stored);
    ClickAction webAddress(const QString &address);
    ClickAction mailAddress(const QString &address) const;

    const AlbumRecord &m_album;
    MessageService *m_messages;
    LinkOptions m_options;
};

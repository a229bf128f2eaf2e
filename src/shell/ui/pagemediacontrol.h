// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include "page/objects/mediastatus.h"

class MediaButtonWidget;
class MessageService;
class PageObject;
class PageObjectControls;
class QAction;

/** The buttons of the multimedia toolbar. */
enum class TransportButton { Rewind, FastForward, Play, Pause, Stop };

/**
 * The media buttons of the page on display and the one of them that is the
 * active media object, on which the multimedia toolbar and the media links
 * act. Owns the toolbar's actions; the window only places them.
 */
class PageMediaControl : public QObject
{
    Q_OBJECT
public:
    PageMediaControl(PageObjectControls &controls, MessageService &messages, QObject *parent = nullptr);

    void setMessageService(MessageService &messages) { m_messages = &messages; }

    /** Rewind, Fast Forward, Play, Pause and Stop, in toolbar order. */
    const QList<QAction *> &actions() const { return m_actions; }
    QAction *action(TransportButton button) const { return m_actions.at(int(button)); }

    /** The controls of the new page are there: takes in their media buttons. */
    void pageShown();
    /** The page holds a video or sound button. */
    bool mediaOnPage() const { return m_mediaOnPage; }
    /** Video, sound and file buttons of the page, in page order. */
    QList<MediaButtonWidget *> buttons() const;

    /** The control showing @p object when it is a media or file button. */
    MediaButtonWidget *buttonOf(const PageObject *object) const;
    /** Makes a video or sound button the active media object; file buttons are ignored (SetActiveMMControl). */
    void setActiveMediaControl(MediaButtonWidget *button);
    MediaButtonWidget *activeMedia() const;
    /** Whether @p button is the active media object (MMCheckIsActive). */
    bool checkMediaActive(const MediaButtonWidget *button) const;
    /**
     * Finds the active media object: when there is none, or @p fileName is
     * given, the first video or sound button (showing @p fileName, compared
     * by name without folder and letter case) becomes active. With @p report
     * a missing one is reported. True when an active media object exists (GetActiveMMControl).
     */
    bool activeMediaControl(bool report, const QString &fileName = {});

    /**
     * A toolbar button pressed (or a media link). Play of a button that has
     * not played yet asks the window through playRequested().
     */
    void btnplayClick(TransportButton button);
    /** A media button of the page is about to play (a click, an automatic start, a link). */
    void announceMediaStart() { Q_EMIT mediaStarting(); }
    /** A media button that was announced did not start after all. */
    void announceMediaEnd() { Q_EMIT mediaEnded(); }

Q_SIGNALS:
    /** The page changed between holding media and not. */
    void mediaOnPageChanged(bool mediaOnPage);
    /** Play was pressed for a button whose file is not open yet. */
    void playRequested(MediaButtonWidget *button);
    /** A video or sound of the page is about to play, or started playing (the background music holds). */
    void mediaStarting();
    /** A video or sound of the page played to its end or was stopped, or its page was left. */
    void mediaEnded();

private:
    void onStatusChanged(MediaButtonWidget *button, MediaStatus status);
    void onPlaybackFailed(MediaButtonWidget *button, const QString &message);
    void refreshButtonLooks();
    void mediaStatusChanged();

    PageObjectControls &m_controls;
    MessageService *m_messages;
    QList<QAction *> m_actions;
    QPointer<MediaButtonWidget> m_active;
    bool m_mediaOnPage = false;
};

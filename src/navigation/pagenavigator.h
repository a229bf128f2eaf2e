// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "navigation/pagecodes.h"

class AlbumDocument;
class MessageService;

/** What the navigator asks of the page surface and the window around it. */
class PageHost
{
public:
    virtual ~PageHost() = default;
    /** Removes every object of the page on display (ResetPage). */
    virtual void resetPage() = 0;
    /** Loads a page file onto the surface; a back cover shows the background only. */
    virtual bool loadPage(const QString &path, int pageIndex, bool isBackCover) = 0;
    /** The page number, caption, buttons and edges now show @p pageIndex. */
    virtual void pageNumberChanged(int pageIndex) = 0;
    virtual void activateMedia() {}
    virtual void prepareTransition(bool forward) { Q_UNUSED(forward); }
    virtual void performTransition(bool forward) { Q_UNUSED(forward); }
    virtual void beep() {}
};

/**
 * Turns pages: the one guarded routine through which every page change goes
 * (openPage), the page codes, the back page and the pending page that the
 * idle pass opens.
 */
class PageNavigator
{
public:
    PageNavigator(const AlbumDocument &album, PageHost &host, MessageService &messages)
        : m_album(album), m_host(host), m_messages(&messages) {}
    void setMessageService(MessageService &messages) { m_messages = &messages; }

    /** Opens a page now. False when refused (busy, out of range) or when the page failed to load (OpenPage). */
    bool openPage(int pageIndex, bool withTransition, bool activateMedia);
    /** The page a code stands for, -1 when there is none; the caller keeps it as the pending page. */
    int pageOfCode(int code) const;
    /** The idle pass's request: remember the page to go back to, then open. */
    bool openPendingPage(int pageIndex);
    /** Reopens the page on display (after a resize), not as a navigation (LoadCurrentPage). */
    bool loadCurrentPage(bool activateMedia) { return openPage(m_position.currentPage, false, activateMedia); }
    /** Forgets the position when an album opens; the page is opened by the caller. */
    void albumOpened(int firstPage);
    /** Forgets the page on display (the surface was cleared). */
    void pageCleared() { m_pageModified = false; }

    int currentPage() const { return m_position.currentPage; }
    int backPage() const { return m_position.backPage; }
    int pageBeingOpened() const { return m_pageBeingOpened; }
    /** The page whose file is being read: the one being opened, else the one on display. */
    int pageInProgress() const { return m_pageBeingOpened >= 0 ? m_pageBeingOpened : m_position.currentPage; }
    bool pageModified() const { return m_pageModified; }
    int lastIndex() const;

    void setBusy(bool busy) { m_busy = busy; }
    bool isBusy() const { return m_busy; }
    void setReady(bool ready) { m_ready = ready; }

private:
    enum class MissingFile { Loaded, Blank, Abandoned };
    MissingFile handleMissingPageFile(const QString &file, int pageIndex, bool backCover, bool *result);
    void setPageNumber(int pageIndex);

    const AlbumDocument &m_album;
    PageHost &m_host;
    MessageService *m_messages;
    NavigationPosition m_position;
    int m_pageBeingOpened = -1;
    bool m_pageModified = false;
    bool m_busy = false;
    bool m_ready = true;
};

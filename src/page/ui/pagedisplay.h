// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "navigation/pagenavigator.h"
#include "page/ui/pageobjectcontrols.h"

class MessageService;
class PageAreaView;
class PageScene;
class PageTurner;

/**
 * Shows pages in the window for the navigator: reads the page into the page
 * scene, reports a page that cannot be read and repaints the page area.
 */
class PageDisplay : public PageHost
{
public:
    PageDisplay(PageScene &scene, PageAreaView &view, MessageService &messages);
    void setMessageService(MessageService &messages) { m_messages = &messages; }

    void resetPage() override;
    bool loadPage(const QString &path, int pageIndex, bool isBackCover) override;
    void pageNumberChanged(int pageIndex) override;
    void beep() override;
    /** Turns pages with @p turner's snapshot, motion and sound; without one, pages change at once. */
    void setPageTurner(PageTurner *turner) { m_turner = turner; }
    /** Prepares the next page's pictures in the background after each page is shown. */
    void setPrefetching(bool on) { m_prefetching = on; }
    void prepareTransition(bool forward) override;
    void performTransition(bool forward) override;

    /** Repaints after the album changed (binding strip, colours, lock). */
    void albumChanged();

    /** The controls of the page's objects, with the current object. */
    PageObjectControls &controls() { return m_controls; }

private:
    PageScene &m_scene;
    PageAreaView &m_view;
    MessageService *m_messages;
    PageObjectControls m_controls;
    PageTurner *m_turner = nullptr;
    bool m_prefetching = false;
};

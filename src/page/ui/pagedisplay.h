// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "navigation/pagenavigator.h"
#include "page/ui/pageobjectcontrols.h"

class MessageService;
class PageAreaView;
class PageScene;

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

    /** Repaints after the album changed (binding strip, colours, lock). */
    void albumChanged();

    /** The controls of the page's objects, with the current object. */
    PageObjectControls &controls() { return m_controls; }

private:
    PageScene &m_scene;
    PageAreaView &m_view;
    MessageService *m_messages;
    PageObjectControls m_controls;
};

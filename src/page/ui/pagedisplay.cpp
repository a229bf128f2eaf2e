// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ui/pagedisplay.h"

#include <QApplication>
#include <QTimer>

#include "base/messageservice.h"
#include "page/pagescene.h"
#include "page/ui/pagearea.h"
#include "page/ui/pagesurface.h"
#include "page/ui/pageturner.h"

// The message service is kept as a pointer so setMessageService() can replace it later.
PageDisplay::PageDisplay(PageScene &scene, PageAreaView &view, MessageService &messages)
    : m_scene(scene), m_view(view), m_messages(&messages)
{
}

void PageDisplay::resetPage()
{
    // The old page's controls are dropped before the scene changes.
    m_controls.clear();
    m_scene.reset();
}

bool PageDisplay::loadPage(const QString &path, int pageIndex, bool isBackCover)
{
    m_controls.clear();
    const PageReadResult result = m_scene.loadPage(path, pageIndex, isBackCover, m_view.surface()->size());
    // A missing page warns, and an unreadable page only informs. In every case the page area and
    // controls are still rebuilt, and the return value tells whether the read succeeded.
    if (result.status == PageReadResult::Status::NotFound)
        m_messages->warning(result.errorString);
    else if (result.status == PageReadResult::Status::Unreadable)
        m_messages->information(result.errorString);
    m_view.setScene(m_scene.areaScene());
    m_controls.show(m_scene.objects(), m_view.surface());
    // The turner's panel is raised again so the new page's controls do not cover it.
    if (m_turner)
        m_turner->bringPanelToFront();
    if (m_prefetching && !isBackCover) {
        // Once the page has been shown: the reader most likely turns forward next.
        QTimer::singleShot(0, &m_controls, [this, next = pageIndex + 1] {
            m_scene.prefetchPage(next, m_view.surface()->size());
        });
    }
    return result.ok();
}

void PageDisplay::pageNumberChanged(int pageIndex)
{
    // Only the page edges change here; the page is not read again.
    m_view.setCurrentPage(pageIndex);
}

void PageDisplay::beep()
{
    QApplication::beep();
}

void PageDisplay::albumChanged()
{
    m_view.setScene(m_scene.areaScene());
}

void PageDisplay::prepareTransition(bool forward)
{
    // Without a turner nothing happens, and the page changes at once.
    if (m_turner)
        m_turner->prepare(forward);
}

void PageDisplay::performTransition(bool forward)
{
    if (m_turner)
        m_turner->perform(forward);
}

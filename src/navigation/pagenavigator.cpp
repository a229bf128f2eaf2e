// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/pagenavigator.h"

#include <QFile>
#include <QFileInfo>

#include "base/messageservice.h"
#include "storage/albumdocument.h"
#include "storage/filereference.h"

int PageNavigator::lastIndex() const
{
    return lastPageIndex(m_album.pages(), m_album.record().hasBackCover);
}

// A newly opened album has no page to go back to other than the cover.
void PageNavigator::albumOpened(int firstPage)
{
    m_position = NavigationPosition{firstPage, 0};
    m_pageModified = false;
}

int PageNavigator::pageOfCode(int code) const
{
    return resolvePageCode(code, m_position, m_album.pages(), m_album.record().hasBackCover);
}

// The back page is recorded before opening, even if the open then fails.
bool PageNavigator::openPendingPage(int pageIndex)
{
    m_position.backPage = m_position.currentPage;
    return openPage(pageIndex, true, true);
}

bool PageNavigator::openPage(int pageIndex, bool withTransition, bool activateMedia)
{
    const bool modifiedOnEntry = m_pageModified;
    Q_UNUSED(modifiedOnEntry); // decides the old page's thumbnail once thumbnails exist
    // While an action is in progress the request is refused before anything about the page
    // changes.
    if (m_busy) {
        m_messages->show(MessageKind::Information, QStringLiteral("Unable to open page as an action is in progress!"),
                         MessageButtons::Ok);
        return false;
    }
    // Out-of-range indices from page codes end here: past the last page gives a warning, and -1
    // (Previous on the cover, no earlier chapter start) gives a notice.
    if (pageIndex > lastIndex()) {
        m_host.beep();
        m_messages->warning(QStringLiteral("You are already at the last page of the album."));
        return false;
    }
    if (pageIndex < 0) {
        m_host.beep();
        m_messages->information(QStringLiteral("You are already at the first page!"));
        return false;
    }

    // The transition direction comes from comparing indices. It is prepared before the page is
    // reset and performed after loading, even when loading was abandoned.
    const bool transition = withTransition && m_ready;
    const bool forward = pageIndex > m_position.currentPage;
    if (transition)
        m_host.prepareTransition(forward);
    m_host.resetPage();
    m_pageModified = false;

    const AlbumDocument::PageSource source = m_album.pageSource(pageIndex);
    const QString &file = source.file;
    const bool backCover = source.backCover;
    bool markModified = false;
    // A page with no definition file gets a warning and is never loaded, so the result is false.
    // It is still shown as the current page and marked modified.
    if (file.isEmpty()) {
        m_messages->warning(QStringLiteral("Error encountered!  This page has no definition file!"));
        markModified = true;
    }
    m_pageBeingOpened = pageIndex;
    bool result = false;
    bool abandoned = false;
    if (file.isEmpty() || QFileInfo::exists(file)) {
        result = file.isEmpty() ? false : m_host.loadPage(file, pageIndex, backCover);
    } else {
        const MissingFile outcome = handleMissingPageFile(file, pageIndex, backCover, &result);
        abandoned = outcome == MissingFile::Abandoned;
        markModified = outcome != MissingFile::Abandoned;
    }
    // Cancelling a missing-file question leaves the page number and media untouched, although the
    // page has already been reset.
    if (!abandoned) {
        m_pageModified = markModified;
        setPageNumber(pageIndex);
        if (activateMedia)
            m_host.activateMedia();
    }
    if (transition)
        m_host.performTransition(forward);
    m_pageBeingOpened = -1;
    return result;
}

// The backup sits beside the file, with the same complete base name and ".~pa", so "/a/p3.pag" has
// the backup "/a/p3.~pa".
PageNavigator::MissingFile PageNavigator::handleMissingPageFile(const QString &file, int pageIndex, bool backCover,
                                                                bool *result)
{
    const QString name = FileResolver::filePart(file);
    const QString backup = QFileInfo(file).path() + u'/' + QFileInfo(file).completeBaseName() + QStringLiteral(".~pa");
    // Without a backup, OK gives a blank page that counts as opened (result true), and Cancel
    // abandons the page.
    if (!QFileInfo::exists(backup)) {
        const QString text = QStringLiteral("The page definition file, ") + name
                             + QStringLiteral(", cannot be located!  It will be replaced with a blank page?");
        if (m_messages->show(MessageKind::Warning, text, MessageButtons::OkCancel) == MessageAnswer::Cancel)
            return MissingFile::Abandoned;
        *result = true;
        return MissingFile::Blank;
    }
    const QString text = QStringLiteral("The page definition file, ") + name
                         + QStringLiteral(", cannot be located!  Do you want to use the page's back up file?\r\n\r\n"
                                          "Click 'Yes' to use the back up file for this page\r\n"
                                          "Click 'No' to replace it with a blank page");
    // Only Yes reaches the copy, through the default branch. No gives a blank page, as above.
    switch (m_messages->show(MessageKind::Warning, text, MessageButtons::YesNoCancel)) {
    case MessageAnswer::Cancel:
        return MissingFile::Abandoned;
    case MessageAnswer::No:
        *result = true;
        return MissingFile::Blank;
    default:
        break;
    }
    // The backup is copied to the missing file's path and then loaded from there; if the copy
    // fails, the page is abandoned.
    if (!QFile::copy(backup, file)) {
        m_messages->warning(QStringLiteral("Error recovering back up file"));
        return MissingFile::Abandoned;
    }
    *result = m_host.loadPage(file, pageIndex, backCover);
    return MissingFile::Loaded;
}

void PageNavigator::setPageNumber(int pageIndex)
{
    m_position.currentPage = pageIndex;
    m_host.pageNumberChanged(pageIndex);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/objects/pageobjectwidget.h"

class QFrame;
class QUrl;
class TMavoHTML;

/**
 * The live control of a web page object: a read-only browser inside the
 * object's border. Qt WebEngine shows the page when this build has it and
 * its module loads, a text browser otherwise (local pages only; a live
 * address is offered as a link). Links inside the page open in the desktop's
 * programs, never inside the album; a missing local file shows an empty
 * browser.
 */
class HtmlObjectWidget : public PageObjectWidget
{
    Q_OBJECT
public:
    HtmlObjectWidget(TMavoHTML &page, QWidget *parent);

    /** The browser showing the page. */
    QWidget *browser() const { return m_browser; }

Q_SIGNALS:
    /** A link inside the page was followed (after it was handed to the desktop, or refused). */
    void linkFollowed(const QUrl &url, bool opened);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *makeBrowser(TMavoHTML &page);
    QWidget *makeTextBrowser(TMavoHTML &page);
    void onLinkActivated(const QUrl &url);

    QFrame *m_frame = nullptr;
    QWidget *m_browser = nullptr;
};

/**
 * Hands a link from a web page object to the desktop: web, FTP and mail
 * addresses, and local web pages that exist. Anything else (another local
 * file, a program, an unknown scheme) is refused: a page must not start
 * programs. Returns whether the link was handed on.
 */
bool OpenWebPageLink(const QUrl &url);

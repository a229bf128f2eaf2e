// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>

#include "page/objects/html/webpagebackend.h"
#include "page/ui/pageobjectwidget.h"

class QFrame;
class QTextBrowser;
class HtmlObject;

/**
 * The live control of a web page object: a read-only browser inside the
 * object's border. The web engine (a module loaded with the first web page
 * shown) shows the page when it can start here,
 * the text browser otherwise (chooseWebPageBackend); the text browser also
 * takes over when the engine's page process ends. The text browser shows
 * local pages only and offers a live address as a link. Links inside the
 * page open in the desktop's programs, never inside the album; a missing
 * local file shows an empty browser. A page keeps its own colours (dark
 * text on white unless it says otherwise) whatever the desktop's palette.
 */
class HtmlObjectWidget : public PageObjectWidget
{
    Q_OBJECT
public:
    HtmlObjectWidget(HtmlObject &page, QWidget *parent);
    HtmlObjectWidget(HtmlObject &page, WebPageBackend backend, QWidget *parent);

    /** The browser showing the page. */
    QWidget *browser() const { return m_browser; }
    /** What shows the page now. */
    WebPageBackend backend() const { return m_backend; }

Q_SIGNALS:
    /** A link inside the page was followed (after it was handed to the desktop, or refused). */
    void linkFollowed(const QUrl &url, bool opened);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showBrowser(WebPageBackend backend);
    QWidget *makeTextBrowser();
    QWidget *makeWebEngineView();
    void fallBackToTextBrowser();
    void onLinkActivated(const QUrl &url);

    QFrame *m_frame = nullptr;
    QWidget *m_browser = nullptr;
    WebPageBackend m_backend = WebPageBackend::TextBrowser;
    QUrl m_url;
    QString m_html; ///< the page as the object read it, laid out again by the text browser
    bool m_live = false;
    bool m_hasBorder = true;
};

/**
 * Hands a link from a web page object to the desktop: web, FTP and mail
 * addresses (a mail address with its recipients, subject and body only),
 * and local web pages that exist. Anything else (another local
 * file, a program, an unknown scheme) is refused: a page must not start
 * programs. Returns whether the link was handed on (OpenWebPageLink).
 */
bool openWebPageLink(const QUrl &url);

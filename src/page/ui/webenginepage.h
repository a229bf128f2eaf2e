// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

/**
 * A web page that never follows a clicked link itself: the link is reported
 * instead, so the album's window stays on its own page. A page opened as a
 * new window reports its first address the same way.
 */
class LinkGuardPage : public QWebEnginePage
{
    Q_OBJECT
public:
    LinkGuardPage(bool popup, QObject *parent);

Q_SIGNALS:
    void linkActivated(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    bool m_popup;
};

/**
 * The web engine browser of a web page object, with the page's body border
 * removed when it has none, on white unless the page has colours of its own.
 */
class WebPageView : public QWebEngineView
{
    Q_OBJECT
public:
    WebPageView(bool hasBorder, QWidget *parent);

Q_SIGNALS:
    void linkActivated(const QUrl &url);
    /** The engine's page process could not run or ended abnormally. */
    void engineFailed();

private:
    void onLoadFinished(bool ok);

    bool m_hasBorder;
};

/**
 * Makes the browser and navigates to @p url (nothing for an empty URL).
 * Running as root, the engine's sandbox is switched off first, since it
 * refuses to start otherwise.
 */
WebPageView *makeWebPageView(const QUrl &url, bool hasBorder, QWidget *parent);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ui/webenginepage.h"

#include <QWebEngineSettings>

#include <unistd.h>

namespace {

// Schemes the engine shows itself; any other ("mailto:", "tel:", custom handlers) would go to the desktop as written.
bool isShownByEngine(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"file" || scheme == u"data" || scheme == u"about"
        || scheme == u"blob" || scheme == u"qrc";
}

} // namespace

LinkGuardPage::LinkGuardPage(bool popup, QObject *parent)
    : QWebEnginePage(parent)
    , m_popup(popup)
{
    // The engine would hand such addresses to the desktop unchecked; they go through linkActivated instead.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
}

bool LinkGuardPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (!m_popup && !isShownByEngine(url)) {
        // Only a click of the reader leaves the page; a script or a redirect to "mailto:" does nothing.
        if (type == NavigationTypeLinkClicked)
            Q_EMIT linkActivated(url);
        return false;
    }
    const bool sameDocument = url.adjusted(QUrl::RemoveFragment) == this->url().adjusted(QUrl::RemoveFragment);
    if (m_popup || (type == NavigationTypeLinkClicked && isMainFrame && !sameDocument)) {
        Q_EMIT linkActivated(url);
        if (m_popup)
            deleteLater();
        return false;
    }
    return true;
}

QWebEnginePage *LinkGuardPage::createWindow(WebWindowType)
{
    auto *popup = new LinkGuardPage(true, this);
    connect(popup, &LinkGuardPage::linkActivated, this, &LinkGuardPage::linkActivated);
    return popup;
}

WebPageView::WebPageView(bool hasBorder, QWidget *parent)
    : QWebEngineView(parent)
    , m_hasBorder(hasBorder)
{
    auto *guard = new LinkGuardPage(false, this);
    // What a browser shows a page on; the desktop's theme does not reach into the page.
    guard->setBackgroundColor(Qt::white);
    setPage(guard);
    connect(guard, &LinkGuardPage::linkActivated, this, &WebPageView::linkActivated);
    connect(guard, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status != QWebEnginePage::NormalTerminationStatus)
                    Q_EMIT engineFailed();
            });
    connect(this, &QWebEngineView::loadFinished, this, &WebPageView::onLoadFinished);
}

void WebPageView::onLoadFinished(bool ok)
{
    if (!ok)
        return;
    page()->runJavaScript(m_hasBorder ? QStringLiteral("if (document.body) document.body.style.border = '';")
                                      : QStringLiteral("if (document.body) document.body.style.border = 'none';"));
}

WebPageView *makeWebPageView(const QUrl &url, bool hasBorder, QWidget *parent)
{
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    auto *view = new WebPageView(hasBorder, parent);
    if (!url.isEmpty())
        view->setUrl(url);
    return view;
}

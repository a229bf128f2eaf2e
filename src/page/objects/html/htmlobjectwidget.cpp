// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/html/htmlobjectwidget.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "page/objects/html/htmlobject.h"
#include "page/objects/html/webenginemodule.h"
#include "platform/optionalmodule.h"

namespace {

bool isLocalWebPage(const QUrl &url)
{
    const QFileInfo info(url.toLocalFile());
    const QString suffix = info.suffix().toLower();
    return info.isFile() && (suffix == u"htm" || suffix == u"html" || suffix == u"xhtml" || suffix == u"xml");
}

QString liveAddressText(const QUrl &url)
{
    const QString address = url.toDisplayString().toHtmlEscaped();
    return QStringLiteral("<p><a href=\"%1\">%2</a></p>").arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), address);
}

} // namespace

bool OpenWebPageLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == u"http" || scheme == u"https" || scheme == u"ftp" || scheme == u"mailto";
    if (!web && !(url.isLocalFile() && isLocalWebPage(url)))
        return false;
    return QDesktopServices::openUrl(url);
}

HtmlObjectWidget::HtmlObjectWidget(TMavoHTML &page, QWidget *parent)
    : PageObjectWidget(page, parent)
    , m_frame(new QFrame(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    m_frame->setFrameStyle(page.HasBorder() ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
    m_frame->setLineWidth(TMavoHTML::BorderWidth);
    auto *inner = new QVBoxLayout(m_frame);
    inner->setContentsMargins(0, 0, 0, 0);
    m_browser = makeBrowser(page);
    inner->addWidget(m_browser);
}

QWidget *HtmlObjectWidget::makeBrowser(TMavoHTML &page)
{
#ifdef MAVO_HAVE_WEBENGINE
    // The engine is loaded with the first web page shown; when it cannot be,
    // the text browser shows the page instead. Loaded after the application
    // object, the engine needs the shared graphics contexts the program asks
    // for before making it; without them it would crash.
    if (QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
        if (const auto make = reinterpret_cast<MakeWebEngineBrowser>(
                OptionalModule::resolve(QString::fromLatin1(kWebEngineModule), kMakeWebEngineBrowser))) {
            return make(page.url(), page.HasBorder(), m_frame, this,
                        [this](const QUrl &url) { onLinkActivated(url); });
        }
    }
#endif
    return makeTextBrowser(page);
}

QWidget *HtmlObjectWidget::makeTextBrowser(TMavoHTML &page)
{
    auto *browser = new QTextBrowser(m_frame);
    browser->setFrameShape(QFrame::NoFrame);
    browser->setReadOnly(true);
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    if (page.isLive() && !page.url().isEmpty())
        browser->setHtml(liveAddressText(page.url()));
    else if (!page.url().isEmpty())
        browser->setSource(page.url(), QTextDocument::HtmlResource);
    connect(browser, &QTextBrowser::anchorClicked, this, [this, browser](const QUrl &link) {
        // A jump inside the page stays in the browser; everything else leaves the album.
        if (link.scheme().isEmpty() && link.path().isEmpty() && link.hasFragment()) {
            browser->scrollToAnchor(link.fragment());
            return;
        }
        onLinkActivated(browser->source().isEmpty() ? link : browser->source().resolved(link));
    });
    return browser;
}

void HtmlObjectWidget::onLinkActivated(const QUrl &url)
{
    Q_EMIT linkFollowed(url, OpenWebPageLink(url));
}

void HtmlObjectWidget::paintEvent(QPaintEvent *)
{
    // The browser covers the whole control.
}

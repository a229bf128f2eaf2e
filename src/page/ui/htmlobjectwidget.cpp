// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ui/htmlobjectwidget.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include "navigation/mailaddress.h"
#include "page/objects/html/htmlobject.h"

#include "page/objects/html/htmlpagedocument.h"
#include "page/ui/webenginemodule.h"
#include "base/optionalmodule.h"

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

// Reads the page and what it loads only through loadWebPageResource: never a FIFO, a device or a huge file.
class WebPageBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl &name) override
    {
        const QUrl url = name.isRelative() && !source().isEmpty() ? source().resolved(name) : name;
        const QVariant resource = loadWebPageResource(url);
        return resource.isValid() ? resource : QTextBrowser::loadResource(type, name);
    }
};

} // namespace

bool openWebPageLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == u"http" || scheme == u"https" || scheme == u"ftp" || scheme == u"mailto";
    if (!web && !(url.isLocalFile() && isLocalWebPage(url)))
        return false;
    // Mail addresses take the album's one mail path: to, subject and body, never an "attach" field.
    if (scheme == u"mailto")
        return QDesktopServices::openUrl(MailAddress::fromText(url.toString(QUrl::FullyEncoded)).toUrl());
    return QDesktopServices::openUrl(url);
}

HtmlObjectWidget::HtmlObjectWidget(HtmlObject &page, QWidget *parent)
    : HtmlObjectWidget(page, chooseWebPageBackend(), parent)
{
}

HtmlObjectWidget::HtmlObjectWidget(HtmlObject &page, WebPageBackend backend, QWidget *parent)
    : PageObjectWidget(page, parent)
    , m_frame(new QFrame(this))
    , m_url(page.url())
    , m_html(page.html())
    , m_live(page.isLive())
    , m_hasBorder(page.hasBorder())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    m_frame->setFrameStyle(m_hasBorder ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
    m_frame->setLineWidth(HtmlObject::BorderWidth);
    auto *inner = new QVBoxLayout(m_frame);
    inner->setContentsMargins(0, 0, 0, 0);
    showBrowser(backend);
}

void HtmlObjectWidget::showBrowser(WebPageBackend backend)
{
    if (m_browser) {
        m_frame->layout()->removeWidget(m_browser);
        m_browser->hide();
        m_browser->deleteLater();
    }
    m_backend = isWebEngineBuilt() ? backend : WebPageBackend::TextBrowser;
    m_browser = m_backend == WebPageBackend::WebEngine ? makeWebEngineView() : makeTextBrowser();
    m_frame->layout()->addWidget(m_browser);
}

QWidget *HtmlObjectWidget::makeTextBrowser()
{
    auto *browser = new WebPageBrowser(m_frame);
    browser->setFrameShape(QFrame::NoFrame);
    browser->setReadOnly(true);
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    // The page's colours, not the desktop's: dark text stays on white in a dark theme.
    browser->setPalette(webPagePalette());
    browser->setAutoFillBackground(true);
    if (m_live && !m_url.isEmpty())
        browser->setHtml(liveAddressText(m_url));
    else if (!m_url.isEmpty()) {
        // The page as read and sanitised by the object, never the file read again without limits.
        auto *document = new HtmlPageDocument(browser);
        browser->setDocument(document);
        document->setPage(m_html, m_url);
    }
    connect(browser, &QTextBrowser::anchorClicked, this, [this, browser](const QUrl &link) {
        // A jump inside the page stays in the browser; everything else leaves the album.
        if (link.scheme().isEmpty() && link.path().isEmpty() && link.hasFragment()) {
            browser->scrollToAnchor(link.fragment());
            return;
        }
        const QUrl base = browser->document()->baseUrl();
        onLinkActivated(base.isEmpty() ? link : base.resolved(link));
    });
    return browser;
}

QWidget *HtmlObjectWidget::makeWebEngineView()
{
#ifdef MAVO_HAVE_WEBENGINE
    // The engine is loaded with the first web page shown; when it cannot be,
    // the text browser shows the page instead. Loaded after the application
    // object, the engine needs the shared graphics contexts the program asks
    // for before making it; without them it would crash.
    if (QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
        if (const auto make = reinterpret_cast<MakeWebEngineBrowser>(
                OptionalModule::resolve(QString::fromLatin1(WebEngineModuleName), MakeWebEngineBrowserSymbol))) {
            QWidget *view = make(m_url, m_hasBorder, m_frame, this, [this](const QUrl &url) { onLinkActivated(url); },
                                 // An engine whose page process cannot run leaves the text browser in its place.
                                 [this] { QTimer::singleShot(0, this, &HtmlObjectWidget::fallBackToTextBrowser); });
            view->setPalette(webPagePalette());
            return view;
        }
    }
#endif
    m_backend = WebPageBackend::TextBrowser;
    return makeTextBrowser();
}

void HtmlObjectWidget::fallBackToTextBrowser()
{
    if (m_backend != WebPageBackend::TextBrowser)
        showBrowser(WebPageBackend::TextBrowser);
}

void HtmlObjectWidget::onLinkActivated(const QUrl &url)
{
    Q_EMIT linkFollowed(url, openWebPageLink(url));
}

void HtmlObjectWidget::paintEvent(QPaintEvent *)
{
    // The browser covers the whole control.
}

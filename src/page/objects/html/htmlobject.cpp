// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/html/htmlobject.h"

#include "page/objects/html/htmlpagedocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStringDecoder>
#include <QTextDocument>

#include <tuple>

#include "base/boundedfile.h"

namespace {

// The sunken edge of a browser control: two lines dark at the top left and light at the bottom right.
void paintSunkenBorder(QPainter &painter, const QRect &rect)
{
    const QColor outerDark(160, 160, 160), innerDark(105, 105, 105);
    const QColor outerLight(255, 255, 255), innerLight(227, 227, 227);
    // The outer ring runs one pixel in from the right and bottom edges, and the inner ring one
    // pixel inside the outer ring on every side.
    const QRect outer = rect.adjusted(0, 0, -1, -1);
    const QRect inner = rect.adjusted(1, 1, -2, -2);
    // Each ring is drawn dark along the top and left and light along the bottom and right.
    for (const auto &[r, dark, light] : {std::tuple{outer, outerDark, outerLight}, std::tuple{inner, innerDark, innerLight}}) {
        painter.setPen(dark);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(light);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
}

} // namespace

QPalette webPagePalette()
{
    QPalette palette;
    // All three groups get the same colours, so an inactive or disabled window does not change how
    // the page looks.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Window, Qt::white);
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::WindowText, Qt::black);
        palette.setColor(group, QPalette::Link, QColor(0, 0, 238));
        palette.setColor(group, QPalette::LinkVisited, QColor(85, 26, 139));
    }
    return palette;
}

QUrl webPageAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QUrl url(trimmed);
    if (url.scheme().isEmpty() || url.scheme().size() == 1) // no scheme, or a drive letter
        url = QUrl(QStringLiteral("http://") + trimmed);
    // An invalid address gives the same empty URL as blank text, so callers only need to test for
    // empty.
    return url.isValid() ? url : QUrl();
}

QVariant loadWebPageResource(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == u"data" || scheme == u"qrc")
        return {}; // the document decodes these itself, from the page or from the program
    // Both branches yield a BoundedFile, so the isRead test below handles local and non-local
    // names the same way.
    const BoundedFile file = url.isLocalFile()
        ? BoundedFile::read(url.toLocalFile(), HtmlObject::MaxResourceBytes)
        : BoundedFile::read(QString(), 0); // a name the document could not place, or a remote address
    if (file.isRead())
        return QVariant(file.data());
    // Given no picture, the document would open the file by its name itself; a blank one stops that.
    QImage blank(1, 1, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    return QVariant(blank);
}

HtmlObject::HtmlObject(const ObjectRecord &record)
    : PageObject(record)
{
}

HtmlObject::~HtmlObject() = default;

bool HtmlObject::update(const PageObjectContext &)
{
    // Every piece of state is cleared first, so a repeated update keeps nothing from the previous
    // page; a live object ends with only m_url set.
    m_url.clear();
    m_html.clear();
    m_error.clear();
    m_document.reset();
    const QString &fileName = record().fileName;
    // A live object reads no file and builds no document; paint shows its address instead.
    if (isLive()) {
        m_url = webPageAddress(fileName);
        return true;
    }
    // A missing or unreadable file leaves the browser empty; the object is still shown.
    if (!fileName.isEmpty() && readLocalPage(fileName)) {
        // The absolute path is used as the base URL, so relative pictures and style sheets in the
        // page resolve against the file's folder.
        m_url = QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath());
        m_document = std::make_unique<HtmlPageDocument>();
        m_document->setPage(m_html, m_url);
    }
    return true;
}

bool HtmlObject::readLocalPage(const QString &fileName)
{
    // The read is capped at MaxPageBytes; a page that is too large gets its own message, separate
    // from other failures.
    const BoundedFile file = BoundedFile::read(fileName, MaxPageBytes);
    if (file.status() == BoundedFile::Status::TooLarge) {
        m_error = QStringLiteral("Page too large: ") + fileName;
        return false;
    }
    if (!file.isRead()) {
        m_error = QStringLiteral("Cannot open ") + fileName;
        return false;
    }
    const QByteArray &data = file.data();
    // decoderForHtml picks the charset from the data; when it finds none that is valid, the bytes
    // are read as UTF-8.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(data);
    m_html = decoder.isValid() ? decoder.decode(data) : QString::fromUtf8(data);
    return true;
}

QString HtmlObject::listCaption() const
{
    // A live object lists its full address; a local one lists only the file name, without its
    // folder.
    return isLive() ? record().fileName : QFileInfo(record().fileName).fileName();
}

void HtmlObject::paint(QPainter &painter, const QRect &rect) const
{
    // save and restore limit the clip and the translation to the page content, so the border below
    // is drawn unclipped.
    painter.save();
    painter.fillRect(rect, Qt::white);
    const int inset = hasBorder() ? BorderWidth : 0;
    const QRect inside = rect.adjusted(inset, inset, -inset, -inset);
    painter.setClipRect(inside, Qt::IntersectClip);
    if (m_document) {
        // The text width is set on every paint, so the layout wraps to the box's current width.
        m_document->setTextWidth(inside.width());
        painter.translate(inside.topLeft());
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = webPagePalette();
        // The clip is in document coordinates, because the painter was translated to the inside
        // corner.
        context.clip = QRectF(0, 0, inside.width(), inside.height());
        m_document->documentLayout()->draw(&painter, context);
    } else if (isLive() && !m_url.isEmpty()) {
        painter.setPen(QColor(64, 64, 64));
        painter.drawText(inside.adjusted(4, 4, -4, -4), Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere,
                         m_url.toDisplayString());
    }
    painter.restore();
    // The border is drawn after restore(), so it lies outside the clipped inside area.
    if (hasBorder())
        paintSunkenBorder(painter, rect);
}

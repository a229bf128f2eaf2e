// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/text/richtextobject.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

#include <optional>

#include "imaging/metafile/metafile.h"
#include "page/objects/pageobjectcontext.h"
#include "page/objects/rtf/longwords.h"
#include "page/objects/rtf/richtextloader.h"

namespace {

// 96 dots per inch.
constexpr int LayoutDotsPerMeter = 3780;
// A rich edit keeps its text a little off its edges.
constexpr qreal TextMargin = 2;
// The sunken edge of a bordered edit control.
constexpr int BorderWidth = 2;

// The metafile kind is ignored. Data that does not load gives a null image.
QImage metafileImage(const QByteArray &data, MetafileKind, QSize goal)
{
    const std::optional<Metafile> metafile = Metafile::load(data);
    return metafile ? metafile->toImage(goal) : QImage();
}

QFont defaultRichTextFont()
{
    // This font applies to text that sets none of its own, including plain text and the error
    // text.
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    return font;
}

} // namespace

RichTextObject::RichTextObject(const ObjectRecord &record)
    : PageObject(record)
    , m_layoutDevice(1, 1, QImage::Format_ARGB32_Premultiplied)
{
    m_layoutDevice.setDotsPerMeterX(LayoutDotsPerMeter);
    m_layoutDevice.setDotsPerMeterY(LayoutDotsPerMeter);
}

// The destructor is defined here, where QTextDocument is complete, because the header only
// forward-declares it for the unique_ptr.
RichTextObject::~RichTextObject() = default;

bool RichTextObject::update(const PageObjectContext &)
{
    // An invalid colour is the signal paint uses to skip the fill and let the page show through.
    m_background = record().richTextHasBackground() ? record().style.fontColor.toQColor() : QColor();
    // A fresh document per update drops any earlier text and any state left by the previous load.
    m_document = std::make_unique<QTextDocument>();
    m_document->setUndoRedoEnabled(false);
    // The 96 dpi device is attached before loading so fonts and images are measured against it
    // from the start.
    m_document->documentLayout()->setPaintDevice(&m_layoutDevice);
    m_document->setDefaultFont(defaultRichTextFont());
    m_document->setDocumentMargin(TextMargin);

    RichTextLoader loader;
    loader.setMetafileRenderer(metafileImage);
    const QString &file = record().fileName;
    // An empty file name never reaches the loader.
    m_loaded = !file.isEmpty() && loader.loadFile(file, m_document.get());
    if (m_loaded)
        m_error.clear();
    else
        m_error = file.isEmpty() ? QStringLiteral("No text file is set.") : loader.errorString();
    if (!m_loaded)
        m_document->setPlainText(RichTextLoader::errorText());
    // The wrap width is the object's width minus the border on both sides. A bordered object 200
    // wide wraps at 196, and a width below 4 wraps at 0.
    m_document->setTextWidth(std::max(0, geometry().width() - 2 * borderWidth()));
    return true;
}

QString RichTextObject::listCaption() const
{
    // WordBreakCharacter is stripped so the list shows the text without those inserted characters.
    return m_document ? m_document->toPlainText().remove(QChar(WordBreakCharacter)) : QString();
}

int RichTextObject::borderWidth() const
{
    return hasBorder() ? BorderWidth : 0;
}

void RichTextObject::paint(QPainter &painter, const QRect &rect) const
{
    painter.save();
    // Intersecting with the existing clip keeps the object from drawing outside both its rectangle
    // and any clip the caller set.
    painter.setClipRect(rect, Qt::IntersectClip);
    if (m_background.isValid())
        painter.fillRect(rect, m_background);
    if (m_document) {
        const int b = borderWidth();
        const QRect content = rect.adjusted(b, b, -b, -b);
        painter.save();
        painter.setClipRect(content, Qt::IntersectClip);
        // Translating to the content corner puts the document's origin inside the border. anchorAt
        // undoes the same offset.
        painter.translate(content.topLeft());
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Qt::black);
        // The clip is in document coordinates after the translation, so text past the object's
        // height is not drawn.
        context.clip = QRectF(0, 0, content.width(), content.height());
        m_document->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    // The border is drawn after the text so it covers anything that reaches the edge.
    if (hasBorder())
        paintBorder(painter, rect);
    painter.restore();
}

// Shadow above and to the left, light below and to the right, two pixels deep.
void RichTextObject::paintBorder(QPainter &painter, const QRect &rect) const
{
    // QRect's right and bottom are inclusive, so shrinking by one keeps both lines of each edge
    // inside rect. Outer and inner together make the two-pixel BorderWidth.
    const QRect outer = rect.adjusted(0, 0, -1, -1);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    const auto edge = [&painter](const QRect &r, const QColor &topLeft, const QColor &bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    edge(outer, QColor(128, 128, 128), QColor(255, 255, 255));
    edge(inner, QColor(64, 64, 64), QColor(212, 208, 200));
}

QString RichTextObject::anchorAt(const QPoint &pos) const
{
    if (!m_document)
        return {};
    const int b = borderWidth();
    // The border is subtracted to turn object coordinates into document coordinates, matching the
    // translation in paint.
    return m_document->documentLayout()->anchorAt(QPointF(pos - QPoint(b, b)));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/buttons/specialbutton.h"

#include <QImageReader>
#include <QPainter>

#include "navigation/linkrules.h"
#include "page/objects/buttons/linkglyphs.h"
#include "page/objects/labelappearance.h"
#include "page/objects/pageobjectcontext.h"

namespace {

// The link glyph is at most 24 pixels, smaller when the content area is lower.
constexpr int DefaultGlyphSize = 24;
// Inset on each side of the content, and the gap between a glyph and its caption.
constexpr int Margin = 3;

// Only larger pictures are shrunk, keeping their aspect: 200×100 into a 44×24 box decodes at
// 44×22. A smaller picture, an unknown size or an empty box leaves the decoded size as stored.
QImage readGlyph(const QString &path, const QSize &box)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    // Shown as stored, like every picture of an album.
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    // Decoded no larger than the button needs.
    if (size.isValid() && (size.width() > box.width() || size.height() > box.height()) && !box.isEmpty())
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace

SpecialButton::SpecialButton(const ObjectRecord &record)
    : PageObject(record)
{
}

// Always returns true. Style values other than 1 and 2 become Raised; a none colour leaves m_color
// invalid, which makes the button transparent.
bool SpecialButton::update(const PageObjectContext &context)
{
    const ObjectRecord &r = record();
    m_style = r.horizontal == int(ButtonStyle::Flat) || r.horizontal == int(ButtonStyle::FlatNoBorder)
                  ? ButtonStyle(r.horizontal)
                  : ButtonStyle::Raised;
    m_color = r.style.shadowColor.isNone() ? QColor() : r.style.shadowColor.toQColor();
    m_glyphFile = r.relatedFileName;
    // The picture box is the geometry less the margins: 50×30 gives 44×24.
    m_glyph = readGlyph(m_glyphFile, geometry().size() - QSize(2 * Margin, 2 * Margin));
    if (m_glyph.isNull())
        m_glyphFile.clear();
    m_font = makeLabelFont(r.style.fontName, r.style.fontSize, r.style.styleBits(), context.antiAliasedFonts);
    m_textColor = r.style.fontColor.toQColor();
    return true;
}

QString SpecialButton::listCaption() const
{
    return linkTypeName(link().type);
}

bool SpecialButton::canDown() const
{
    return isToggleLink(link().type);
}

// A request to go down is dropped for links that cannot toggle; true only when the state really
// changes.
bool SpecialButton::setDown(bool down)
{
    down = down && canDown();
    if (m_down == down)
        return false;
    m_down = down;
    return true;
}

bool SpecialButton::setPressed(bool pressed)
{
    if (m_pressed == pressed)
        return false;
    m_pressed = pressed;
    return true;
}

// The base hover state is always updated; a Raised button reports no change because its frame
// never depends on the mouse.
bool SpecialButton::setHovered(bool hovered)
{
    const bool changed = hovered != this->hovered();
    PageObject::setHovered(hovered);
    return changed && m_style != ButtonStyle::Raised;
}

// Unsunken Flat without the mouse: a thin grey outline; unsunken FlatNoBorder: nothing. Otherwise
// a bevel is drawn, inverted when sunken, and Raised adds an inner grey shade.
void SpecialButton::paintFrame(QPainter &painter, const QRect &rect, bool sunken) const
{
    const bool raisedLook = m_style == ButtonStyle::Raised || (m_style == ButtonStyle::Flat && hovered());
    if (!sunken && !raisedLook) {
        if (m_style == ButtonStyle::Flat) { // a flat button shows a thin border even when the mouse is elsewhere
            painter.setPen(QColor(128, 128, 128));
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
        }
        return;
    }
    if (m_style == ButtonStyle::FlatNoBorder && !sunken)
        return;
    // Sinking swaps the light and dark edges, so the bevel looks pressed in.
    const QColor light = sunken ? QColor(64, 64, 64) : QColor(255, 255, 255);
    const QColor dark = sunken ? QColor(255, 255, 255) : QColor(64, 64, 64);
    // Shrunk by one pixel so the right and bottom lines fall inside the rectangle.
    const QRect r = rect.adjusted(0, 0, -1, -1);
    painter.setPen(light);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    // The inner shade lies one pixel inside the dark bottom and right edges.
    if (m_style == ButtonStyle::Raised && !sunken) {
        painter.setPen(QColor(128, 128, 128));
        painter.drawLine(r.bottomLeft() + QPoint(1, -1), r.bottomRight() + QPoint(-1, -1));
        painter.drawLine(r.topRight() + QPoint(-1, 1), r.bottomRight() + QPoint(-1, -1));
    }
}

// The link glyph is drawn only when option 1 is set; a content area 18 pixels high gives an
// 18-pixel glyph, a taller one 24.
void SpecialButton::paintCaption(QPainter &painter, const QRect &rect) const
{
    QImage glyph;
    if (defaultGlyph())
        glyph = linkGlyph(link().type, std::min(DefaultGlyphSize, std::max(1, rect.height())));
    QRect textRect = rect;
    if (!glyph.isNull()) {
        // The next-page glyph points the way to go, so it follows the caption.
        const bool right = link().type == AlbumLink::Type::NextPage;
        const QFontMetrics metrics(m_font);
        // Width 100, glyph 24, text advance 40: textWidth = min(73, 42) = 42, total 69, left
        // offset 15. A next-page glyph goes at offset 60 with the text from 15; otherwise the
        // glyph is at 15 and the text at 42.
        const int textWidth = caption().isEmpty()
                                  ? 0
                                  : std::min(rect.width() - glyph.width() - Margin,
                                             metrics.horizontalAdvance(caption()) + 2); // rounding slack
        const int total = glyph.width() + (textWidth > 0 ? Margin + textWidth : 0);
        // max keeps the group at the left edge when it is wider than the area.
        const int left = rect.left() + std::max(0, (rect.width() - total) / 2);
        const int glyphLeft = right ? left + total - glyph.width() : left;
        painter.drawImage(QPoint(glyphLeft, rect.top() + (rect.height() - glyph.height()) / 2), glyph);
        textRect = QRect(right ? left : glyphLeft + glyph.width() + Margin, rect.top(), textWidth, rect.height());
    }
    // Without a caption only the glyph (if any) is drawn.
    if (caption().isEmpty())
        return;
    painter.setFont(m_font);
    painter.setPen(m_textColor);
    // Without a glyph the text wraps within the whole content area.
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, caption());
}

// Down and pressed sink the button alike; the content is inset by the margin and moved one pixel
// down and right when sunken.
void SpecialButton::paint(QPainter &painter, const QRect &rect) const
{
    painter.save();
    if (!isTransparent())
        painter.fillRect(rect, m_color);
    const bool sunken = m_down || m_pressed;
    paintFrame(painter, rect, sunken);
    QRect content = rect.adjusted(Margin, Margin, -Margin, -Margin);
    if (sunken)
        content.translate(1, 1);
    // The clip keeps the shifted contents from spilling outside the button.
    painter.setClipRect(rect);
    // A picture of its own replaces both the caption and the link glyph.
    if (!m_glyph.isNull())
        painter.drawImage(QPoint(content.left() + (content.width() - m_glyph.width()) / 2,
                                 content.top() + (content.height() - m_glyph.height()) / 2),
                          m_glyph);
    else
        paintCaption(painter, content);
    painter.restore();
}

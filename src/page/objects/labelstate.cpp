// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/labelstate.h"

LabelState::LabelState(const QRect &rect, bool antiAliased)
    : m_rect(rect), m_appearance(makeLabelAppearance(FontRecord(), ObjectRecord::Alignment::Centre, antiAliased))
{
    // The layout is built at once so paint has something to draw before any text or style is set.
    relayout();
}

void LabelState::setAlbumFont(const FontRecord &font, ObjectRecord::Alignment alignment)
{
    // makeLabelAppearance always starts with hoverUnderline false, so the current hover state is
    // carried over across a style change.
    const bool hover = m_appearance.hoverUnderline;
    m_appearance = makeLabelAppearance(font, alignment, m_appearance.antiAliased);
    m_appearance.hoverUnderline = hover;
    updateCaption();
}

void LabelState::setDisplayTextHandler(DisplayTextHandler handler)
{
    m_displayText = std::move(handler);
    updateCaption();
}

bool LabelState::setTextString(const QString &text)
{
    const QString stored = normalizeLabelText(text);
    // Compared after normalising, so "a\r\nb" and a stored "a//b" count as the same text and
    // return false.
    if (stored == m_textString)
        return false;
    m_textString = stored;
    updateCaption();
    return true;
}

void LabelState::updateCaption()
{
    m_caption = labelCaptionText(m_textString, m_displayText);
    relayout();
    // The height only grows: a 20-pixel label with 45 pixels of text becomes 45 high, and a later
    // shorter caption keeps 45.
    m_rect.setHeight(grownLabelHeight(m_rect.height(), *m_layout));
}

void LabelState::setHasLink(bool hasLink)
{
    m_hasLink = hasLink;
    // Losing the link also drops any hover underline.
    if (!hasLink)
        setHovered(false);
}

// Only a linked label whose own font is not underlined gets (and loses) the hover underline.
bool LabelState::setHovered(bool hovered)
{
    m_hovered = hovered;
    // The style's own underline flag is checked, so an underlined font never gets the extra hover
    // underline.
    const bool underline = hovered && m_hasLink && !m_appearance.record.underline;
    if (underline == m_appearance.hoverUnderline)
        return false;
    m_appearance.hoverUnderline = underline;
    // The underline changes the drawing font and so the line widths; the layout must be rebuilt.
    relayout();
    return true;
}

void LabelState::setRect(const QRect &rect)
{
    // Only the width affects wrapping; a move or a height change keeps the layout, and here the
    // height is not grown to the text.
    const bool widthChanged = rect.width() != m_rect.width();
    m_rect = rect;
    if (widthChanged)
        relayout();
}

void LabelState::paint(QPainter &painter, const std::optional<QRect> &at) const
{
    // The constructor always builds a layout; the check only guards the optional.
    if (m_layout)
        m_layout->paint(painter, at.value_or(m_rect));
}

void LabelState::relayout()
{
    // Replaces the previous layout in place.
    m_layout.emplace(m_appearance, m_caption, m_rect.width());
}

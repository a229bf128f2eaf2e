// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/labelstate.h"

MavoLabelState::MavoLabelState(const QRect &rect, bool antiAliased)
    : m_rect(rect), m_appearance(MakeLabelAppearance(TMavoFontRecord(), ObjectRecord::Alignment::Centre, antiAliased))
{
    relayout();
}

void MavoLabelState::SetMavoFont(const TMavoFontRecord &font, ObjectRecord::Alignment alignment)
{
    const bool hover = m_appearance.hoverUnderline;
    m_appearance = MakeLabelAppearance(font, alignment, m_appearance.antiAliased);
    m_appearance.hoverUnderline = hover;
    updateCaption();
}

void MavoLabelState::setDisplayTextHandler(DisplayTextHandler handler)
{
    m_displayText = std::move(handler);
    updateCaption();
}

bool MavoLabelState::SetTextString(const QString &text)
{
    const QString stored = NormalizeLabelText(text);
    if (stored == m_textString)
        return false;
    m_textString = stored;
    updateCaption();
    return true;
}

void MavoLabelState::updateCaption()
{
    m_caption = LabelCaptionText(m_textString, m_displayText);
    relayout();
    m_rect.setHeight(GrownLabelHeight(m_rect.height(), *m_layout));
}

void MavoLabelState::setHasLink(bool hasLink)
{
    m_hasLink = hasLink;
    if (!hasLink)
        setHovered(false);
}

// Only a linked label whose own font is not underlined gets (and loses) the hover underline.
bool MavoLabelState::setHovered(bool hovered)
{
    m_hovered = hovered;
    const bool underline = hovered && m_hasLink && !m_appearance.record.underline;
    if (underline == m_appearance.hoverUnderline)
        return false;
    m_appearance.hoverUnderline = underline;
    relayout();
    return true;
}

void MavoLabelState::setRect(const QRect &rect)
{
    const bool widthChanged = rect.width() != m_rect.width();
    m_rect = rect;
    if (widthChanged)
        relayout();
}

void MavoLabelState::paint(QPainter &painter, const std::optional<QRect> &at) const
{
    if (m_layout)
        m_layout->paint(painter, at.value_or(m_rect));
}

void MavoLabelState::relayout()
{
    m_layout.emplace(m_appearance, m_caption, m_rect.width());
}

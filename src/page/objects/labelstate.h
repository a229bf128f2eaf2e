// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>

#include <optional>

#include "page/objects/labelappearance.h"
#include "page/objects/labelpainter.h"

class QPainter;

/**
 * Everything a text or link label keeps apart from its window: the stored
 * text, the style, the caption derived from them with its layout, the
 * label's rectangle (whose height grows to the caption) and the hover
 * underline of a linked label. A page widget forwards its events here and
 * paints through paint(); headless page rendering uses it directly.
 */
class LabelState
{
public:
    /** A label of @p rect, centred, anti-aliased as the album says. */
    LabelState(const QRect &rect, bool antiAliased);

    /** setAlbumFont: style and alignment; rebuilds the caption (SetMavoFont). */
    void setAlbumFont(const FontRecord &font, ObjectRecord::Alignment alignment);
    /** albumFont: the style back, with the unrounded size and the cut depth and angle. */
    const FontRecord &albumFont() const { return m_appearance.mavoFont(); }
    const LabelAppearance &appearance() const { return m_appearance; }

    /** The placeholder expansion for the caption (OnGetDisplayText); rebuilds the caption. */
    void setDisplayTextHandler(DisplayTextHandler handler);
    /**
     * setTextString: CR LF and "#HR#" become "//"; a different text is stored
     * and the caption rebuilt. Returns whether the text changed (SetTextString).
     */
    bool setTextString(const QString &text);
    const QString &textString() const { return m_textString; }
    /** Rebuilds the caption (placeholder values may have changed) and grows the height. */
    void updateCaption();
    const QString &caption() const { return m_caption; }

    /** The label has a link when its link type is 0 or more. */
    void setHasLink(bool hasLink);
    bool hasLink() const { return m_hasLink; }
    /** Mouse entered or left; returns whether the label must be repainted. */
    bool setHovered(bool hovered);

    const QRect &rect() const { return m_rect; }
    /** A new size or position from the page; the caption is laid out again for the new width. */
    void setRect(const QRect &rect);

    /** Draws the label at rect() (or @p at when given, e.g. at the origin of a widget). */
    void paint(QPainter &painter, const std::optional<QRect> &at = std::nullopt) const;

private:
    void relayout();

    QRect m_rect;
    LabelAppearance m_appearance;
    DisplayTextHandler m_displayText;
    QString m_textString;
    QString m_caption;
    std::optional<LabelLayout> m_layout;
    bool m_hasLink = false;
    bool m_hovered = false;
};

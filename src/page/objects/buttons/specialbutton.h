// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>

#include "page/objects/pageobject.h"

/**
 * A push button on the page that runs its link: a caption (with the link's
 * glyph when asked) or a picture of its own, in a colour or transparent,
 * raised, flat or without border. Buttons whose link toggles a viewing mode
 * (slideshow, full screen, background music) stay down while it is on.
 */
class SpecialButton : public PageObject
{
public:
    enum class ButtonStyle { Raised = 0, Flat = 1, FlatNoBorder = 2 };

    explicit SpecialButton(const ObjectRecord &record);

    bool update(const PageObjectContext &context) override;
    /** The name of the link type. */
    QString listCaption() const override;
    void paint(QPainter &painter, const QRect &rect) const override;
    /** A flat button shows its raised border while the mouse is over it. */
    bool setHovered(bool hovered) override;

    const AlbumLink &link() const { return record().link; }
    QString caption() const { return record().caption; }
    /** Stored as 0 raised, 1 flat, 2 flat without border. */
    ButtonStyle style() const { return m_style; }
    /** The button colour; transparent for clNone (MavoColor). */
    QColor albumColor() const { return m_color; }
    bool isTransparent() const { return !m_color.isValid(); }
    /** The picture file shown instead of the caption; empty when none or unreadable. */
    const QString &glyphFilename() const { return m_glyphFile; }
    bool defaultGlyph() const { return record().option(1); }

    /** A toggle link (slideshow, full screen, background music): the button can stay down (CanDown). */
    bool canDown() const;
    /** Down while the mode of a toggle link is on; true when the look changed. */
    bool setDown(bool down);
    bool isDown() const { return m_down; }
    /** The mouse is held down on the button; true when the look changed. */
    bool setPressed(bool pressed);
    bool isPressed() const { return m_pressed; }

private:
    void paintFrame(QPainter &painter, const QRect &rect, bool sunken) const;
    void paintCaption(QPainter &painter, const QRect &rect) const;

    ButtonStyle m_style = ButtonStyle::Raised;
    QColor m_color;
    QFont m_font;
    QColor m_textColor;
    QString m_glyphFile;
    QImage m_glyph;
    bool m_down = false;
    bool m_pressed = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "page/objects/clipart/clipartlayout.h"
#include "page/objects/clipart/clipartpicture.h"
#include "page/objects/pageobject.h"

/**
 * A clip art on the page: a picture (any format the image service reads, a
 * Windows metafile, an animated GIF) shown stretched, fitted or at its own
 * size, with an optional caption laid over it. It sizes itself to its
 * picture after loading and then keeps itself on the page and against its
 * locked edges. A picture that cannot be read is replaced by "error.xdl"
 * from the program's folder when it was to be decoded once at full size
 * (transparent clip art and metafiles); otherwise the clip art stays empty.
 */
class ClipArtObject : public PageObject
{
public:
    explicit ClipArtObject(const ObjectRecord &record);
    ~ClipArtObject() override;

    bool update(const PageObjectContext &context) override;
    QString listCaption() const override;
    void paint(QPainter &painter, const QRect &rect) const override;

    ClipArtDisplayMethod imageDisplayMethod() const { return m_method; }
    bool transparent() const { return m_transparent; }
    /** Caption inset on each side, percent of the width (0 … 49) (HorizontalMargin). */
    int horizontalMargin() const { return m_horizontalMargin; }
    /** Caption inset from the top, percent of the height (0 … 99); 0 centres the caption vertically (VerticalMargin). */
    int verticalMargin() const { return m_verticalMargin; }
    /** The file shown: the record's, "error.xdl" in its place, or empty when nothing could be loaded. */
    const QString &filename() const { return m_fileName; }
    /** The caption as displayed, placeholders expanded; empty for none. */
    const QString &textString() const { return m_caption; }
    /** Why the record's file could not be shown; empty when it was. */
    const QString &errorString() const { return m_error; }
    /** The page the clip art keeps itself on. */
    const ClipArtPage &page() const { return m_page; }
    /** The picture's size in its file; empty when nothing is shown. */
    QSize fullImageSize() const { return m_picture.fullSize(); }
    /** The caption's box in the object's own coordinates for an object of @p size. */
    QRect captionRect(const QSize &size) const;

    /** True for an animated picture; a timer then calls advanceFrame() after each currentFrameDelay(). */
    bool isAnimated() const { return m_picture.animation().isAnimated(); }
    int frameIndex() const { return m_picture.animation().frameIndex(); }
    int frameCount() const { return m_picture.animation().frameCount(); }
    /** Milliseconds the frame shown stays, at least 1. */
    int currentFrameDelay() const { return m_picture.animation().currentDelay(); }
    /** Shows the next frame (the first after the last); returns how long it stays. */
    int advanceFrame() { return m_picture.animation().advance(); }

private:
    bool load(const QString &fileName, const PageObjectContext &context, ResampleQuality displayQuality);
    void paintCaption(QPainter &painter, const QRect &rect) const;

    ClipArtPicture m_picture;
    ClipArtPage m_page;
    ClipArtDisplayMethod m_method = ClipArtDisplayMethod::Stretch;
    QString m_fileName;
    QString m_caption;
    QString m_error;
    int m_horizontalMargin = 0;
    int m_verticalMargin = 0;
    bool m_transparent = true;
    bool m_antiAliasedFonts = true;
};

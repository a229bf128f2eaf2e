// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/objects/pageobject.h"
#include "page/objects/shapepainter.h"
#include "page/objects/shapestyle.h"

/** A shape on the page: one of the figures, outlined and filled as its record says. */
class ShapeObject : public PageObject
{
public:
    explicit ShapeObject(const ObjectRecord &record);

    bool update(const PageObjectContext &context) override;
    QString listCaption() const override;
    void paint(QPainter &painter, const QRect &rect) const override;

    const ShapeStyle &shapeSpec() const { return m_spec; }

private:
    ShapeStyle m_spec;
    mutable ShapeImageCache m_cache;
};

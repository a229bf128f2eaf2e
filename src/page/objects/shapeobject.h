// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/objects/pageobject.h"
#include "page/objects/shapepainter.h"
#include "page/objects/shapespec.h"

/** A shape on the page: one of the figures, outlined and filled as its record says. */
class TMavoShape3 : public PageObject
{
public:
    explicit TMavoShape3(const ObjectRecord &record);

    bool update(const PageObjectContext &context) override;
    QString listCaption() const override;
    void paint(QPainter &painter, const QRect &rect) const override;

    const ShapeSpec &shapeSpec() const { return m_spec; }

private:
    ShapeSpec m_spec;
    mutable ShapeImageCache m_cache;
};

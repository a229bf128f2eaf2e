// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/shapeobject.h"

#include "page/objects/pageobjectcontext.h"
#include "page/objects/shapetypes.h"

ShapeObject::ShapeObject(const ObjectRecord &record)
    : PageObject(record)
{
}

bool ShapeObject::update(const PageObjectContext &context)
{
    // Lines are as thick as their pen; the record's rectangle only gives their length.
    ObjectRecord placed = record();
    placed.rect = geometry();
    setGeometry(shapeRectFromRecord(placed, context.metrics.totalWidth));
    moveToLockedPosition(*this, context.metrics);
    m_spec = shapeStyleFromRecord(record());
    return true;
}

QString ShapeObject::listCaption() const
{
    return shapeDisplayName(m_spec.shape);
}

void ShapeObject::paint(QPainter &painter, const QRect &rect) const
{
    m_cache.paint(painter, m_spec, rect);
}

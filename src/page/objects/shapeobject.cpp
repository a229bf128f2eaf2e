// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/shapeobject.h"

#include "page/objects/pageobjectcontext.h"
#include "page/objects/shapetypes.h"

TMavoShape3::TMavoShape3(const ObjectRecord &record)
    : PageObject(record)
{
}

bool TMavoShape3::update(const PageObjectContext &context)
{
    // Lines are as thick as their pen; the record's rectangle only gives their length.
    ObjectRecord placed = record();
    placed.rect = geometry();
    setGeometry(ShapeRectFromRecord(placed, context.metrics.totalWidth));
    MoveToLockedPosition(*this, context.metrics);
    m_spec = ShapeSpecFromRecord(record());
    return true;
}

QString TMavoShape3::listCaption() const
{
    return ShapeDisplayName(m_spec.shape);
}

void TMavoShape3::paint(QPainter &painter, const QRect &rect) const
{
    m_cache.paint(painter, m_spec, rect);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/text/labelobject.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

#include "page/objects/labeltextblock.h"
#include "page/objects/pageobjectcontext.h"
#include "page/objects/pageobjectlist.h"
#include "page/placeholders.h"

// The constructor only stores the record. Layout and caption state stay empty until update runs.
LabelObject::LabelObject(const ObjectRecord &record)
    : PageObject(record)
{
}

// The kind is decided again on each call from hasLink, so it follows the record rather than a
// cached value.
ObjectKind LabelObject::kind() const
{
    return hasLink() ? ObjectKind::Link : ObjectKind::Label;
}

bool LabelObject::update(const PageObjectContext &context)
{
    // The expander pointer and candidates are kept for later updateCaption calls, which expand
    // placeholders again without a context. The pointer must outlive the label.
    m_placeholders = context.placeholders;
    m_candidates = context.referenceCandidates;

    // emplace discards any earlier state, so every update rebuilds text, font and layout from the
    // record.
    m_state.emplace(geometry(), context.antiAliasedFonts);
    m_state->setHasLink(hasLink());
    m_state->setAlbumFont(record().style, record().textAlignment());
    // The handler captures this. It is installed only when an expander exists, and displayText
    // dereferences m_placeholders unchecked.
    if (m_placeholders)
        m_state->setDisplayTextHandler([this](const QString &text) { return displayText(text); });
    m_state->setTextString(record().caption);

    // An unsized record is measured once here. Otherwise the label takes the state's rectangle,
    // whose height follows the wrapped text.
    if (record().hasNoWidth())
        autoSize(context.metrics);
    else
        setGeometry(m_state->rect());
    return true;
}

// Auto-size happens once: the label takes its text's size, then keeps the
// page's edges and its locks like any other label. The locks are applied to
// the sized label before it is cut as well: a label locked to the right edge
// was placed there while it had no width, and cutting it there would leave
// nothing of it.
void LabelObject::autoSize(const PageMetrics &metrics)
{
    const QSize extent = labelTextExtent(m_state->appearance(), m_state->caption());
    setGeometry(QRect(geometry().topLeft(), extent));
    moveToLockedPosition(*this, metrics);
    setGeometry(cutToPage(geometry(), metrics));
    moveToLockedPosition(*this, metrics);
    // The state is given the sized rectangle so a later updateCaption compares against it and does
    // not report a change that did not happen.
    m_state->setRect(geometry());
}

QString LabelObject::displayText(const QString &text) const
{
    // The geometry is read at call time, so placeholders see the label's current position.
    const PlaceholderObject object{geometry(), false, QString(), m_candidates};
    return labelDisplayText(*m_placeholders, &object, text);
}

bool LabelObject::updateCaption()
{
    // Before the first update there is no caption to rebuild, and the function reports no change.
    if (!m_state)
        return false;
    m_state->updateCaption();
    // Only a change in the grown rectangle counts. Text that changes but keeps its size returns
    // false.
    if (m_state->rect() == geometry())
        return false;
    setGeometry(m_state->rect());
    return true;
}

QString LabelObject::listCaption() const
{
    // Before update, the raw record text is shown with its placeholders unexpanded.
    return m_state ? m_state->caption() : record().caption;
}

void LabelObject::paint(QPainter &painter, const QRect &rect) const
{
    if (m_state)
        m_state->paint(painter, rect);
}

bool LabelObject::setHovered(bool hovered)
{
    PageObject::setHovered(hovered);
    // The base class is always told. The return is true only when a state exists and reports a
    // change.
    return m_state && m_state->setHovered(hovered);
}

QSize labelTextExtent(const LabelAppearance &appearance, const QString &caption)
{
    // A width of 0 gives the block no wrap width, matching one line per paragraph.
    const LabelTextBlock block(caption, appearance.drawingFont(), 0, appearance.alignment);
    QSizeF size = block.size();
    if (appearance.record.angle != 0)
        size = QTransform().rotate(appearance.record.angle).mapRect(QRectF(QPointF(0, 0), size)).size();
    const int depth = appearance.record.shadowDepth;
    // Subtracting 1e-6 stops float noise such as 20.0000001 from rounding up to 21, while 20.3
    // still becomes 21. With a shadow depth of 3, a block of 20.3 × 10 gives a label of 24 × 13.
    return QSize(int(std::ceil(size.width() - 1e-6)) + depth, int(std::ceil(size.height() - 1e-6)) + depth);
}

QRect cutToPage(const QRect &rect, const PageMetrics &metrics)
{
    QRect cut = rect;
    // The right side stops at the page edge. With left 700, width 200 and totalWidth 800, the
    // width becomes 100. A label starting past the edge gets width 0.
    cut.setWidth(std::max(0, std::min(rect.width(), metrics.totalWidth - rect.left())));
    cut.setHeight(std::max(0, std::min(rect.height(), metrics.height - rect.top())));
    return cut;
}

bool updateAllLabels(const PageObjectList &objects)
{
    bool moved = false;
    for (const auto &object : objects) {
        if (auto *label = dynamic_cast<LabelObject *>(object.get()))
            moved = label->updateCaption() || moved;
    }
    return moved;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

#include <optional>

#include "page/objects/labelstate.h"
#include "page/objects/pageobject.h"

class PageObjectList;
class PlaceholderExpander;
struct ReferenceCandidate;

/**
 * A text or link label on the page (kinds 3 and 4): the record's text in its
 * main style, aligned as the record says, its height grown to the wrapped
 * text. A record width of 0 or less sizes the label to its text, cut to the
 * page's right and bottom edges. Placeholders in the text are expanded
 * against the page's pictures and media buttons.
 */
class LabelObject : public PageObject
{
public:
    explicit LabelObject(const ObjectRecord &record);

    /** A label with a link is a link (kind 4), else a label (kind 3). */
    ObjectKind kind() const override;
    bool update(const PageObjectContext &context) override;
    /** The caption as drawn, placeholders expanded. */
    QString listCaption() const override;
    void paint(QPainter &painter, const QRect &rect) const override;
    /** A linked label whose font is not underlined is underlined while the mouse is over it. */
    bool setHovered(bool hovered) override;

    /**
     * Rebuilds the caption (placeholder values may have changed since the
     * page was built) and grows the label to it. Returns whether the
     * geometry changed.
     */
    bool updateCaption();

    /** Text, style, caption and layout; empty before the first update. */
    const std::optional<LabelState> &state() const { return m_state; }

private:
    void autoSize(const PageMetrics &metrics);
    QString displayText(const QString &text) const;

    std::optional<LabelState> m_state;
    const PlaceholderExpander *m_placeholders = nullptr;
    QList<ReferenceCandidate> m_candidates;
};

/**
 * The size of a label's caption on one line per paragraph: the text block
 * turned by the label's angle, plus the depth of its extruded shadow (LabelTextExtent).
 */
QSize labelTextExtent(const LabelAppearance &appearance, const QString &caption);

/**
 * The rectangle @p rect cut so that it ends at the page's right and bottom
 * edges at the latest (never below a size of 0) (CutToPage).
 */
QRect cutToPage(const QRect &rect, const PageMetrics &metrics);

/**
 * updateAllLabels: rebuilds the caption of every label on the page (after a
 * page has loaded, or when placeholder values change). Returns whether any
 * label changed its geometry (UpdateAllLabels).
 */
bool updateAllLabels(const PageObjectList &objects);

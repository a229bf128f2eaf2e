// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>

#include <memory>

#include "page/objects/pageobject.h"

class QTextDocument;

/**
 * A rich-text block on the page (kind 5): the object's file read as RTF, or
 * as plain text when it is not RTF, shown read-only and without scroll bars
 * on the background colour of its record or on the page itself. A file that
 * cannot be read shows "Error loading text". Web addresses and hyperlink
 * fields in the text are links (anchorAt).
 */
class RichTextObject : public PageObject
{
public:
    explicit RichTextObject(const ObjectRecord &record);
    ~RichTextObject() override;

    bool update(const PageObjectContext &context) override;
    /** The plain text of the block. */
    QString listCaption() const override;
    void paint(QPainter &painter, const QRect &rect) const override;
    /** The address of the link under @p pos (object coordinates); empty for none. */
    QString anchorAt(const QPoint &pos) const override;

    /** False when the file could not be read and the error text is shown. */
    bool loaded() const { return m_loaded; }
    /** Why the file could not be read; empty when it was. */
    const QString &errorString() const { return m_error; }
    /** The background colour; invalid when the page shows through. */
    const QColor &background() const { return m_background; }
    /** Whether a sunken border is drawn around the text (HasBorder). */
    bool hasBorder() const { return record().option(2); }
    /** The loaded text; null before the first update. */
    const QTextDocument *document() const { return m_document.get(); }

private:
    int borderWidth() const;
    void paintBorder(QPainter &painter, const QRect &rect) const;

    // Text is laid out against a fixed 96 dpi device so that lines break at
    // the same words in the window, in a rendered page and on paper.
    QImage m_layoutDevice;
    std::unique_ptr<QTextDocument> m_document;
    QColor m_background;
    QString m_error;
    bool m_loaded = false;
};

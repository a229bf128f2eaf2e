// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QStyledItemDelegate>

/**
 * Paints the rows of the Find dialog's result list the way the page
 * choosers paint pages: the cell filled, the page glyph at its left and the
 * hit's text 5 pixels right of it, centred vertically (lbxresultsDrawItem).
 */
class FindResultDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    /** Size of the page glyph and the least row height. */
    static constexpr int GlyphSize = 16;
    /** Between the glyph and the text. */
    static constexpr int TextGap = 5;

    explicit FindResultDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QImage m_glyph;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/rtf/weblinks.h"

#include <QColor>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QRegularExpression &addressPattern()
{
    static const QRegularExpression Pattern(
        QStringLiteral(R"re(\b(?:(?:https?|ftp|file|mailto|news):|www\.)[^\s<>"{}|\\^`]+)re"),
        QRegularExpression::CaseInsensitiveOption);
    return Pattern;
}

// Punctuation that ends a sentence is not part of the address before it.
qsizetype trimmedLength(QStringView address)
{
    qsizetype length = address.size();
    while (length > 0 && QStringView(u".,;:!?)]'").contains(address[length - 1]))
        --length;
    return length;
}

// True when any fragment of the block that overlaps [position, position + length) already has an
// anchor format. Positions are document positions, as fragment.position() gives them.
bool isAnchor(const QTextBlock &block, int position, int length)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int start = fragment.position();
        const int end = start + fragment.length();
        if (end > position && start < position + length && fragment.charFormat().isAnchor())
            return true;
    }
    return false;
}

} // namespace

int linkifyWebAddresses(QTextDocument *document)
{
    int links = 0;
    QTextCursor cursor(document);
    // The edit block groups every format change made below into a single undo step.
    cursor.beginEditBlock();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (!text.contains(u':') && !text.contains(QLatin1String("www."), Qt::CaseInsensitive))
            continue;
        for (auto it = addressPattern().globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            const qsizetype length = trimmedLength(match.capturedView());
            const int position = block.position() + int(match.capturedStart());
            // Matches shorter than five characters after trimming are dropped. Text that overlaps
            // an existing link keeps its target.
            if (length < 5 || isAnchor(block, position, int(length)))
                continue;
            QString href = match.captured().left(length);
            if (href.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
                href.prepend(QLatin1String("http://"));
            QTextCharFormat format;
            format.setAnchor(true);
            format.setAnchorHref(href);
            format.setFontUnderline(true);
            format.setForeground(QColor(Qt::blue));
            cursor.setPosition(position);
            cursor.setPosition(position + int(length), QTextCursor::KeepAnchor);
            // Merging keeps the text's font and other properties and adds only the anchor,
            // underline and blue colour.
            cursor.mergeCharFormat(format);
            ++links;
        }
    }
    cursor.endEditBlock();
    return links;
}

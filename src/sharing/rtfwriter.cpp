// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/rtfwriter.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>

namespace {

QByteArray escaped(const QString &text)
{
    QByteArray out;
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        // Backslash and braces are RTF's own control characters, so each is written with a
        // backslash before it.
        if (code == u'\\' || code == u'{' || code == u'}') {
            out.append('\\');
            out.append(char(code));
        } else if (code == u'\t') {
            out.append("\\tab ");
        } else if (code == 0x2028 || code == u'\n') {
            // Newline and the line separator become a manual line break inside the paragraph;
            // paragraphs themselves come from the block loop in write.
            out.append("\\line ");
        } else if (code == QChar::ObjectReplacementCharacter || code == QChar::ParagraphSeparator) {
            // The object replacement character marks an embedded picture, which is dropped;
            // paragraph separators are dropped because block boundaries already end paragraphs.
            continue;
        } else if (code < 0x20) {
            continue;
        } else if (code < 0x80) {
            out.append(char(code));
        } else {
            // RTF's \u takes a signed 16-bit number; "?" stands in for readers without Unicode.
            out.append("\\u" + QByteArray::number(int(qint16(code))) + '?');
        }
    }
    return out;
}

// Returns the value's position, appending it when absent, so each font family gets one stable
// number; the first family seen is 0, the default named by \deff0.
int indexOf(QStringList &list, const QString &value)
{
    int index = list.indexOf(value);
    if (index < 0) {
        list << value;
        index = int(list.size()) - 1;
    }
    return index;
}

// Colours are stored once each, and the returned index is one higher than the list position: the
// first red gives 1, then blue 2, red again 1.
int colourIndex(QList<QColor> &colours, const QColor &colour)
{
    // Index 0 is the reader's default text colour.
    if (!colour.isValid())
        return 0;
    const QColor plain = colour.toRgb();
    for (int i = 0; i < colours.size(); ++i) {
        if (colours[i] == plain)
            return i + 1;
    }
    colours << plain;
    return int(colours.size());
}

// Centre is tested first, then right, then justify; any other alignment is written as left.
QByteArray alignmentOf(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return "\\qc";
    if (alignment & Qt::AlignRight)
        return "\\qr";
    if (alignment & Qt::AlignJustify)
        return "\\qj";
    return "\\ql";
}

} // namespace

namespace RtfWriter {

QByteArray write(const QTextDocumentFragment &fragment)
{
    // The fragment is copied into a scratch document so it can be walked block by block.
    QTextDocument document;
    {
        QTextCursor cursor(&document);
        cursor.insertFragment(fragment);
    }
    QStringList fonts;
    QList<QColor> colours;
    QByteArray body;
    bool firstBlock = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // \par ends the previous paragraph; the last paragraph is ended by the \par written after
        // the body.
        if (!firstBlock)
            body.append("\\par\n");
        firstBlock = false;
        // \pard resets paragraph formatting so one paragraph's alignment does not carry into the
        // next.
        body.append("\\pard" + alignmentOf(block.blockFormat().alignment()) + ' ');
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment part = it.fragment();
            if (!part.isValid())
                continue;
            const QTextCharFormat format = part.charFormat();
            const QStringList families = format.fontFamilies().toStringList();
            // A fragment without its own font family uses the document's default family.
            const QString family = families.isEmpty() ? document.defaultFont().family() : families.first();
            const int font = indexOf(fonts, family);
            double points = format.fontPointSize();
            // An unset point size reads as 0 or less; the default font's size is used instead, or
            // 10 when that is unset too.
            if (points <= 0)
                points = document.defaultFont().pointSizeF() > 0 ? document.defaultFont().pointSizeF() : 10;
            // Only an explicitly set foreground gives a colour; otherwise the invalid colour maps
            // to \cf0, the reader's default.
            const QColor colour = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor();
            // RTF's \fs counts half points, so 10.5 pt is written as \fs21.
            body.append("{\\f" + QByteArray::number(font) + "\\fs" + QByteArray::number(qRound(points * 2)));
            if (format.fontWeight() >= QFont::Bold)
                body.append("\\b");
            if (format.fontItalic())
                body.append("\\i");
            if (format.fontUnderline())
                body.append("\\ul");
            if (format.fontStrikeOut())
                body.append("\\strike");
            // Each run sits in its own group, so its bold, italic, underline and colour end at the
            // closing brace.
            body.append("\\cf" + QByteArray::number(colourIndex(colours, colour)) + ' ');
            body.append(escaped(part.text()));
            body.append('}');
        }
    }
    // The font table is never empty, so \deff0 names a real entry even for empty text.
    if (fonts.isEmpty())
        fonts << document.defaultFont().family();

    QByteArray out("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl");
    for (int i = 0; i < fonts.size(); ++i)
        out.append("{\\f" + QByteArray::number(i) + "\\fnil " + escaped(fonts[i]) + ";}");
    // The leading ";" is the empty entry 0 that \cf0 refers to.
    out.append("}\n{\\colortbl ;");
    for (const QColor &colour : std::as_const(colours))
        out.append("\\red" + QByteArray::number(colour.red()) + "\\green" + QByteArray::number(colour.green())
                   + "\\blue" + QByteArray::number(colour.blue()) + ';');
    out.append("}\n");
    out.append(body);
    out.append("\\par\n}");
    return out;
}

} // namespace RtfWriter

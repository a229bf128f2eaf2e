// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/html/htmlsanitiser.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Letters and digits plus '-', ':' and '_' count as name characters, so a name such as "o:p" is
// read whole.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u':' || c == u'_';
}

// Void elements have no end tag and are never pushed onto the open-element stack.
bool isVoidElement(const QString &name)
{
    static const QStringList Names = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link",
                                      "meta", "param", "source", "track", "wbr", "basefont", "frame"};
    return Names.contains(name);
}

// Elements whose end tag is commonly left out; the parser closes them itself,
// so they are not counted as nesting.
bool isSelfClosingByParser(const QString &name)
{
    // End tags of these elements may be left out, so they never count toward MaxDepth and are
    // never popped.
    static const QStringList Names = {"p", "li", "dt", "dd", "tr", "td", "th", "thead", "tbody", "tfoot",
                                      "option", "colgroup", "caption", "html", "head", "body"};
    return Names.contains(name);
}

// Elements whose content is text up to their own end tag.
bool isRawText(const QString &name)
{
    // The content of these elements is copied verbatim up to their end tag, so a '<' inside a
    // script is not read as a tag.
    return name == u"script" || name == u"style" || name == u"textarea" || name == u"title" || name == u"xmp";
}

// Index just past the '>' that ends the tag starting at @p from, respecting quoted values; the end of the text when none.
qsizetype tagEnd(QStringView html, qsizetype from)
{
    // quote holds the open quote character and is null outside quotes, so title="a>b" does not end
    // the tag at its '>'.
    QChar quote;
    for (qsizetype i = from; i < html.size(); ++i) {
        const QChar c = html[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    // An unterminated tag takes in the rest of the text.
    return html.size();
}

const QRegularExpression &numericAttribute()
{
    // Group 1 covers the blank, the attribute name, '=' and an optional quote, group 2 the name,
    // and group 3 the digits; only group 3 is rewritten.
    static const QRegularExpression Pattern(
        QStringLiteral(R"((\s(colspan|rowspan|width|height|cellpadding|cellspacing|border|hspace|vspace)\s*=\s*["']?\s*)(\d+))"),
        QRegularExpression::CaseInsensitiveOption);
    return Pattern;
}

// The columns already used in the current row of one open table.
struct TableState
{
    int rowColumns = 0;
};

class Sanitiser
{
public:
    // m_html is only a view, so the text passed to sanitise must outlive the Sanitiser.
    explicit Sanitiser(QStringView html) : m_html(html) { m_out.reserve(html.size()); }

    QString run()
    {
        qsizetype i = 0;
        // Text between tags is copied unchanged; markup always returns a position past '<', so the
        // loop always advances.
        while (i < m_html.size()) {
            const qsizetype open = m_html.indexOf(u'<', i);
            if (open < 0) {
                m_out += m_html.mid(i);
                break;
            }
            m_out += m_html.mid(i, open - i);
            i = markup(open);
        }
        return m_out;
    }

private:
    // Handles the markup at @p at ('<'); returns where the text goes on.
    qsizetype markup(qsizetype at)
    {
        const QStringView rest = m_html.mid(at);
        // A comment is copied whole; an unterminated comment runs to the end of the text.
        if (rest.startsWith(u"<!--")) {
            const qsizetype end = m_html.indexOf(u"-->", at + 4);
            const qsizetype stop = end < 0 ? m_html.size() : end + 3;
            m_out += m_html.mid(at, stop - at);
            return stop;
        }
        const bool closing = rest.size() > 1 && rest[1] == u'/';
        const qsizetype nameStart = at + (closing ? 2 : 1);
        // A '<' not followed by a letter (as in "a < b") is copied on its own, and scanning
        // resumes right after it.
        if (nameStart >= m_html.size() || !m_html[nameStart].isLetter()) {
            if (rest.size() > 1 && (rest[1] == u'!' || rest[1] == u'?')) { // declarations, processing instructions
                const qsizetype stop = tagEnd(m_html, at);
                m_out += m_html.mid(at, stop - at);
                return stop;
            }
            m_out += u'<';
            return at + 1;
        }
        qsizetype nameEnd = nameStart;
        while (nameEnd < m_html.size() && isNameChar(m_html[nameEnd]))
            ++nameEnd;
        // Lower-casing lets "TABLE" and "table" match in every list and lookup.
        const QString name = m_html.mid(nameStart, nameEnd - nameStart).toString().toLower();
        const qsizetype stop = tagEnd(m_html, nameEnd);
        const QStringView tag = m_html.mid(at, stop - at);
        // Raw text is entered only when the start tag was kept; a dropped script's content is then
        // parsed as ordinary markup.
        if (closing)
            endTag(name, tag);
        else if (startTag(name, tag) && isRawText(name))
            return rawText(name, stop);
        return stop;
    }

    // Copies the content of a script or style element up to its end tag.
    qsizetype rawText(const QString &name, qsizetype from)
    {
        // The search ignores case, and the end tag itself is left for markup to handle as a
        // closing tag; without an end tag, the rest of the text is copied.
        const QString endTag = QStringLiteral("</") + name;
        const qsizetype end = m_html.indexOf(endTag, from, Qt::CaseInsensitive);
        const qsizetype stop = end < 0 ? m_html.size() : end;
        m_out += m_html.mid(from, stop - from);
        return stop;
    }

    // Returns whether the tag was kept.
    bool startTag(const QString &name, QStringView tag)
    {
        // A tag written as "<div/>" counts as self-closed and is not pushed.
        const bool selfClosed = tag.endsWith(u"/>");
        const bool nests = !selfClosed && !isVoidElement(name) && !isSelfClosingByParser(name);
        // At the depth or table limit, the tag is dropped and counted per name, so a later end tag
        // of that name is swallowed too: a dropped <div> gives m_dropped["div"] = 1, and the next
        // </div> disappears.
        if (nests && (m_open.size() >= HtmlSanitiser::MaxDepth
                      || (name == u"table" && m_tables.size() >= HtmlSanitiser::MaxTableDepth))) {
            ++m_dropped[name];
            return false;
        }
        // A new row restarts the column count of the innermost table.
        if (name == u"tr" && !m_tables.isEmpty())
            m_tables.last().rowColumns = 0;
        QString text = tag.toString();
        // Only these tags have their numeric attributes rewritten.
        if (name == u"td" || name == u"th" || name == u"table" || name == u"img" || name == u"hr"
            || name == u"col" || name == u"colgroup")
            text = clampNumbers(name, text);
        m_out += text;
        if (nests) {
            m_open.append(name);
            if (name == u"table")
                m_tables.append(TableState());
        }
        return true;
    }

    void endTag(const QString &name, QStringView tag)
    {
        auto dropped = m_dropped.find(name);
        if (dropped != m_dropped.end() && dropped.value() > 0) {
            --dropped.value();
            return;
        }
        // Closing an element pops it and everything opened after it; each table among them drops
        // its TableState, which keeps m_tables in step with the "table" entries in m_open.
        const qsizetype index = m_open.lastIndexOf(name);
        if (index >= 0) {
            for (qsizetype i = m_open.size() - 1; i >= index; --i) {
                if (m_open[i] == u"table")
                    m_tables.removeLast();
            }
            m_open.resize(index);
        }
        // The end tag is copied whether or not it matched an open element.
        m_out += tag;
    }

    QString clampNumbers(const QString &name, const QString &tag)
    {
        const bool cell = name == u"td" || name == u"th";
        QString result;
        qsizetype last = 0;
        // A cell without colspan counts as one column.
        int columns = 1;
        for (auto it = numericAttribute().globalMatch(tag); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QString attribute = match.captured(2).toLower();
            bool ok = false;
            // Only the first nine digits are read, so width="99999999999" reads as 999999999 and
            // is then cut to MaxPixels.
            const qint64 value = match.captured(3).left(9).toLongLong(&ok);
            qint64 clamped = std::min<qint64>(ok ? value : 0, HtmlSanitiser::MaxPixels);
            // Spans are held between 1 and MaxSpan.
            if (attribute == u"colspan" || attribute == u"rowspan")
                clamped = std::clamp<qint64>(value, 1, HtmlSanitiser::MaxSpan);
            if (attribute == u"colspan" && cell && !m_tables.isEmpty()) {
                // room is the number of columns left in the row, at least 1: with MaxColumns - 2
                // columns already used, colspan="5" becomes 2.
                const int room = std::max(1, HtmlSanitiser::MaxColumns - m_tables.last().rowColumns);
                clamped = std::min<qint64>(clamped, room);
                columns = int(clamped);
            }
            // The tag is rebuilt from the text since the last match up to the digits, followed by
            // the new number.
            result += QStringView(tag).mid(last, match.capturedStart(3) - last);
            result += QString::number(clamped);
            last = match.capturedEnd(3);
        }
        // The row's column count grows by the cell's width even when the cell has no colspan
        // attribute.
        if (cell && !m_tables.isEmpty())
            m_tables.last().rowColumns += columns;
        // With no numeric attribute matched, the tag is returned unchanged.
        if (last == 0)
            return tag;
        result += QStringView(tag).mid(last);
        return result;
    }

    QStringView m_html;
    QString m_out;
    QList<QString> m_open;
    QList<TableState> m_tables;
    QHash<QString, int> m_dropped;
};

} // namespace

QString HtmlSanitiser::sanitise(QStringView html)
{
    // Each call uses a fresh Sanitiser, so no nesting or table state carries over from one page to
    // the next.
    return Sanitiser(html).run();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Formats, list markers, pictures and hyperlinks of the RTF state machine.
#include "page/objects/rtf/rtfparser.h"

#include <QFont>
#include <QRegularExpression>

namespace {

// Fifteen twips make one pixel at 96 pixels per inch (1440 twips per inch / 96), so 720 twips
// convert to 48 pixels.
constexpr qreal TwipsPerPixel = 15.0;

qreal pixels(int twips)
{
    return twips / TwipsPerPixel;
}

// Builds the numeral greedily from the largest value down, using subtractive pairs such as "ix".
// For example, 14 takes "x" and then "iv" to give "xiv". Input is clamped to 1..3999 first, so 0
// or a negative number yields "i".
QString roman(int number, bool upper)
{
    static const struct { int value; const char *text; } Numerals[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"},
        {50, "l"}, {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}};
    QString text;
    number = qBound(1, number, 3999);
    for (const auto &numeral : Numerals) {
        while (number >= numeral.value) {
            text += QLatin1String(numeral.text);
            number -= numeral.value;
        }
    }
    return upper ? text.toUpper() : text;
}

// Repeats a single letter rather than counting in base 26: 1 gives "a", 26 gives "z", 27 gives
// "aa" and 53 gives "aaa". Values below 1 act as 1, and the repeat count is capped at ten letters.
QString letters(int number, bool upper)
{
    number = qMax(1, number);
    const int count = (number - 1) / 26 + 1;
    const QChar letter(char16_t((upper ? 'A' : 'a') + (number - 1) % 26));
    return QString(qMin(count, 10), letter);
}

// The target of a HYPERLINK field instruction: its first argument, or "#" + the \l bookmark.
QString hyperlinkTarget(const QString &instruction)
{
    // Group 1 holds a quoted argument without its quotes, and group 2 holds a bare token.
    static const QRegularExpression Argument(QStringLiteral(R"re("([^"]*)"|(\S+))re"));
    QString target;
    bool first = true;
    bool nextIsBookmark = false;
    bool skipNext = false;
    for (auto it = Argument.globalMatch(instruction); it.hasNext();) {
        const auto match = it.next();
        // An empty quoted argument "" leaves group 1 empty, so the opening quote is also checked
        // to recognise it as quoted.
        const bool quoted = match.capturedLength(1) > 0 || match.captured(0).startsWith(u'"');
        const QString text = quoted ? match.captured(1) : match.captured(2);
        if (first) {
            if (text.compare(QLatin1String("HYPERLINK"), Qt::CaseInsensitive) != 0)
                return {};
            first = false;
        } else if (!quoted && text.startsWith(u'\\')) {
            // \l marks the next argument as a bookmark. Any other one-letter switch except \h and
            // \n is taken to carry a value, which is skipped.
            nextIsBookmark = text.compare(QLatin1String("\\l"), Qt::CaseInsensitive) == 0;
            skipNext = !nextIsBookmark && text.size() == 2 && text != QLatin1String("\\h")
                       && text != QLatin1String("\\n");
        } else if (std::exchange(skipNext, false)) {
            continue;
        } else if (std::exchange(nextIsBookmark, false)) {
            // The bookmark is appended to any target already found, so HYPERLINK "a.rtf" \l "sec"
            // gives "a.rtf#sec", and \l "top" alone gives "#top".
            target += u'#' + text;
        } else if (target.isEmpty()) {
            // Only the first plain argument becomes the target; later ones are ignored.
            target = text;
        }
    }
    // Doubled backslashes written in the instruction become single ones.
    return target.trimmed().replace(QLatin1String("\\\\"), QLatin1String("\\"));
}

} // namespace

QColor RtfParser::color(int index) const
{
    // Index 0 and out-of-range indices give an invalid colour, which callers test with isValid()
    // to leave the colour unset.
    return index > 0 && index < m_colors.size() ? m_colors.at(index) : QColor();
}

QTextCharFormat RtfParser::charFormat()
{
    const RtfCharState &state = top().chars;
    // The last built format is reused while the character state is unchanged. Callers must go
    // through this method so the cache stays in step with top().chars.
    if (m_formatValid && state == m_formatState)
        return m_format;
    QTextCharFormat format;
    const auto font = m_fonts.constFind(state.font);
    if (font != m_fonts.constEnd() && !font->name.isEmpty())
        format.setFontFamilies({font->name});
    // Half-points are clamped to 1..3276 before halving, so 24 gives 12 pt.
    format.setFontPointSize(qBound(1, state.halfPoints, 3276) / 2.0);
    if (state.bold)
        format.setFontWeight(QFont::Bold);
    if (state.italic)
        format.setFontItalic(true);
    if (state.underline)
        format.setFontUnderline(true);
    if (state.strike)
        format.setFontStrikeOut(true);
    // All caps takes precedence when both caps flags are set.
    if (state.allCaps)
        format.setFontCapitalization(QFont::AllUppercase);
    else if (state.smallCaps)
        format.setFontCapitalization(QFont::SmallCaps);
    if (state.vertical == RtfCharState::VerticalAlign::Super)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (state.vertical == RtfCharState::VerticalAlign::Sub)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (const QColor foreground = color(state.foreground); foreground.isValid())
        format.setForeground(foreground);
    if (const QColor background = color(state.background); background.isValid())
        format.setBackground(background);
    // state.link indexes m_links as filled by fieldLink(); a negative value means the text is not
    // a link.
    if (state.link >= 0 && state.link < m_links.size()) {
        format.setAnchor(true);
        format.setAnchorHref(m_links.at(state.link));
    }
    m_format = format;
    m_formatState = state;
    m_formatValid = true;
    return format;
}

QTextBlockFormat RtfParser::blockFormat() const
{
    const RtfParaState &para = top().para;
    QTextBlockFormat format;
    format.setAlignment(para.alignment);
    // Side indents and paragraph spacing below zero are clamped to zero, but the first-line indent
    // keeps its sign so hanging indents work.
    format.setLeftMargin(pixels(qMax(0, para.leftIndent)));
    format.setRightMargin(pixels(qMax(0, para.rightIndent)));
    format.setTextIndent(pixels(para.firstIndent));
    format.setTopMargin(pixels(qMax(0, para.spaceBefore)));
    format.setBottomMargin(pixels(qMax(0, para.spaceAfter)));
    // With lineMultiple the spacing is in 240ths of a line, so 360 becomes 150%. Otherwise a
    // positive value is a minimum height and a negative one a fixed height.
    if (para.lineSpacing > 0 && para.lineMultiple)
        format.setLineHeight(para.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (para.lineSpacing > 0)
        format.setLineHeight(pixels(para.lineSpacing), QTextBlockFormat::MinimumHeight);
    else if (para.lineSpacing < 0)
        format.setLineHeight(pixels(-para.lineSpacing), QTextBlockFormat::FixedHeight);
    if (!para.tabs.isEmpty())
        format.setTabPositions(para.tabs);
    if (para.rightToLeft)
        format.setLayoutDirection(Qt::RightToLeft);
    return format;
}

// Codes 1 and 2 give upper- and lower-case Roman numerals, 3 and 4 give letters, 23 gives a
// bullet, 255 gives no text, and any other code gives decimal digits.
QString RtfParser::numberText(int format, int number) const
{
    switch (format) {
    case 1: return roman(number, true);
    case 2: return roman(number, false);
    case 3: return letters(number, true);
    case 4: return letters(number, false);
    case 23: return QString(QChar(0x2022));
    case 255: return {};
    default: return QString::number(number);
    }
}

std::optional<std::pair<int, int>> RtfParser::nextListNumber()
{
    const RtfParaState &para = top().para;
    const bool knownList = para.listOverride > 0 && m_listOverrides.contains(para.listOverride);
    // The list-table path is used when the override is known, or when an override is set without
    // old-style numbering. In that case listId is -1, so the default ListLevel is used.
    if (knownList || (para.listOverride > 0 && para.numbering.kind == RtfNumbering::Kind::None)) {
        const int listId = m_listOverrides.value(para.listOverride, -1);
        const int level = qBound(0, para.listLevel, 8);
        ListLevel definition;
        for (const List &list : m_lists) {
            if (list.id == listId && level < list.levels.size())
                definition = list.levels.at(level);
        }
        // The key packs the override and the level (0..8) so each level of each override keeps its
        // own counter.
        const qint64 key = (qint64(para.listOverride) << 8) | level;
        int &counter = m_listCounters[key];
        // A counter of 0 means the level has not started yet, so it begins at the definition's
        // start value and then counts up by one.
        counter = counter == 0 ? definition.start : counter + 1;
        // Clearing the deeper levels makes a sublist restart after the text returns to its parent
        // level.
        for (int deeper = level + 1; deeper <= 8; ++deeper)
            m_listCounters.remove((qint64(para.listOverride) << 8) | deeper);
        return std::make_pair(counter, definition.format);
    }
    const RtfNumbering &numbering = para.numbering;
    if (numbering.kind == RtfNumbering::Kind::None)
        return std::nullopt;
    if (numbering.kind == RtfNumbering::Kind::Bullet)
        return std::make_pair(0, 23);
    // Old-style numbering continues only when this paragraph's numbering settings equal the
    // previous numbered paragraph's; otherwise it restarts at numbering.start.
    const bool continues = m_lastNumbering == numbering;
    m_numberingCounter = continues ? m_numberingCounter + 1 : numbering.start;
    m_lastNumbering = numbering;
    // This table is indexed by the numbering kind's enum value and maps it to a numberText()
    // format code.
    static const int Formats[] = {0, 23, 0, 1, 2, 3, 4};
    return std::make_pair(m_numberingCounter, Formats[int(numbering.kind)]);
}

// A numbered or bulleted paragraph whose writer left out the marker text
// (\listtext or \pntext) gets one made from its list definition.
void RtfParser::emitListMarker()
{
    const auto number = nextListNumber();
    if (!number)
        return;
    const RtfParaState &para = top().para;
    QString marker;
    // This test repeats nextListNumber()'s choice of path, so the marker's style matches the
    // source of its number.
    if (para.listOverride > 0 && (m_listOverrides.contains(para.listOverride)
                                  || para.numbering.kind == RtfNumbering::Kind::None)) {
        marker = numberText(number->second, number->first);
        // A period follows list-table numbers, but not bullets or empty (code 255) markers.
        if (!marker.isEmpty() && number->second != 23)
            marker += u'.';
    } else if (para.numbering.kind == RtfNumbering::Kind::Bullet) {
        marker = para.numbering.before.isEmpty() ? QString(QChar(0x2022)) : para.numbering.before;
    } else {
        marker = para.numbering.before + numberText(number->second, number->first)
                 + para.numbering.after;
    }
    // Both flags are set even when the marker text comes out empty.
    m_markerSeen = true;
    m_markerGenerated = true;
    if (!marker.isEmpty())
        m_builder.appendText(marker + u'\t', charFormat());
}

int RtfParser::fieldLink(int field)
{
    if (field < 0 || field >= m_fields.size())
        return -1;
    Field &entry = m_fields[field];
    // -2 means the field has not been resolved yet. The result, a link index or -1, is stored so
    // each field adds at most one entry to m_links.
    if (entry.link == -2) {
        const QString target = hyperlinkTarget(entry.instruction);
        entry.link = target.isEmpty() ? -1 : int(m_links.size());
        if (!target.isEmpty())
            m_links << target;
    }
    return entry.link;
}

void RtfParser::finishPicture()
{
    if (!m_picture)
        return;
    // The picture is moved out and reset before the destination checks, so every return path
    // leaves no picture pending.
    const RtfPicture picture = std::move(*m_picture);
    m_picture.reset();
    const bool shape = top().destination == RtfDestination::ShapeInstance;
    // Pictures are kept only in the body or a shape instance, and never when the text is hidden.
    if ((top().destination != RtfDestination::Body && !shape) || top().chars.hidden)
        return;
    if (m_builder.isPlainText()) {
        // Plain text only marks where a picture stands; nothing is decoded.
        beginBodyContent();
        m_builder.appendImage(QImage(), QSizeF(), QTextCharFormat());
        return;
    }
    QSizeF size;
    const QImage image = picture.toImage(m_metafileRenderer, &size);
    // A picture that fails to decode adds nothing and does not start body content.
    if (image.isNull())
        return;
    beginBodyContent();
    m_builder.appendImage(image, size, charFormat());
    // Once a shape's picture has been shown, the flag stays set.
    m_shapePictureShown = m_shapePictureShown || shape;
}

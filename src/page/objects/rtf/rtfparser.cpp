// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/rtf/rtfparser.h"

#include "page/objects/rtf/rtftokenizer.h"

#include <QFont>

namespace {

constexpr qreal TwipsPerPixel = 15.0;

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

// The stack always keeps one base state; closeGroup never pops it. Its first entry is the state
// outside every brace.
RtfParser::RtfParser(QTextDocument *document, const MetafileRenderer &renderer)
    : m_builder(document), m_metafileRenderer(renderer)
{
    m_stack.reserve(64);
    m_stack.emplace_back();
}

void RtfParser::parse(QByteArrayView data)
{
    RtfTokenizer tokenizer(data);
    // Reading stops at the tokenizer's end or when the document's outermost group closes,
    // whichever comes first.
    for (RtfToken token = tokenizer.next(); token.type != RtfToken::Type::End; token = tokenizer.next()) {
        if (m_overflowDepth > 0) {
            // Inside groups nested too deeply: only their braces count.
            if (token.type == RtfToken::Type::GroupOpen)
                ++m_overflowDepth;
            else if (token.type == RtfToken::Type::GroupClose)
                --m_overflowDepth;
            continue;
        }
        switch (token.type) {
        case RtfToken::Type::GroupOpen:
            openGroup();
            break;
        case RtfToken::Type::GroupClose:
            if (!closeGroup())
                goto done; // the document's outermost group has ended
            break;
        case RtfToken::Type::Text:
            onText(token.data);
            break;
        case RtfToken::Type::HexByte:
            onHexByte(token.byte);
            break;
        case RtfToken::Type::Binary:
            onBinary(token.data);
            break;
        case RtfToken::Type::ControlSymbol:
            onControlSymbol(token.symbol);
            break;
        case RtfToken::Type::ControlWord:
            onControlWord(token);
            break;
        case RtfToken::Type::End:
            break;
        }
    }
done:
    // Bytes and a half surrogate pair still pending are written before finishing. A list marker
    // whose paragraph never got content is placed anyway.
    flushPending();
    if (!m_pendingMarker.isEmpty()) {
        m_builder.prepareContent(top().para.inTable);
        emitPendingMarker();
    }
    // If the document group never closed (stack above 1), the current paragraph format is used.
    // Otherwise the format captured when that group closed is used, because the base state left
    // after popping does not carry it.
    m_builder.finish(m_stack.size() > 1 ? blockFormat() : m_lastBlockFormat);
}

void RtfParser::openGroup()
{
    // Pending bytes are decoded with the code page of the group they were read in, before the new
    // group can change the font.
    flushPending();
    m_skip = 0;
    m_starPending = false;
    if (int(m_stack.size()) > RtfReader::MaxGroupDepth) {
        // From here on tokens are only counted by their braces. Counting starts at 1 for this
        // group, so everything up to its matching close is dropped.
        m_overflowDepth = 1;
        return;
    }
    // The child copies all of its parent's state. opensDestination is cleared so that finishGroup
    // acts only for the group that set a destination itself.
    m_stack.push_back(m_stack.back());
    RtfGroupState &group = m_stack.back();
    group.opensDestination = false;
    // The list-marker flag is inherited only while the text still goes to the body.
    group.isListMarker = group.isListMarker && group.destination == RtfDestination::Body;
    m_started = true;
}

bool RtfParser::closeGroup()
{
    flushPending();
    m_skip = 0;
    m_starPending = false;
    // A closing brace at base level before any group opened returns true and is ignored. After the
    // document has started, it ends the parse.
    if (m_stack.size() <= 1)
        return !m_started;
    // Closing the document group itself: its paragraph format is remembered for finish().
    if (m_stack.size() == 2)
        m_lastBlockFormat = blockFormat();
    const RtfGroupState closed = m_stack.back();
    m_stack.pop_back();
    finishGroup(closed);
    // Returns false once the popped group was the document group, which stops parse().
    return m_stack.size() > 1;
}

void RtfParser::finishGroup(const RtfGroupState &closed)
{
    switch (closed.destination) {
    case RtfDestination::FontTable:
        finishFontName();
        break;
    case RtfDestination::Picture:
        // Only the group that holds \pict builds the picture. Subgroups inside it inherit the
        // Picture destination but do not finish it.
        if (closed.opensDestination)
            finishPicture();
        break;
    case RtfDestination::Numbering:
        // The \pn definition is copied into the paragraph only when its group returns to body
        // text, not when nested definitions close.
        if (closed.opensDestination && top().destination == RtfDestination::Body)
            top().para.numbering = m_numbering;
        break;
    default:
        break;
    }
}

void RtfParser::onText(QByteArrayView text)
{
    if (m_skip > 0) {
        const qsizetype skipped = qMin<qsizetype>(m_skip, text.size());
        m_skip -= int(skipped);
        text = text.sliced(skipped);
        if (text.isEmpty())
            return;
    }
    switch (top().destination) {
    case RtfDestination::Picture:
        if (m_picture)
            m_picture->appendHex(text);
        return;
    case RtfDestination::ColorTable:
        for (char c : text) {
            if (c != ';')
                continue;
            // A colour entry ends at each ';'. With no component given it becomes an invalid
            // QColor, meaning automatic colour, and a missing component counts as 0: "\red255;"
            // gives (255, 0, 0).
            const bool automatic = m_red < 0 && m_green < 0 && m_blue < 0;
            m_colors << (automatic ? QColor() : QColor(qMax(0, m_red), qMax(0, m_green), qMax(0, m_blue)));
            m_red = m_green = m_blue = -1;
        }
        return;
    case RtfDestination::ShapePropertyName:
        if (m_shapePropertyName.size() < 64)
            m_shapePropertyName += QString::fromLatin1(text);
        return;
    case RtfDestination::Body:
    case RtfDestination::FontTable:
    case RtfDestination::FieldInstruction:
    case RtfDestination::NumberingText: {
        // A high surrogate still waiting for its pair is resolved before these bytes are added.
        if (m_highSurrogate)
            flushPending();
        const int codePage = currentCodePage();
        // Bytes are collected across tokens, so separate \'hh escapes are decoded together as one
        // sequence. A change of code page writes out the earlier bytes first.
        if (!m_bytes.isEmpty() && codePage != m_bytesCodePage)
            flushBytes();
        m_bytesCodePage = codePage;
        m_bytes.append(text.data(), text.size());
        return;
    }
    default:
        return;
    }
}

void RtfParser::onHexByte(unsigned char byte)
{
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    if (top().destination == RtfDestination::Picture) {
        // Inside a picture a hex escape is one raw byte of picture data.
        if (m_picture)
            m_picture->appendBinary(QByteArrayView(reinterpret_cast<const char *>(&byte), 1));
        return;
    }
    const char c = char(byte);
    onText(QByteArrayView(&c, 1));
}

void RtfParser::onBinary(QByteArrayView data)
{
    // A whole \bin block counts as one skipped character.
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    if (top().destination == RtfDestination::Picture && m_picture)
        m_picture->appendBinary(data);
}

void RtfParser::onControlSymbol(char symbol)
{
    // \* only marks the next control word and does not use up a skip count.
    if (symbol == '*') {
        m_starPending = true;
        return;
    }
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    switch (symbol) {
    // Escaped braces and backslashes go through the byte path as literal characters.
    case '\\': case '{': case '}': {
        const char c = symbol;
        onText(QByteArrayView(&c, 1));
        return;
    }
    case '~':
        flushPending();
        emitText(QString(QChar(0x00A0)));
        return;
    case '_':
        flushPending();
        emitText(QString(QChar(0x2011)));
        return;
    // A backslash followed by a line end acts as \par in body text.
    case '\n':
        flushPending();
        if (top().destination == RtfDestination::Body)
            endParagraph();
        return;
    case '\t':
        flushPending();
        emitText(QStringLiteral("\t"));
        return;
    default:
        return; // \- optional hyphen, \| formula character, \: index entries
    }
}

void RtfParser::onControlWord(const RtfToken &token)
{
    const RtfWord word = rtfWord(token.data);
    // \* followed by a word that is not a known destination skips the rest of the group.
    // std::exchange clears the flag in either case.
    if (std::exchange(m_starPending, false) && !isRtfDestination(word)) {
        flushPending();
        setDestination(RtfDestination::Skip);
        return;
    }
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    if (word == RtfWord::Unknown || (top().destination == RtfDestination::Skip && word != RtfWord::Ud))
        return;
    if (word == RtfWord::U) {
        flushBytes();
        emitUnicode(token.param);
        m_skip = top().unicodeSkip;
        return;
    }
    // Text read so far is written with the formatting in force before this word changes it.
    flushPending();
    // The handlers are tried in this order, and the first that claims the word ends the search.
    if (handleDestination(word, token) || handlePicture(word, token) || handleCharacter(word, token)
        || handleParagraph(word, token) || handleTables(word, token) || handleSpecial(word, token)
        || handleNumbering(word, token) || handleLists(word, token)) {
        return;
    }
}

void RtfParser::setDestination(RtfDestination destination)
{
    top().destination = destination;
    top().opensDestination = true;
}

int RtfParser::codePageForFont(int font) const
{
    const auto it = m_fonts.constFind(font);
    if (it == m_fonts.constEnd())
        return m_ansiCodePage;
    // Symbol-type fonts use the pseudo code page Symbol. An explicit \cpg wins over the charset,
    // and an unknown font falls back to the document's ANSI code page.
    if (it->symbols != Font::Symbols::None)
        return RtfCodePage::Symbol;
    if (it->codePage > 0)
        return it->codePage;
    return RtfCodePage::forCharset(it->charset, m_ansiCodePage);
}

int RtfParser::currentCodePage() const
{
    if (top().destination == RtfDestination::FontTable) {
        const auto it = m_fonts.constFind(m_fontTableCurrent);
        if (it == m_fonts.constEnd() || it->charset == 2)
            return m_ansiCodePage; // a symbol font's name is still plain text
        return it->codePage > 0 ? it->codePage : RtfCodePage::forCharset(it->charset, m_ansiCodePage);
    }
    if (top().destination == RtfDestination::NumberingText && m_numbering.font >= 0)
        return codePageForFont(m_numbering.font);
    return codePageForFont(top().chars.font);
}

void RtfParser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    QString text;
    // For Symbol pages each byte is mapped one by one: the Symbol font through its table,
    // Wingdings only where its table has a non-zero entry, and any other symbol font keeps the
    // byte's value.
    if (m_bytesCodePage == RtfCodePage::Symbol) {
        const int fontIndex = top().destination == RtfDestination::NumberingText ? m_numbering.font
                                                                                 : top().chars.font;
        const Font::Symbols symbols = m_fonts.value(fontIndex).symbols;
        text.reserve(m_bytes.size());
        for (char b : std::as_const(m_bytes)) {
            const auto byte = static_cast<unsigned char>(b);
            char16_t c = byte;
            if (symbols == Font::Symbols::Symbol)
                c = RtfCodePage::symbolFontChar(byte);
            else if (symbols == Font::Symbols::Wingdings && RtfCodePage::wingdingsChar(byte))
                c = RtfCodePage::wingdingsChar(byte);
            text.append(QChar(c));
        }
    } else {
        m_decoder.decode(m_bytes, m_bytesCodePage, &text);
    }
    m_bytes.clear();
    emitText(text);
}

void RtfParser::flushPending()
{
    flushBytes();
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        emitText(QString(QChar::ReplacementCharacter));
    }
}

void RtfParser::emitUnicode(int value)
{
    char16_t c = char16_t(value < 0 ? value + 65536 : value);
    if (value < -32768 || value > 65535)
        c = QChar::ReplacementCharacter;
    // A low surrogate joins the stored high one into a pair. A low surrogate with no high one
    // before it becomes U+FFFD.
    if (isLowSurrogate(c)) {
        const char16_t high = std::exchange(m_highSurrogate, 0);
        if (high) {
            const char16_t pair[2] = {high, c};
            emitText(QString(reinterpret_cast<const QChar *>(pair), 2));
        } else {
            emitText(QString(QChar::ReplacementCharacter));
        }
        return;
    }
    flushPending(); // a high surrogate not followed by a low one
    if (isHighSurrogate(c)) {
        m_highSurrogate = c;
        return;
    }
    // Control characters are dropped, except tab.
    if (c < 0x20 && c != '\t')
        return;
    // For example, 0xF041 in a Symbol font goes through the symbol table as byte 0x41.
    if (c >= 0xF020 && c <= 0xF0FF && codePageForFont(top().chars.font) == RtfCodePage::Symbol) {
        // Symbol fonts are often written as private-use characters; show their glyphs.
        const char b = char(c & 0xFF);
        m_bytesCodePage = RtfCodePage::Symbol;
        m_bytes.append(b);
        flushBytes();
        return;
    }
    emitText(QString(QChar(c)));
}

void RtfParser::emitText(const QString &text)
{
    if (text.isEmpty())
        return;
    switch (top().destination) {
    case RtfDestination::Body:
        emitBodyText(text);
        break;
    case RtfDestination::FontTable:
        emitFontName(text);
        break;
    case RtfDestination::FieldInstruction:
        if (top().field >= 0 && top().field < m_fields.size()
            && m_fields[top().field].instruction.size() < 65536)
            m_fields[top().field].instruction += text;
        break;
    case RtfDestination::NumberingText:
        (top().numberingBefore ? m_numbering.before : m_numbering.after) += text;
        break;
    default:
        break;
    }
}

void RtfParser::emitBodyText(const QString &text)
{
    // Text under \v is not written at all.
    if (top().chars.hidden)
        return;
    const RtfParaState &para = top().para;
    // This drops only blank text at the start of a list paragraph whose marker has neither been
    // written nor generated yet.
    if (m_builder.atParagraphStart() && !m_markerSeen && !top().isListMarker
        && (para.listOverride > 0 || para.numbering.kind != RtfNumbering::Kind::None)
        && text.trimmed().isEmpty()) {
        return; // blanks in front of a list item's marker
    }
    // Marker text waits in m_pendingMarker, keeping at most 16 pieces, each with its own format.
    if (top().isListMarker) {
        if (m_pendingMarker.size() < 16)
            m_pendingMarker.append({text, charFormat()});
        return;
    }
    beginBodyContent();
    m_builder.appendText(text, charFormat());
}

void RtfParser::emitFontName(const QString &text)
{
    qsizetype start = 0;
    for (;;) {
        // Each ';' ends one font table entry. Text after the last ';' is kept, up to 256
        // characters, for the next call or for the group's close.
        const qsizetype end = text.indexOf(QLatin1Char(';'), start);
        if (end < 0) {
            if (m_fontName.size() < 256)
                m_fontName += QStringView(text).sliced(start);
            return;
        }
        m_fontName += QStringView(text).sliced(start, end - start);
        finishFontName();
        start = end + 1;
    }
}

void RtfParser::finishFontName()
{
    // The first name given to a font wins, and an empty name changes nothing. Charset 2 fonts with
    // other names still count as symbol fonts.
    const QString name = std::exchange(m_fontName, QString()).trimmed();
    auto it = m_fonts.find(m_fontTableCurrent);
    if (name.isEmpty() || it == m_fonts.end() || !it->name.isEmpty())
        return;
    it->name = name;
    const QString lower = name.toLower();
    if (lower == QLatin1String("symbol"))
        it->symbols = Font::Symbols::Symbol;
    else if (lower.startsWith(QLatin1String("wingdings")))
        it->symbols = Font::Symbols::Wingdings;
    else if (it->charset == 2)
        it->symbols = Font::Symbols::Other;
}

// Writers put the marker group before the paragraph's own properties (\pard\intbl ...),
// so its text waits until the paragraph's first content shows where the paragraph is.
void RtfParser::emitPendingMarker()
{
    // Each piece of the marker keeps the format it was read with.
    for (const auto &[text, format] : std::as_const(m_pendingMarker))
        m_builder.appendText(text, format);
    m_pendingMarker.clear();
}

void RtfParser::beginBodyContent()
{
    // The table state is settled first, so the marker goes into the right cell.
    m_builder.prepareContent(top().para.inTable);
    if (!m_pendingMarker.isEmpty())
        emitPendingMarker();
    else if (m_builder.atParagraphStart() && !m_markerSeen)
        emitListMarker();
}

void RtfParser::endParagraph()
{
    m_builder.prepareContent(top().para.inTable);
    emitPendingMarker();
    if (m_markerSeen && !m_markerGenerated && !m_builder.atParagraphStart())
        nextListNumber(); // a written marker still counts for the paragraphs after it
    m_builder.endParagraph(blockFormat());
    // Marker tracking is per paragraph and starts fresh for the next one.
    m_markerSeen = false;
    m_markerGenerated = false;
}

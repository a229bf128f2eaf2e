// SPDX-License-Identifier: GPL-3.0-or-later
// Control word handlers of the RTF state machine.
#include "page/objects/rtf/rtfparser.h"

#include "page/objects/rtf/rtftokenizer.h"

#include <array>
#include <initializer_list>

namespace {

using W = RtfWord;
using Dest = RtfDestination;

constexpr int MaxTwips = 31680; // 22 inches, the largest page RTF writers use
// At most 64 tab stops are kept per paragraph; later ones are ignored.
constexpr int MaxTabs = 64;
// At most 4096 \list definitions are kept; later ones are ignored.
constexpr int MaxListDefinitions = 4096;

// For example, \li40000 is held at 31680 and \li-40000 at -31680.
int twips(const RtfToken &token)
{
    return qBound(-MaxTwips, token.param, MaxTwips);
}

// A toggle such as \b or \b0: on unless the parameter is 0.
bool toggle(const RtfToken &token)
{
    // \b gives true, \b0 gives false and \b2 gives true.
    return !token.hasParam || token.param != 0;
}

} // namespace

// The table is indexed by RtfWord and built once. Words in no entry have a null handler and return
// false, so the later handlers get them.
bool RtfParser::handleDestination(RtfWord word, const RtfToken &token)
{
    // Each word of the document header and each destination with what it
    // does; the words missing here are left to the other handlers.
    using Handler = void (*)(RtfParser &, RtfGroupState &, RtfWord, const RtfToken &);
    struct Entry {
        std::initializer_list<RtfWord> words;
        Handler handler;
    };
    // The lambda runs on the first call only, as the initialiser of a function-local static.
    static const std::array<Handler, size_t(W::Count)> Handlers = [] {
        const Entry entries[] = {
            {{W::Rtf, W::Ansi}, [](RtfParser &p, RtfGroupState &, W, const RtfToken &) {
                 p.m_ansiCodePage = RtfCodePage::Western;
             }},
            {{W::Mac}, [](RtfParser &p, RtfGroupState &, W, const RtfToken &) { p.m_ansiCodePage = 10000; }},
            {{W::Pc}, [](RtfParser &p, RtfGroupState &, W, const RtfToken &) { p.m_ansiCodePage = 437; }},
            {{W::Pca}, [](RtfParser &p, RtfGroupState &, W, const RtfToken &) { p.m_ansiCodePage = 850; }},
            {{W::Ansicpg}, [](RtfParser &p, RtfGroupState &, W, const RtfToken &t) {
                 // \ansicpg0 or a negative value leaves the code page unchanged.
                 if (t.param > 0)
                     p.m_ansiCodePage = t.param;
             }},
            {{W::Deff}, [](RtfParser &p, RtfGroupState &g, W, const RtfToken &t) {
                 // \deff sets both the font used by \plain and a bare \f and the current group's
                 // font.
                 p.m_defaultFont = t.param;
                 g.chars.font = t.param;
             }},
            {{W::Uc}, [](RtfParser &, RtfGroupState &g, W, const RtfToken &t) {
                 g.unicodeSkip = qBound(0, t.param, 16);
             }},
            {{W::Upr}, [](RtfParser &p, RtfGroupState &g, W, const RtfToken &) {
                 g.isUpr = true;
                 p.setDestination(Dest::Skip); // the ANSI half; its \ud half is read instead
             }},
            {{W::Ud}, [](RtfParser &p, RtfGroupState &g, W, const RtfToken &) {
                 if (p.m_stack.size() >= 3 && p.m_stack[p.m_stack.size() - 2].isUpr) {
                     g.destination = p.m_stack[p.m_stack.size() - 3].destination;
                     g.isUpr = false;
                 }
             }},
            {{W::Fonttbl}, [](RtfParser &p, RtfGroupState &, W, const RtfToken &) { p.setDestination(Dest::FontTable); }},
            {{W::Colortbl}, [](RtfParser &p, RtfGroupState &, W, const RtfToken &) {
                 p.setDestination(Dest::ColorTable);
                 p.m_colors.clear();
             }},
            {{W::Pict}, [](RtfParser &p, RtfGroupState &g, W, const RtfToken &) {
                 // A picture inside a shape instance is read only when the last property name was
                 // "pib"; other shape pictures are skipped. A \pict inside a picture does not
                 // start a new one.
                 if (g.destination == Dest::ShapeInstance && p.m_shapePropertyName != QLatin1String("pib")) {
                     p.setDestination(Dest::Skip);
                 } else if (g.destination != Dest::Picture) {
                     p.setDestination(Dest::Picture);
                     p.m_picture.emplace();
                 }
             }},
            {{W::Field}, [](RtfParser &p, RtfGroupState &g, W, const RtfToken &) {
                 // The field index is stored in the group, so \fldinst and \fldrslt in its
                 // subgroups inherit it. Fields outside the body are not recorded.
                 if (g.destination == Dest::Body) {
                     g.field = int(p.m_fields.size());
                     p.m_fields.append(Field());
                 }
             }},
            {{W::Fldinst}, [](RtfParser &p, RtfGroupState &g, W, const RtfToken &) {
                 if (g.field >= 0)
                     p.setDestination(Dest::FieldInstruction);
             }},
            {{W::Fldrslt}, [](RtfParser &p, RtfGroupState &g, W, const RtfToken &) {
                 // qMax keeps a link from an enclosing group when fieldLink gives a lower index,
                 // such as -1 for a field that is not a hyperlink.
                 if (g.destination == Dest::Body && g.field >= 0)
                     g.chars.link = qMax(p.fieldLink(g.field), g.chars.link);
             }},
            {{W::Nonshppict, W::SkipDestination}, [](RtfParser &p, RtfGroupState &, W, const RtfToken &) {
                 p.setDestination(Dest::Skip);
             }},
            {{W::Shppict, W::Object, W::Result, W::Sv}, [](RtfParser &, RtfGroupState &, W, const RtfToken &) {}},
            {{W::Shp}, [](RtfParser &p, RtfGroupState &g, W, const RtfToken &) {
                 // Each body shape starts with no picture shown.
                 if (g.destination == Dest::Body)
                     p.m_shapePictureShown = false;
             }},
            {{W::Shpinst}, [](RtfParser &p, RtfGroupState &g, W, const RtfToken &) {
                 if (g.destination == Dest::Body)
                     p.setDestination(Dest::ShapeInstance);
             }},
            // The result repeats the drawing for older readers; skip it when its picture was shown.
            {{W::Shprslt}, [](RtfParser &p, RtfGroupState &, W, const RtfToken &) {
                 if (p.m_shapePictureShown)
                     p.setDestination(Dest::Skip);
             }},
            {{W::Sn}, [](RtfParser &p, RtfGroupState &g, W, const RtfToken &) {
                 if (g.destination == Dest::ShapeInstance) {
                     p.setDestination(Dest::ShapePropertyName);
                     p.m_shapePropertyName.clear();
                 }
             }},
            {{W::Pntext, W::Listtext}, [](RtfParser &p, RtfGroupState &g, W, const RtfToken &) {
                 // Only markers in body text are buffered. m_markerSeen stops a generated marker
                 // for this paragraph.
                 if (g.destination == Dest::Body) {
                     g.isListMarker = true;
                     p.m_markerSeen = true;
                 }
             }},
            {{W::Pn}, [](RtfParser &p, RtfGroupState &, W, const RtfToken &) {
                 // \pn starts a fresh numbering definition and replaces the previous one.
                 p.m_numbering = RtfNumbering();
                 p.setDestination(Dest::Numbering);
             }},
            {{W::Pntxta, W::Pntxtb}, [](RtfParser &p, RtfGroupState &g, W w, const RtfToken &) {
                 if (g.destination == Dest::Numbering) {
                     p.setDestination(Dest::NumberingText);
                     // \pntxtb gives the text before the number, \pntxta the text after it.
                     g.numberingBefore = w == W::Pntxtb;
                 }
             }},
            {{W::Listtable}, [](RtfParser &p, RtfGroupState &, W, const RtfToken &) { p.setDestination(Dest::ListTable); }},
            {{W::Listoverridetable}, [](RtfParser &p, RtfGroupState &, W, const RtfToken &) {
                 p.setDestination(Dest::ListOverrideTable);
             }},
            {{W::F}, [](RtfParser &p, RtfGroupState &g, W, const RtfToken &t) {
                 // Inside the font table, \fN ends the previous entry's name and starts a new,
                 // empty entry; a repeated number replaces the old entry. Elsewhere it selects the
                 // font, and a bare \f selects the default font.
                 if (g.destination == Dest::FontTable) {
                     p.finishFontName();
                     p.m_fontTableCurrent = t.param;
                     p.m_fonts[t.param] = Font();
                     return;
                 }
                 g.chars.font = t.hasParam ? t.param : p.m_defaultFont;
             }},
            {{W::Fcharset}, [](RtfParser &p, RtfGroupState &g, W, const RtfToken &t) {
                 // \fcharset and \cpg apply only to an entry opened by \f.
                 if (g.destination == Dest::FontTable && p.m_fonts.contains(p.m_fontTableCurrent))
                     p.m_fonts[p.m_fontTableCurrent].charset = t.param;
             }},
            {{W::Cpg}, [](RtfParser &p, RtfGroupState &g, W, const RtfToken &t) {
                 if (g.destination == Dest::FontTable && p.m_fonts.contains(p.m_fontTableCurrent))
                     p.m_fonts[p.m_fontTableCurrent].codePage = t.param;
             }},
            {{W::Red, W::Green, W::Blue}, [](RtfParser &p, RtfGroupState &g, W w, const RtfToken &t) {
                 if (g.destination == Dest::ColorTable)
                     (w == W::Red ? p.m_red : w == W::Green ? p.m_green : p.m_blue) = qBound(0, t.param, 255);
             }},
        };
        // The array is value-initialised, so every word missing from the entries has a null
        // handler.
        std::array<Handler, size_t(W::Count)> byWord{};
        for (const Entry &entry : entries) {
            for (RtfWord w : entry.words)
                byWord[size_t(w)] = entry.handler;
        }
        return byWord;
    }();
    const Handler handler = size_t(word) < Handlers.size() ? Handlers[size_t(word)] : nullptr;
    if (!handler)
        return false;
    handler(*this, top(), word, token);
    return true;
}

bool RtfParser::handlePicture(RtfWord word, const RtfToken &token)
{
    // Outside a picture the picture words are still claimed, so no other handler sees them, but
    // they have no effect.
    if (top().destination != Dest::Picture || !m_picture) {
        switch (word) {
        case W::Pngblip: case W::Jpegblip: case W::Emfblip: case W::Wmetafile: case W::Dibitmap:
        case W::Wbitmap: case W::Macpict: case W::Pmmetafile: case W::Picw: case W::Pich:
        case W::Picwgoal: case W::Pichgoal: case W::Picscalex: case W::Picscaley:
            return true;
        default:
            return false;
        }
    }
    RtfPicture &picture = *m_picture;
    // Sizes and scales are held to 0..16777216, and scales are further capped at 10000.
    const int value = qBound(0, token.param, 1 << 24);
    switch (word) {
    case W::Pngblip: picture.setKind(RtfPicture::Kind::Png); return true;
    case W::Jpegblip: picture.setKind(RtfPicture::Kind::Jpeg); return true;
    case W::Emfblip: picture.setKind(RtfPicture::Kind::Emf); return true;
    case W::Wmetafile: picture.setKind(RtfPicture::Kind::Wmf); return true;
    case W::Dibitmap: picture.setKind(RtfPicture::Kind::Dib); return true;
    // These kinds are recorded but marked Unsupported.
    case W::Wbitmap: case W::Macpict: case W::Pmmetafile:
        picture.setKind(RtfPicture::Kind::Unsupported);
        return true;
    case W::Picw: picture.setSourceWidth(value); return true;
    case W::Pich: picture.setSourceHeight(value); return true;
    case W::Picwgoal: picture.setGoalWidth(value); return true;
    case W::Pichgoal: picture.setGoalHeight(value); return true;
    case W::Picscalex: picture.setScaleX(qMin(value, 10000)); return true;
    case W::Picscaley: picture.setScaleY(qMin(value, 10000)); return true;
    default: return false;
    }
}

bool RtfParser::handleCharacter(RtfWord word, const RtfToken &token)
{
    RtfCharState &chars = top().chars;
    switch (word) {
    // \plain resets all character properties except the link, and the font returns to the document
    // default.
    case W::Plain: {
        const int link = chars.link;
        chars = RtfCharState();
        chars.font = m_defaultFont;
        chars.link = link; // a hyperlink's text stays a link
        return true;
    }
    case W::B: chars.bold = toggle(token); return true;
    case W::I: chars.italic = toggle(token); return true;
    case W::Ul: chars.underline = toggle(token); return true;
    case W::Ulnone: chars.underline = false; return true;
    case W::Strike: chars.strike = toggle(token); return true;
    case W::V: chars.hidden = toggle(token); return true;
    case W::Caps: chars.allCaps = toggle(token); return true;
    case W::Scaps: chars.smallCaps = toggle(token); return true;
    case W::Super: chars.vertical = RtfCharState::VerticalAlign::Super; return true;
    case W::Sub: chars.vertical = RtfCharState::VerticalAlign::Sub; return true;
    case W::Nosupersub: chars.vertical = RtfCharState::VerticalAlign::Normal; return true;
    case W::Up: case W::Dn: {
        const int offset = token.hasParam ? token.param : 6;
        chars.vertical = offset == 0 ? RtfCharState::VerticalAlign::Normal
                         : word == W::Up ? RtfCharState::VerticalAlign::Super
                                         : RtfCharState::VerticalAlign::Sub;
        return true;
    }
    // The size is in half-points: a bare \fs gives 24, which is 12 points, and other values are
    // held to 1..3276.
    case W::Fs: chars.halfPoints = token.hasParam ? qBound(1, token.param, 3276) : 24; return true;
    // Negative colour indexes count as 0.
    case W::Cf: chars.foreground = qMax(0, token.param); return true;
    case W::Cb: case W::Highlight: chars.background = qMax(0, token.param); return true;
    default: return false;
    }
}

bool RtfParser::handleParagraph(RtfWord word, const RtfToken &token)
{
    RtfParaState &para = top().para;
    switch (word) {
    // \pard resets every paragraph property, including numbering and table membership.
    case W::Pard: {
        const RtfNumbering numbering;
        para = RtfParaState();
        para.numbering = numbering;
        return true;
    }
    case W::Par:
        // \par ends a paragraph only in body text; in other destinations it is ignored.
        if (top().destination == Dest::Body)
            endParagraph();
        return true;
    case W::Ql: para.alignment = Qt::AlignLeft; return true;
    case W::Qr: para.alignment = Qt::AlignRight; return true;
    case W::Qc: para.alignment = Qt::AlignHCenter; return true;
    case W::Qj: para.alignment = Qt::AlignJustify; return true;
    case W::Li: para.leftIndent = twips(token); return true;
    case W::Ri: para.rightIndent = twips(token); return true;
    case W::Fi: para.firstIndent = twips(token); return true;
    case W::Sb: para.spaceBefore = twips(token); return true;
    case W::Sa: para.spaceAfter = twips(token); return true;
    case W::Sl: para.lineSpacing = twips(token); return true;
    case W::Slmult: para.lineMultiple = toggle(token); return true;
    // The tab type applies to the next \tx only, which resets it to left. For example, \tqr\tx1440
    // makes a right tab at 96 pixels.
    case W::Tqr: para.nextTabType = QTextOption::RightTab; return true;
    case W::Tqc: para.nextTabType = QTextOption::CenterTab; return true;
    case W::Tqdec: para.nextTabType = QTextOption::DelimiterTab; return true;
    case W::Tx: case W::Tb:
        // Negative positions and tabs beyond MaxTabs are dropped, but the pending type is still
        // reset.
        if (para.tabs.size() < MaxTabs && token.param >= 0) {
            QTextOption::Tab tab(qBound(0, token.param, MaxTwips) / 15.0, para.nextTabType,
                                 para.nextTabType == QTextOption::DelimiterTab ? QChar(u'.') : QChar());
            para.tabs.append(tab);
        }
        para.nextTabType = QTextOption::LeftTab;
        return true;
    case W::Intbl: para.inTable = true; return true;
    // \itap0 leaves table mode, and any level of 1 or more enters it.
    case W::Itap:
        para.nestingLevel = qBound(0, token.param, 64);
        para.inTable = para.nestingLevel > 0;
        return true;
    case W::Rtlpar: para.rightToLeft = true; return true;
    case W::Ltrpar: para.rightToLeft = false; return true;
    default: return false;
    }
}

bool RtfParser::handleTables(RtfWord word, const RtfToken &token)
{
    // Outside the body, table words are swallowed without effect.
    if (top().destination != Dest::Body)
        return word == W::Trowd || word == W::Cellx || word == W::Cell || word == W::Row
               || word == W::Nestcell || word == W::Nestrow;
    switch (word) {
    // \trowd begins a new row definition, so earlier edges are dropped.
    case W::Trowd:
        m_cellEdges.clear();
        return true;
    case W::Cellx:
        // At most MaxColumns edges are kept, each held to 0..MaxTwips. The builder gets the list
        // after each \cellx.
        if (m_cellEdges.size() < RtfDocumentBuilder::MaxColumns)
            m_cellEdges << qBound(0, token.param, MaxTwips);
        m_builder.setCellEdges(m_cellEdges);
        return true;
    case W::Cell:
        // A cell end works like a paragraph end: the cell is made current, a pending marker is
        // placed, a written marker is counted, and then the cell is closed.
        m_builder.prepareContent(true);
        emitPendingMarker();
        if (m_markerSeen && !m_markerGenerated && !m_builder.atParagraphStart())
            nextListNumber();
        m_builder.endCell(blockFormat());
        m_markerSeen = false;
        m_markerGenerated = false;
        return true;
    case W::Row:
        m_builder.endRow();
        return true;
    case W::Nestcell:
        // Nested tables are shown flat: each inner cell becomes a line of the outer cell.
        endParagraph();
        return true;
    case W::Nestrow:
        // \nestrow ends nothing, because inner rows are not built as tables.
        return true;
    default:
        return false;
    }
}

bool RtfParser::handleSpecial(RtfWord word, const RtfToken &)
{
    char16_t c = 0;
    switch (word) {
    case W::Line: c = QChar::LineSeparator; break;
    case W::Page:
        // \page only ends the paragraph; no page break is made.
        if (top().destination == Dest::Body)
            endParagraph();
        return true;
    case W::Tab: c = u'\t'; break;
    case W::Emdash: c = 0x2014; break;
    case W::Endash: c = 0x2013; break;
    case W::Emspace: c = 0x2003; break;
    case W::Enspace: c = 0x2002; break;
    case W::Qmspace: c = 0x2005; break;
    case W::Bullet: c = 0x2022; break;
    case W::Lquote: c = 0x2018; break;
    case W::Rquote: c = 0x2019; break;
    case W::Ldblquote: c = 0x201C; break;
    case W::Rdblquote: c = 0x201D; break;
    case W::Zwj: c = 0x200D; break;
    case W::Zwnj: c = 0x200C; break;
    case W::Ltrmark: c = 0x200E; break;
    case W::Rtlmark: c = 0x200F; break;
    default: return false;
    }
    // These characters go through emitText, so they reach whichever destination is current, such
    // as a field instruction or numbering text.
    emitText(QString(QChar(c)));
    return true;
}

bool RtfParser::handleNumbering(RtfWord word, const RtfToken &token)
{
    using Kind = RtfNumbering::Kind;
    // Numbering words take effect only inside a \pn group or its text subgroups.
    const bool defining = top().destination == Dest::Numbering
                          || top().destination == Dest::NumberingText;
    switch (word) {
    case W::Pnlvlblt: case W::Pnlvlbody: case W::Pnlvlcont: case W::Pnlvl: case W::Pndec:
    case W::Pnucrm: case W::Pnlcrm: case W::Pnucltr: case W::Pnlcltr: case W::Pnstart: case W::Pnf:
        break;
    default:
        return false;
    }
    // Outside a definition they are consumed and ignored.
    if (!defining)
        return true;
    switch (word) {
    case W::Pnlvlblt: m_numbering.kind = Kind::Bullet; break;
    // A level word keeps any kind already set and otherwise starts decimal numbering.
    case W::Pnlvlbody: case W::Pnlvl:
        if (m_numbering.kind == Kind::None)
            m_numbering.kind = Kind::Decimal;
        break;
    case W::Pnlvlcont: m_numbering.kind = Kind::None; break;
    // \pndec does not turn a bullet level into numbers.
    case W::Pndec: if (m_numbering.kind != Kind::Bullet) m_numbering.kind = Kind::Decimal; break;
    case W::Pnucrm: m_numbering.kind = Kind::UpperRoman; break;
    case W::Pnlcrm: m_numbering.kind = Kind::LowerRoman; break;
    case W::Pnucltr: m_numbering.kind = Kind::UpperLetter; break;
    case W::Pnlcltr: m_numbering.kind = Kind::LowerLetter; break;
    case W::Pnstart: m_numbering.start = qBound(0, token.param, 32767); break;
    case W::Pnf: m_numbering.font = token.param; break;
    default: break;
    }
    return true;
}

bool RtfParser::handleLists(RtfWord word, const RtfToken &token)
{
    const Dest destination = top().destination;
    switch (word) {
    case W::List:
        // List definitions are read only in the list table, at most 4096 lists with at most 9
        // levels each.
        if (destination == Dest::ListTable && m_lists.size() < MaxListDefinitions)
            m_lists.append(List());
        return true;
    case W::Listlevel:
        if (destination == Dest::ListTable && !m_lists.isEmpty() && m_lists.last().levels.size() < 9)
            m_lists.last().levels.append(ListLevel());
        return true;
    case W::Levelnfc:
        if (destination == Dest::ListTable && !m_lists.isEmpty() && !m_lists.last().levels.isEmpty())
            m_lists.last().levels.last().format = token.param;
        return true;
    case W::Levelstartat:
        if (destination == Dest::ListTable && !m_lists.isEmpty() && !m_lists.last().levels.isEmpty())
            m_lists.last().levels.last().start = qBound(0, token.param, 32767);
        return true;
    // The same word sets a list's id in the list table and, in the override table, the id for the
    // next \ls.
    case W::Listid:
        if (destination == Dest::ListTable && !m_lists.isEmpty())
            m_lists.last().id = token.param;
        else if (destination == Dest::ListOverrideTable)
            m_overrideListId = token.param;
        return true;
    case W::Listoverride:
        // Each override starts with id 0, so an override without \listid maps to 0.
        m_overrideListId = 0;
        return true;
    case W::Ls:
        // In the override table \ls maps an override number to a list id. Elsewhere it selects the
        // override for the current paragraph, with negatives counted as 0.
        if (destination == Dest::ListOverrideTable)
            m_listOverrides.insert(token.param, m_overrideListId);
        else
            top().para.listOverride = qMax(0, token.param);
        return true;
    case W::Ilvl:
        // Levels are held to 0..8, the same range as the 9 levels a list can hold.
        top().para.listLevel = qBound(0, token.param, 8);
        return true;
    default:
        return false;
    }
}

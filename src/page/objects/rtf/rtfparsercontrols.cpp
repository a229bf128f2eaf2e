// SPDX-License-Identifier: GPL-3.0-or-later
// Control word handlers of the RTF state machine.
#include "page/objects/rtf/rtfparser.h"

#include "page/objects/rtf/rtftokenizer.h"

namespace {

using W = RtfWord;
using Dest = RtfDestination;

constexpr int MaxTwips = 31680; // 22 inches, the largest page RTF writers use
constexpr int MaxTabs = 64;
constexpr int MaxListDefinitions = 4096;

int twips(const RtfToken &token)
{
    return qBound(-MaxTwips, token.param, MaxTwips);
}

// A toggle such as \b or \b0: on unless the parameter is 0.
bool toggle(const RtfToken &token)
{
    return !token.hasParam || token.param != 0;
}

} // namespace

bool RtfParser::handleDestination(RtfWord word, const RtfToken &token)
{
    RtfGroupState &group = top();
    const bool body = group.destination == Dest::Body;
    switch (word) {
    case W::Rtf: case W::Ansi:
        m_ansiCodePage = RtfCodePage::Western;
        return true;
    case W::Mac:
        m_ansiCodePage = 10000;
        return true;
    case W::Pc:
        m_ansiCodePage = 437;
        return true;
    case W::Pca:
        m_ansiCodePage = 850;
        return true;
    case W::Ansicpg:
        if (token.param > 0)
            m_ansiCodePage = token.param;
        return true;
    case W::Deff:
        m_defaultFont = token.param;
        group.chars.font = token.param;
        return true;
    case W::Uc:
        group.unicodeSkip = qBound(0, token.param, 16);
        return true;
    case W::Upr:
        group.isUpr = true;
        setDestination(Dest::Skip); // the ANSI half; its \ud half is read instead
        return true;
    case W::Ud:
        if (m_stack.size() >= 3 && m_stack[m_stack.size() - 2].isUpr) {
            group.destination = m_stack[m_stack.size() - 3].destination;
            group.isUpr = false;
        }
        return true;
    case W::Fonttbl:
        setDestination(Dest::FontTable);
        return true;
    case W::Colortbl:
        setDestination(Dest::ColorTable);
        m_colors.clear();
        return true;
    case W::Pict:
        if (group.destination == Dest::ShapeInstance && m_shapePropertyName != QLatin1String("pib")) {
            setDestination(Dest::Skip);
        } else if (group.destination != Dest::Picture) {
            setDestination(Dest::Picture);
            m_picture.emplace();
        }
        return true;
    case W::Field:
        if (body) {
            group.field = int(m_fields.size());
            m_fields.append(Field());
        }
        return true;
    case W::Fldinst:
        if (group.field >= 0)
            setDestination(Dest::FieldInstruction);
        return true;
    case W::Fldrslt:
        if (body && group.field >= 0)
            group.chars.link = qMax(fieldLink(group.field), group.chars.link);
        return true;
    case W::Nonshppict: case W::SkipDestination:
        setDestination(Dest::Skip);
        return true;
    case W::Shppict: case W::Object: case W::Result:
        return true;
    case W::Shp:
        if (body)
            m_shapePictureShown = false;
        return true;
    case W::Shpinst:
        if (body)
            setDestination(Dest::ShapeInstance);
        return true;
    case W::Shprslt:
        // The result repeats the drawing for older readers; skip it when its picture was shown.
        if (m_shapePictureShown)
            setDestination(Dest::Skip);
        return true;
    case W::Sn:
        if (group.destination == Dest::ShapeInstance) {
            setDestination(Dest::ShapePropertyName);
            m_shapePropertyName.clear();
        }
        return true;
    case W::Sv:
        return true;
    case W::Pntext: case W::Listtext:
        if (body) {
            group.isListMarker = true;
            m_markerSeen = true;
        }
        return true;
    case W::Pn:
        m_numbering = RtfNumbering();
        setDestination(Dest::Numbering);
        return true;
    case W::Pntxta: case W::Pntxtb:
        if (group.destination == Dest::Numbering) {
            setDestination(Dest::NumberingText);
            group.numberingBefore = word == W::Pntxtb;
        }
        return true;
    case W::Listtable:
        setDestination(Dest::ListTable);
        return true;
    case W::Listoverridetable:
        setDestination(Dest::ListOverrideTable);
        return true;
    case W::F:
        if (group.destination == Dest::FontTable) {
            finishFontName();
            m_fontTableCurrent = token.param;
            m_fonts[token.param] = Font();
            return true;
        }
        group.chars.font = token.hasParam ? token.param : m_defaultFont;
        return true;
    case W::Fcharset:
        if (group.destination == Dest::FontTable && m_fonts.contains(m_fontTableCurrent))
            m_fonts[m_fontTableCurrent].charset = token.param;
        return true;
    case W::Cpg:
        if (group.destination == Dest::FontTable && m_fonts.contains(m_fontTableCurrent))
            m_fonts[m_fontTableCurrent].codePage = token.param;
        return true;
    case W::Red: case W::Green: case W::Blue:
        if (group.destination == Dest::ColorTable)
            (word == W::Red ? m_red : word == W::Green ? m_green : m_blue) = qBound(0, token.param, 255);
        return true;
    default:
        return false;
    }
}

bool RtfParser::handlePicture(RtfWord word, const RtfToken &token)
{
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
    const int value = qBound(0, token.param, 1 << 24);
    switch (word) {
    case W::Pngblip: picture.setKind(RtfPicture::Kind::Png); return true;
    case W::Jpegblip: picture.setKind(RtfPicture::Kind::Jpeg); return true;
    case W::Emfblip: picture.setKind(RtfPicture::Kind::Emf); return true;
    case W::Wmetafile: picture.setKind(RtfPicture::Kind::Wmf); return true;
    case W::Dibitmap: picture.setKind(RtfPicture::Kind::Dib); return true;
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
    case W::Fs: chars.halfPoints = token.hasParam ? qBound(1, token.param, 3276) : 24; return true;
    case W::Cf: chars.foreground = qMax(0, token.param); return true;
    case W::Cb: case W::Highlight: chars.background = qMax(0, token.param); return true;
    default: return false;
    }
}

bool RtfParser::handleParagraph(RtfWord word, const RtfToken &token)
{
    RtfParaState &para = top().para;
    switch (word) {
    case W::Pard: {
        const RtfNumbering numbering;
        para = RtfParaState();
        para.numbering = numbering;
        return true;
    }
    case W::Par:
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
    case W::Tqr: para.nextTabType = QTextOption::RightTab; return true;
    case W::Tqc: para.nextTabType = QTextOption::CenterTab; return true;
    case W::Tqdec: para.nextTabType = QTextOption::DelimiterTab; return true;
    case W::Tx: case W::Tb:
        if (para.tabs.size() < MaxTabs && token.param >= 0) {
            QTextOption::Tab tab(qBound(0, token.param, MaxTwips) / 15.0, para.nextTabType,
                                 para.nextTabType == QTextOption::DelimiterTab ? QChar(u'.') : QChar());
            para.tabs.append(tab);
        }
        para.nextTabType = QTextOption::LeftTab;
        return true;
    case W::Intbl: para.inTable = true; return true;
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
    if (top().destination != Dest::Body)
        return word == W::Trowd || word == W::Cellx || word == W::Cell || word == W::Row
               || word == W::Nestcell || word == W::Nestrow;
    switch (word) {
    case W::Trowd:
        m_cellEdges.clear();
        return true;
    case W::Cellx:
        if (m_cellEdges.size() < RtfDocumentBuilder::MaxColumns)
            m_cellEdges << qBound(0, token.param, MaxTwips);
        m_builder.setCellEdges(m_cellEdges);
        return true;
    case W::Cell:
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
    emitText(QString(QChar(c)));
    return true;
}

bool RtfParser::handleNumbering(RtfWord word, const RtfToken &token)
{
    using Kind = RtfNumbering::Kind;
    const bool defining = top().destination == Dest::Numbering
                          || top().destination == Dest::NumberingText;
    switch (word) {
    case W::Pnlvlblt: case W::Pnlvlbody: case W::Pnlvlcont: case W::Pnlvl: case W::Pndec:
    case W::Pnucrm: case W::Pnlcrm: case W::Pnucltr: case W::Pnlcltr: case W::Pnstart: case W::Pnf:
        break;
    default:
        return false;
    }
    if (!defining)
        return true;
    switch (word) {
    case W::Pnlvlblt: m_numbering.kind = Kind::Bullet; break;
    case W::Pnlvlbody: case W::Pnlvl:
        if (m_numbering.kind == Kind::None)
            m_numbering.kind = Kind::Decimal;
        break;
    case W::Pnlvlcont: m_numbering.kind = Kind::None; break;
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
    case W::Listid:
        if (destination == Dest::ListTable && !m_lists.isEmpty())
            m_lists.last().id = token.param;
        else if (destination == Dest::ListOverrideTable)
            m_overrideListId = token.param;
        return true;
    case W::Listoverride:
        m_overrideListId = 0;
        return true;
    case W::Ls:
        if (destination == Dest::ListOverrideTable)
            m_listOverrides.insert(token.param, m_overrideListId);
        else
            top().para.listOverride = qMax(0, token.param);
        return true;
    case W::Ilvl:
        top().para.listLevel = qBound(0, token.param, 8);
        return true;
    default:
        return false;
    }
}

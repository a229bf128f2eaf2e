// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

/** The RTF control words the reader acts on; everything else is Unknown and ignored. */
enum class RtfWord : unsigned char {
    Unknown,
    // document and encoding
    Rtf, Ansi, Mac, Pc, Pca, Ansicpg, Deff, Uc, U, Upr, Ud,
    // destinations
    Fonttbl, Colortbl, Pict, Field, Fldinst, Fldrslt, Shppict, Nonshppict, Object, Result,
    Pntext, Listtext, Pn, Pntxta, Pntxtb, Listtable, Listoverridetable, SkipDestination,
    Shp, Shpinst, Shprslt, Sn, Sv,
    // font and colour tables
    F, Fcharset, Cpg, Red, Green, Blue,
    // pictures
    Pngblip, Jpegblip, Emfblip, Wmetafile, Dibitmap, Wbitmap, Macpict, Pmmetafile,
    Picw, Pich, Picwgoal, Pichgoal, Picscalex, Picscaley,
    // legacy numbering
    Pnlvlblt, Pnlvlbody, Pnlvlcont, Pnlvl, Pndec, Pnucrm, Pnlcrm, Pnucltr, Pnlcltr, Pnstart, Pnf,
    // list tables
    List, Listlevel, Levelnfc, Levelstartat, Listid, Listoverride, Ls, Ilvl,
    // character formatting
    Plain, B, I, Ul, Ulnone, Strike, Super, Sub, Nosupersub, Up, Dn, Fs, Cf, Cb, Highlight, V,
    Caps, Scaps,
    // paragraph formatting
    Pard, Par, Ql, Qr, Qc, Qj, Li, Ri, Fi, Sb, Sa, Sl, Slmult, Tx, Tb, Tqr, Tqc, Tqdec, Intbl,
    Itap, Rtlpar, Ltrpar,
    // tables
    Trowd, Cellx, Cell, Row, Nestcell, Nestrow,
    // special characters
    Line, Page, Tab, Emdash, Endash, Emspace, Enspace, Qmspace, Bullet, Lquote, Rquote,
    Ldblquote, Rdblquote, Zwj, Zwnj, Ltrmark, Rtlmark,
    Count ///< the number of words above, not a word
};

/** Looks up a control word by name. */
RtfWord rtfWord(QByteArrayView name);

/** True for words that begin a destination, i.e. that are understood after "\*". */
bool isRtfDestination(RtfWord word);

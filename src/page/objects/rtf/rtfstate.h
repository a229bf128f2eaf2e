// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QTextOption>

/** Character properties of an RTF group (\f, \fs, \b, \cf, ...). */
struct RtfCharState {
    enum class VerticalAlign : quint8 { Normal, Super, Sub };

    int font = -1;
    int halfPoints = 24;
    int foreground = 0; ///< colour table index, 0 = automatic
    int background = 0; ///< highlight or \cb, 0 = none
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    bool allCaps = false;
    bool smallCaps = false;
    VerticalAlign vertical = VerticalAlign::Normal;
    int link = -1; ///< index of the hyperlink target, -1 = none

    bool operator==(const RtfCharState &) const = default;
};

/** Legacy paragraph numbering set by \pn…. */
struct RtfNumbering {
    enum class Kind : quint8 { None, Bullet, Decimal, UpperRoman, LowerRoman, UpperLetter, LowerLetter };
    Kind kind = Kind::None;
    int start = 1;
    int font = -1;
    QString before; ///< \pntxtb
    QString after;  ///< \pntxta

    bool operator==(const RtfNumbering &) const = default;
};

/** Paragraph properties of an RTF group (\ql, \li, \sb, \tx, \intbl, \ls, ...). */
struct RtfParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0; ///< twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0; ///< \sl, 0 = single
    bool lineMultiple = false;
    bool rightToLeft = false;
    bool inTable = false;
    int nestingLevel = 1; ///< \itap
    int listOverride = 0; ///< \ls
    int listLevel = 0;    ///< \ilvl
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    RtfNumbering numbering;
};

/** What the text of a group means. */
enum class RtfDestination : quint8 {
    Body,         ///< document text
    Skip,         ///< ignored
    FontTable,
    ColorTable,
    Picture,
    FieldInstruction,
    Numbering,    ///< inside \pn: only its control words count
    NumberingText, ///< \pntxta / \pntxtb
    ListTable,
    ListOverrideTable,
    ShapeInstance,   ///< a drawing object's properties: only its picture ("pib") is shown
    ShapePropertyName,
};

/** The state saved by "{" and restored by "}". */
struct RtfGroupState {
    RtfCharState chars;
    RtfParaState para;
    RtfDestination destination = RtfDestination::Body;
    int unicodeSkip = 1;   ///< \uc
    int field = -1;        ///< index of the enclosing \field
    bool opensDestination = false; ///< the destination began in this group
    bool isUpr = false;    ///< inside \upr, only the \ud part is read
    bool isListMarker = false; ///< \listtext or \pntext
    bool numberingBefore = false; ///< \pntxtb (else \pntxta) for NumberingText
};

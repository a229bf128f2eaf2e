// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/objects/rtf/rtfcodepage.h"
#include "page/objects/rtf/rtfcontrolwords.h"
#include "page/objects/rtf/rtfdocumentbuilder.h"
#include "page/objects/rtf/rtfpicture.h"
#include "page/objects/rtf/rtfreader.h"
#include "page/objects/rtf/rtfstate.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <optional>
#include <vector>

struct RtfToken;

/**
 * The RTF state machine: keeps the group stack, routes text to the current
 * destination and drives an RtfDocumentBuilder. Control words are handled in
 * rtfparsercontrols.cpp.
 */
class RtfParser
{
public:
    /** Writes into @p document, or, when it is null, only collects the plain text. */
    RtfParser(QTextDocument *document, const MetafileRenderer &renderer);

    void parse(QByteArrayView data);
    /** The text read, when there is no document. */
    const QString &plainText() const { return m_builder.plainText(); }

private:
    struct Font {
        QString name;
        int charset = -1; ///< \fcharset, -1 = not given
        int codePage = 0; ///< \cpg, 0 = from the charset
        enum class Symbols : quint8 { None, Symbol, Wingdings, Other } symbols = Symbols::None;
    };
    struct Field {
        QString instruction;
        int link = -2; ///< index into m_links, -1 = not a hyperlink, -2 = not parsed yet
    };
    struct ListLevel {
        int format = 0; ///< \levelnfc
        int start = 1;
    };
    struct List {
        int id = 0;
        QList<ListLevel> levels;
    };

    RtfGroupState &top() { return m_stack.back(); }
    const RtfGroupState &top() const { return m_stack.back(); }

    // tokens
    void openGroup();
    bool closeGroup();
    void onText(QByteArrayView text);
    void onHexByte(unsigned char byte);
    void onBinary(QByteArrayView data);
    void onControlSymbol(char symbol);
    void onControlWord(const RtfToken &token);

    // control words (rtfparsercontrols.cpp)
    bool handleDestination(RtfWord word, const RtfToken &token);
    bool handleTables(RtfWord word, const RtfToken &token);
    bool handleCharacter(RtfWord word, const RtfToken &token);
    bool handleParagraph(RtfWord word, const RtfToken &token);
    bool handleSpecial(RtfWord word, const RtfToken &token);
    bool handlePicture(RtfWord word, const RtfToken &token);
    bool handleNumbering(RtfWord word, const RtfToken &token);
    bool handleLists(RtfWord word, const RtfToken &token);
    void setDestination(RtfDestination destination);

    // text
    int codePageForFont(int font) const;
    int currentCodePage() const;
    void flushBytes();
    void flushPending();
    void emitUnicode(int value);
    void emitText(const QString &text);
    void emitBodyText(const QString &text);
    void emitFontName(const QString &text);
    void finishFontName();
    void emitPendingMarker();
    void beginBodyContent();
    void emitListMarker();
    QString numberText(int format, int number) const;
    /** Counts the current paragraph in its list; the number and its format, or nothing. */
    std::optional<std::pair<int, int>> nextListNumber();

    // structure
    void endParagraph();
    void finishPicture();
    void finishGroup(const RtfGroupState &closed);
    QTextBlockFormat m_lastBlockFormat; ///< of the paragraph open when the document group closed
    int fieldLink(int field);

    QTextCharFormat charFormat();
    QTextBlockFormat blockFormat() const;
    QColor color(int index) const;

    RtfDocumentBuilder m_builder;
    RtfTextDecoder m_decoder;
    const MetafileRenderer &m_metafileRenderer;

    std::vector<RtfGroupState> m_stack;
    int m_overflowDepth = 0;
    int m_skip = 0;            ///< characters still to skip after \u
    bool m_starPending = false;
    bool m_started = false;

    int m_ansiCodePage = RtfCodePage::Western;
    int m_defaultFont = -1;
    QHash<int, Font> m_fonts;
    int m_fontTableCurrent = -1;
    QString m_fontName;
    QList<QColor> m_colors;
    int m_red = -1, m_green = -1, m_blue = -1;

    QByteArray m_bytes;
    int m_bytesCodePage = 0;
    char16_t m_highSurrogate = 0;

    std::optional<RtfPicture> m_picture;
    QList<Field> m_fields;
    QStringList m_links;
    QList<int> m_cellEdges;

    RtfNumbering m_numbering;      ///< being defined by \pn
    RtfNumbering m_lastNumbering;  ///< of the previous numbered paragraph
    int m_numberingCounter = 0;
    QList<List> m_lists;
    QHash<int, int> m_listOverrides; ///< \ls → \listid
    int m_overrideListId = 0;
    QHash<qint64, int> m_listCounters;
    bool m_markerSeen = false;
    QList<std::pair<QString, QTextCharFormat>> m_pendingMarker; ///< list marker text not yet placed
    QString m_shapePropertyName;
    bool m_shapePictureShown = false;
    bool m_markerGenerated = false;

    bool m_formatValid = false;
    RtfCharState m_formatState;
    QTextCharFormat m_format;
};

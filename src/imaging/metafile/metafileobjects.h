// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <variant>

// Graphics objects a metafile creates, selects and deletes by handle.

struct MetafilePen
{
    enum class Style { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Null = 5, InsideFrame = 6 };
    int style = int(Style::Solid); ///< low byte of the GDI pen style, as stored (a Style or another value)
    int capJoin = 0;             ///< end-cap and join bits of a geometric pen
    qreal width = 0;             ///< logical units; 0 means one device pixel
    QColor color = Qt::black;
};

struct MetafileBrush
{
    enum class Style { Solid = 0, Null = 1, Hatched = 2, Pattern = 3, DibPattern = 5 };
    int style = int(Style::Solid); ///< as stored: a Style or another value
    int hatch = 0;
    QColor color = Qt::white;
    QImage pattern;
};

struct MetafileFont
{
    qreal height = 0;            ///< logical units; negative is the character (em) height
    qreal width = 0;
    int escapement = 0;          ///< tenths of a degree, counter-clockwise
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charset = 0;
    QString face;
};

/** A palette or region: selectable but not drawn with. */
struct MetafileOtherObject {};

using MetafileObject = std::variant<std::monostate, MetafilePen, MetafileBrush, MetafileFont, MetafileOtherObject>;

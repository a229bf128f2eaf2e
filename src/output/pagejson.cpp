// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/pagejson.h"

#include <QJsonArray>

#include "storage/pagerecord.h"

// Converts a page record into a JSON tree for dumping. pageToJson() gives the page's settings and
// its objects in stored order. Each object, background, font style, border, shadow and link has a
// helper of its own, which objectToJson() and pageSettingsToJson() nest. Enumerations are written
// as their integer values and colours as their toHex() text. Every field is written whatever its
// value, so each object carries the same keys.
QJsonObject pageToJson(const PageRecord &page)
{
    QJsonArray objects;
    for (const ObjectRecord &o : page.objects)
        objects.append(objectToJson(o));
    return QJsonObject{{QStringLiteral("settings"), pageSettingsToJson(page.settings)},
                       {QStringLiteral("objects"), objects}};
}

QJsonObject pageSettingsToJson(const PageSettings &s)
{
    // A page without a stored design size gets JSON null rather than a missing key; one with a
    // size gets a [width, height] pair.
    const QJsonValue designSize = s.designSize
        ? QJsonValue(QJsonArray{s.designSize->width(), s.designSize->height()})
        : QJsonValue(QJsonValue::Null);
    return QJsonObject{
        {QStringLiteral("designSize"), designSize},
        {QStringLiteral("background"), backgroundToJson(s.background)},
        {QStringLiteral("delay"), s.delay},
        {QStringLiteral("transition"), s.transition},
        {QStringLiteral("showPageNumber"), s.showPageNumber},
        {QStringLiteral("autoCreated"), s.autoCreated},
    };
}

QJsonObject objectToJson(const ObjectRecord &o)
{
    QJsonArray options;
    // The options become a JSON array of booleans in their stored order, one entry for each.
    for (const bool option : o.options)
        options.append(option);
    // The rectangle is split into left, top, width and height, and kind is the enum's integer
    // value.
    return QJsonObject{
        {QStringLiteral("item"), o.item},
        {QStringLiteral("kind"), int(o.kind)},
        {QStringLiteral("left"), o.rect.left()},
        {QStringLiteral("top"), o.rect.top()},
        {QStringLiteral("width"), o.rect.width()},
        {QStringLiteral("height"), o.rect.height()},
        {QStringLiteral("caption"), o.caption},
        {QStringLiteral("caption2"), o.caption2},
        {QStringLiteral("fileName"), o.fileName},
        {QStringLiteral("relatedFileName"), o.relatedFileName},
        {QStringLiteral("convFileName"), o.convFileName},
        {QStringLiteral("horzPos"), o.horzPos},
        {QStringLiteral("vertPos"), o.vertPos},
        {QStringLiteral("groupId"), o.groupId},
        {QStringLiteral("vertical"), o.vertical},
        {QStringLiteral("horizontal"), o.horizontal},
        {QStringLiteral("autostart"), o.autostart},
        {QStringLiteral("transparent"), o.transparent},
        {QStringLiteral("options"), options},
        {QStringLiteral("displayAngle"), o.displayAngle},
        {QStringLiteral("style"), fontRecordToJson(o.style)},
        {QStringLiteral("style2"), fontRecordToJson(o.style2)},
        {QStringLiteral("border"), borderToJson(o.border)},
        {QStringLiteral("shadow"), shadowToJson(o.shadow)},
        {QStringLiteral("link"), linkToJson(o.link)},
    };
}

// The style is written as stored, both colours as hex text, and the file name under "file".
QJsonObject backgroundToJson(const PageBackground &b)
{
    return QJsonObject{
        {QStringLiteral("style"), b.style},
        {QStringLiteral("color1"), b.color1.toHex()},
        {QStringLiteral("color2"), b.color2.toHex()},
        {QStringLiteral("file"), b.fileName},
    };
}

// The family goes under "font"; the text's own shadow depth and colour live here, separate from
// the object shadow that shadowToJson() writes.
QJsonObject fontRecordToJson(const FontRecord &f)
{
    return QJsonObject{
        {QStringLiteral("font"), f.fontName},
        {QStringLiteral("size"), f.fontSize},
        {QStringLiteral("fixed"), f.fixedSize},
        {QStringLiteral("color"), f.fontColor.toHex()},
        {QStringLiteral("bold"), f.bold},
        {QStringLiteral("italic"), f.italic},
        {QStringLiteral("underline"), f.underline},
        {QStringLiteral("shadowDepth"), f.shadowDepth},
        {QStringLiteral("shadowColor"), f.shadowColor.toHex()},
        {QStringLiteral("angle"), f.angle},
    };
}

// Both widths and both colours are written even when twoColor is false.
QJsonObject borderToJson(const BorderRecord &b)
{
    return QJsonObject{
        {QStringLiteral("twoColor"), b.twoColor},
        {QStringLiteral("innerWidth"), b.innerWidth},
        {QStringLiteral("innerColor"), b.innerColor.toHex()},
        {QStringLiteral("outerWidth"), b.outerWidth},
        {QStringLiteral("outerColor"), b.outerColor.toHex()},
    };
}

QJsonObject shadowToJson(const ShadowRecord &s)
{
    return QJsonObject{
        {QStringLiteral("radius"), s.radius},
        {QStringLiteral("offset"), s.offset},
        {QStringLiteral("color"), s.color.toHex()},
    };
}

// The link type is written as its integer value, and the page and file are both written whatever
// the type.
QJsonObject linkToJson(const AlbumLink &l)
{
    return QJsonObject{
        {QStringLiteral("type"), int(l.type)},
        {QStringLiteral("page"), l.linkedPage},
        {QStringLiteral("file"), l.relatedFile},
    };
}

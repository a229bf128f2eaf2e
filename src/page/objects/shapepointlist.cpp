// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/shapepointlist.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

std::optional<ShapePointList> parseShapePointList(const QString &text)
{
    // Everything up to the first '=' is skipped. For example, "usrRectangle=0,0,1,0,1,1,0,1" gives
    // 8 items, which make 4 points.
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    const QStringList items = text.mid(equals + 1).split(u',');
    // There must be an even number of items, at least 2 and at most 2 × 50 = 100.
    if (items.size() % 2 != 0 || items.size() < 2 || items.size() > 2 * MaxShapePoints)
        return std::nullopt;

    // The lists are written with a point as decimal separator in every locale.
    const QLocale c = QLocale::c();
    ShapePointList points;
    points.reserve(items.size() / 2);
    for (qsizetype i = 0; i < items.size(); i += 2) {
        bool okX = false;
        bool okY = false;
        // Items are trimmed, so a space after a comma, as in "0, 0.5", still parses.
        const double x = c.toDouble(items.at(i).trimmed(), &okX);
        const double y = c.toDouble(items.at(i + 1).trimmed(), &okY);
        // Infinities and NaN would make the drawn coordinates meaningless.
        if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y))
            return std::nullopt;
        points.emplace_back(x, y);
    }
    return points;
}

ShapePointList unitSquarePoints()
{
    return {QPointF(0, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 1)};
}

QString unitSquarePointListText()
{
    return QStringLiteral("usrRectangle=0,0,1,0,1,1,0,1");
}

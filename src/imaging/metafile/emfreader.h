// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

/** Reads and plays enhanced metafiles (EMF, and the GDI records of EMF+ dual files). */
namespace EmfReader {

struct Header
{
    QRectF bounds;             ///< inclusive drawing bounds, reference-device pixels
    QRectF frameMm;            ///< picture frame in millimetres
    QSizeF devicePixels;       ///< reference device size in pixels
    QSizeF deviceMm;           ///< reference device size in millimetres
    QRectF picture;            ///< the frame in reference-device pixels (or the bounds)
    int handleCount = 0;
    qsizetype firstRecord = 0;
    bool hasEmfPlus = false;   ///< EMF+ records were seen in comments (drawn from their GDI fallback)
};

/** True when \a data starts with an EMR_HEADER record carrying the " EMF" signature. */
bool looksLikeEmf(QByteArrayView data);

std::optional<Header> readHeader(QByteArrayView data, QString *error);

/** Plays the records so that the header's picture rectangle fills \a target. */
void play(QByteArrayView data, const Header &header, QPainter *painter, const QRectF &target);

} // namespace EmfReader

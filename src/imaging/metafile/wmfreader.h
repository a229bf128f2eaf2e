// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

/** Reads and plays Windows metafiles (16-bit WMF, with or without the placeable header). */
namespace WmfReader {

struct Header
{
    bool placeable = false;
    QRectF window;             ///< logical rectangle that makes up the picture
    int unitsPerInch = 0;      ///< from the placeable header; 0 when unknown
    int objectCount = 0;
    qsizetype firstRecord = 0; ///< byte offset of the first record
};

/** True when \a data starts like a WMF (placeable key or a plausible METAHEADER). */
bool looksLikeWmf(QByteArrayView data);

/** Checks the headers and finds the picture's logical rectangle; nullopt with \a error on failure. */
std::optional<Header> readHeader(QByteArrayView data, QString *error);

/** Plays the records onto \a painter so that the header's window fills \a target. */
void play(QByteArrayView data, const Header &header, QPainter *painter, const QRectF &target);

} // namespace WmfReader

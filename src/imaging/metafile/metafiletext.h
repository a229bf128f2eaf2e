// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

/** Text of metafile records, stored in the code page of the font's character set. */
namespace MetafileText {

/**
 * Decodes text bytes by the font's character set (Windows-1252 when it
 * names none); text in the Symbol font becomes the Greek letters and signs it shows.
 */
QString decode(QByteArrayView bytes, int charset, const QString &face = QString());

} // namespace MetafileText

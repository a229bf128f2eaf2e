// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/objects/rtf/rtfreader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSizeF>

/** Collects one \pict group: its kind, sizes and hexadecimal or binary data. */
class RtfPicture
{
public:
    enum class Kind { Unknown, Png, Jpeg, Wmf, Emf, Dib, Unsupported };

    void setKind(Kind kind) { m_kind = kind; }
    void setSourceWidth(int value) { m_sourceWidth = value; }
    void setSourceHeight(int value) { m_sourceHeight = value; }
    void setGoalWidth(int twips) { m_goalWidth = twips; }
    void setGoalHeight(int twips) { m_goalHeight = twips; }
    void setScaleX(int percent) { m_scaleX = percent; }
    void setScaleY(int percent) { m_scaleY = percent; }

    void appendHex(QByteArrayView text);
    void appendBinary(QByteArrayView bytes);

    /**
     * Decodes the picture. @p displaySize receives the size to show it at in
     * pixels. A null image means the picture is skipped.
     */
    QImage toImage(const MetafileRenderer &renderer, QSizeF *displaySize) const;

private:
    QSizeF goalSize() const;
    static QByteArray dibToBmp(const QByteArray &dib);

    Kind m_kind = Kind::Unknown;
    int m_sourceWidth = 0;
    int m_sourceHeight = 0;
    int m_goalWidth = 0;
    int m_goalHeight = 0;
    int m_scaleX = 100;
    int m_scaleY = 100;
    QByteArray m_data;
    int m_highNibble = -1;
};

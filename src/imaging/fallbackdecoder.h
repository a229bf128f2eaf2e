// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

/**
 * The optional decoder for picture formats Qt's image plugins cannot read
 * (PCX, PSD, compressed Targa, JPEG 2000, fax, and the older formats of the
 * extended list). It is built on ImageMagick when that was found at configure
 * time; without it every decode fails with an error text.
 *
 * Only formats on a fixed list are decoded, each with its decoder chosen by
 * the file's extension: the library never guesses a decoder from the file's
 * content, so a hostile file cannot reach its script or delegate formats.
 * Decoding is safe to call from several threads at once.
 */
class FallbackDecoder
{
public:
    /** True when this build has the fallback library. */
    static bool isAvailable();

    /** True when a file of this name would be handed to the fallback library. */
    static bool handles(const QString &fileName);

    /**
     * Decodes frame frameIndex of fileName. Fails with errorString() set when
     * the format is not handled, the file is unreadable or corrupt, the
     * picture would need more than allocationLimitMB of memory, or its
     * header declares a size whose decoding (the library's pixel cache and
     * our copy) would need more than decodeMemoryLimitMB; that last check is
     * made on the header alone, before any pixel is decoded.
     */
    bool decode(const QString &fileName, int frameIndex, int allocationLimitMB, QImage &image,
                int decodeMemoryLimitMB = 1024);

    QString errorString() const { return m_error; }

private:
    bool readFile(const QString &fileName, const QByteArray &decoder, int allocationLimitMB, QByteArray &data);

    QString m_error;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/rtf/rtfpicture.h"
#include "page/objects/rtf/rtftokenizer.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace {

constexpr qreal TwipsPerPixel = 15.0;
// One pixel is 2540/96 (about 26.46) hundredths of a millimetre at 96 pixels per inch.
constexpr qreal HimetricPerPixel = 2540.0 / 96.0;
constexpr int MaxDisplaySide = 20000;

// Keeps each displayed side between 1 and MaxDisplaySide pixels.
qreal boundedSide(qreal value)
{
    return qBound<qreal>(1.0, value, MaxDisplaySide);
}

} // namespace

// Pairs hex digits into bytes and skips non-hex characters. m_highNibble carries an odd digit
// across calls, so data split between chunks still decodes; "4" followed by "f" gives 0x4F.
void RtfPicture::appendHex(QByteArrayView text)
{
    if (m_data.isEmpty())
        m_data.reserve(text.size() / 2 + 1);
    for (char c : text) {
        const int value = RtfTokenizer::hexDigitValue(c);
        if (value < 0)
            continue; // blanks between hex digits are allowed
        if (m_highNibble < 0) {
            m_highNibble = value;
        } else {
            m_data.append(char((m_highNibble << 4) | value));
            m_highNibble = -1;
        }
    }
}

void RtfPicture::appendBinary(QByteArrayView bytes)
{
    m_data.append(bytes.data(), bytes.size());
}

QSizeF RtfPicture::goalSize() const
{
    // A scale of zero or less counts as 100%.
    const qreal scaleX = (m_scaleX > 0 ? m_scaleX : 100) / 100.0;
    const qreal scaleY = (m_scaleY > 0 ? m_scaleY : 100) / 100.0;
    qreal width = 0;
    qreal height = 0;
    // The goal size in twips is preferred over the source size, and each needs both sides
    // positive.
    if (m_goalWidth > 0 && m_goalHeight > 0) {
        width = m_goalWidth / TwipsPerPixel;
        height = m_goalHeight / TwipsPerPixel;
    } else if (m_sourceWidth > 0 && m_sourceHeight > 0) {
        // Metafile sizes are in hundredths of a millimetre, bitmap sizes in pixels.
        const bool metafile = m_kind == Kind::Wmf || m_kind == Kind::Emf;
        // For example, 2540 hundredths of a millimetre convert to 96 pixels.
        width = metafile ? m_sourceWidth / HimetricPerPixel : m_sourceWidth;
        height = metafile ? m_sourceHeight / HimetricPerPixel : m_sourceHeight;
    }
    if (width <= 0 || height <= 0)
        return {};
    // For example, a goal of 1440×720 twips at 50% scale gives 48×24 pixels.
    return {boundedSide(width * scaleX), boundedSide(height * scaleY)};
}

QImage RtfPicture::toImage(const MetafileRenderer &renderer, QSizeF *displaySize) const
{
    QImage image;
    QSizeF goal = goalSize();
    switch (m_kind) {
    case Kind::Png:
    case Kind::Jpeg: {
        // An embedded photo is shown as stored, whatever its EXIF orientation says.
        QBuffer buffer;
        buffer.setData(m_data);
        QImageReader reader(&buffer);
        reader.setAutoTransform(false);
        image = reader.read();
        break;
    }
    case Kind::Dib:
        image = QImage::fromData(dibToBmp(m_data), "BMP");
        break;
    case Kind::Wmf:
    case Kind::Emf:
        if (renderer && !m_data.isEmpty()) {
            // The renderer receives the target pixel size, or an empty size when no goal is known.
            const QSize pixels = goal.isValid() ? goal.toSize() : QSize();
            image = renderer(m_data, m_kind == Kind::Wmf ? MetafileKind::Wmf : MetafileKind::Emf, pixels);
        }
        break;
    default:
        break;
    }
    if (image.isNull())
        return {};
    // Without a usable goal, the image's own pixel size, clamped, is shown.
    if (!goal.isValid() || goal.isEmpty())
        goal = QSizeF(boundedSide(image.width()), boundedSide(image.height()));
    *displaySize = goal;
    return image;
}

// A \dibitmap holds a BITMAPINFO and the pixels; a file header makes it a BMP file.
QByteArray RtfPicture::dibToBmp(const QByteArray &dib)
{
    // At least 16 bytes are required before the header size and the fields below are read.
    if (dib.size() < 16)
        return {};
    const auto *bytes = reinterpret_cast<const uchar *>(dib.constData());
    const quint32 headerSize = qFromLittleEndian<quint32>(bytes);
    if (headerSize < 12 || headerSize > quint32(dib.size()))
        return {};
    quint32 paletteBytes = 0;
    if (headerSize >= 40 && dib.size() >= 36) {
        const quint16 bitCount = qFromLittleEndian<quint16>(bytes + 14);
        const quint32 compression = qFromLittleEndian<quint32>(bytes + 16);
        const quint32 used = qFromLittleEndian<quint32>(bytes + 32);
        // When biClrUsed is zero, images of 8 bits or fewer get 2^bitCount entries, so 8 bits
        // gives 256 entries (1024 bytes). BI_BITFIELDS (3) with a 40-byte header adds 12 bytes of
        // masks.
        const quint32 colours = used ? qMin<quint32>(used, 256) : (bitCount <= 8 ? 1u << bitCount : 0);
        paletteBytes = colours * 4 + (compression == 3 && headerSize == 40 ? 12 : 0);
    }
    QByteArray bmp(14, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    // The header stores the total file size at offset 2 and the offset of the pixel data at offset
    // 10.
    qToLittleEndian<quint32>(quint32(14 + dib.size()), bmp.data() + 2);
    qToLittleEndian<quint32>(14 + headerSize + paletteBytes, bmp.data() + 10);
    return bmp + dib;
}

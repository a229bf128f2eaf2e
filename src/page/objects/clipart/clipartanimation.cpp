// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/clipart/clipartanimation.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

// Skips a chain of data sub-blocks (a size byte, that many bytes, …, a 0 byte); -1 when it runs off the end.
qsizetype skipSubBlocks(const QByteArray &data, qsizetype at)
{
    // A size byte running past the end gives -1, which stops the caller's loop.
    while (at < data.size()) {
        const int size = quint8(data[at]);
        ++at;
        if (size == 0)
            return at;
        at += size;
    }
    return -1;
}

// The table exists when the high bit is set and holds 3 × 2^(n+1) bytes for n in the low three
// bits: packed 0x87 gives 768, 0x05 gives 0.
qsizetype colourTableBytes(quint8 packed)
{
    return (packed & 0x80) ? 3 * (qsizetype(1) << ((packed & 0x07) + 1)) : 0;
}

} // namespace

QList<int> gifFrameDelays(const QByteArray &data)
{
    QList<int> delays;
    // Data too short or not starting with "GIF" yields no delays.
    if (data.size() < 13 || !data.startsWith("GIF"))
        return delays;
    // The colour table follows the 13-byte header and is flagged in byte 10.
    qsizetype at = 13 + colourTableBytes(quint8(data[10]));
    int pending = 0;
    while (at >= 0 && at < data.size()) {
        const quint8 block = quint8(data[at]);
        if (block == 0x21 && at + 1 < data.size()) {
            const quint8 label = quint8(data[at + 1]);
            // A graphic control extension stores its delay little-endian in bytes 4 and 5; it is
            // held until the next image.
            if (label == 0xF9 && at + 6 < data.size() && quint8(data[at + 2]) >= 4)
                pending = quint8(data[at + 4]) | (quint8(data[at + 5]) << 8);
            at = skipSubBlocks(data, at + 2);
        } else if (block == 0x2C && at + 10 < data.size()) {
            // Each image takes the pending delay, 0 when none preceded it, which load turns into
            // the minimum delay.
            delays.append(pending);
            pending = 0;
            at += 10 + colourTableBytes(quint8(data[at + 9]));
            at = at < data.size() ? skipSubBlocks(data, at + 1) : -1; // after the LZW code size
        } else {
            break;
        }
    }
    return delays;
}

// Clears any earlier frames first, and fails for a file larger than the allocation limit, a single
// image or fewer than two decoded frames.
bool ClipArtAnimation::load(const QString &fileName, qint64 budgetBytes, int allocationLimitMB)
{
    m_frames.clear();
    m_index = 0;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > qint64(allocationLimitMB) * 1024 * 1024)
        return false;
    QByteArray data = file.readAll();
    // Qt stretches short delays as web browsers do; the album's timing is the file's own.
    const QList<int> delays = gifFrameDelays(data);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    reader.setAutoTransform(false);
    reader.setAllocationLimit(allocationLimitMB);
    if (!reader.supportsAnimation() || reader.imageCount() == 1)
        return false;
    qint64 used = 0;
    while (reader.canRead()) {
        QImage image = reader.read();
        if (image.isNull())
            break;
        used += image.sizeInBytes();
        // The first frame is always kept; decoding stops once the summed frame sizes pass the
        // budget.
        if (!m_frames.isEmpty() && used > budgetBytes)
            break;
        // Hundredths of a second, at least a millisecond.
        const qsizetype index = m_frames.size();
        // A parsed delay of 5 gives 50 ms; frames beyond the parsed list use the reader's own
        // delay.
        const int delay = qMax(MinimumDelayMs, index < delays.size() ? delays[index] * 10 : reader.nextImageDelay());
        m_frames.append(Frame{image.convertToFormat(QImage::Format_ARGB32_Premultiplied), delay});
    }
    if (m_frames.size() < 2) {
        m_frames.clear();
        return false;
    }
    return true;
}

int ClipArtAnimation::advance()
{
    if (m_frames.isEmpty())
        return MinimumDelayMs;
    // Wraps to the first frame after the last; with no frames the minimum delay is returned.
    m_index = (m_index + 1) % int(m_frames.size());
    return currentDelay();
}

// Replaces every frame's image with the function's result; the delays stay as they are.
void ClipArtAnimation::changeFrames(const std::function<QImage(const QImage &)> &change)
{
    for (Frame &frame : m_frames)
        frame.image = change(frame.image);
}

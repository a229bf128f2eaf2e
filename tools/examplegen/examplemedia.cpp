// SPDX-License-Identifier: GPL-3.0-or-later
#include "examplemedia.h"

#include <cmath>
#include <cstring>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

namespace {

// RIFF fields are little-endian. Converting first makes the appended bytes the same on any host.
void put16(QByteArray &out, quint16 v)
{
    const quint16 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char *>(&le), 2);
}

void put32(QByteArray &out, quint32 v)
{
    const quint32 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char *>(&le), 4);
}

// This overwrites a size field already reserved by openChunk, because a chunk's length is known
// only after its content has been appended.
void setSize(QByteArray &out, qsizetype at, qsizetype size)
{
    const quint32 le = qToLittleEndian(quint32(size));
    std::memcpy(out.data() + at, &le, 4);
}

/** Opens a chunk ("RIFF"/"LIST" with its type, or a plain one); returns where its size goes. */
qsizetype openChunk(QByteArray &out, const char *id, const char *type = nullptr)
{
    out.append(id, 4);
    const qsizetype at = out.size();
    put32(out, 0);
    if (type)
        out.append(type, 4);
    return at;
}

void closeChunk(QByteArray &out, qsizetype at)
{
    // The size counts the bytes after the 4-byte size field, including any type tag, but not the
    // pad byte. For example, the "fmt " chunk holds 16 bytes, so it records 16.
    setSize(out, at, out.size() - at - 4);
    // Every chunk must start on an even offset. An odd-length chunk gets one zero byte after it,
    // and that byte is left out of its recorded size.
    if (out.size() % 2)
        out.append('\0');
}

bool writeFile(const QDir &dir, const char *name, const QByteArray &data)
{
    QFile file(dir.filePath(QLatin1String(name)));
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size())
        return true;
    qWarning("examplegen: cannot write %s", name);
    return false;
}

/** A little rising tune of sine notes with a soft attack and decay, 22.05 Hz mono. */
QByteArray tuneWav()
{
    const int rate = 22050;
    const double notes[] = {523.25, 659.25, 783.99, 1046.5, 783.99, 880.0, 1046.5};
    const double noteSeconds = 0.35;
    QByteArray samples;
    for (double frequency : notes) {
        // 22050 × 0.35 = 7717.5, truncated to 7717 samples per note. The seven notes give 54019
        // samples, which is 108038 data bytes, an even count, so no pad byte follows.
        const int count = int(rate * noteSeconds);
        for (int i = 0; i < count; ++i) {
            const double t = double(i) / rate;
            // Each note ramps up linearly to full volume within 1/40 s (25 ms), then decays. At
            // the note's end (t = 0.35) it has fallen to e^−1.05 ≈ 0.35.
            const double envelope = std::min(1.0, t * 40) * std::exp(-3.0 * t);
            const double value = envelope * (0.6 * std::sin(2 * M_PI * frequency * t)
                                             + 0.2 * std::sin(4 * M_PI * frequency * t));
            // The peak is 0.6 + 0.2 = 0.8 of 20000, which is 16000. That stays inside the signed
            // 16-bit range, so the sample never wraps.
            put16(samples, quint16(qint16(value * 20000)));
        }
    }
    QByteArray out;
    const qsizetype riff = openChunk(out, "RIFF", "WAVE");
    const qsizetype fmt = openChunk(out, "fmt ");
    // This is plain PCM, one channel. The byte rate is rate × 2 and the block is 2 bytes because
    // each mono sample takes 16 bits.
    put16(out, 1);
    put16(out, 1);
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    closeChunk(out, fmt);
    const qsizetype data = openChunk(out, "data");
    out.append(samples);
    closeChunk(out, data);
    closeChunk(out, riff);
    return out;
}

/** One frame of a sailing boat crossing a sunset sea. */
QImage videoFrame(int index, int frames, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height(), horizon = h * 0.6;
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(60, 50, 120));
    sky.setColorAt(1, QColor(250, 150, 70));
    p.fillRect(QRectF(0, 0, w, horizon), sky);
    // The sun sinks from 40 pixels above the horizon at frame 0 towards 10 pixels above it at the
    // last frame. With a 240-pixel height the horizon is at y 144.
    const double sunY = horizon - 10 - 30 * (1.0 - double(index) / frames);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 90));
    p.drawEllipse(QPointF(w * 0.7, sunY), 22, 22);
    p.fillRect(QRectF(0, horizon, w, h - horizon), QColor(60, 50, 100));
    p.setPen(QPen(QColor(120, 100, 160), 2));
    for (int row = 0; row < 6; ++row) {
        const double y = horizon + 8 + row * (h - horizon) / 6;
        // Starting one dash period left of the edge lets the shifted dashes cover x = 0. Each row
        // moves 3 pixels per frame and is offset 11 pixels from the row above, so the rows do not
        // line up.
        for (double x = std::fmod(index * 3.0 + row * 11, 40) - 40; x < w; x += 40)
            p.drawLine(QPointF(x, y), QPointF(x + 18, y));
    }
    // The boat enters at x = −40 on frame 0. On frame 39 of 40 it is at −40 + 400 × 39/40 = 350,
    // past the right edge of a 320-pixel frame.
    const double x = -40 + (w + 80) * index / frames;
    const double y = horizon + 14 + 3 * std::sin(index * 0.5);
    QPainterPath hull;
    hull.moveTo(x - 30, y);
    hull.lineTo(x + 30, y);
    hull.lineTo(x + 20, y + 12);
    hull.lineTo(x - 20, y + 12);
    hull.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 20, 20));
    p.drawPath(hull);
    p.setBrush(QColor(250, 240, 220));
    p.drawPolygon(QPolygonF({QPointF(x, y - 2), QPointF(x, y - 55), QPointF(x + 26, y - 4)}));
    return image;
}

QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

void writeAviHeaders(QByteArray &out, const QSize &size, int frames, int fps, quint32 largest)
{
    const qsizetype hdrl = openChunk(out, "LIST", "hdrl");
    const qsizetype avih = openChunk(out, "avih");
    put32(out, 1000000 / fps);          // microseconds per frame
    // The largest JPEG size times the frame rate is an upper bound on the bytes read per second.
    put32(out, largest * fps);          // maximum bytes per second
    put32(out, 0);                      // padding granularity
    put32(out, 0x10);                   // has an index
    put32(out, frames);
    put32(out, 0);                      // initial frames
    put32(out, 1);                      // streams
    put32(out, largest);
    put32(out, size.width());
    put32(out, size.height());
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    closeChunk(out, avih);
    const qsizetype strl = openChunk(out, "LIST", "strl");
    const qsizetype strh = openChunk(out, "strh");
    out.append("vidsMJPG", 8);
    put32(out, 0);                      // flags
    put32(out, 0);                      // priority and language
    put32(out, 0);                      // initial frames
    put32(out, 1);                      // scale
    put32(out, fps);                    // rate
    put32(out, 0);                      // start
    put32(out, frames);                 // length
    put32(out, largest);                // suggested buffer size
    put32(out, quint32(-1));            // quality
    put32(out, 0);                      // sample size
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(size.width()));
    put16(out, quint16(size.height()));
    closeChunk(out, strh);
    const qsizetype strf = openChunk(out, "strf");
    put32(out, 40);
    put32(out, size.width());
    put32(out, size.height());
    put16(out, 1);
    put16(out, 24);
    out.append("MJPG", 4);
    // 320 × 240 × 3 = 230400 is the size of an uncompressed 24-bit frame of these dimensions.
    put32(out, size.width() * size.height() * 3);
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    closeChunk(out, strf);
    closeChunk(out, strl);
    closeChunk(out, hdrl);
}

/** A Motion-JPEG AVI: every frame a JPEG picture, with the index players use to seek. */
QByteArray boatAvi()
{
    const QSize size(320, 240);
    const int fps = 10;
    const int frames = 40;
    QList<QByteArray> pictures;
    quint32 largest = 0;
    // All frames are encoded before anything is written, because the headers that come first need
    // the largest picture size.
    for (int i = 0; i < frames; ++i) {
        pictures << jpeg(videoFrame(i, frames, size));
        largest = std::max(largest, quint32(pictures.last().size()));
    }
    QByteArray out;
    const qsizetype riff = openChunk(out, "RIFF", "AVI ");
    writeAviHeaders(out, size, frames, fps, largest);
    const qsizetype movi = openChunk(out, "LIST", "movi");
    QByteArray index;
    for (const QByteArray &picture : std::as_const(pictures)) {
        index.append("00dc", 4);
        put32(index, 0x10);                          // key frame
        // movi points at the list's size field, so out.size() − movi − 4 is the distance from the
        // "movi" type tag to this chunk's id. closeChunk's padding keeps each later chunk on an
        // even offset.
        put32(index, quint32(out.size() - movi - 4)); // offset from the "movi" type
        put32(index, quint32(picture.size()));
        const qsizetype chunk = openChunk(out, "00dc");
        out.append(picture);
        closeChunk(out, chunk);
    }
    closeChunk(out, movi);
    const qsizetype idx1 = openChunk(out, "idx1");
    out.append(index);
    closeChunk(out, idx1);
    closeChunk(out, riff);
    return out;
}

} // namespace

bool writeExampleMedia(const QDir &dir)
{
    bool ok = writeFile(dir, "tune.wav", tuneWav());
    // Calling writeFile before && ok means every file is still attempted after an earlier one
    // fails.
    ok = writeFile(dir, "boat.avi", boatAvi()) && ok;
    ok = writeFile(dir, "tide-times.txt",
                   "Tide times for the week by the sea\n\n"
                   "Monday     high 06:10  low 12:25\n"
                   "Tuesday    high 06:55  low 13:10\n"
                   "Wednesday  high 07:40  low 13:55\n")
         && ok;
    return ok;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipartexamples.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "gifencoder.h"
#include "wmfwriter.h"

namespace {

// Empty data also counts as a failure, so an encoder that returns nothing, such as
// encodeAnimatedGif with no frames, leaves no zero-length file behind.
bool writeFile(const QDir &dir, const char *name, const QByteArray &data)
{
    QFile file(dir.filePath(QLatin1String(name)));
    if (!data.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(data) == data.size())
        return true;
    qWarning("cannot write %s", name);
    return false;
}

// One wing beat in eight pictures; the wing tips rise and fall around the body.
QImage seagull(int frame)
{
    const QSize size(160, 100);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Hard edges: a GIF has only fully transparent or fully opaque pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The first picture, which a still page shows, has the wings raised.
    const double lift = 34 * qCos(frame * 2 * M_PI / 8);
    const QPointF body(80, 56 + lift / 6);
    QPainterPath wings;
    wings.moveTo(body);
    wings.quadTo(body + QPointF(-26, -26 - lift), body + QPointF(-66, -6 - lift));
    wings.quadTo(body + QPointF(-30, -12 - lift / 2), body);
    wings.quadTo(body + QPointF(30, -12 - lift / 2), body + QPointF(66, -6 - lift));
    wings.quadTo(body + QPointF(26, -26 - lift), body);
    p.setPen(QPen(QColor(40, 40, 50), 3));
    p.setBrush(QColor(235, 235, 240));
    p.drawPath(wings);
    p.setBrush(Qt::white);
    p.drawEllipse(body, 14, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 170, 30));
    p.drawPolygon(QPolygonF({body + QPointF(13, -3), body + QPointF(24, 0), body + QPointF(13, 2)}));
    return image;
}

QByteArray seagullGif()
{
    QList<GifFrame> frames;
    // Eight frames of 9 hundredths each make one beat last 0.72 seconds, and the GIF repeats it
    // for ever.
    for (int i = 0; i < 8; ++i)
        frames.append(GifFrame{seagull(i), 9});
    return encodeAnimatedGif(frames);
}

QByteArray sunWmf()
{
    // 2000 × 1500 units at 1000 to the inch: 192 × 144 pixels on a 96-dpi screen.
    WmfWriter w(QSize(2000, 1500), 1000);
    const QPoint centre(800, 650);
    w.setFill(QColor(255, 150, 20));
    w.setOutline(QColor(200, 90, 0), 8);
    for (int i = 0; i < 12; ++i) {
        // Each ray is a triangle. Its base corners lie on radius 380 at ±7.5° (π/24) from the
        // ray's angle, and its tip is at radius 620. From the centre (800, 650), the top ray
        // reaches y = 30 and the right ray reaches x = 1420.
        const double a = i * 2 * M_PI / 12, half = M_PI / 24;
        w.polygon(QPolygon({centre + QPoint(qRound(380 * qCos(a - half)), qRound(380 * qSin(a - half))),
                            centre + QPoint(qRound(620 * qCos(a)), qRound(620 * qSin(a))),
                            centre + QPoint(qRound(380 * qCos(a + half)), qRound(380 * qSin(a + half)))}));
    }
    w.setFill(QColor(255, 220, 40));
    w.setOutline(QColor(220, 140, 0), 16);
    // The disc has radius 400, so it is drawn after the rays and covers their bases at radius 380,
    // leaving only the points showing.
    w.ellipse(QRect(centre.x() - 400, centre.y() - 400, 800, 800));
    // A cloud drifting in front.
    w.setFill(QColor(250, 250, 255));
    w.setOutline(QColor(150, 160, 190), 12);
    for (const QRect &puff : {QRect(900, 900, 500, 420), QRect(1200, 760, 560, 520), QRect(1500, 950, 460, 380)})
        w.ellipse(puff);
    // The rectangle gets an outline in the fill colour. Its lower edge (y 1320) lines up with the
    // puff bottoms (1280–1330), so it gives the cloud a flat base and hides the puffs' inner
    // outlines there.
    w.setOutline(QColor(250, 250, 255), 0);
    w.rectangle(QRect(1000, 1100, 900, 220));
    return w.finish();
}

} // namespace

bool writeClipArtExamples(const QDir &dir)
{
    // Both files are written before the results are combined, so a failed GIF does not stop the
    // metafile from being written.
    const bool gif = writeFile(dir, "seagull.gif", seagullGif());
    const bool wmf = writeFile(dir, "sun.wmf", sunWmf());
    return gif && wmf;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the pictures of the bundled example album, so that the album ships
// with pictures of our own: seaside scenes made of simple shapes.
#include <cmath>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include "examplemedia.h"
#include "clipartexamples.h"

namespace {

// Colours and layout of one picture: sunX and sunY are fractions of the width and height,
// sunRadius is a fraction of the width, boats is how many boats drawScene places, and night adds
// stars to the sky.
struct Scene {
    const char *file;
    QColor skyTop, skyBottom, sea, sand, sun;
    double sunX, sunY, sunRadius;
    int boats;
    bool night;
};

// Fills the area with the sea colour, then draws 12 lighter wave lines centred in equal bands; for
// example a 129.6 px high sea puts row 0 at 5.4 px below its top. The seed makes every run draw
// the same waves.
void drawWaves(QPainter &p, const QRectF &area, const QColor &sea, int seed)
{
    QRandomGenerator rng(seed);
    p.fillRect(area, sea);
    p.setPen(QPen(sea.lighter(135), 2));
    for (int row = 0; row < 12; ++row) {
        const double y = area.top() + (row + 0.5) * area.height() / 12.0;
        QPainterPath wave;
        wave.moveTo(area.left(), y);
        for (double x = area.left(); x <= area.right(); x += 8)
            wave.lineTo(x, y + 2.5 * std::sin(x / (18.0 + row) + rng.bounded(6)));
        p.drawPath(wave);
    }
}

// The hull is a trapezoid whose top edge lies on y, 60*s wide and 12*s deep, with a triangular
// sail rising 55*s from the mast at x; the painter is left with no pen and the sail brush.
void drawBoat(QPainter &p, double x, double y, double s)
{
    QPainterPath hull;
    hull.moveTo(x - 30 * s, y);
    hull.lineTo(x + 30 * s, y);
    hull.lineTo(x + 20 * s, y + 12 * s);
    hull.lineTo(x - 20 * s, y + 12 * s);
    hull.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 60, 30));
    p.drawPath(hull);
    QPainterPath sail;
    sail.moveTo(x, y - 2 * s);
    sail.lineTo(x, y - 55 * s);
    sail.lineTo(x + 26 * s, y - 4 * s);
    sail.closeSubpath();
    p.setBrush(QColor(250, 248, 240));
    p.drawPath(sail);
}

// Paints back to front: the sky gradient down to the horizon at 55% of the height, stars, the
// sun's glow and disc, the sea down to the beach line at 82%, the sand, then the boats. At 640x480
// the horizon is at 264 and the beach at 393.6.
QImage drawScene(const Scene &sc, const QSize &size, int seed)
{
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    const double horizon = h * 0.55, beach = h * 0.82;
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, sc.skyTop);
    sky.setColorAt(1, sc.skyBottom);
    p.fillRect(QRectF(0, 0, w, horizon), sky);
    if (sc.night) {
        // Stars use their own generator from the same seed, so each picture repeats its 120 stars,
        // all placed within the sky.
        QRandomGenerator rng(seed);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 230));
        for (int i = 0; i < 120; ++i)
            p.drawEllipse(QPointF(rng.bounded(w), rng.bounded(horizon)), 1.2, 1.2);
    }
    // The glow reaches 2.5 sun radii and fades from alpha 160 to 0, but is filled only over the
    // sky rectangle, so it stops at the horizon.
    QRadialGradient glow(QPointF(sc.sunX * w, sc.sunY * h), sc.sunRadius * w * 2.5);
    glow.setColorAt(0, QColor(sc.sun.red(), sc.sun.green(), sc.sun.blue(), 160));
    glow.setColorAt(1, QColor(sc.sun.red(), sc.sun.green(), sc.sun.blue(), 0));
    p.fillRect(QRectF(0, 0, w, horizon), glow);
    p.setPen(Qt::NoPen);
    p.setBrush(sc.sun);
    // The disc is drawn before the sea so the sea hides any part below the horizon: for the sunset
    // scene the centre is at y 240 with radius 57.6, reaching past the horizon at 264.
    p.drawEllipse(QPointF(sc.sunX * w, sc.sunY * h), sc.sunRadius * w, sc.sunRadius * w);
    drawWaves(p, QRectF(0, horizon, w, beach - horizon), sc.sea, seed);
    QPainterPath sand;
    sand.moveTo(0, beach);
    // The shoreline bends 18 px above and 14 px below the beach line and ends 6 px above it on the
    // right.
    sand.cubicTo(w * 0.3, beach - 18, w * 0.7, beach + 14, w, beach - 6);
    sand.lineTo(w, h);
    sand.lineTo(0, h);
    sand.closeSubpath();
    p.setBrush(sc.sand);
    p.drawPath(sand);
    // Boat i sits further right and lower in the sea and 15% smaller each step, scale 1 at 640 px
    // wide; at 640x480 boat 2 is at x 473.6, y 335.28, scale 0.7.
    for (int i = 0; i < sc.boats; ++i)
        drawBoat(p, w * (0.2 + 0.27 * i), horizon + (beach - horizon) * (0.25 + 0.15 * i), w / 640.0 * (1.0 - 0.15 * i));
    return img;
}

// The fixed seed 7 gives the same layout every run: 14 shells, each a 140-degree fan of radius 18
// to 47 with a warm hue from 20 to 49 and five ribs.
QImage drawShells(const QSize &size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(230, 210, 170));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator rng(7);
    for (int i = 0; i < 14; ++i) {
        const QPointF c(rng.bounded(size.width()), rng.bounded(size.height()));
        const double r = 18 + rng.bounded(30);
        p.setPen(QPen(QColor(150, 90, 60), 2));
        p.setBrush(QColor::fromHsv(20 + rng.bounded(30), 60 + rng.bounded(80), 230));
        QPainterPath fan;
        fan.moveTo(c);
        // Starting from the centre, arcTo adds a line to the arc's start at 20 degrees, and
        // closeSubpath returns to the centre, making a fan.
        fan.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 20, 140);
        fan.closeSubpath();
        p.drawPath(fan);
        for (int k = 1; k < 6; ++k) {
            // Ribs k = 1 to 5 fall between the fan's two edges, e.g. k = 1 at about 43.3 degrees;
            // the sine is negated because the image's y axis points down.
            const double a = (20 + k * 140.0 / 6) * M_PI / 180.0;
            p.drawLine(c, c + QPointF(std::cos(a) * r, -std::sin(a) * r));
        }
    }
    return img;
}

QImage drawBindingTile()
{
    // A strip of stitched spine: dark leather with a row of stitches.
    QImage tile(48, 64, QImage::Format_RGB32);
    QPainter p(&tile);
    QLinearGradient g(0, 0, 48, 0);
    g.setColorAt(0, QColor(60, 30, 20));
    g.setColorAt(0.6, QColor(110, 60, 40));
    g.setColorAt(1, QColor(40, 20, 10));
    p.fillRect(tile.rect(), g);
    p.setPen(QPen(QColor(220, 200, 150), 2));
    // Stitches run 8 to 24 and 40 to 56, so stacked tiles keep 16 px gaps, including 56 to 8
    // across the tile boundary.
    p.drawLine(32, 8, 32, 24);
    p.drawLine(32, 40, 32, 56);
    return tile;
}

// A name ending in .jpg is saved as JPEG at quality 88, anything else as PNG at the default
// quality; a failure is warned about and reported, not fatal.
bool save(const QImage &img, const QDir &dir, const char *name)
{
    const QString path = dir.filePath(QLatin1String(name));
    const bool jpeg = path.endsWith(QLatin1String(".jpg"));
    if (!img.save(path, jpeg ? "JPEG" : "PNG", jpeg ? 88 : -1)) {
        qWarning("examplegen: cannot write %s", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

// Exactly "--page-flip-sound FILE" writes only the sound; otherwise argv[1] is the output folder.
// Exit code 2 means bad usage, 1 means some file could not be written.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--page-flip-sound") == 0)
        return writePageFlipSound(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    if (argc < 2) {
        qWarning("usage: mavo-examplegen FOLDER | --page-flip-sound FILE.wav");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const Scene scenes[] = {
        {"morning.jpg", QColor(120, 170, 230), QColor(250, 220, 180), QColor(40, 110, 160), QColor(235, 215, 170),
         QColor(255, 240, 200), 0.25, 0.35, 0.06, 1, false},
        {"harbour.jpg", QColor(70, 130, 200), QColor(190, 220, 240), QColor(30, 90, 140), QColor(200, 190, 160),
         QColor(255, 255, 220), 0.8, 0.18, 0.05, 3, false},
        {"beach.jpg", QColor(60, 140, 230), QColor(170, 215, 245), QColor(20, 140, 170), QColor(245, 225, 180),
         QColor(255, 250, 210), 0.6, 0.15, 0.07, 0, false},
        {"sailing.jpg", QColor(90, 150, 220), QColor(220, 235, 250), QColor(25, 100, 160), QColor(230, 210, 170),
         QColor(255, 255, 230), 0.15, 0.2, 0.05, 2, false},
        {"sunset.jpg", QColor(60, 40, 110), QColor(250, 140, 60), QColor(90, 60, 100), QColor(120, 80, 60),
         QColor(255, 180, 80), 0.5, 0.5, 0.09, 1, false},
        {"evening.jpg", QColor(30, 30, 80), QColor(200, 100, 90), QColor(50, 40, 80), QColor(90, 60, 50),
         QColor(255, 150, 100), 0.7, 0.52, 0.07, 0, false},
        {"night.jpg", QColor(5, 5, 30), QColor(30, 40, 90), QColor(10, 20, 50), QColor(40, 40, 50),
         QColor(240, 240, 210), 0.78, 0.2, 0.04, 1, true},
        {"homeward.jpg", QColor(140, 170, 210), QColor(230, 230, 230), QColor(70, 100, 130), QColor(190, 180, 160),
         QColor(250, 250, 240), 0.3, 0.25, 0.05, 1, false},
    };
    bool ok = true;
    int seed = 1;
    for (const Scene &sc : scenes)
        ok = save(drawScene(sc, QSize(640, 480), seed++), dir, sc.file) && ok;
    // A portrait copy of the beach scene, which has no boats, with its own seed.
    ok = save(drawScene(scenes[2], QSize(360, 480), 99), dir, "tall-beach.png") && ok;
    ok = save(drawShells(QSize(480, 480)), dir, "shells.png") && ok;
    ok = save(drawBindingTile(), dir, "Binding.png") && ok;
    ok = writeExampleMedia(dir) && ok;
    ok = writeClipArtExamples(dir) && ok;
    return ok ? 0 : 1;
}

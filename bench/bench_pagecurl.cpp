// SPDX-License-Identifier: GPL-3.0-or-later
// Frames of the page curl at 1280 x 960: every frame of a turn is painted
// into an offscreen frame buffer, as the panel paints it, and timed. The
// reference, measured in the same run, is a plain blit of the new page into
// the same buffer (the least any frame of any page turn costs). The wipe's
// panel frame is timed beside them.
//
// Usage: bench_pagecurl [turns]

#include "page/pageturnframes.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 960;
constexpr int kFramesPerTurn = 42; // 700 ms at 60 frames per second

/** A page with the kind of content albums have: a background gradient, framed pictures, lines of text. */
QImage samplePage(const QColor &tint, int seed)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient background(0, 0, kWidth, kHeight);
    background.setColorAt(0, tint.lighter(170));
    background.setColorAt(1, tint.lighter(120));
    p.fillRect(image.rect(), background);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 6; ++i) {
        const QRect box(60 + (i % 3) * 400, 80 + (i / 3) * 420, 360, 300);
        p.fillRect(box.adjusted(-8, -8, 8, 8), Qt::white);
        QRadialGradient picture(box.center(), box.width() * 0.7);
        picture.setColorAt(0, QColor::fromHsv((seed * 40 + i * 50) % 360, 160, 230));
        picture.setColorAt(1, QColor::fromHsv((seed * 40 + i * 50 + 120) % 360, 200, 90));
        p.fillRect(box, picture);
        p.setPen(Qt::black);
        p.drawText(box.left(), box.bottom() + 30, QStringLiteral("Picture %1 of a day by the sea").arg(i + 1));
    }
    return image;
}

/** Milliseconds per frame: the best of @p turns runs of @p frames frames. */
double msPerFrame(int turns, int frames, const std::function<void(int)> &frame)
{
    double best = 1e9;
    for (int turn = 0; turn < turns; ++turn) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < frames; ++i)
            frame(i);
        best = std::min(best, timer.nsecsElapsed() / 1e6 / frames);
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const int turns = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QImage oldPage = samplePage(QColor(200, 120, 80), 1);
    const QImage newPage = samplePage(QColor(80, 120, 200), 2);
    QImage frame(kWidth, kHeight, QImage::Format_RGB32);

    const double blitMs = msPerFrame(turns, kFramesPerTurn, [&](int) {
        QPainter p(&frame);
        p.drawImage(0, 0, newPage);
    });
    auto curl = [&](bool forward) {
        return msPerFrame(turns, kFramesPerTurn, [&](int i) {
            QPainter p(&frame);
            PageTurnFrames::paintCurlFrame(p, oldPage, newPage, double(i + 1) / (kFramesPerTurn + 1), forward);
        });
    };
    const double curlForwardMs = curl(true);
    const double curlBackwardMs = curl(false);
    const double wipeMs = msPerFrame(turns, PageTurnFrames::WipeSteps, [&](int step) {
        QPainter p(&frame);
        PageTurnFrames::paintWipePanel(p, oldPage, PageTurnFrames::wipeWidth(kWidth, step), kWidth);
    });

    std::printf("page turn frames at %dx%d, best of %d turns of %d frames\n", kWidth, kHeight, turns,
                kFramesPerTurn);
    std::printf("reference: plain blit of the new page  %7.3f ms/frame  %7.0f fps\n", blitMs, 1000 / blitMs);
    std::printf("curl forward                           %7.3f ms/frame  %7.0f fps  ratio %.2f x blit\n",
                curlForwardMs, 1000 / curlForwardMs, curlForwardMs / blitMs);
    std::printf("curl backward                          %7.3f ms/frame  %7.0f fps  ratio %.2f x blit\n",
                curlBackwardMs, 1000 / curlBackwardMs, curlBackwardMs / blitMs);
    std::printf("wipe panel                             %7.3f ms/frame  %7.0f fps  ratio %.2f x blit\n", wipeMs,
                1000 / wipeMs, wipeMs / blitMs);
    const double worst = std::max(curlForwardMs, curlBackwardMs);
    std::printf("goal: at least 60 fps for the curl: %s\n", 1000 / worst >= 60 ? "met" : "NOT met");
    return 0;
}

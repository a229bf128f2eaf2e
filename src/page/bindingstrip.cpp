// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/bindingstrip.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>

#include "storage/filereference.h"

// Finds, builds and installs the binding strip on the page's left. getBindImage picks the tile
// path, load reads it through the caller's loader, and buildBindingStrip stacks the tile to
// bindingStripHeight rows and makes one colour transparent. load sets the edge width on every call
// (0 with NoEdgeGraphics) but replaces the strip only when a tile was read.
QString getBindImage(const QString &albumLeftBorder, const FileResolver &resolver)
{
    if (!albumLeftBorder.trimmed().isEmpty()) {
        const QString path = resolver.checkedPathFileName(ReferenceKind::LeftBorder, albumLeftBorder);
        if (QFileInfo(path).isFile())
            return path;
    }
    const QString standard = QString::fromLatin1(StandardBindingFileName);
    // An unfound standard tile still yields a path in the project folder, so the caller's loader
    // reports the failure.
    const QString found = resolver.findInProjectFolder(standard);
    return found.isEmpty() ? resolver.projectFolder() + standard : found;
}

QImage buildBindingStrip(const QImage &tile, int height)
{
    if (tile.isNull() || height <= 0)
        return QImage();
    const QImage opaque = tile.convertToFormat(QImage::Format_RGB32);
    QImage strip(opaque.width(), height, QImage::Format_RGB32);
    strip.fill(Qt::black);
    {
        QPainter p(&strip);
        // A one-row tile would never advance with the overlap.
        const int step = std::max(opaque.height() - 1, 1);
        // Copies overlap by one row: a 20 x 10 tile at height 25 gives step 9, drawn at y 0, 9 and
        // 18, the last clipped.
        for (int y = 0; y < height; y += step)
            p.drawImage(0, y, opaque);
    }
    const QRgb transparent = opaque.pixel(0, opaque.height() - 1);
    // Forcing the strip's bottom-left pixel to the key colour makes it transparent whichever tile
    // row landed there.
    strip.setPixel(0, height - 1, transparent);

    QImage out = strip.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Both sides carry full alpha after the conversions, so any exact match becomes fully
            // transparent 0.
            if (line[x] == transparent)
                line[x] = 0;
        }
    }
    return out;
}

bool BindingStrip::load(const BindingSettings &settings, const FileResolver &resolver, const ImageFileLoader &loader,
                        int screenHeight)
{
    if (settings.noEdgeGraphics) {
        m_image = QImage();
        m_edgeWidth = 0;
        return true;
    }
    const QImage tile = loader ? loader(getBindImage(settings.albumLeftBorder, resolver)) : QImage();
    bool loaded = false;
    if (!tile.isNull()) {
        m_image = buildBindingStrip(tile, bindingStripHeight(screenHeight));
        loaded = true;
    }
    m_edgeWidth = std::max(settings.albumBorderWidth, 0);
    return loaded;
}

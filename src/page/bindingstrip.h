// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include "page/imagefileloader.h"

class FileResolver;

/** The tile file name used when the album names none or names a missing one. */
inline constexpr char StandardBindingFileName[] = "Standard Binding.bmp";

/**
 * Chooses the binding tile: the album's AlbumLeftBorder file when it names an
 * existing file (resolved in the project folder), else "Standard Binding.bmp"
 * in the project folder. The result need not exist (GetBindImage).
 */
QString getBindImage(const QString &albumLeftBorder, const FileResolver &resolver);

/**
 * Builds the binding strip from a tile: the tile's width, @p height rows, the
 * tile repeated downwards with successive copies overlapping by one row. The
 * colour of the tile's bottom-left pixel becomes transparent everywhere, so
 * the page background shows through it. A null tile gives a null image (BuildBindingStrip).
 */
QImage buildBindingStrip(const QImage &tile, int height);

/** The strip's height for a screen of @p screenHeight: tall enough for any page on it (BindingStripHeight). */
inline int bindingStripHeight(int screenHeight)
{
    return screenHeight + 300;
}

/** The album settings that decide the binding strip and the page edges. */
struct BindingSettings {
    QString albumLeftBorder;   ///< AlbumLeftBorder
    int albumBorderWidth = 20; ///< AlbumBorderWidth: width of the page edges
    bool noEdgeGraphics = false;
};

/**
 * The binding strip on the left of the page surface and the width of the
 * page edges, as set up when an album opens. The strip is 1 pixel wide and
 * empty when there is none.
 */
class BindingStrip
{
public:
    /**
     * Applies an album's settings. With NoEdgeGraphics the strip is cleared
     * (width 1) and the edges vanish; otherwise the tile is loaded and the
     * strip rebuilt. A tile that cannot be loaded leaves the strip as it was
     * and returns false; the edge width is set either way.
     */
    bool load(const BindingSettings &settings, const FileResolver &resolver, const ImageFileLoader &loader,
              int screenHeight);

    /** The strip picture, transparent where the page background shows; null when there is none. */
    const QImage &image() const { return m_image; }
    /** Width of the strip: the left border of the page (GetLeftBorderWidth). */
    int width() const { return m_image.isNull() ? 1 : m_image.width(); }
    /** Width of the right edge and height of the bottom edge; 0 without edges. */
    int edgeWidth() const { return m_edgeWidth; }

private:
    QImage m_image;
    int m_edgeWidth = 0;
};

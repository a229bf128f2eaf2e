// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/backgroundloader.h"

#include <QFileInfo>

#include "page/backgroundpainter.h"
#include "storage/filereference.h"

namespace {

// Returns an empty image when no name or loader is given or the resolved path is not a regular
// file; a file that does not decode depends on the loader returning a null image.
QImage loadTexture(const QString &fileName, const FileResolver &resolver, const ImageFileLoader &loader)
{
    if (fileName.isEmpty() || !loader)
        return QImage();
    const QString path = resolver.checkedPathFileName(ReferenceKind::Texture, fileName);
    if (!QFileInfo(path).isFile())
        return QImage();
    return loader(path);
}

} // namespace

BackgroundOutcome loadPageBackground(const PageBackground &record, bool isCover,
                                     const AlbumBackgroundDefaults &defaults, const FileResolver &resolver,
                                     const ImageFileLoader &loader, PageBackgroundPainter &painter)
{
    // A copy, so that swapping in a default leaves the caller's record unchanged.
    PageBackground bg = record;
    if (bg.usesAlbumDefault())
        bg = isCover ? defaults.cover : defaults.page;

    // An unusable texture falls through to the fallback and does not use the record's colours.
    if (bg.style == int(PageBackground::Style::TextureFile)) {
        const QImage texture = loadTexture(bg.fileName, resolver, loader);
        if (!texture.isNull()) {
            painter.setTexture(texture);
            return BackgroundOutcome::Texture;
        }
    } else if (bg.style >= int(PageBackground::Style::SolidColor)
               && bg.style <= int(PageBackground::Style::EllipticalGradient)) {
        painter.setGradient(bg.style, bg.color1.toQColor(), bg.color2.toQColor());
        return BackgroundOutcome::Gradient;
    }
    // Covers get this fallback too: it always takes the page default's colours, never the cover
    // default's.
    painter.setGradient(int(PageBackground::Style::VerticalGradient), defaults.page.color1.toQColor(),
                        defaults.page.color2.toQColor());
    return BackgroundOutcome::Fallback;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/clipart/clipartpicture.h"

#include <QPainter>

#include "imaging/imagemasks.h"
#include "imaging/imageservice.h"
#include "imaging/metafile/metafile.h"
#include "page/objects/picture/pictureprocessing.h"

namespace {

// Frames of an animation are kept decoded; beyond this they are left out.
constexpr qint64 AnimationBudgetBytes = qint64(128) * 1024 * 1024;

// Any pixel that is not fully opaque counts. An image without an alpha channel answers false
// without a scan.
bool hasTransparentPixel(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return false;
    // The conversion lets every scan line be read as QRgb whatever the source format.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return true;
        }
    }
    return false;
}

} // namespace

QImage keyedByBottomLeftPixel(const QImage &image)
{
    // Null images and images that already have some transparency come back unchanged; only fully
    // opaque ones are keyed.
    if (image.isNull() || hasTransparentPixel(image))
        return image;
    return withTransparentColour(image);
}

ClipArtPicture::ClipArtPicture() = default;
ClipArtPicture::~ClipArtPicture() = default;

void ClipArtPicture::clear()
{
    // Everything from the previous load is dropped, the scale cache included. m_transparent and
    // m_smoothScaling are left for load to set.
    m_metafile.reset();
    m_image = QImage();
    m_fullSize = QSize();
    m_animation = ClipArtAnimation();
    m_scaled = QImage();
    m_scaledSource = 0;
}

bool ClipArtPicture::isEmpty() const
{
    // A picture is present when either a metafile or a raster image is held.
    return !m_metafile && m_image.isNull();
}

bool ClipArtPicture::load(const QString &fileName, const ImageService &images, ResampleQuality quality,
                          const QSize &box, bool transparent)
{
    // Each load starts from empty, so a failed load leaves nothing of the previous picture.
    clear();
    m_error.clear();
    m_transparent = transparent;
    m_smoothScaling = quality != ResampleQuality::Low;
    // Metafiles are recognised by name and loaded whole, their size taken from the metafile;
    // quality and box play no part for them.
    if (isMetafileName(fileName)) {
        std::optional<Metafile> metafile = Metafile::loadFile(fileName, &m_error);
        if (!metafile)
            return false;
        m_metafile = std::make_unique<Metafile>(std::move(*metafile));
        m_fullSize = m_metafile->size();
        return true;
    }
    return loadRaster(fileName, images, quality, box);
}

bool ClipArtPicture::loadRaster(const QString &fileName, const ImageService &images, ResampleQuality quality,
                                const QSize &box)
{
    // Only medium quality decodes at box size; the other qualities pass -1 for both sides and get
    // the full-size decode.
    const bool atBoxSize = quality == ResampleQuality::Medium;
    const ImageLoadResult result = images.loadImageToView(fileName, atBoxSize, atBoxSize ? box.height() : -1,
                                                          atBoxSize ? box.width() : -1);
    if (!result.ok()) {
        m_error = result.errorString;
        return false;
    }
    // Keying is applied once to the decoded image here, not at each paint.
    m_image = m_transparent ? keyedByBottomLeftPixel(result.image) : result.image;
    // The service reports how far it reduced the decode, so multiplying recovers the file's size:
    // 100×50 decoded with reduction 4 gives 400×200.
    m_fullSize = result.image.size() * result.reduction;
    // A GIF is also read as an animation. With fewer than two frames the animation load fails and
    // the still image stays in use; otherwise the first frame gives the full size and every frame
    // is keyed once.
    if (isGifFile(fileName) && m_animation.load(fileName, AnimationBudgetBytes, images.allocationLimitMB())) {
        m_fullSize = m_animation.currentFrame().size();
        if (m_transparent)
            m_animation.changeFrames(&keyedByBottomLeftPixel);
    }
    return true;
}

void ClipArtPicture::reduceToWidth(int width, const ImageService &images)
{
    // The image is only ever shrunk. Example: a 400×200 image reduced to width 150 gets a height
    // of 75, never less than 1.
    if (m_image.isNull() || width <= 0 || width >= m_image.width())
        return;
    const int height = qMax(1, qRound(double(m_image.height()) * width / m_image.width()));
    QImage reduced = m_image;
    // If resampling fails, the unreduced image is kept.
    if (images.resampleBitmap(reduced, width, height, ResampleQuality::High))
        m_image = reduced;
}

const QImage &ClipArtPicture::scaledFor(const QImage &source, const QSize &size) const
{
    // An image already at the target size is drawn directly, with no cached copy.
    if (source.size() == size)
        return source;
    // One scaled copy is cached, keyed by the source's cacheKey and the size. Repaints of the same
    // frame at the same size reuse it, while each new frame or size rescales once.
    if (m_scaledSource != source.cacheKey() || m_scaled.size() != size) {
        m_scaled = source.scaled(size, Qt::IgnoreAspectRatio,
                                 m_smoothScaling ? Qt::SmoothTransformation : Qt::FastTransformation);
        m_scaledSource = source.cacheKey();
    }
    return m_scaled;
}

void ClipArtPicture::paint(QPainter &painter, const QRect &target) const
{
    if (isEmpty() || target.isEmpty())
        return;
    // Opaque pictures are painted over white so that their transparent parts do not show what lies
    // beneath.
    if (!m_transparent)
        painter.fillRect(target, Qt::white);
    if (m_metafile) {
        // Saving and restoring the painter keeps the antialiasing hint from reaching the caption
        // drawn afterwards.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        m_metafile->render(&painter, QRectF(target));
        painter.restore();
        return;
    }
    // An animation draws its current frame, stretched into the target regardless of aspect ratio.
    const QImage frame = m_animation.isAnimated() ? m_animation.currentFrame() : m_image;
    painter.drawImage(target, scaledFor(frame, target.size()));
}

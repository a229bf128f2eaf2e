// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/rawdecoder.h"

#include <QFile>
#include <QImageReader>
#include <QBuffer>
#include <QTransform>

#ifdef MAVO_HAVE_LIBRAW
#include <libraw/libraw.h>

#include <memory>
#endif

// Sizes of 1 or less in either dimension count as no request, and full size is decoded. Example:
// 1920×1080 exceeds 1800 wide, so false.
bool RawDecoder::usesHalfSize(const QSize &requestedSize)
{
    return requestedSize.width() > 1 && requestedSize.height() > 1
        && requestedSize.width() <= 1800 && requestedSize.height() <= 1400;
}

// Only thumbnail-sized requests, up to 150×100, qualify.
bool RawDecoder::usesPreview(const QSize &requestedSize)
{
    return requestedSize.width() > 1 && requestedSize.height() > 1
        && requestedSize.width() <= 150 && requestedSize.height() <= 100;
}

// Negative sizes count as zero. Example: a 6000×4000 mosaic sensor with 3000×2000 output gives
// 24M×2 + 6M×15 = 138M bytes.
qint64 RawDecoder::decodeBytes(const QSize &sensorSize, bool mosaic, const QSize &outputSize)
{
    const qint64 sensor = qint64(qMax(0, sensorSize.width())) * qMax(0, sensorSize.height());
    const qint64 output = qint64(qMax(0, outputSize.width())) * qMax(0, outputSize.height());
    return sensor * (mosaic ? 2 : 8) + output * (8 + 3 + 4);
}

#ifdef MAVO_HAVE_LIBRAW

namespace {

struct ProcessedDeleter {
    // The processed buffer is freed through LibRaw's own release call.
    void operator()(libraw_processed_image_t *image) const { LibRaw::dcraw_clear_mem(image); }
};
using ProcessedImage = std::unique_ptr<libraw_processed_image_t, ProcessedDeleter>;

// LibRaw's flip codes: 3 = half turn, 5 = quarter turn counter-clockwise, 6 = quarter turn clockwise.
QImage applyFlip(const QImage &image, int flip)
{
    // Any other flip code returns the image unchanged.
    switch (flip) {
    case 3: return image.transformed(QTransform().rotate(180));
    case 5: return image.transformed(QTransform().rotate(-90));
    case 6: return image.transformed(QTransform().rotate(90));
    default: return image;
    }
}

QImage bitmapToImage(const libraw_processed_image_t &processed)
{
    // Only 8-bit data with one or three channels is accepted; anything else yields a null image.
    if (processed.bits != 8 || (processed.colors != 3 && processed.colors != 1))
        return QImage();
    const int width = processed.width, height = processed.height;
    const qsizetype needed = qsizetype(width) * height * processed.colors;
    // Rejects buffers shorter than tightly packed rows of width × colors bytes.
    if (width <= 0 || height <= 0 || qsizetype(processed.data_size) < needed)
        return QImage();
    const QImage::Format format = processed.colors == 3 ? QImage::Format_RGB888 : QImage::Format_Grayscale8;
    // view wraps LibRaw's buffer without copying. Converting to a different format makes an owned
    // image that outlives the buffer.
    const QImage view(processed.data, width, height, width * processed.colors, format);
    return view.convertToFormat(QImage::Format_RGB32);
}

QImage jpegToImage(const libraw_processed_image_t &processed, int allocationLimitMB)
{
    // fromRawData does not copy, so the bytes stay valid only while processed does. The read
    // finishes before this function returns.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(processed.data),
                                               qsizetype(processed.data_size));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "jpeg");
    // The raw file's own orientation is applied once, by the caller.
    reader.setAutoTransform(false);
    reader.setAllocationLimit(allocationLimitMB);
    return reader.read();
}

} // namespace

bool RawDecoder::isAvailable()
{
    return true;
}

namespace {

void applySettings(LibRaw &raw, const RawDecodeOptions &options)
{
    libraw_output_params_t &params = raw.imgdata.params;
    // The limit is at least 1 MB, even when the option is zero or negative.
    params.max_raw_memory_mb = unsigned(qMax(1, options.allocationLimitMB));
    params.output_bps = 8;
    // Without bestDisplaySettings, LibRaw's own defaults stay for these parameters.
    if (options.bestDisplaySettings) {
        params.gamm[0] = 0.6;
        params.bright = 1.0f;
        params.user_qual = 0; // quick bilinear interpolation
        params.use_auto_wb = 1;
        params.use_camera_wb = 0;
        params.four_color_rgb = 0;
    }
    // Uses the same test as decode(), so the memory estimate matches what is decoded.
    params.half_size = RawDecoder::usesHalfSize(options.requestedSize) ? 1 : 0;
}

// The camera's embedded preview, upright; null when the file has none that decodes.
QImage embeddedPreview(LibRaw &raw, int allocationLimitMB)
{
    const libraw_thumbnail_t &thumb = raw.imgdata.thumbnail;
    // An empty thumbnail, or one larger than the allocation limit, is rejected before it is
    // unpacked.
    if (thumb.tlength == 0 || qint64(thumb.tlength) > qint64(allocationLimitMB) * 1024 * 1024)
        return QImage();
    if (raw.unpack_thumb() != LIBRAW_SUCCESS)
        return QImage();
    int err = 0;
    ProcessedImage processed(raw.dcraw_make_mem_thumb(&err));
    if (!processed)
        return QImage();
    const QImage preview = processed->type == LIBRAW_IMAGE_JPEG ? jpegToImage(*processed, allocationLimitMB)
                                                                 : bitmapToImage(*processed);
    // A preview of 1 pixel or less in either dimension counts as none.
    if (preview.width() <= 1 || preview.height() <= 1)
        return QImage();
    // Previews are stored as the sensor sees the scene.
    return applyFlip(preview, raw.imgdata.sizes.flip);
}

// True when a preview of @p preview's size covers @p request fitted to its proportions.
bool previewCovers(const QSize &preview, const QSize &request)
{
    // Example: a 1600×1067 preview and a 1920×1080 request give min(1.2, 1.012) > 1, so it is not
    // covered; an 800×600 request gives 0.5 and is covered.
    const double scale = qMin(double(request.width()) / preview.width(), double(request.height()) / preview.height());
    return scale <= 1.0;
}

// LibRaw's state is several hundred kilobytes: keep it off worker stacks.
std::unique_ptr<LibRaw> openRaw(const QByteArray &path, const RawDecodeOptions &options, QString &error)
{
    auto raw = std::make_unique<LibRaw>(LIBRAW_OPTIONS_NONE);
    // Settings go in before open_file.
    applySettings(*raw, options);
    const int rc = raw->open_file(path.constData());
    if (rc != LIBRAW_SUCCESS) {
        error = QString::fromLatin1(LibRaw::strerror(rc));
        return nullptr;
    }
    return raw;
}

} // namespace

bool RawDecoder::decode(const QString &fileName, const RawDecodeOptions &options, QImage &image)
{
    // Per-call results are reset, so a failure does not report the previous file.
    m_error.clear();
    m_usedPreview = false;
    const QByteArray path = QFile::encodeName(fileName);
    std::unique_ptr<LibRaw> raw = openRaw(path, options, m_error);
    if (!raw)
        return false;
    const libraw_image_sizes_t &sizes = raw->imgdata.sizes;
    // Flip codes 5 and 6 are quarter turns, so the upright size swaps width and height.
    const bool turned = sizes.flip == 5 || sizes.flip == 6;
    m_fullSize = turned ? QSize(sizes.height, sizes.width) : QSize(sizes.width, sizes.height);
    // Judged before anything is unpacked; the embedded preview is a JPEG the
    // image reader bounds by itself, but a full decode may follow it.
    const bool halfSize = usesHalfSize(options.requestedSize);
    // Half size rounds up. Example: 5001 wide becomes 2501.
    const QSize output = halfSize ? QSize((sizes.width + 1) / 2, (sizes.height + 1) / 2) : QSize(sizes.width, sizes.height);
    const bool mosaic = raw->imgdata.idata.filters != 0;
    const qint64 limit = qint64(options.decodeMemoryLimitMB) * 1024 * 1024;
    // Four 16-bit channels per pixel while processing.
    if (qint64(sizes.width) * sizes.height * 8 > qint64(options.allocationLimitMB) * 1024 * 1024
        || decodeBytes(QSize(sizes.raw_width, sizes.raw_height), mosaic, output) > limit) {
        m_error = QStringLiteral("Picture too large");
        return false;
    }

    // A preview is tried for thumbnail requests, or for any real request when
    // previewWhenLargeEnough is set.
    const bool wantsPreview = usesPreview(options.requestedSize)
        || (options.previewWhenLargeEnough && options.requestedSize.width() > 1 && options.requestedSize.height() > 1);
    if (wantsPreview) {
        const QImage preview = embeddedPreview(*raw, options.allocationLimitMB);
        // Thumbnail requests take any preview; other requests take it only when it covers them.
        if (!preview.isNull() && (usesPreview(options.requestedSize) || previewCovers(preview.size(), options.requestedSize))) {
            image = preview;
            m_usedPreview = true;
            return true;
        }
        // No usable preview: decode half-size instead. A failed preview read can
        // leave the decoder unusable, so start again on a fresh one.
        raw = openRaw(path, options, m_error);
        if (!raw)
            return false;
    }

    // Processing runs only after a successful unpack, and the first failing code is reported.
    int rc = raw->unpack();
    if (rc == LIBRAW_SUCCESS)
        rc = raw->dcraw_process();
    if (rc != LIBRAW_SUCCESS) {
        m_error = QString::fromLatin1(LibRaw::strerror(rc));
        return false;
    }
    int err = 0;
    ProcessedImage processed(raw->dcraw_make_mem_image(&err));
    if (!processed) {
        m_error = QString::fromLatin1(LibRaw::strerror(err));
        return false;
    }
    // The processed image is already turned upright.
    const QImage result = bitmapToImage(*processed);
    // An output of 1 pixel or less in either dimension counts as a failed decode.
    if (result.width() <= 1 || result.height() <= 1) {
        m_error = QStringLiteral("Invalid loaded image");
        return false;
    }
    image = result;
    return true;
}

#else

// Builds without LibRaw report no decoder, and every decode fails with a message.
bool RawDecoder::isAvailable()
{
    return false;
}

bool RawDecoder::decode(const QString &, const RawDecodeOptions &, QImage &)
{
    m_error = QStringLiteral("No camera-raw decoder in this build");
    return false;
}

#endif

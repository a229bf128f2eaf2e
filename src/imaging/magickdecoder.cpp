// SPDX-License-Identifier: GPL-3.0-or-later
// The fallback decoder's use of ImageMagick, built as a module of its own so
// the library is loaded only when the first such picture is decoded.
#include "imaging/magickmodule.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <magick/MagickCore.h>

#include <climits>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

struct ImageDeleter {
    void operator()(Image *image) const { DestroyImageList(image); }
};
struct ImageInfoDeleter {
    void operator()(ImageInfo *info) const { DestroyImageInfo(info); }
};
struct ExceptionDeleter {
    void operator()(ExceptionInfo *exception) const { DestroyExceptionInfo(exception); }
};

// The library's resource limits are process-wide; set them once. The pixel
// cache may never spill to disk, so an oversized picture fails instead of
// filling the temporary folder.
// The library's TIFF module replaces libtiff's process-wide warning and error
// handlers with its own, which then break Qt's TIFF plugin; it must never be
// loaded. Outside programs, remote and script formats are shut off as well.
const char Policy[] =
    "<policymap>"
    "<policy domain=\"module\" rights=\"none\" pattern=\"{TIFF,PS,PS2,PS3,EPS,EPT,PDF,PCL,XPS,MVG,MSL,SVG,"
    "TXT,TEXT,URL,HTML,LABEL,CAPTION,PANGO,EPHEMERAL,INLINE,SHOW,X,VID,MPEG,GS}\"/>"
    "<policy domain=\"coder\" rights=\"none\" pattern=\"{TIFF,TIF,PTIF,GROUP4,PS,EPS,EPSI,EPSF,EPI,PDF,PCL,"
    "XPS,MVG,MSL,SVG,MSVG,TXT,TEXT,URL,HTTP,HTTPS,FTP,FILE,LABEL,CAPTION,PANGO,EPHEMERAL,INLINE,SHOW,VID}\"/>"
    "<policy domain=\"delegate\" rights=\"none\" pattern=\"*\"/>"
    "<policy domain=\"path\" rights=\"none\" pattern=\"@*\"/>"
    "</policymap>";

void initialiseLibrary(int allocationLimitMB)
{
    static std::once_flag once;
    std::call_once(once, [allocationLimitMB] {
        MagickCoreGenesis(nullptr, MagickFalse);
        std::unique_ptr<ExceptionInfo, ExceptionDeleter> exception(AcquireExceptionInfo());
        SetMagickSecurityPolicy(Policy, exception.get());
        const MagickSizeType bytes = MagickSizeType(allocationLimitMB) * 1024 * 1024;
        SetMagickResourceLimit(MemoryResource, bytes);
        SetMagickResourceLimit(MapResource, bytes);
        SetMagickResourceLimit(DiskResource, 0);
        // 16 bits per channel, four channels in the pixel cache.
        SetMagickResourceLimit(AreaResource, bytes / 8);
        SetMagickResourceLimit(WidthResource, 65535);
        SetMagickResourceLimit(HeightResource, 65535);
        SetMagickResourceLimit(TimeResource, 60);
        // Our callers decode on their own threads; no extra thread team per picture.
        SetMagickResourceLimit(ThreadResource, 1);
    });
}

QString exceptionText(const ExceptionInfo *exception)
{
    QString text = QString::fromLocal8Bit(exception->reason ? exception->reason : "decoder error");
    if (exception->description)
        text += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(exception->description));
    return text;
}

// Format_ARGB32 is B, G, R, A in memory on little-endian machines.
bool exportPixels(Image *decoded, QImage &result, ExceptionInfo *exception)
{
    const char *order = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "BGRA" : "ARGB";
    for (size_t y = 0; y < decoded->rows; ++y) {
        if (!ExportImagePixels(decoded, 0, ssize_t(y), decoded->columns, 1, order, CharPixel,
                               result.scanLine(int(y)), exception))
            return false;
    }
    return true;
}

// The size the file's header declares, read without decoding its pixels; an
// empty size when the header cannot be read.
QSize declaredSize(const ImageInfo *info, const QByteArray &data)
{
    std::unique_ptr<ImageInfo, ImageInfoDeleter> pingInfo(CloneImageInfo(info));
    std::unique_ptr<ExceptionInfo, ExceptionDeleter> exception(AcquireExceptionInfo());
    pingInfo->ping = MagickTrue;
    std::unique_ptr<Image, ImageDeleter> pinged(
        PingBlob(pingInfo.get(), data.constData(), size_t(data.size()), exception.get()));
    if (!pinged || pinged->columns > size_t(INT_MAX) || pinged->rows > size_t(INT_MAX))
        return pinged ? QSize(INT_MAX, INT_MAX) : QSize();
    return QSize(int(pinged->columns), int(pinged->rows));
}

} // namespace

extern "C" Q_DECL_EXPORT bool mavoMagickDecode(const QByteArray &decoder, const QByteArray &data, int frameIndex,
                                               int allocationLimitMB, int decodeMemoryLimitMB, QImage &image,
                                               QString &error)
{
    initialiseLibrary(allocationLimitMB);

    std::unique_ptr<ImageInfo, ImageInfoDeleter> info(AcquireImageInfo());
    std::unique_ptr<ExceptionInfo, ExceptionDeleter> exception(AcquireExceptionInfo());
    std::strncpy(info->magick, decoder.constData(), MaxTextExtent - 1);
    std::snprintf(info->filename, MaxTextExtent, "%s:picture", decoder.constData());
    info->affirm = MagickTrue;
    info->scene = size_t(qMax(0, frameIndex));
    info->number_scenes = 1;
    // The library's pixel cache plus our picture and its converted copy.
    const QSize declared = declaredSize(info.get(), data);
    const qint64 bytesPerPixel = qint64(sizeof(PixelPacket)) + 4 + 4;
    if (qint64(declared.width()) * declared.height() * bytesPerPixel > qint64(decodeMemoryLimitMB) * 1024 * 1024) {
        error = QStringLiteral("Picture too large");
        return false;
    }
    std::unique_ptr<Image, ImageDeleter> decoded(
        BlobToImage(info.get(), data.constData(), size_t(data.size()), exception.get()));
    // A corrupt file may still give a usable picture (a short palette, missing
    // last rows); any other error, such as a resource limit, fails the decode.
    const ExceptionType severity = exception->severity;
    if (!decoded || (severity >= ErrorException && severity != CorruptImageError)) {
        error = exceptionText(exception.get());
        return false;
    }
    const size_t width = decoded->columns, height = decoded->rows;
    if (width == 0 || height == 0 || width * height * 4 > size_t(allocationLimitMB) * 1024 * 1024) {
        error = QStringLiteral("Invalid loaded image");
        return false;
    }
    QImage result(int(width), int(height), QImage::Format_ARGB32);
    if (result.isNull() || !exportPixels(decoded.get(), result, exception.get())) {
        error = result.isNull() ? QStringLiteral("Out of memory") : exceptionText(exception.get());
        return false;
    }
    image = decoded->matte ? result : result.convertToFormat(QImage::Format_RGB32);
    return true;
}

// The loader looks the entry up by name; this checks it keeps the declared type.
[[maybe_unused]] static constexpr MagickDecode EntryType = &mavoMagickDecode;

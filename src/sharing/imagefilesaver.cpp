// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/imagefilesaver.h"

#include "imaging/exifreader.h"
#include "imaging/imagemasks.h"
#include "imaging/imagesaver.h"
#include "imaging/imageservice.h"
#include "imaging/legacyimagewriter.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

namespace {

// One entry of the save dialog's filter list, with the type it stands for and its default suffix.
struct TypeInfo {
    SavedImageType type;
    const char *filter;
    const char *suffix;
};

// Row order is the dialog's filter index, which typeOfFilter relies on. Bitmap and Os2Bitmap share
// "bmp", so targetType tells them apart only through the chosen type.
constexpr TypeInfo Types[] = {
    {SavedImageType::Jpeg, "JPEG Bitmap (JPG) (*.jpg)", "jpg"},
    {SavedImageType::Gif, "CompuServe Bitmap (GIF) (*.gif)", "gif"},
    {SavedImageType::Tiff, "TIFF Bitmap (TIF) (*.tif)", "tif"},
    {SavedImageType::Pcx, "PaintBrush (PCX) (*.pcx)", "pcx"},
    {SavedImageType::Png, "Portable Network Graphics (PNG) (*.png)", "png"},
    {SavedImageType::Bitmap, "Windows Bitmap (BMP) (*.bmp)", "bmp"},
    {SavedImageType::Os2Bitmap, "OS/2 Bitmap (BMP) (*.bmp)", "bmp"},
};

// Gives "unknown error" when the device reports no text, so messages never end in an empty reason.
QString reasonOf(const QFileDevice &file)
{
    return file.errorString().isEmpty() ? QStringLiteral("unknown error") : file.errorString();
}

} // namespace

QStringList ImageFileSaver::dialogFilters()
{
    QStringList filters;
    for (const TypeInfo &info : Types)
        filters << QString::fromLatin1(info.filter);
    return filters;
}

SavedImageType ImageFileSaver::typeOfFilter(int index)
{
    // An out-of-range index, e.g. -1 or 7, falls back to Jpeg.
    return index >= 0 && index < int(std::size(Types)) ? Types[index].type : SavedImageType::Jpeg;
}

QString ImageFileSaver::suffixOf(SavedImageType type)
{
    for (const TypeInfo &info : Types) {
        if (info.type == type)
            return QString::fromLatin1(info.suffix);
    }
    // A type missing from the table falls back to "jpg".
    return QStringLiteral("jpg");
}

// Adds the chosen type's suffix only when the name has none. For example, "photo" with Png gives
// "photo.png", "photo.jpeg" is returned unchanged, and an empty name stays empty.
QString ImageFileSaver::withSuffix(const QString &fileName, SavedImageType chosen)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + u'.' + suffixOf(chosen);
}

// isJpegFile is asked before any suffix test, so whatever it accepts becomes Jpeg. A "bmp" or
// "dib" target is an OS/2 bitmap only when that was chosen. An unknown suffix returns false and
// leaves type untouched.
bool ImageFileSaver::targetType(const QString &target, SavedImageType chosen, SavedImageType &type)
{
    const QString suffix = QFileInfo(target).suffix().toLower();
    if (isJpegFile(target, true))
        type = SavedImageType::Jpeg;
    else if (suffix == QLatin1String("gif"))
        type = SavedImageType::Gif;
    else if (suffix == QLatin1String("tif") || suffix == QLatin1String("tiff"))
        type = SavedImageType::Tiff;
    else if (suffix == QLatin1String("pcx"))
        type = SavedImageType::Pcx;
    else if (suffix == QLatin1String("png"))
        type = SavedImageType::Png;
    else if (suffix == QLatin1String("bmp") || suffix == QLatin1String("dib"))
        type = chosen == SavedImageType::Os2Bitmap ? SavedImageType::Os2Bitmap : SavedImageType::Bitmap;
    else
        return false;
    return true;
}

bool ImageFileSaver::isPlainCopy(const QString &source, const QString &target)
{
    // Compares suffixes without case, so "a.JPG" to "b.jpg" is copied byte for byte, while "a.jpg"
    // to "b.jpeg" is decoded and re-encoded. Two names without any suffix also count as a plain
    // copy.
    return QFileInfo(source).suffix().toUpper() == QFileInfo(target).suffix().toUpper();
}

bool ImageFileSaver::needsJpegQuality(const QString &source, const QString &target)
{
    // A quality is only needed when the picture is re-encoded into JPEG; a plain copy keeps the
    // source bytes.
    return !isPlainCopy(source, target) && isJpegFile(target, true);
}

// Stores the message for the caller and returns false, so every error path can end with return
// fail(...).
bool ImageFileSaver::fail(const QString &text)
{
    m_error = text;
    return false;
}

bool ImageFileSaver::save(const QString &source, const QString &target, SavedImageType chosen, int jpegQuality)
{
    m_error.clear();
    // The plain-copy test runs before the type check, so matching suffixes are copied even for
    // types the viewer cannot write.
    if (isPlainCopy(source, target))
        return copyFile(source, target);
    SavedImageType type = chosen;
    if (!targetType(target, chosen, type))
        return fail(QStringLiteral("The image could not be saved as %1: the viewer cannot write files of the type \"%2\".")
                        .arg(target, QFileInfo(target).suffix()));
    QImage image;
    QString loadError;
    if (!m_images.loadImageFull(image, source, 0, &loadError))
        return fail(QStringLiteral("The image %1 could not be read: %2")
                        .arg(source, loadError.isEmpty() ? QStringLiteral("unknown error") : loadError));
    // writeImage has already set m_error.
    if (!writeImage(image, target, type, jpegQuality))
        return false;
    // The camera, date and exposure stay with the copy where its format can hold them.
    if (type == SavedImageType::Jpeg || type == SavedImageType::Png || type == SavedImageType::Tiff)
        ExifReader::copyExif(source, target);
    return true;
}

bool ImageFileSaver::writeImage(const QImage &image, const QString &target, SavedImageType type, int jpegQuality)
{
    // QSaveFile replaces the target only on commit(). A writer that fails cancels the write so an
    // existing target stays as it was, and any false return from a writer is reported as the
    // picture being too large.
    const auto legacy = [&](bool (*write)(const QImage &, QIODevice &)) {
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("The image could not be saved as %1: %2").arg(target, reasonOf(file)));
        if (!write(image, file)) {
            file.cancelWriting();
            return fail(QStringLiteral("The image could not be saved as %1: the picture is too large for this file type.")
                            .arg(target));
        }
        if (!file.commit())
            return fail(QStringLiteral("The image could not be saved as %1: %2").arg(target, reasonOf(file)));
        return true;
    };
    switch (type) {
    case SavedImageType::Gif:
        return legacy(&LegacyImageWriter::writeGif);
    case SavedImageType::Pcx:
        return legacy(&LegacyImageWriter::writePcx);
    case SavedImageType::Os2Bitmap:
        return legacy(&LegacyImageWriter::writeOs2Bitmap);
    default:
        break;
    }
    ImageSaveOptions options;
    // The quality is passed on only for JPEG output; other types get 0.
    options.jpegQuality = type == SavedImageType::Jpeg ? jpegQuality : 0;
    options.forceJpeg = type == SavedImageType::Jpeg;
    ImageSaver saver;
    if (!saver.save(image, target, options)) {
        // The saver says which file; tell why, when the folder is the cause.
        const QFileInfo folder(QFileInfo(target).absolutePath());
        // Checks the folder first: a missing folder, then one that cannot be written. Only when
        // neither applies does the saver's own text become the reason.
        const QString why = !folder.isDir() ? QStringLiteral("the folder does not exist")
                            : !folder.isWritable() ? QStringLiteral("the folder cannot be written")
                                                   : saver.errorString();
        return fail(QStringLiteral("The image could not be saved as %1: %2").arg(target, why));
    }
    return true;
}

// Copies the file byte for byte through QSaveFile, so the target changes only when the whole copy
// commits.
bool ImageFileSaver::copyFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("The image %1 could not be read: %2").arg(source, reasonOf(in)));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("The image could not be saved as %1: %2").arg(target, reasonOf(out)));
    // 1 << 20 is 1048576 bytes, so a 3 MB file is copied in three reads.
    constexpr qint64 ChunkSize = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(ChunkSize);
        // An empty chunk counts as a failure only when the input reports an error.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return fail(QStringLiteral("The image %1 could not be read: %2").arg(source, reasonOf(in)));
        }
        // A short write stops the copy; the reason is taken from the failed write before the
        // output is cancelled.
        if (out.write(chunk) != chunk.size()) {
            const QString reason = reasonOf(out);
            out.cancelWriting();
            return fail(QStringLiteral("The image could not be saved as %1: %2").arg(target, reason));
        }
    }
    // A failed commit leaves any existing target as it was.
    if (!out.commit())
        return fail(QStringLiteral("The image could not be saved as %1: %2").arg(target, reasonOf(out)));
    return true;
}

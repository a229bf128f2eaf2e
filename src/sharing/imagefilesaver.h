// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class ImageService;
class QImage;

/** The file types of the save-image dialog, in the order of its filter list. */
enum class SavedImageType { Jpeg = 0, Gif = 1, Tiff = 2, Pcx = 3, Png = 4, Bitmap = 5, Os2Bitmap = 6 };

/**
 * Saves a copy of a picture file under a name the reader chose
 * (SaveImageToFile): a target with the source's extension gets the file
 * byte for byte; any other is converted, through Qt's writers or, for GIF,
 * PCX and OS/2 bitmaps, the viewer's own. Files are written beside the
 * target and put in its place only when complete.
 */
class ImageFileSaver
{
public:
    explicit ImageFileSaver(const ImageService &images) : m_images(images) {}

    /** The dialog's seven filters, as a file dialog shows them. */
    static QStringList dialogFilters();
    /** The type of the filter at @p index (the first one for an unknown index). */
    static SavedImageType typeOfFilter(int index);
    /** The extension a type's files get, without the dot. */
    static QString suffixOf(SavedImageType type);
    /** @p fileName, with the chosen type's extension added when it has none. */
    static QString withSuffix(const QString &fileName, SavedImageType chosen);
    /**
     * The type a target is written as: its extension decides; only ".bmp"
     * (and ".dib") follow the chosen filter between the two bitmap kinds.
     * False for an extension none of the types has.
     */
    static bool targetType(const QString &target, SavedImageType chosen, SavedImageType &type);
    /** True when the target's extension is the source's (letter case ignored): the file is copied as it is. */
    static bool isPlainCopy(const QString &source, const QString &target);
    /** True when saving asks for a JPEG quality: a converted file with a JPEG name. */
    static bool needsJpegQuality(const QString &source, const QString &target);

    /**
     * Copies or converts @p source to @p target. @p jpegQuality (1-100)
     * applies to JPEG targets; 0 keeps the writer's default. False with
     * errorString() set, naming the file and the reason; the target is then
     * untouched.
     */
    bool save(const QString &source, const QString &target, SavedImageType chosen, int jpegQuality = 0);

    /** Writes a picture as @p type (used by conversions). */
    bool writeImage(const QImage &image, const QString &target, SavedImageType type, int jpegQuality);

    QString errorString() const { return m_error; }

private:
    bool copyFile(const QString &source, const QString &target);
    bool fail(const QString &text);

    const ImageService &m_images;
    QString m_error;
};

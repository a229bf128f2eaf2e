// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/imageloader.h"
#include "imaging/resampler.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class MessageService;
class QImage;

/**
 * The image service: loads, saves, converts, resizes and rotates pictures.
 * One instance is shared by the main window and the thumbnail grids. The
 * loading, metadata and processing functions only read the settings, so they
 * may be called from worker threads (QImage only) while the settings stay put.
 * Every operation reports failure as false (with an error text where asked)
 * and never throws.
 */
class ImageService
{
public:
    ImageService() = default;

    /** Index into the print quality list; 1 at creation (PrinterOutputDPI). */
    int printerOutputDpi() const { return m_printerOutputDPI; }
    void setPrinterOutputDPI(int index) { m_printerOutputDPI = index; }
    /** Banded printer output (PrinterOutputInChunks). */
    bool printerOutputInChunks() const { return m_printerOutputInChunks; }
    void setPrinterOutputInChunks(bool on) { m_printerOutputInChunks = on; }
    /** Apply the fixed camera-raw display settings before decoding a raw file (AutoSetBestRawDisplay). */
    bool autoSetBestRawDisplay() const { return m_autoSetBestRawDisplay; }
    void setAutoSetBestRawDisplay(bool on) { m_autoSetBestRawDisplay = on; }
    /** Largest picture a decoder may allocate, in megabytes. */
    int allocationLimitMB() const { return m_allocationLimitMB; }
    void setAllocationLimitMB(int megabytes) { m_allocationLimitMB = qMax(1, megabytes); }

    // Loading

    /**
     * Loads a picture for display. With height and width greater than 1 the
     * picture is at least that large: camera raw and JPEG files are then decoded
     * at a reduced size; anything else, and -1 or 0, loads at full size (LoadImage).
     */
    bool loadImage(QImage &image, const QString &fileName, int height = -1, int width = -1,
                   QString *error = nullptr) const;
    /** Loads frame imageIndex at full size; fails for a picture of 1 x 1 pixel or less (LoadImageFull). */
    bool loadImageFull(QImage &image, const QString &fileName, int imageIndex = 0, QString *error = nullptr) const;
    /** loadImageFull without the camera-raw display settings (LoadImageFullPlain). */
    bool loadImageFullPlain(QImage &image, const QString &fileName, int imageIndex = 0,
                            QString *error = nullptr) const;
    /**
     * Loads a picture for a picture view. With fastPath, raw and JPEG files are
     * decoded at the given size and the result carries the decoder's reduction;
     * without it everything loads at full size. The error texts are "Error Raw
     * loading ", "Error 1 loading " and "Error 2 loading " followed by the name (LoadImageToView).
     */
    ImageLoadResult loadImageToView(const QString &fileName, bool fastPath, int height, int width) const;
    /** The general loader behind the functions above, with this service's limits. */
    ImageLoadResult load(ImageLoadRequest request) const;

    // Metadata

    /** IPTC caption of a TIFF or JPEG file; keywords, when given, receives the IPTC keywords (GetImageCaption). */
    QString getImageCaption(const QString &fileName, QStringList *keywords = nullptr) const;
    /** EXIF date of a JPEG file, else the file's date when asked, else an invalid date-time (GetImageDate). */
    QDateTime getImageDate(const QString &fileName, bool fallBackToFileDate) const;
    /** "Make Model, exposure" from EXIF; empty when absent (GetCameraDetails). */
    QString getCameraDetails(const QString &fileName) const;

    // Saving and converting

    /** Saves by the file's extension; jpegQuality > 0 sets the JPEG quality (SaveBitmap). */
    bool saveBitmap(const QImage &image, const QString &fileName, bool reduceTo256Colours = false,
                    int jpegQuality = 0, QString *error = nullptr) const;
    /** Saves as JPEG whatever the extension (SaveBitmapAsJPEG). */
    bool saveBitmapAsJpeg(const QImage &image, const QString &fileName, bool reduceTo256Colours = false,
                          int jpegQuality = 0, QString *error = nullptr) const;
    /** Fits the picture into maxWidth x maxHeight (enlarging or shrinking), resamples and saves it (SaveResizedBitmap). */
    bool saveResizedBitmap(const QImage &image, const QString &fileName, int jpegQuality, ResampleQuality quality,
                           int maxHeight, int maxWidth, QString *error = nullptr) const;
    /**
     * Loads source, shrinks it into maxWidth x maxHeight when both are above 0
     * (enlarging too when allowEnlarge) and saves it as target. The same name
     * for both does nothing. With messages, a failure is shown as a warning (ConvertImageFile).
     */
    bool convertImageFile(const QString &source, const QString &target, bool allowEnlarge, int maxHeight,
                          int maxWidth, MessageService *messages, int jpegQuality = 0,
                          QString *error = nullptr) const;

    // Processing

    bool resampleBitmap(QImage &image, int newWidth, int newHeight, ResampleQuality quality) const;
    /** Fits the picture into the box; a smaller picture stays as it is unless allowEnlarge (ShrinkBitmapToFit). */
    bool shrinkBitmapToFit(QImage &image, int maxWidth, int maxHeight, ResampleQuality quality, bool allowEnlarge) const;
    /** Rotates clockwise; see rotateBitmap (RotateBitmap). */
    bool rotateBitmap(QImage &image, double clockwiseDegrees, bool smooth) const;

private:
    bool loadFull(QImage &image, const QString &fileName, int imageIndex, bool rawSettings, QString *error) const;

    int m_printerOutputDPI = 1;
    bool m_printerOutputInChunks = false;
    bool m_autoSetBestRawDisplay = true;
    int m_allocationLimitMB = 512;
};

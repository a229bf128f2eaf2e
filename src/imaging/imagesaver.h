// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class QImage;

/** How to write one picture file. */
struct ImageSaveOptions {
    /** Quantise to 256 colours before writing. */
    bool reduceTo256Colours = false;
    /** JPEG quality 1-100; 0 or less keeps the writer's default. */
    int jpegQuality = 0;
    /** Write JPEG whatever the extension says. */
    bool forceJpeg = false;
};

/**
 * Writes pictures by the file's extension. The file is written beside the
 * target and moved into place only when complete, so a failed save never
 * leaves a damaged file where a good one was; an empty result is a failure.
 */
class ImageSaver
{
public:
    bool save(const QImage &image, const QString &fileName, const ImageSaveOptions &options);

    QString errorString() const { return m_error; }

    /** The writer format for a file name ("jpeg", "png", ...), empty when none can write it. */
    static QByteArray formatFor(const QString &fileName);

private:
    QString m_error;
};

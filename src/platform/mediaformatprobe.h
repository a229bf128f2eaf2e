// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/**
 * Which sound and video files the media player can play here: the file
 * extensions GStreamer's type finders claim for audio and video types, as
 * gst-inspect-1.0 lists them.
 */
class MediaFormatProbe
{
public:
    /** The program asked; gst-inspect-1.0 unless a test names another. */
    explicit MediaFormatProbe(QString program = QStringLiteral("gst-inspect-1.0"));

    /**
     * The extensions, in the order listed, without repeats (any letter case);
     * empty when the program is missing, fails or lists none.
     */
    QStringList detect() const;

    /**
     * The extensions of the audio and video type finders in a listing of
     * "  type/name: ext, ext" lines. Names that could not be a plain file
     * extension are left out, so that none can break the stored list.
     */
    static QStringList extensionsFromListing(const QString &listing);

private:
    QString m_program;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/metafile/emfreader.h"
#include "imaging/metafile/wmfreader.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

/**
 * A Windows metafile (WMF, placeable or not, or EMF including the GDI
 * records of EMF+ dual files) that can be drawn with QPainter.
 *
 * Loading checks the headers only; drawing reads each record against the
 * data and skips or stops at anything that does not fit, so a damaged file
 * draws what it can.
 */
class Metafile
{
public:
    enum class Format { Unknown, Wmf, Emf };

    /** Largest side of an image made by toImage(). */
    static constexpr int MaxImageSide = 8192;
    /** Largest file loadFile() reads. */
    static constexpr qint64 MaxFileSize = qint64(256) * 1024 * 1024;

    /** The metafile kind \a data starts with, from its header bytes only. */
    static Format detect(const QByteArray &data);
    static bool isMetafile(const QByteArray &data) { return detect(data) != Format::Unknown; }

    /** Parses the headers of \a data; nullopt (and \a error) when it is no usable metafile. */
    static std::optional<Metafile> load(const QByteArray &data, QString *error = nullptr);
    static std::optional<Metafile> loadFile(const QString &path, QString *error = nullptr);

    Format format() const { return m_format; }

    /**
     * The picture rectangle in the file's own units: logical units for a
     * WMF, reference-device pixels for an EMF.
     */
    QRectF bounds() const { return m_bounds; }

    /** Size on paper in millimetres; empty when the file does not say (non-placeable WMF). */
    QSizeF physicalSizeMm() const { return m_physicalMm; }

    /** Natural size in pixels at 96 dpi (or from the logical size when no physical size is known). */
    QSize size() const;

    /** True when the file holds EMF+ records (they are drawn from their GDI fallback). */
    bool hasEmfPlus() const { return m_hasEmfPlus; }

    /** Draws the picture stretched into \a target, within the painter's transform and clip. */
    void render(QPainter *painter, const QRectF &target) const;

    /**
     * Draws the picture into a new image of \a size (the natural size when
     * empty) on \a background; each side is capped at MaxImageSide keeping
     * the aspect ratio.
     */
    QImage toImage(const QSize &size = QSize(), const QColor &background = Qt::transparent) const;

private:
    Metafile() = default;

    QByteArray m_data;
    Format m_format = Format::Unknown;
    QRectF m_bounds;
    QSizeF m_physicalMm;
    bool m_hasEmfPlus = false;
    WmfReader::Header m_wmf;
    EmfReader::Header m_emf;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/metafile/metafile.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>

#include <cmath>

namespace {

constexpr qreal PixelsPerMm = 96 / 25.4;

// Returns an empty size for non-positive, NaN or infinite input. Otherwise it scales down, keeping
// the aspect ratio, until neither side exceeds MaxImageSide, and rounds to at least one pixel. For
// example, 16384x100 becomes 8192x50.
QSize capped(QSizeF size)
{
    if (!(size.width() > 0 && size.height() > 0) || !std::isfinite(size.width()) || !std::isfinite(size.height()))
        return {};
    const qreal side = Metafile::MaxImageSide;
    if (size.width() > side || size.height() > side)
        size.scale(side, side, Qt::KeepAspectRatio);
    return QSize(std::max(1, qRound(size.width())), std::max(1, qRound(size.height())));
}

} // namespace

// EMF is checked before WMF, so data matching both counts as EMF.
Metafile::Format Metafile::detect(const QByteArray &data)
{
    if (EmfReader::looksLikeEmf(data))
        return Format::Emf;
    if (WmfReader::looksLikeWmf(data))
        return Format::Wmf;
    return Format::Unknown;
}

std::optional<Metafile> Metafile::load(const QByteArray &data, QString *error)
{
    Metafile mf;
    mf.m_format = detect(data);
    if (mf.m_format == Format::Emf) {
        const std::optional<EmfReader::Header> h = EmfReader::readHeader(data, error);
        if (!h)
            return std::nullopt;
        mf.m_emf = *h;
        mf.m_bounds = h->picture;
        mf.m_hasEmfPlus = h->hasEmfPlus;
        // The EMF frame gives the physical size directly. Without a frame, the picture size is
        // scaled by the reference device's millimetres per pixel.
        if (h->frameMm.width() > 0 && h->frameMm.height() > 0)
            mf.m_physicalMm = h->frameMm.size();
        else if (h->devicePixels.width() > 0 && h->deviceMm.width() > 0 && h->devicePixels.height() > 0)
            mf.m_physicalMm = QSizeF(h->picture.width() * h->deviceMm.width() / h->devicePixels.width(),
                                     h->picture.height() * h->deviceMm.height() / h->devicePixels.height());
    } else if (mf.m_format == Format::Wmf) {
        const std::optional<WmfReader::Header> h = WmfReader::readHeader(data, error);
        if (!h)
            return std::nullopt;
        mf.m_wmf = *h;
        mf.m_bounds = h->window.normalized();
        // A placeable WMF states its units per inch. For example, 2880 units wide at 1440 per inch
        // is 50.8 mm.
        if (h->placeable && h->unitsPerInch > 0)
            mf.m_physicalMm = mf.m_bounds.size() * (25.4 / h->unitsPerInch);
    } else {
        if (error)
            *error = QCoreApplication::translate("Metafile", "The data is not a Windows metafile.");
        return std::nullopt;
    }
    // The whole data is kept because render plays the records from it every time.
    mf.m_data = data;
    return mf;
}

std::optional<Metafile> Metafile::loadFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return std::nullopt;
    }
    // The size is checked before readAll, so an oversized file is never read into memory.
    if (file.size() > MaxFileSize) {
        if (error) *error = QCoreApplication::translate("Metafile", "The metafile is too large.");
        return std::nullopt;
    }
    return load(file.readAll(), error);
}

QSize Metafile::size() const
{
    // A physical size becomes pixels at 96 dpi, so 210 mm gives about 794 px, still capped at
    // MaxImageSide.
    if (m_physicalMm.width() > 0 && m_physicalMm.height() > 0)
        return capped(m_physicalMm * PixelsPerMm);
    // Without a physical size, take logical units as pixels but keep the
    // picture within a sensible screen size.
    QSizeF s = m_bounds.size();
    // Logical units are used as pixels here but held within 1024 on the larger side.
    if (s.width() > 1024 || s.height() > 1024)
        s.scale(1024, 1024, Qt::KeepAspectRatio);
    return capped(s);
}

void Metafile::render(QPainter *painter, const QRectF &target) const
{
    if (!painter || !painter->isActive() || target.isEmpty() || m_format == Format::Unknown)
        return;
    // save and restore keep the render hints and any state the player changes from leaking into
    // the caller's painter.
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                            | QPainter::TextAntialiasing);
    if (m_format == Format::Emf)
        EmfReader::play(m_data, m_emf, painter, target);
    else
        WmfReader::play(m_data, m_wmf, painter, target);
    painter->restore();
}

QImage Metafile::toImage(const QSize &requested, const QColor &background) const
{
    // An explicit size passes through capped too, so requests beyond MaxImageSide are scaled down.
    QSize size = requested.isEmpty() ? this->size() : capped(requested);
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(background);
    QPainter painter(&image);
    render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // The painter must finish before the image is returned.
    painter.end();
    return image;
}

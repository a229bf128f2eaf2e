// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/imagezoom.h"

#include "imaging/zoomsteps.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cmath>

double ImageZoom::fitPercent() const
{
    if (m_image.isEmpty() || m_viewport.isEmpty())
        return 0;
    // Example: a 1600 x 900 picture in an 800 x 600 view gives min(50, 66.7) = 50.
    return std::min(100.0 * m_viewport.width() / m_image.width(), 100.0 * m_viewport.height() / m_image.height());
}

double ImageZoom::zoom() const
{
    if (!m_autoShrink)
        return m_zoom;
    const double fit = fitPercent();
    // Auto-shrink never enlarges: the fit is capped at 100, and with no picture or no view the
    // zoom is 100.
    return fit > 0 ? std::min(100.0, fit) : 100.0;
}

QSize ImageZoom::scaledSize() const
{
    const double factor = zoom() / 100.0;
    return QSize(std::max(1, int(std::lround(m_image.width() * factor))),
                 std::max(1, int(std::lround(m_image.height() * factor))));
}

void ImageZoom::step(bool in)
{
    // This is read before auto-shrink goes off, because zoom() depends on it. The step therefore
    // starts from the percentage actually shown.
    const int current = storedZoom();
    m_autoShrink = false;
    m_zoom = nextZoomPercent(in, current, int(fitPercent()));
}

void ImageZoom::setZoom(double percent)
{
    m_autoShrink = false;
    m_zoom = std::max(1.0, percent);
}

bool ImageZoom::toggleShrinkToFit()
{
    m_autoShrink = !m_autoShrink;
    if (!m_autoShrink)
        m_zoom = 100;
    return m_autoShrink;
}

bool ImageZoom::shrinkToFitEnabled() const
{
    // Enabled while the fit is at or below the current zoom, that is, while the picture at this
    // zoom fills or overflows the view.
    return !(fitPercent() > zoom());
}

bool ImageZoom::presetChecked(int percent) const
{
    return !shrinkToFitChecked() && zoom() == double(percent);
}

bool ImageZoom::customChecked() const
{
    if (shrinkToFitChecked())
        return false;
    const int shown = storedZoom();
    return std::none_of(std::begin(ToolbarPresets), std::end(ToolbarPresets),
                        [shown](int preset) { return preset == shown; });
}

int ImageZoom::trackPosition(int percent)
{
    // Above 100, each position covers 5 percent: 600 gives (600 - 100) / 5 + 100 = 200, and
    // trackPercent(200) = 1000 - 400 = 600. Values between steps truncate, so 103 gives position
    // 100.
    return percent <= 100 ? percent : (percent - 100) / 5 + 100;
}

int ImageZoom::trackPercent(int position)
{
    return position <= 100 ? position : position * 5 - 400;
}

QString ImageZoom::caption(const QString &fileName, bool withZoom, double zoom)
{
    QString text = QFileInfo(fileName).fileName();
    if (withZoom)
        text += QStringLiteral(" (%1%)").arg(int(zoom));
    return text;
}

ImageWindowSize ImageWindowSize::forPicture(const QSize &fullImage, bool albumFullScreen, const QSize &screen,
                                            const QPoint &topLeft, int toolbarHeight)
{
    if (albumFullScreen)
        return {Kind::Maximised, {}};
    // One pixel is added to each side. No picture gives 0, which the next test turns into the
    // small window.
    int height = fullImage.isValid() && !fullImage.isEmpty() ? fullImage.height() + 1 : 0;
    int width = fullImage.isValid() && !fullImage.isEmpty() ? fullImage.width() + 1 : 0;
    if (height < 30 || width < 50)
        return {Kind::Outer, SmallWindow};
    height += toolbarHeight;
    // Example: a 1920 x 1080 picture on a 1920 x 1080 screen at (0, 0) with a 30-pixel toolbar
    // becomes 1921 x 1111, which is then limited to 1880 x 1040.
    height = std::min(height, screen.height() - topLeft.y() - 40);
    width = std::min(width, screen.width() - topLeft.x() - 40);
    return {Kind::Client, QSize(std::max(width, 30), std::max(height, 30))};
}

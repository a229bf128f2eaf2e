// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/picture/photocorners.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPolygon>
#include <QTransform>

#include "platform/folders.h"
#include "storage/filereference.h"

namespace {

// The style looked up when the default style names no file.
const QString StandardCorner = QStringLiteral("Standard Corner");
// Corner pictures are tiny; anything larger is not one.
constexpr int LargestCorner = 1024;

// The top-left pixel's colour becomes see-through, wherever it occurs.
QImage masked(const QImage &corner)
{
    // Converting to ARGB32 makes every pixel one 32-bit QRgb, so each scan line can be read as
    // QRgb and a pixel can be set to 0, which is fully transparent. The key is read after the
    // conversion, so it is compared in the same format. For an RGB32 source every alpha is 0xFF,
    // so only the colour decides.
    QImage image = corner.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Only an exact match is cleared; a pixel one step away from the key stays opaque.
            if (line[x] == key)
                line[x] = 0;
        }
    }
    return image;
}

QImage quarterTurn(const QImage &image)
{
    // With y pointing down, rotate(90) turns clockwise. transformed() removes the translation the
    // rotation would cause, so a square corner keeps its size and stays at the origin.
    return image.transformed(QTransform().rotate(90));
}

} // namespace

// Only the factories call this constructor, and each passes a square picture, so the width is the
// corner size on both axes.
PhotoCorners::PhotoCorners(const QImage &topLeft)
    : m_size(topLeft.width())
{
    // Each turned copy keeps its own top-left pixel as the see-through colour.
    QImage corner = topLeft.convertToFormat(QImage::Format_RGB32);
    // The turns fill the slots in the order top-left, top-right, bottom-right, bottom-left,
    // because one clockwise quarter turn moves a top-left corner to the top right. The unmasked
    // RGB32 copy is what gets turned, so one slot's masking never reaches the next.
    for (QImage &slot : m_corners) {
        slot = masked(corner);
        corner = quarterTurn(corner);
    }
}

std::optional<PhotoCorners> PhotoCorners::fromTopLeft(const QImage &topLeft)
{
    if (topLeft.isNull() || topLeft.width() != topLeft.height())
        return std::nullopt;
    return PhotoCorners(topLeft);
}

std::optional<PhotoCorners> PhotoCorners::fromFile(const QString &fileName, QString *error)
{
    QImageReader reader(fileName);
    // The picture is used as stored, with no orientation from its metadata. reader.size() reads
    // only the header, so a picture larger than LargestCorner, or one whose size cannot be read,
    // is never decoded and is reported as a load error.
    reader.setAutoTransform(false);
    const QSize stored = reader.size();
    QImage image;
    if (stored.isValid() && stored.width() <= LargestCorner && stored.height() <= LargestCorner)
        image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("An error was encountered loading your corner file");
        return std::nullopt;
    }
    if (image.width() != image.height()) {
        if (error)
            *error = QStringLiteral("Error: The Width and Height of corner files needs to be identical");
        return std::nullopt;
    }
    PhotoCorners corners(image);
    // Only file corners record a source; standard() and fromTopLeft() leave it empty.
    corners.m_source = fileName;
    return corners;
}

PhotoCorners PhotoCorners::standard(int size)
{
    // The minimum of 4 keeps the triangle and the edge line in order. At the default 24 the
    // triangle is (1,1), (23,1), (1,23) and the line runs from (22,2) to (2,22).
    const int c = qMax(4, size);
    QImage corner(c, c, QImage::Format_RGB32);
    const QColor key(255, 0, 255);
    // Row 0 and column 0 are never painted, so pixel (0,0) stays magenta and masked() turns every
    // magenta pixel see-through.
    corner.fill(key);
    QPainter painter(&corner);
    // No antialiasing: blended edge pixels would not match the see-through colour.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(24, 24, 24));
    painter.drawPolygon(QPolygon({QPoint(1, 1), QPoint(c - 1, 1), QPoint(1, c - 1)}));
    painter.setPen(QColor(150, 150, 150));
    painter.drawLine(QPoint(c - 2, 2), QPoint(2, c - 2));
    // Ends painting before the image is copied into the corners.
    painter.end();
    return PhotoCorners(corner);
}

void PhotoCorners::paint(QImage &picture) const
{
    if (m_size <= 0 || picture.isNull())
        return;
    // With a 200 × 150 picture and 24-pixel corners, right = 177, so the corner covers columns 177
    // to 200, one beyond the last column (199). The left and top corners start at -1 in the same
    // way. QPainter clips whatever falls outside the picture.
    const int right = picture.width() - m_size + 1;
    const int bottom = picture.height() - m_size + 1;
    QPainter painter(&picture);
    painter.drawImage(QPoint(-1, -1), m_corners[0]);
    painter.drawImage(QPoint(right, -1), m_corners[1]);
    painter.drawImage(QPoint(right, bottom), m_corners[2]);
    painter.drawImage(QPoint(-1, bottom), m_corners[3]);
}

QString photoCornerFile(const QString &styleName, const QString &cornerFolder, const QString &defaultStyle,
                        const QString &projectFolder)
{
    const auto fileFor = [&cornerFolder, &projectFolder](const QString &style) {
        // completeBaseName strips only the last extension: "Gold.png" looks for "Gold.bmp", and
        // "a.b.png" looks for "a.b.bmp". A style with no base name resolves to no file.
        const QString base = QFileInfo(FileResolver::filePart(style)).completeBaseName();
        if (base.isEmpty())
            return QString();
        const QString name = base + QStringLiteral(".bmp");
        // An album may bring its own corners; they win over the program's.
        const QString own = FileResolver::findInFolder(projectFolder, name);
        return own.isEmpty() ? AppFolders::findProgramFile(cornerFolder, name) : own;
    };
    // A style that is not blank never falls back, even when its file is missing.
    if (!styleName.trimmed().isEmpty())
        return fileFor(styleName);
    const QString chosen = fileFor(defaultStyle);
    // If neither the default style nor "Standard Corner" has a file, the result is empty.
    return chosen.isEmpty() ? fileFor(StandardCorner) : chosen;
}

std::optional<PhotoCorners> photoCornersForStyle(const QString &styleName, const QString &cornerFolder,
                                                 const QString &defaultStyle, const QString &projectFolder)
{
    const QString file = photoCornerFile(styleName, cornerFolder, defaultStyle, projectFolder);
    // An empty file name gives the drawn 24-pixel corners. A file that exists but cannot be read
    // or is not square gives nullopt, and its error text is dropped.
    if (file.isEmpty())
        return PhotoCorners::standard();
    return PhotoCorners::fromFile(file);
}

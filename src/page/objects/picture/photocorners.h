// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <optional>

/**
 * The four photo corners laid over a framed picture: made from one square
 * top-left corner picture whose top-left pixel colour is see-through, the
 * others each a quarter turn further clockwise.
 */
class PhotoCorners
{
public:
    /**
     * The corners of a corner picture file. Fails with "Error: The Width and
     * Height of corner files needs to be identical" for a picture that is not
     * square, and with "An error was encountered loading your corner file"
     * for one that cannot be read.
     */
    static std::optional<PhotoCorners> fromFile(const QString &fileName, QString *error = nullptr);
    /** The corners of a top-left corner picture; nullopt for an empty or non-square one. */
    static std::optional<PhotoCorners> fromTopLeft(const QImage &topLeft);
    /** The program's own corners, drawn in code: a dark pocket with a light edge, @p size pixels. */
    static PhotoCorners standard(int size = 24);

    int size() const { return m_size; }
    /** Where the corners come from: the corner file, or empty for the standard ones. */
    const QString &source() const { return m_source; }

    /** Draws the corners onto @p picture, each reaching one pixel beyond its edges. */
    void paint(QImage &picture) const;

private:
    explicit PhotoCorners(const QImage &topLeft);

    std::array<QImage, 4> m_corners; // top-left, top-right, bottom-right, bottom-left
    int m_size = 0;
    QString m_source;
};

/**
 * The corner file of a picture's corner style: the style's file name without
 * folder and extension, followed by ".bmp", looked up like every file an
 * album names: in @p projectFolder first (letter case ignored), then in
 * @p cornerFolder (the program's folder, then its installed data folder). An empty style means @p defaultStyle, or "Standard Corner"
 * when that names no file. Empty when the file does not exist (PhotoCornerFile).
 */
QString photoCornerFile(const QString &styleName, const QString &cornerFolder, const QString &defaultStyle,
                        const QString &projectFolder = QString());

/**
 * The corners a picture gets for @p styleName: those of its corner file;
 * none when that file cannot be used; the program's own standard corners
 * when there is no corner file, since no corner pictures come with the viewer (PhotoCornersForStyle).
 */
std::optional<PhotoCorners> photoCornersForStyle(const QString &styleName, const QString &cornerFolder,
                                                 const QString &defaultStyle,
                                                 const QString &projectFolder = QString());

// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/buttons/buttonpictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Paints the built-in 50 x 50 button pictures with antialiased vector shapes and chooses which one
// a button shows. standardButtonPicture clears a transparent image, has drawBase paint the rounded
// coloured face, then draws one emblem on top in fixed coordinates of the 50-pixel grid.
// buttonPictureFor maps an object kind plus its video-window and playing flags onto a
// ButtonPicture value.
constexpr double S = StandardButtonSize;

void drawBase(QPainter &p, const QColor &top, const QColor &bottom, bool highlighted)
{
    if (highlighted) {
        // A soft glow round the button marks one that starts by itself.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 220, 60, 170));
        p.drawRoundedRect(QRectF(0, 0, S, S), 10, 10);
    }
    // The face gradient runs vertically between the inset edges, y 3 to 47; a highlighted button
    // lightens both ends by 25 percent.
    QLinearGradient face(0, 3, 0, S - 3);
    face.setColorAt(0, highlighted ? top.lighter(125) : top);
    face.setColorAt(1, highlighted ? bottom.lighter(125) : bottom);
    p.setBrush(face);
    // The outline is a darker shade of the bottom colour; with the 1.5-pixel pen it starts 2.75
    // pixels in from each side of the image.
    p.setPen(QPen(bottom.darker(160), 1.5));
    p.drawRoundedRect(QRectF(3.5, 3.5, S - 7, S - 7), 8, 8);
}

void drawFile(QPainter &p)
{
    QPainterPath sheet;
    // The sheet's top-right corner is cut off from (29, 10) to (36, 17); the grey triangle drawn
    // next is the folded flap.
    sheet.moveTo(15, 10);
    sheet.lineTo(29, 10);
    sheet.lineTo(36, 17);
    sheet.lineTo(36, 40);
    sheet.lineTo(15, 40);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.setBrush(QColor(210, 210, 210));
    p.drawPolygon(QPolygonF({QPointF(29, 10), QPointF(29, 17), QPointF(36, 17)}));
    p.setPen(QPen(QColor(90, 120, 170), 1.5));
    // Text lines at y 22, 26, 30 and 34.
    for (int y = 22; y <= 36; y += 4)
        p.drawLine(QPointF(18, y), QPointF(33, y));
}

void drawSpeaker(QPainter &p, bool playing)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(12, 20), QPointF(18, 20), QPointF(26, 12), QPointF(26, 38), QPointF(18, 30),
                             QPointF(12, 30)}));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(playing ? QColor(255, 240, 120) : QColor(255, 255, 255, 200), 2.2, Qt::SolidLine, Qt::RoundCap));
    // Playing adds a third, outer wave and turns the waves yellow.
    const int waves = playing ? 3 : 2;
    for (int i = 0; i < waves; ++i) {
        const double r = 6 + 5 * i;
        // Arcs centred at (26, 25) with radii 6, 11 and 16; Qt angles are in sixteenths of a
        // degree, so each is a 90-degree arc from -45 degrees, opening to the right.
        p.drawArc(QRectF(26 - r, 25 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
}

void drawFilm(QPainter &p, bool playing)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    p.drawRect(QRectF(11, 13, 28, 24));
    p.setBrush(Qt::white);
    for (int i = 0; i < 5; ++i) {
        // Five sprocket holes along the top and bottom of the strip, 5.2 pixels apart.
        p.drawRect(QRectF(13 + i * 5.2, 14.5, 3, 3));
        p.drawRect(QRectF(13 + i * 5.2, 32.5, 3, 3));
    }
    // The play triangle turns yellow while playing.
    p.setBrush(playing ? QColor(255, 240, 120) : QColor(120, 200, 255));
    p.drawPolygon(QPolygonF({QPointF(21, 19.5), QPointF(30, 25), QPointF(21, 30.5)}));
}

void drawScreen(QPainter &p)
{
    p.setPen(QPen(QColor(230, 230, 230), 1.5));
    p.setBrush(QColor(20, 40, 90));
    p.drawRoundedRect(QRectF(10, 13, 30, 22), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(21, 18), QPointF(31, 24), QPointF(21, 30)}));
    p.setBrush(QColor(230, 230, 230));
    p.drawRect(QRectF(20, 36, 10, 3));
}

} // namespace

ButtonPicture buttonPictureFor(ObjectKind kind, bool ownVideoWindow, bool playing)
{
    switch (kind) {
    case ObjectKind::Sound:
        return playing ? ButtonPicture::SoundPlaying : ButtonPicture::Sound;
    case ObjectKind::Video:
        // A video on the page shows the screen picture whatever its playing state.
        if (!ownVideoWindow)
            return ButtonPicture::VideoOnPage;
        return playing ? ButtonPicture::VideoOwnWindowPlaying : ButtonPicture::VideoOwnWindow;
    // Every kind other than sound and video shows the file picture.
    default:
        return ButtonPicture::File;
    }
}

QImage standardButtonPicture(ButtonPicture picture, bool highlighted)
{
    QImage image(StandardButtonSize, StandardButtonSize, QImage::Format_ARGB32_Premultiplied);
    // Starting fully transparent leaves only the glow and the rounded face visible.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
    case ButtonPicture::File:
        drawBase(p, QColor(250, 245, 225), QColor(205, 190, 150), highlighted);
        drawFile(p);
        break;
    case ButtonPicture::Sound:
    case ButtonPicture::SoundPlaying:
        drawBase(p, QColor(110, 190, 110), QColor(40, 120, 50), highlighted);
        drawSpeaker(p, picture == ButtonPicture::SoundPlaying);
        break;
    case ButtonPicture::VideoOwnWindow:
    case ButtonPicture::VideoOwnWindowPlaying:
        drawBase(p, QColor(120, 160, 230), QColor(40, 70, 150), highlighted);
        drawFilm(p, picture == ButtonPicture::VideoOwnWindowPlaying);
        break;
    case ButtonPicture::VideoOnPage:
        drawBase(p, QColor(150, 150, 170), QColor(70, 70, 90), highlighted);
        drawScreen(p);
        break;
    }
    return image;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/buttons/linkglyphs.h"

#include <QPainter>
#include <QPainterPath>

#include "navigation/linkrules.h"
#include "storage/albumlink.h"

namespace {

// Draws the small glyph for a link type: figureOf maps the type to one figure, linkGlyph makes a
// transparent square of the requested size and drawFigure paints the figure in dark blue with
// every coordinate a fraction of that size, so glyphs scale with it. Several link types share a
// figure. Types without a case of their own get a dot or, when linkGlyphIndex gives them a
// negative index, no glyph at all.
enum class Figure { None, Right, Left, DoubleRight, Home, Back, Page, Play, Pause, Stop, Mail, Globe, Info, Exit, Dot };

Figure figureOf(AlbumLink::Type type)
{
    switch (type) {
    case AlbumLink::Type::NextPage: return Figure::Right;
    case AlbumLink::Type::PreviousPage: return Figure::Left;
    case AlbumLink::Type::NextChapter:
    case AlbumLink::Type::EndOfAlbum: return Figure::DoubleRight;
    case AlbumLink::Type::CoverPage:
    case AlbumLink::Type::StartOfChapter: return Figure::Home;
    case AlbumLink::Type::PreviouslyViewedPage: return Figure::Back;
    case AlbumLink::Type::GoToPage: return Figure::Page;
    case AlbumLink::Type::PlayMultimedia:
    case AlbumLink::Type::PlayFileByName:
    case AlbumLink::Type::BackgroundMusic:
    case AlbumLink::Type::Slideshow: return Figure::Play;
    case AlbumLink::Type::PauseMultimedia: return Figure::Pause;
    case AlbumLink::Type::StopMultimedia: return Figure::Stop;
    case AlbumLink::Type::SendEmail: return Figure::Mail;
    case AlbumLink::Type::WebPage: return Figure::Globe;
    case AlbumLink::Type::DisplayMessage:
    case AlbumLink::Type::ViewerHelp: return Figure::Info;
    case AlbumLink::Type::ExitViewer: return Figure::Exit;
    // A negative linkGlyphIndex makes linkGlyph return a null image; any other unlisted type gets
    // a plain dot.
    default: return linkGlyphIndex(type) < 0 ? Figure::None : Figure::Dot;
    }
}

// A filled triangle spanning x to x + w, centred at half of h and 0.7 h tall; right puts the tip
// at the right end. For s 20, Right puts the base at x 4 and the tip at x 16, from y 3 to 17.
void arrow(QPainter &p, double x, double w, double h, bool right)
{
    const double y = h / 2;
    const double tip = right ? x + w : x;
    const double base = right ? x : x + w;
    p.drawPolygon(QPolygonF({QPointF(base, y - h * 0.35), QPointF(tip, y), QPointF(base, y + h * 0.35)}));
}

void drawFigure(QPainter &p, Figure figure, double s)
{
    const QColor ink(30, 60, 130);
    // Pen off and ink brush by default; figures that need an outline or another fill set their
    // own.
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    switch (figure) {
    case Figure::Right: arrow(p, s * 0.2, s * 0.6, s, true); break;
    case Figure::Left: arrow(p, s * 0.2, s * 0.6, s, false); break;
    case Figure::DoubleRight:
        arrow(p, s * 0.1, s * 0.4, s, true);
        arrow(p, s * 0.5, s * 0.4, s, true);
        break;
    case Figure::Home:
        p.drawPolygon(QPolygonF({QPointF(s * 0.5, s * 0.1), QPointF(s * 0.9, s * 0.5), QPointF(s * 0.1, s * 0.5)}));
        p.drawRect(QRectF(s * 0.22, s * 0.5, s * 0.56, s * 0.38));
        break;
    case Figure::Back: {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, s * 0.12));
        // A three-quarter ring that starts at the top (90 degrees, in sixteenths) and sweeps 270
        // degrees clockwise; the triangle then adds an arrowhead near its start.
        p.drawArc(QRectF(s * 0.25, s * 0.25, s * 0.55, s * 0.55), 90 * 16, -270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({QPointF(s * 0.3, s * 0.12), QPointF(s * 0.55, s * 0.27), QPointF(s * 0.3, s * 0.42)}));
        break;
    }
    case Figure::Page:
        // Outlined figures use a pen of s / 16, never under 1 pixel: 1 at size 16, 2 at size 32.
        p.setPen(QPen(ink, std::max(1.0, s / 16)));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(s * 0.2, s * 0.1, s * 0.6, s * 0.8));
        p.drawLine(QPointF(s * 0.32, s * 0.35), QPointF(s * 0.68, s * 0.35));
        p.drawLine(QPointF(s * 0.32, s * 0.55), QPointF(s * 0.68, s * 0.55));
        break;
    case Figure::Play: arrow(p, s * 0.25, s * 0.55, s, true); break;
    case Figure::Pause:
        p.drawRect(QRectF(s * 0.25, s * 0.2, s * 0.18, s * 0.6));
        p.drawRect(QRectF(s * 0.57, s * 0.2, s * 0.18, s * 0.6));
        break;
    case Figure::Stop: p.drawRect(QRectF(s * 0.22, s * 0.22, s * 0.56, s * 0.56)); break;
    case Figure::Mail:
        p.setPen(QPen(ink, std::max(1.0, s / 16)));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(s * 0.1, s * 0.25, s * 0.8, s * 0.5));
        p.drawPolyline(QPolygonF({QPointF(s * 0.1, s * 0.25), QPointF(s * 0.5, s * 0.55), QPointF(s * 0.9, s * 0.25)}));
        break;
    case Figure::Globe:
        p.setPen(QPen(ink, std::max(1.0, s / 16)));
        p.setBrush(QColor(170, 210, 250));
        p.drawEllipse(QRectF(s * 0.12, s * 0.12, s * 0.76, s * 0.76));
        // A narrower ellipse of the same height draws a meridian, and the line the equator.
        p.drawEllipse(QRectF(s * 0.32, s * 0.12, s * 0.36, s * 0.76));
        p.drawLine(QPointF(s * 0.12, s * 0.5), QPointF(s * 0.88, s * 0.5));
        break;
    case Figure::Info:
        p.drawEllipse(QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8));
        p.setBrush(Qt::white);
        // A white stem and dot draw the letter i inside the filled circle.
        p.drawRect(QRectF(s * 0.44, s * 0.42, s * 0.12, s * 0.32));
        p.drawEllipse(QRectF(s * 0.43, s * 0.22, s * 0.14, s * 0.14));
        break;
    case Figure::Exit:
        // Exit uses its own red and round caps instead of the ink colour.
        p.setPen(QPen(QColor(170, 30, 30), s * 0.14, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.25, s * 0.25), QPointF(s * 0.75, s * 0.75));
        p.drawLine(QPointF(s * 0.75, s * 0.25), QPointF(s * 0.25, s * 0.75));
        break;
    case Figure::Dot: p.drawEllipse(QRectF(s * 0.3, s * 0.3, s * 0.4, s * 0.4)); break;
    case Figure::None: break;
    }
}

} // namespace

QImage linkGlyph(AlbumLink::Type linkType, int size)
{
    const Figure figure = figureOf(linkType);
    // Both a type without a figure and a non-positive size give a null image.
    if (figure == Figure::None || size <= 0)
        return {};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The size goes in as a double, so fractions such as s * 0.35 keep sub-pixel positions under
    // antialiasing.
    drawFigure(p, figure, size);
    return image;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/buttons/mavobutton.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "navigation/launchpolicy.h"
#include "page/objects/buttons/buttonpictures.h"
#include "page/objects/pageobjectcontext.h"

namespace {

// Implements the file, sound and video buttons placed on a page. update copies the record's file
// names, loads an optional custom picture and fixes geometry and hint; paint then draws that
// picture or a standard one chosen from kind, video window and playing state. setActive and
// setMediaStatus store state and return whether the button needs repainting. centredStart centres
// a fixed size inside a larger span.
int centredStart(int start, int length, int size)
{
    return length > size ? start + (length - size) / 2 : start;
}

QImage readButtonImage(const QString &path)
{
    // An empty name gives a null image, which update treats as no custom picture.
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    // Shown as stored, like every picture of an album.
    reader.setAutoTransform(false);
    return reader.read();
}

} // namespace

TMavoButton::TMavoButton(const ObjectRecord &record)
    : PageObject(record)
{
}

TMavoObjectType TMavoButton::kind() const
{
    // Every kind other than video and sound is handled as an attachment.
    const TMavoObjectType type = record().kind;
    return type == _Video || type == _Sound ? type : _Attachment;
}

bool TMavoButton::Loop() const
{
    // Looping applies only to media buttons; for attachments the option is ignored.
    return isMediaButton() && record().option(2);
}

bool TMavoButton::OwnVideoWindow() const
{
    return kind() == _Video && record().option(3);
}

bool TMavoButton::StretchVideo() const
{
    return kind() == _Video && record().option(1);
}

QColor TMavoButton::VideoBGColor() const
{
    return record().style.shadowColor.toQColor();
}

bool TMavoButton::isMediaButton() const
{
    return kind() == _Video || kind() == _Sound;
}

bool TMavoButton::playsOnPage() const
{
    return kind() == _Video && !OwnVideoWindow();
}

bool TMavoButton::isPlaying() const
{
    // Paused counts as playing, so pausing keeps the playing picture.
    return m_status == MediaStatus::Playing || m_status == MediaStatus::Paused;
}

QRect TMavoButton::ButtonRect(TMavoObjectType kind, const QRect &rect, bool ownVideoWindow, int size)
{
    // An on-page video keeps its rectangle, grown to at least size on each side; a video with its
    // own window becomes a size square at the top-left.
    if (kind == _Video && !ownVideoWindow)
        return QRect(rect.topLeft(), QSize(std::max(rect.width(), size), std::max(rect.height(), size)));
    if (kind == _Video)
        return QRect(rect.topLeft(), QSize(size, size));
    // Other buttons are centred in a larger rectangle: left 10, width 80 and size 50 give left 25;
    // a span not wider than size keeps its start.
    return QRect(centredStart(rect.left(), rect.width(), size), centredStart(rect.top(), rect.height(), size), size,
                 size);
}

QString TMavoButton::ButtonHint(TMavoObjectType kind, const QString &fileName)
{
    // Without a file there is no hint.
    if (fileName.isEmpty())
        return {};
    const QString name = QFileInfo(fileName).fileName();
    switch (kind) {
    case _Video:
        return QStringLiteral("Display the video, ") + name;
    case _Sound:
        return QStringLiteral("Play the audio file, ") + name;
    default:
        return (LaunchPolicy::isWindowsProgramName(name) ? QStringLiteral("Run the program, ")
                                                         : QStringLiteral("Display the file, "))
               + name;
    }
}

bool TMavoButton::update(const PageObjectContext &context)
{
    m_fileName = record().fileName;
    m_applicationLoadWarning = context.runProgramWarning;
    m_buttonImageFile = record().relatedFileName;
    // The picture is read before placing because its size replaces the standard square below.
    m_buttonImage = readButtonImage(m_buttonImageFile);
    if (m_buttonImage.isNull())
        m_buttonImageFile.clear(); // an unreadable picture is forgotten; the standard one is used
    QRect placed = ButtonRect(kind(), geometry(), OwnVideoWindow());
    // Buttons that show their picture as it is take the picture's size.
    if (!playsOnPage() && !m_buttonImage.isNull())
        placed.setSize(m_buttonImage.size());
    setGeometry(placed);
    setHint(ButtonHint(kind(), m_fileName));
    // Always reports success.
    return true;
}

QString TMavoButton::listCaption() const
{
    return QFileInfo(m_fileName).fileName();
}

bool TMavoButton::shownOnPage() const
{
    // Autostart buttons stay off the page unless they are on-page videos.
    return !Autostart() || playsOnPage();
}

bool TMavoButton::setActive(bool active)
{
    if (m_active == active)
        return false;
    m_active = active;
    // A repaint is needed only where paint draws the active frame: media buttons that do not play
    // on the page.
    return isMediaButton() && !playsOnPage();
}

bool TMavoButton::setMediaStatus(MediaStatus status)
{
    if (m_status == status)
        return false;
    const bool wasPlaying = isPlaying();
    m_status = status;
    // Repaints only when the picture changes, crossing between stopped and playing or paused;
    // Playing to Paused returns false.
    return wasPlaying != isPlaying();
}

QImage TMavoButton::currentPicture() const
{
    if (!m_buttonImage.isNull())
        return m_buttonImage;
    // A readable custom picture wins; otherwise the standard picture, highlighted for autostart
    // buttons.
    return StandardButtonPicture(ButtonPictureFor(kind(), OwnVideoWindow(), isPlaying()), Autostart());
}

void TMavoButton::paint(QPainter &painter, const QRect &rect) const
{
    const QImage picture = currentPicture();
    painter.save();
    if (playsOnPage()) {
        painter.fillRect(rect, VideoBGColor());
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        // The frame is drawn one pixel in from the right and bottom so it stays inside rect.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        // The picture shrinks only where the rectangle is smaller and is centred: a 50 x 50
        // picture in a 200 x 150 rectangle lands at offset (75, 50).
        const QSize size = picture.size().boundedTo(rect.size());
        const QRect target(rect.left() + (rect.width() - size.width()) / 2,
                           rect.top() + (rect.height() - size.height()) / 2, size.width(), size.height());
        painter.drawImage(target, picture);
    } else {
        // Other buttons stretch the picture to the whole rectangle.
        painter.drawImage(rect, picture);
        if (m_active && isMediaButton()) {
            // The active frame is drawn without antialiasing, one pixel inside rect with rounded
            // corners.
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QPen(Qt::red, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(rect.adjusted(0, 0, -1, -1), 3, 3);
        }
    }
    painter.restore();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/buttons/mediabutton.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "navigation/launchpolicy.h"
#include "page/objects/buttons/buttonpictures.h"
#include "page/objects/pageobjectcontext.h"

namespace {

// Centres a span of size inside a longer span, else keeps its start: start 100, length 80, size 50
// gives 115; with length 40 it stays 100 and the button overhangs the record's rectangle.
int centredStart(int start, int length, int size)
{
    return length > size ? start + (length - size) / 2 : start;
}

// An empty path or an unreadable file gives a null image, which update takes to mean "no picture
// of its own".
QImage readButtonImage(const QString &path)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    // Shown as stored, like every picture of an album.
    reader.setAutoTransform(false);
    return reader.read();
}

} // namespace

MediaButton::MediaButton(const ObjectRecord &record)
    : PageObject(record)
{
}

// Any stored kind other than Video or Sound is reported as Attachment, so the remaining methods
// only ever see these three kinds.
ObjectKind MediaButton::kind() const
{
    const ObjectKind type = record().kind;
    return type == ObjectKind::Video || type == ObjectKind::Sound ? type : ObjectKind::Attachment;
}

// Option 2 counts only for video and sound buttons; a file button never loops whatever the record
// holds.
bool MediaButton::loop() const
{
    return isMediaButton() && record().option(2);
}

// Options 3 and 1 are read only for video buttons, so for sound and file buttons both flags are
// false.
bool MediaButton::ownVideoWindow() const
{
    return kind() == ObjectKind::Video && record().option(3);
}

bool MediaButton::stretchVideo() const
{
    return kind() == ObjectKind::Video && record().option(1);
}

// The video background reuses the record's shadow colour field.
QColor MediaButton::videoBackgroundColor() const
{
    return record().style.shadowColor.toQColor();
}

bool MediaButton::isMediaButton() const
{
    return kind() == ObjectKind::Video || kind() == ObjectKind::Sound;
}

bool MediaButton::playsOnPage() const
{
    return kind() == ObjectKind::Video && !ownVideoWindow();
}

// Paused counts as playing, so pausing keeps the button's playing picture rather than returning to
// the idle one.
bool MediaButton::isPlaying() const
{
    return m_status == MediaStatus::Playing || m_status == MediaStatus::Paused;
}

// On-page video: rect (10,10,30,20) becomes (10,10,50,50), while (10,10,200,100) stays as is.
// Own-window video: a 50 square at (10,10). Sound or file in (0,0,100,80): (25,15,50,50).
QRect MediaButton::buttonRect(ObjectKind kind, const QRect &rect, bool ownVideoWindow, int size)
{
    if (kind == ObjectKind::Video && !ownVideoWindow)
        return QRect(rect.topLeft(), QSize(std::max(rect.width(), size), std::max(rect.height(), size)));
    if (kind == ObjectKind::Video)
        return QRect(rect.topLeft(), QSize(size, size));
    return QRect(centredStart(rect.left(), rect.width(), size), centredStart(rect.top(), rect.height(), size), size,
                 size);
}

// Only the last path component is shown; for file buttons the name alone decides between "Run the
// program" and "Display the file".
QString MediaButton::buttonHint(ObjectKind kind, const QString &fileName)
{
    if (fileName.isEmpty())
        return {};
    const QString name = QFileInfo(fileName).fileName();
    switch (kind) {
    case ObjectKind::Video:
        return QStringLiteral("Display the video, ") + name;
    case ObjectKind::Sound:
        return QStringLiteral("Play the audio file, ") + name;
    default:
        return (LaunchPolicy::isWindowsProgramName(name) ? QStringLiteral("Run the program, ")
                                                         : QStringLiteral("Display the file, "))
               + name;
    }
}

// Re-reads the record and the picture on every call, and always reports success. The picture is
// read before placing the button because its size can override the computed one.
bool MediaButton::update(const PageObjectContext &context)
{
    m_fileName = record().fileName;
    m_applicationLoadWarning = context.runProgramWarning;
    m_buttonImageFile = record().relatedFileName;
    m_buttonImage = readButtonImage(m_buttonImageFile);
    if (m_buttonImage.isNull())
        m_buttonImageFile.clear(); // an unreadable picture is forgotten; the standard one is used
    // The top left comes from buttonRect; a sound button with a 64×40 picture in (0,0,100,80)
    // keeps (25,15) and takes the size 64×40, while an on-page video keeps its frame size.
    QRect placed = buttonRect(kind(), geometry(), ownVideoWindow());
    // Buttons that show their picture as it is take the picture's size.
    if (!playsOnPage() && !m_buttonImage.isNull())
        placed.setSize(m_buttonImage.size());
    setGeometry(placed);
    setHint(buttonHint(kind(), m_fileName));
    return true;
}

QString MediaButton::listCaption() const
{
    return QFileInfo(m_fileName).fileName();
}

// Autostarting buttons are hidden unless they are on-page videos, which still need their frame.
bool MediaButton::shownOnPage() const
{
    return !autostart() || playsOnPage();
}

// The active state is stored for every button, but a change is reported only where paint shows it:
// the red frame of a video or sound button that does not play on the page.
bool MediaButton::setActive(bool active)
{
    if (m_active == active)
        return false;
    m_active = active;
    return isMediaButton() && !playsOnPage();
}

// Returns true only when the button crosses between playing or paused and any other status;
// Playing to Paused changes nothing drawn and gives false.
bool MediaButton::setMediaStatus(MediaStatus status)
{
    if (m_status == status)
        return false;
    const bool wasPlaying = isPlaying();
    m_status = status;
    return wasPlaying != isPlaying();
}

// A readable picture of its own is used in every status; otherwise the standard picture is picked
// by kind, window, playing state and autostart.
QImage MediaButton::currentPicture() const
{
    if (!m_buttonImage.isNull())
        return m_buttonImage;
    return standardButtonPicture(buttonPictureFor(kind(), ownVideoWindow(), isPlaying()), autostart());
}

// The painter state is saved and restored, so callers keep their pen, brush and hints.
void MediaButton::paint(QPainter &painter, const QRect &rect) const
{
    const QImage picture = currentPicture();
    painter.save();
    if (playsOnPage()) {
        // The frame is filled, outlined with a 1-pixel black line inside the rectangle, and the
        // picture is drawn centred; boundedTo caps each side separately, so a 64×64 picture in a
        // 50×40 frame is squeezed to 50×40.
        painter.fillRect(rect, videoBackgroundColor());
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        const QSize size = picture.size().boundedTo(rect.size());
        const QRect target(rect.left() + (rect.width() - size.width()) / 2,
                           rect.top() + (rect.height() - size.height()) / 2, size.width(), size.height());
        painter.drawImage(target, picture);
    } else {
        // Every other button stretches its picture to the whole rectangle.
        painter.drawImage(rect, picture);
        if (m_active && isMediaButton()) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QPen(Qt::red, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(rect.adjusted(0, 0, -1, -1), 3, 3);
        }
    }
    painter.restore();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>

#include "page/objects/mediastatus.h"
#include "page/objects/pageobject.h"

/**
 * A video, sound or file button: a picture that plays its file or opens it.
 * A video button that plays on the page shows a frame of its own size in
 * which the video appears; the others keep the size of their picture. The
 * live control plays the file and tells the button its media status and
 * whether it is the page's active media object, which change its look.
 */
class MediaButton : public PageObject
{
public:
    explicit MediaButton(const ObjectRecord &record);

    /** 7 video, 8 sound, 9 file (any other button type is a file button). */
    ObjectKind kind() const override;
    bool update(const PageObjectContext &context) override;
    QString listCaption() const override;
    void paint(QPainter &painter, const QRect &rect) const override;
    /** An automatic sound or file button, or an automatic video with a window of its own, only plays. */
    bool shownOnPage() const override;
    /** A button with a file is clickable (HasLink). */
    bool hasLink() const override { return !m_fileName.isEmpty(); }

    const QString &filename() const { return m_fileName; }
    bool autostart() const { return record().autostart; }
    bool loop() const;
    bool ownVideoWindow() const;
    bool stretchVideo() const;
    QColor videoBackgroundColor() const;
    /** Warn before a program is launched: the reader's setting and the album's virus warning (ApplicationLoadWarning). */
    bool applicationLoadWarning() const { return m_applicationLoadWarning; }
    /** The picture file drawn instead of the standard picture; empty when none or unreadable. */
    const QString &buttonImage() const { return m_buttonImageFile; }

    /** A video or sound button (file buttons are never the active media object). */
    bool isMediaButton() const;
    /** A video button that plays inside its frame on the page. */
    bool playsOnPage() const;

    /** Marks the button as the page's active media object; true when its look changed. */
    bool setActive(bool active);
    bool isActive() const { return m_active; }
    /** The status of its display; true when its look changed. */
    bool setMediaStatus(MediaStatus status);
    MediaStatus mediaStatus() const { return m_status; }
    /** Playing or paused. */
    bool isPlaying() const;

    /**
     * Where a button of @p kind goes in the rectangle @p rect of its record:
     * a sound or file button is @p size square, centred where the rectangle
     * is larger; a video button with its own window is @p size square at the
     * rectangle's corner; a video on the page takes the rectangle, at least
     * @p size square (ButtonRect).
     */
    static QRect buttonRect(ObjectKind kind, const QRect &rect, bool ownVideoWindow, int size = 50);
    /** The hint over a button showing @p fileName; empty without a file (ButtonHint). */
    static QString buttonHint(ObjectKind kind, const QString &fileName);

private:
    QImage currentPicture() const;

    QString m_fileName;
    QString m_buttonImageFile;
    QImage m_buttonImage;
    bool m_applicationLoadWarning = true;
    bool m_active = false;
    MediaStatus m_status = MediaStatus::None;
};

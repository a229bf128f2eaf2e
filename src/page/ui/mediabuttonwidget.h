// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>

#include "page/objects/mediastatus.h"
#include "page/ui/pageobjectwidget.h"

class MediaButton;
class MediaDisplay;

/**
 * The live control of a video, sound or file button: draws the button and
 * plays its file in a multimedia display made on first use. A video that
 * plays on the page appears in a display laid over the button; sounds and
 * videos with a window of their own play in a display that stays hidden.
 * The display belongs to the button and goes with it.
 */
class MediaButtonWidget : public PageObjectWidget
{
    Q_OBJECT
public:
    MediaButtonWidget(MediaButton &button, QWidget *parent);
    ~MediaButtonWidget() override;

    MediaButton &button() const { return m_button; }

    /** Plays the button's file, on the page or in a window of its own; false with errorString() on failure (PlayInDisplay). */
    bool playInDisplay(bool ownWindow);
    QString errorString() const { return m_errorString; }

    /** Stops playback and hides the display. */
    void stop();
    /** Pauses, or resumes when paused. */
    void pause();
    /** Plays the file again from the start; resumes it when paused (PlayAgain). */
    void playAgain();
    void stepForward();
    void stepBack();

    /** The display's status; none before the first play. */
    MediaStatus status() const;
    bool isPlaying() const;
    /** Marks the button as the active media object and repaints it when its look changed. */
    void setActive(bool active);
    /** The display, or null before the first play. */
    MediaDisplay *display() const;

Q_SIGNALS:
    void mediaStatusChanged(MediaButtonWidget *button, MediaStatus status);
    /** The file played to its end (or was stopped) and does not loop. */
    void trackEnded(MediaButtonWidget *button);
    /** The file could not be played; @p message says why. */
    void playbackFailed(MediaButtonWidget *button, const QString &message);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MediaDisplay &ensureDisplay();
    void placeDisplayOnPage();
    void onStatusChanged(MediaStatus status);
    void onTrackEnded();

    MediaButton &m_button;
    QPointer<MediaDisplay> m_display; // owned: deleted with the button
    QString m_errorString;
    bool m_shifted = false;
};

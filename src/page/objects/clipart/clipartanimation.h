// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>

/**
 * The frames of an animated picture (a GIF of more than one frame) and the
 * time each stays, shown in turn and from the first again after the last.
 * The frames are decoded once, up to a memory budget; a widget's timer
 * drives the animation through advance(), and a still rendering of the page
 * shows the first frame.
 */
class ClipArtAnimation
{
public:
    /** Shortest time a frame stays: a delay of 0 advances every millisecond. */
    static constexpr int MinimumDelayMs = 1;

    /**
     * Reads the frames of @p fileName while their pixels fit in
     * @p budgetBytes (at least the first frame is read). False when the file
     * holds fewer than two readable frames: it is then no animation.
     */
    bool load(const QString &fileName, qint64 budgetBytes, int allocationLimitMB);

    bool isAnimated() const { return m_frames.size() > 1; }
    int frameCount() const { return int(m_frames.size()); }
    int frameIndex() const { return m_index; }
    /** The frame shown now; a null image when nothing is loaded. */
    QImage currentFrame() const { return m_frames.isEmpty() ? QImage() : m_frames[m_index].image; }
    /** How long the current frame stays, in milliseconds. */
    int currentDelay() const { return m_frames.isEmpty() ? MinimumDelayMs : m_frames[m_index].delayMs; }

    /** Shows the next frame (the first after the last) and returns how long it stays. */
    int advance();
    /** Replaces every frame by @p change of it (transparency applied once at load). */
    void changeFrames(const std::function<QImage(const QImage &)> &change);
    /** Back to the first frame. */
    void rewind() { m_index = 0; }

private:
    struct Frame {
        QImage image;
        int delayMs = MinimumDelayMs;
    };
    QList<Frame> m_frames;
    int m_index = 0;
};

/**
 * The delay of each frame of a GIF in hundredths of a second, as stored in
 * its graphic control extensions (0 for a frame without one), read from the
 * block structure alone; reading stops at the first block that does not fit (GifFrameDelays).
 */
QList<int> gifFrameDelays(const QByteArray &data);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "music/musicplayer.h"
#include "page/ui/mediadisplay.h"

/**
 * The background music's player: a hidden multimedia display, so that the
 * music plays through the same Qt Multimedia path as the page's sound
 * buttons (MIDI included). A file that cannot be opened, fails while
 * playing or stops making progress counts as failed.
 */
class DisplayMusicPlayer : public MusicPlayer
{
    Q_OBJECT
public:
    explicit DisplayMusicPlayer(QObject *parent = nullptr);

    bool play(const QString &fileName) override;
    void pause() override;
    void resume() override;
    void close() override;
    MediaStatus status() const override { return m_display.status(); }

    /** The display the music plays in (never shown). */
    MediaDisplay &display() { return m_display; }

private:
    void onTrackEnded();

    MediaDisplay m_display;
    bool m_failed = false;
};

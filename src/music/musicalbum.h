// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QString>
#include <QStringList>

class AlbumDocument;

/** AlbumBGMusicMode: when the album's music plays. */
enum class MusicMode : int {
    Never = 0,           ///< "Never play background music"
    DuringSlideshow = 1, ///< "Play background music during a slideshow"
    Always = 2,          ///< "Always play background music when viewing album"
};

/**
 * What the background music needs to know of the open album: its mode, its
 * order and the entries of its music index as the album file reader loaded
 * them (a missing or empty index has already turned the mode to Never).
 */
struct MusicAlbum {
    /** The stored mode; values other than the three known ones are kept as they are. */
    int mode = int(MusicMode::Never);
    bool random = false; ///< BGMusicRandom
    QStringList entries; ///< the music index, one stored file name per entry, in playlist order
    /** Turns a stored name into a file of the album's folders; without it names are taken as they are. */
    std::function<QString(const QString &storedName)> resolve;

    /** The album plays background music (its mode is not Never). */
    bool hasMusic() const { return mode != int(MusicMode::Never); }
    QString resolved(const QString &storedName) const { return resolve ? resolve(storedName) : storedName; }

    /** The music settings and index of an open album; an album that is not open has no music. */
    static MusicAlbum fromDocument(const AlbumDocument &album);
};

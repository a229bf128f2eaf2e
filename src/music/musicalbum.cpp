// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/musicalbum.h"

#include "storage/albumdocument.h"
#include "storage/filereference.h"

MusicAlbum MusicAlbum::fromDocument(const AlbumDocument &album)
{
    const AlbumRecord &record = album.record();
    MusicAlbum music;
    if (!record.isOpen())
        return music;
    music.mode = record.musicMode;
    music.random = record.musicRandom;
    music.entries = record.music;
    // The resolver is copied so that names still resolve while the document changes.
    music.resolve = [resolver = album.resolver()](const QString &storedName) {
        return resolver.checkedPathFileName(ReferenceKind::Media, storedName);
    };
    return music;
}

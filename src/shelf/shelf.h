// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>
#include <QVector>

#include "shelf/shelffile.h"
#include "shelf/shelflocations.h"
#include "shelf/shelfslot.h"

class MessageService;

/**
 * One shelf of albums as the shelf window shows it: the entries of the shelf
 * file in use, the operations on them (add, edit, move, remove: entries only,
 * never the album files), the switch between shelf files, and the rules for
 * shelves that cannot be written (a CD). Widget-free; every message goes
 * through the message service.
 */
class Shelf : public QObject
{
    Q_OBJECT
public:
    static constexpr int VisibleSpines = 15;

    /** What a click on an album's spine led to (pukOpenClick). */
    enum class OpenResult {
        Open = 0,         ///< the album exists: open chosenPath()
        Missing = 1,      ///< not found; the reader was told or kept the entry
        Removed = 2,      ///< not found and taken off the shelf at the reader's wish
        NoAlbum = 3,      ///< the slot holds no album
    };

    Shelf(const ShelfLocations &locations, MessageService &messages, QObject *parent = nullptr);

    const ShelfLocations &locations() const { return m_locations; }

    /** Albums opened elsewhere are queued for the shelf (the `Add2Shelf` setting). */
    void setAdd2Shelf(bool on) { m_add2Shelf = on; }
    bool add2Shelf() const { return m_add2Shelf; }
    /** The shelf file chosen by the reader (`LastOpenedShelf`); empty for the default shelf. */
    void setRememberedShelf(const QString &path) { m_rememberedShelf = path; }
    QString rememberedShelf() const { return m_rememberedShelf; }
    /** The album on display, whose spine is marked. */
    void setOpenAlbumPath(const QString &path) { m_openAlbumPath = path; }
    bool isOpenAlbum(int slot) const;

    // The shelf file
    QString fileName() const { return m_fileName; }
    bool isReadOnly() const { return m_readOnly; }
    /**
     * Loads the shelf in use and, when it holds no album, stands the example
     * album in slot 3 (the shelf window's start).
     */
    bool loadCurrent();
    /**
     * Loads @p file (LoadEntries): its entries (at least 15) or, for a missing
     * file, one free slot; then, unless the shelf is read-only, the queued
     * additions, after which the queue is deleted. True when a slot holds an album.
     */
    bool loadEntries(const QString &file);
    /** Writes the entries back (SaveEntries); does nothing for a read-only shelf. False when writing failed. */
    bool saveEntries();

    // Several shelves
    /** Saves this shelf, remembers @p path (".shelf" added when it has no extension) and loads it. */
    bool newShelf(const QString &path);
    /** Like newShelf(), but a disabled shelf file is refused with the reader told why. */
    bool openShelf(const QString &path);
    /** Saves this shelf, forgets the remembered one and loads the shelf in use by default. */
    bool openDefaultShelf();
    /** Remembers @p path (".shelf" added when it has no extension) and writes the entries into it. */
    bool saveShelfAs(const QString &path);
    static QString withShelfSuffix(const QString &path);

    // The entries
    int slotCount() const { return int(m_contents.entries.size()); }
    /** A copy of a slot; a slot past the end reads as free. */
    ShelfSlot slotAt(int slot) const;
    QString title() const { return m_contents.title; }
    void setTitle(const QString &title);
    VclColor titleColor() const { return m_contents.titleColor; }
    void setTitleColor(VclColor color);

    /** The first free slot from @p start, else a new slot at the end (GetNewAlbumLocation); -1 when none can be added. */
    int getNewAlbumLocation(int start);
    /** Puts every album file of @p paths on the shelf from @p start on (AddFilesToShelf); returns how many. */
    int addFilesToShelf(const QStringList &paths, int start);
    /** Moves an album to the first free slot from @p to (a drag within the shelf). */
    bool moveAlbum(int from, int to);
    /** An entry names @p path (letter case ignored; "%" paths resolved). */
    bool isAlbumOnShelf(const QString &path) const;
    /** The name of an album: its AlbumName for a project file, else its file name without extension (getalbumname). */
    static QString getalbumname(const QString &path);
    /** Takes an entry off the shelf; the album's files stay where they are. */
    void removeAlbum(int slot);
    /** Takes off every album whose file is gone, except those on CDs and removable media. Returns how many. */
    int removeMissingAlbums();

    /** A slot as the properties dialog starts with it, empty values given their defaults (getsettings). */
    ShelfSlot editableSlot(int slot, bool adding) const;
    /**
     * Stores what the properties dialog returned. When adding an album that is
     * already on the shelf the reader is asked first; false when nothing was stored.
     */
    bool storeSlot(int slot, const ShelfSlot &entry, bool adding);

    /** What a click on a spine does; chosenPath() is then the album to open. */
    OpenResult openAlbum(int slot);
    QString chosenPath() const { return m_chosenPath; }

    /** The tip shown over a spine; empty for a free slot. */
    QString hint(int slot) const;
    /** The window caption with the first visible slot at @p offset. */
    QString caption(int offset) const;
    /** @p offset kept between 0 and the number of entries less one screenful. */
    int clampedOffset(int offset) const;
    /** The CD identity of the medium @p path lies on; empty when there is none. */
    QString cdIdentity(const QString &path) const;

    static bool isAlbumFileName(const QString &path);
    /** A new spine's random colour, height and style. */
    static QString randomColor();
    static QString randomHeight();
    static QString randomStyle();

Q_SIGNALS:
    /** Slots, heading or the file in use changed: repaint. */
    void changed();

private:
    void setFile(const QString &file);
    void applyPendingAdditions();
    ShelfSlot &ensureSlot(int slot);

    ShelfLocations m_locations;
    MessageService &m_messages;
    bool m_add2Shelf = true;
    QString m_rememberedShelf;
    QString m_openAlbumPath;
    QString m_fileName;
    bool m_readOnly = false;
    /** The file could not be read: it is not written over. */
    bool m_unreadable = false;
    ShelfContents m_contents;
    QString m_chosenPath;
};

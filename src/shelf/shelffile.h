// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVector>

#include "shelf/atomicfilewriter.h"
#include "shelf/shelfslot.h"
#include "storage/vclcolor.h"

/** What a shelf file holds: its heading and its entries. */
struct ShelfContents
{
    QString title = defaultTitle();
    VclColor titleColor = VclColor::Navy;
    /** The file turns the shelf command off; read, never written. */
    bool disabled = false;
    QVector<ShelfSlot> entries;

    static QString defaultTitle() { return QStringLiteral("My Albums"); }
    /** The number of entries the file needs: one past the last slot with a name. */
    int usedSlotCount() const;
};

/**
 * The shelf file format: an INI file with a [General] section (Title,
 * TitleColor, AlbumCount, Disabled) and one [Album_n] section per slot with
 * Name, Path, Color, Height, Style, Font, FontColor, FontSize and CD.
 * Writing changes only these keys and sections: anything else in the file
 * (the Disabled key, sections other programs added) is kept.
 */
class ShelfFile
{
public:
    /** Slots read from a file: at least this many, whatever AlbumCount says. */
    static constexpr int MinSlots = 15;
    /** More entries than this are not read: a damaged AlbumCount must not exhaust memory. */
    static constexpr int MaxSlots = 100000;

    static QString suffix() { return QStringLiteral("shelf"); }

    /** Reads an existing file; false with @p error when it cannot be read. */
    static bool read(const QString &path, ShelfContents *contents, QString *error);
    /** The file exists and its [General] Disabled is true. */
    static bool isDisabled(const QString &path);

    /**
     * Writes @p contents into @p path (SaveEntries): Title, TitleColor, every
     * slot with a name in full, the sections of the other entries erased, and
     * AlbumCount. The file is replaced in one step; on failure the old file is
     * untouched and @p error says why. An existing file that cannot be read is
     * not replaced, so that nothing in it is lost.
     */
    static bool write(const QString &path, const ShelfContents &contents, QString *error,
                      const AtomicFileWriter::FaultHook &faultHook = {});

    /** The bytes write() would put in a new file (tests). */
    static QByteArray serialize(const ShelfContents &contents);

    static QString albumSection(int slot) { return QStringLiteral("Album_%1").arg(slot); }
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QSize>
#include <QString>

#include "base/pagegeometry.h"
#include "storage/decorationrecords.h"
#include "storage/filereference.h"
#include "storage/pagebackground.h"
#include "storage/pagerecord.h"

class IniFile;

/** What reading a page depends on besides the page file itself. */
struct PageReadContext {
    /** The page surface the positions are converted for. */
    PageMetrics metrics;
    /** Resolves the stored file names against the project folder. */
    FileResolver resolver;
    /** The album's page default; its first colour is the default colour of a page's own background. */
    PageBackground albumPageBackground;
    /** The album's default picture border and shadow, used when an object's group is incomplete. */
    BorderRecord defaultBorder;
    ShadowRecord defaultShadow;
    /** The album's ProportionalFonts setting: font sizes scale with the displayed page. */
    bool proportionalFonts = true;
    /** False reads the settings only (the back cover shows the cover's background without its objects). */
    bool readObjects = true;
    /** False keeps file names as stored; readers that only need texts skip the file system this way. */
    bool resolveFileNames = true;
};

/** The outcome of reading a page file. */
struct PageReadResult {
    enum class Status { Ok, NotFound, Unreadable };

    Status status = Status::Ok;
    /** The message to show when the status is not Ok. */
    QString errorString;
    PageRecord page;

    bool ok() const { return status == Status::Ok; }
};

/**
 * Reads page files (".pag"): the `PageInfo` settings and every object
 * section Item_1 … Item_n (n = `Items`, default 200) in stacking order.
 * Sections with a missing or unknown kind are skipped, sections past the
 * item count are ignored, and every value falls back to its default on its
 * own, so a damaged page still yields whatever can be read. No widgets are
 * involved; a reader can be shared by threads since reading is const.
 */
class PageReader
{
public:
    explicit PageReader(const PageReadContext &context);

    const PageReadContext &context() const { return m_context; }

    /** Reads the page file at @p path. */
    PageReadResult readFile(const QString &path) const;
    /** Reads a page from an already parsed file. */
    PageRecord read(const IniFile &ini) const;
    /** The `PageInfo` settings alone. */
    PageSettings readSettings(const IniFile &ini) const;
    /**
     * The object of section "Item_" + @p item, with font sizes scaled from
     * @p designSize; nullopt when the section has no known kind.
     */
    std::optional<ObjectRecord> readObject(const IniFile &ini, int item, const QSize &designSize) const;

    /**
     * The image file a picture shows: its converted copy (ConvFileName,
     * resolved) when that file exists, else its FileName.
     */
    QString pictureFile(const ObjectRecord &picture) const;

    /** "Item_" + n. */
    static QString sectionTitle(int item);
    /** The numbers of the existing "Item_" sections from 1 to @p itemCount, ascending. */
    static QList<int> itemNumbers(const IniFile &ini, int itemCount);

private:
    QRect readRect(const IniFile &ini, const QString &section) const;
    void readFileNames(const IniFile &ini, const QString &section, ObjectRecord &object) const;
    AlbumLink readLink(const IniFile &ini, const QString &section, const ObjectRecord &object) const;
    QString resolve(ReferenceKind kind, const QString &name) const;

    PageReadContext m_context;
};

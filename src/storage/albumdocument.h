// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "storage/albumrecord.h"
#include "storage/filereference.h"
#include "storage/pagelist.h"
#include "storage/pagereader.h"

class IniFile;
class MessageService;

/** The user settings that opening an album starts from. */
struct AlbumOpenDefaults {
    PageTurnSettings storedPageTurn;
    QString defaultCornerName = QStringLiteral("Standard Corner");
    bool autoAddShadows = false;
    bool autoAddCorners = false;
    bool autoAddBorders = false;
    bool rememberLastPage = false;
};

/** The album's base name: no / " : \ { }, blanks as underscores, at most 15 characters. */
QString albumBaseName(const QString &albumFilePath);

/**
 * The open album: its record, its page list and the resolver of its project
 * folder. Reading the album file happens here; showing pages, fonts and music
 * are done by the caller once open() succeeded.
 */
class AlbumDocument
{
public:
    enum class OpenResult {
        Opened,
        NotAnAlbum,  ///< no AlbumVersion: nothing was cleared
        Declined,    ///< the reader chose not to open a newer album
        Failed,      ///< the album file could not be read
        IndexFailed, ///< the record is filled but the page index is missing or empty
    };

    /** The current format version. */
    static constexpr int CurrentVersion = 50;

    OpenResult openAlbum(const QString &path, bool compiled, const AlbumOpenDefaults &defaults,
                         MessageService &messages);
    /**
     * Whether @p path is an album file (it has an AlbumVersion); otherwise
     * tells the reader that it is missing or not an album. Reads nothing else.
     */
    static bool checkAlbumFile(const QString &path, MessageService &messages);
    /** Resets to the no-album state (clearallvalues). */
    void clearAllValues(const AlbumOpenDefaults &defaults);
    /** Ends the open album; the record stays readable until the next open. Returns the page-turn settings to store (CloseAlbum). */
    PageTurnSettings closeAlbum();

    bool isOpen() const { return m_open; }
    const AlbumRecord &record() const { return m_record; }
    const PageList &pages() const { return m_pages; }
    const FileResolver &resolver() const { return m_resolver; }
    /** The page to show first (the cover unless the last page is remembered). */
    int initialPage() const { return m_initialPage; }

    /** Where a page index is read from. */
    struct PageSource {
        QString file;            ///< empty when the page has no file
        bool backCover = false;  ///< the back cover shows the cover file's background only
    };
    /**
     * The page file of @p pageIndex: the page's own file, or for the back
     * cover (the index after the last page, when the album has one) the
     * cover's file.
     */
    PageSource pageSource(int pageIndex) const;

    /** What reading this album's pages needs, for a page surface of @p metrics. */
    PageReadContext pageReadContext(const PageMetrics &metrics) const;

    /** Parses "MVA2.0", "MVA1.0" or a number. */
    static int parseAlbumVersion(const QString &text);

private:
    bool checkVersion(const IniFile &ini, MessageService &messages);
    void readGeneral(const IniFile &ini, const AlbumOpenDefaults &defaults);
    void readMusicList(const IniFile &ini);
    void readLayout(const IniFile &ini, const AlbumOpenDefaults &defaults);
    void readDecorations(const IniFile &ini, const AlbumOpenDefaults &defaults);

    AlbumRecord m_record;
    PageList m_pages;
    FileResolver m_resolver;
    bool m_open = false;
    int m_initialPage = 0;
};

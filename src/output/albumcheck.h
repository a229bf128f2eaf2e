// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "output/checkfinding.h"
#include "output/fontmatcher.h"
#include "output/mediaprober.h"
#include "storage/albumpackage.h"
#include "storage/pagereader.h"

class AlbumDocument;

/**
 * Looks through an open album for what is wrong or at risk: page files
 * that are missing or unreadable, files of objects and of the album that
 * are missing, unreadable or (pictures) do not decode, links to pages the
 * album lacks and to albums or files that are not there, fonts shown by a
 * family that is not metric-compatible, media GStreamer here cannot play,
 * and names stored as Windows paths that now reach other files than their
 * author meant. Reads only; every finding is one CheckFinding.
 */
class AlbumCheck
{
public:
    /** @p programPath stands for the viewer's own place in links to "%" paths. */
    AlbumCheck(const AlbumDocument &document, const QString &programPath);

    /** Runs every check of the open album. */
    QList<CheckFinding> run();

    /** Findings for package entries the listing leaves out. */
    static QList<CheckFinding> unsafeEntries(const PackageListing &listing);
    /** Findings for entries the listing meant to unpack that were not unpacked (damaged data). */
    static QList<CheckFinding> damagedEntries(const PackageListing &listing, const QStringList &unpackedFiles);

private:
    struct FileUse {
        int page = -1;
        int item = 0;
        QString stored;   ///< as the album names it
        QString resolved; ///< where it was looked for
        QString what;     ///< "picture", "sound", ...
    };

    void checkAlbumFiles();
    void checkPage(int index);
    void checkObject(int page, const ObjectRecord &object, const ObjectRecord &stored);
    void checkLink(int page, const ObjectRecord &object);
    void checkFile(const FileUse &use, bool picture, bool media);
    void noteFont(const QString &family, int page);
    void noteStoredName(const QString &stored, bool found);
    void checkFonts();
    void checkStoredPaths();
    void add(CheckFinding::Severity severity, CheckFinding::Kind kind, int page, int item, const QString &file,
             const QString &text);
    QString displayName(const FileUse &use) const;
    bool decodes(const QString &path, QString *error);

    const AlbumDocument &m_document;
    QString m_programPath;
    PageReader m_reader;       ///< names resolved as the viewer does
    PageReader m_storedReader; ///< names as stored
    FontMatcher m_fonts;
    MediaProber m_media;
    bool m_mediaSkipNoted = false;
    QList<CheckFinding> m_findings;
    QHash<QString, bool> m_decoded;
    QHash<QString, QString> m_decodeErrors;
    QHash<QString, QList<int>> m_fontPages; ///< family (case-folded) -> pages using it
    QHash<QString, QString> m_fontNames;    ///< case-folded -> as written first
    QStringList m_fontOrder;
    /** File part (case-folded) -> folders (case-folded, "\" separated) it was stored under. */
    QHash<QString, QSet<QString>> m_storedFolders;
    QHash<QString, QString> m_storedExample; ///< file part -> a stored name, for the message
    QStringList m_storedOrder;
    QString m_authorFolder; ///< the project folder on the author's machine, from the page index
    int m_windowsPathsFound = 0;
};

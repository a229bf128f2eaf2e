// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>

/** What a stored name refers to; the numbers are those album code passes around. */
enum class ReferenceKind {
    ClipArt = 0,
    NotAFile = 1,
    PhotoCorner = 2,
    Texture = 3,
    LeftBorder = 4,
    HtmlAddress = 5,
    Media = 6,
};

/**
 * Turns file names stored in an album (often Windows paths from the author's
 * machine) into files of the album's project folder, wherever that folder is
 * now. Names are matched by their file part and, since albums come from
 * Windows, without regard to letter case.
 */
class FileResolver
{
public:
    FileResolver() = default;
    explicit FileResolver(const QString &projectFolder) { setProjectFolder(projectFolder); }

    /** The project folder, normalised with a trailing separator. */
    void setProjectFolder(const QString &folder);
    QString projectFolder() const { return m_projectFolder; }

    /**
     * The resolver: the project folder plus the name's file part when that
     * exists (letter case ignored), else the name as written when that exists,
     * else the project-folder candidate. Empty names, "ERR", kind NotAFile and
     * web addresses for HtmlAddress come back unchanged.
     */
    QString checkedPathFileName(ReferenceKind kind, const QString &name) const;

    /** The file of that name in the project folder (exact name first, then any letter case); empty when none. */
    QString findInProjectFolder(const QString &fileName) const;

    /** True when the file's folder is the project folder. */
    bool fileInProjectDir(const QString &path) const;

    /** Trims blanks; adds (trailing) or removes (not trailing) one final separator. */
    static QString fixpath(const QString &path, bool trailing);
    /** The text after the last backslash, slash or colon. */
    static QString filePart(const QString &storedName);
    /** A name with a web or file-transfer prefix ("http://", "ftp://", any case). */
    static bool isWebAddress(const QString &name);
    /** Finds @p fileName in @p folder, exact first, then without regard to case; empty when none. */
    static QString findInFolder(const QString &folder, const QString &fileName);

private:
    QString m_projectFolder;
};

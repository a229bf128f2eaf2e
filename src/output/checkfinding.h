// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>
#include <QString>

/** One thing an album check found wrong, at risk, or worth a note. */
struct CheckFinding {
    /** How much it matters; notes say what was not checked and change no exit status. */
    enum class Severity { Note = 0, Risk = 1, Error = 2 };

    enum class Kind {
        AlbumMessage = 0,       ///< the viewer warns when opening the album
        MissingPage = 1,        ///< a page of the index has no page file
        UnreadablePage = 2,     ///< a page file cannot be read or is no page file
        MissingFile = 3,        ///< a picture, text, media or other file an object needs is absent
        UnreadableFile = 4,     ///< the file is there but cannot be read
        UndecodablePicture = 5, ///< a picture file that does not decode
        BrokenPageLink = 6,     ///< a link to a page the album does not have
        MissingAlbum = 7,       ///< a link to an album that is not there
        MissingLinkedFile = 8,  ///< a link to a file that is not there
        UnplayableMedia = 9,    ///< a sound or video this system cannot play
        SubstitutedFont = 10,   ///< a font shown by a family that is not metric-compatible
        UnsafeEntry = 11,       ///< a package entry left out because unpacking it is not safe
        DamagedEntry = 12,      ///< a package entry whose data could not be unpacked
        AmbiguousPath = 13,     ///< one file name stands for files of several folders
        WindowsPaths = 14,      ///< note: Windows paths found by their file part
        CheckSkipped = 15,      ///< note: a check that could not run here
    };

    Severity severity = Severity::Error;
    Kind kind = Kind::AlbumMessage;
    int page = -1;  ///< page index; -1 for the album as a whole
    int item = 0;   ///< the object's Item_ section; 0 for the page itself
    QString file;   ///< the file concerned, as the album names it
    QString text;   ///< what is wrong, for a reader

    /** "error", "risk" or "note". */
    static QString severityName(Severity severity);
    /** The kind as a JSON word, e.g. "missingFile". */
    static QString kindName(Kind kind);

    /** "album", "page 3" or "page 3, item 2". */
    QString place() const;
    /** "SEVERITY: PLACE: TEXT" on one line. */
    QString toLine() const;
    QJsonObject toJson() const;
};

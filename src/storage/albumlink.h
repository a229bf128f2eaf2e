// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class IniFile;

/** The click action of a page object: a link type with its page or parameter. */
struct AlbumLink {
    enum class Type : int {
        None = -1,
        GoToPage = 0,
        NextPage = 1,
        PreviousPage = 2,
        CoverPage = 3,
        PreviouslyViewedPage = 4,
        ShowShelf = 5,
        PrintAlbum = 6,
        FindText = 7,
        ImageIndex = 8,
        AlbumContents = 9,
        Slideshow = 10,
        FullScreen = 11,
        BackgroundMusic = 12,
        PlayMultimedia = 13,
        PlayFileByName = 14,
        PauseMultimedia = 15,
        StopMultimedia = 16,
        DisplayImageFile = 17,
        PrintFileByName = 18,
        ViewerHelp = 19,
        DisplayMessage = 20,
        OpenAlbumFile = 21,
        ExitViewer = 22,
        WebPage = 23,
        SendEmail = 24,
        StartOfChapter = 25,
        NextChapter = 26,
        EndOfAlbum = 27,
        LaunchFile = 28,
        ShowOwnImage = 50,  ///< pictures only: the clicked picture in an image window
        PrintOwnImage = 51, ///< pictures only: print the clicked picture
    };

    Type type = Type::None;
    int linkedPage = 0;    ///< target page index of GoToPage
    QString relatedFile;   ///< file, address, message or album of the types that take one

    friend bool operator==(const AlbumLink &, const AlbumLink &) = default;
};

/** A link is set when its type is 0 or more (IsLinkSet). */
bool isLinkSet(const AlbumLink &link);

AlbumLink makeLink(AlbumLink::Type type, const QString &relatedFile, int linkedPage);

/**
 * Reads a link written in the older text notation ("PAGE:12", "Go to Page 3",
 * "#NEXT#", "MAIL:someone", "Send e-mail to someone", "http://…", "HTTP:…").
 * Text that is none of these is a link to page 0, the cover; empty text is no link (ParseLinkText).
 */
AlbumLink parseLinkText(const QString &text);

/** `type` read from a section where the key is missing or no number. */
inline constexpr int MissingLinkType = -55;

/**
 * Reads `type`, `relatedFile` and `linkedPage` of an object
 * section. Returns false (and leaves @p link alone) when `type` is
 * missing, no number or below -1: the section was written by an older
 * version and the caller derives the link from the object (ReadStoredLink).
 */
bool readStoredLink(const IniFile &ini, const QString &section, AlbumLink *link);

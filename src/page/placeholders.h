// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

struct AlbumRecord;
class PageList;

/**
 * The placeholders a text may contain, in the order they are replaced
 * (which matters when a value contains another placeholder). Those from
 * IptcDescription on describe a reference image and need an object.
 */
enum class Placeholder {
    Author,
    AuthorEmail,
    AuthorWeb,
    PageNumber,
    PageCount,
    PageName,
    AlbumName,
    CreateDate,
    EditDate,
    CreateDateTime,
    EditDateTime,
    ChapterName,
    IptcDescription,
    DigitalCameraFields,
    FileDate,
    FileTime,
    FileName,
    FileNameExt,
    FileNameAbove,
    FileNameExtAbove,
    FileNameBelow,
    FileNameExtBelow,
    Count
};

/** The text of a placeholder, e.g. "%PAGE_NUMBER%". */
QString placeholderToken(Placeholder placeholder);

/** What the image service knows about one picture file. */
struct ImageFacts {
    QDateTime taken;        ///< when the picture was taken (EXIF); invalid when unknown
    QDateTime fileDate;     ///< the file's modification time, used when taken is unknown
    QString cameraMake;     ///< EXIF make
    QString cameraModel;    ///< EXIF model
    double exposureTime = 0; ///< seconds; 0 when unknown
    QString iptcCaption;    ///< IPTC description
    QStringList keywords;   ///< IPTC keywords
};

/** The answer of an image facts provider. */
struct ImageFactsResult {
    enum class Status {
        Found,       ///< facts holds what could be read
        Unavailable, ///< no data (unreadable file or metadata): the fields become empty
        Failed       ///< the look-up itself failed: this and the remaining placeholders stay as written
    };
    Status status = Status::Unavailable;
    ImageFacts facts;
};

/** Reads the facts of an image file; supplied by the image service. */
using ImageFactsProvider = std::function<ImageFactsResult(const QString &fileName)>;

/** A picture or a media or file button: a possible reference image of a text. */
struct ReferenceCandidate {
    QRect rect;       ///< on the page surface
    QString fileName; ///< resolved file
};

/** The object a text belongs to, for the placeholders that describe a reference image. */
struct PlaceholderObject {
    QRect rect;                           ///< the object's rectangle on the page surface
    bool isPicture = false;               ///< a picture's reference image is always its own file
    QString ownFileName;                  ///< the picture's file
    QList<ReferenceCandidate> candidates; ///< the page's pictures and media or file buttons, in stacking order
};

/** Which nearest image getClosestFilename looks for. */
enum class ReferenceDirection { Nearest, Above, Below };

/**
 * The reference image of an object: a picture's own file, else the candidate
 * nearest to the object's centre (dx + dy to its rectangle; in the Above
 * direction a candidate below the centre counts 99999 vertically, in the Below
 * direction one above it). The first of equally near candidates wins. Empty
 * when there is no candidate (GetClosestFilename).
 */
QString getClosestFilename(const PlaceholderObject &object, ReferenceDirection direction);

/** "Canon EOS 10D, 1/250 Second" from the EXIF values, for the file types that carry them (DigitalCameraFields). */
QString digitalCameraFields(const QString &fileName, const ImageFacts &facts);

/**
 * Replaces placeholders in display texts. Each placeholder gets a value or a
 * provider that is asked only when the text contains it; placeholders without
 * either stay as written. Replacement is case-insensitive, covers every
 * occurrence, runs in the order of Placeholder and stops once no "%" is left.
 * The reference-image placeholders are evaluated only for a text of an object.
 */
class PlaceholderExpander
{
public:
    using Provider = std::function<QString()>;

    void setValue(Placeholder placeholder, const QString &value);
    void setProvider(Placeholder placeholder, Provider provider);
    void clear(Placeholder placeholder);

    /** Where the date, camera and IPTC fields come from; without one they are empty. */
    void setImageFactsProvider(ImageFactsProvider provider) { m_imageFacts = std::move(provider); }
    /** While a page loads, the reference-image placeholders give empty text. */
    void setPageLoading(bool loading) { m_pageLoading = loading; }
    bool pageLoading() const { return m_pageLoading; }
    /** The locale of the short date form; the system locale by default. */
    void setLocale(const QLocale &locale) { m_locale = locale; }
    const QLocale &locale() const { return m_locale; }

    /** Expands a text that belongs to no object (the page number): reference-image placeholders stay. */
    QString expand(const QString &text) const;
    /** Expands the text of @p object, reference-image placeholders included. */
    QString expand(const QString &text, const PlaceholderObject &object) const;

private:
    QString expandPageLevel(const QString &text) const;
    QString expandImageLevel(const QString &text, const PlaceholderObject &object) const;

    std::array<Provider, static_cast<size_t>(Placeholder::Count)> m_providers;
    ImageFactsProvider m_imageFacts;
    bool m_pageLoading = false;
    QLocale m_locale;
};

/**
 * The display text of a label, picture or clip-art caption: @p text with its
 * placeholders expanded; @p object is null for texts of no object (MavoLabelGetDisplayText).
 */
QString labelDisplayText(const PlaceholderExpander &expander, const PlaceholderObject *object,
                                const QString &text);

/** The page-level values: what the page number and texts without an object of their own can show. */
struct PagePlaceholderValues {
    int pageNumber = 0;   ///< current page; the cover is 0
    int pageCount = 0;    ///< pages after the cover in the page list
    QString pageName;     ///< the current page's name
};

/** Sets %PAGE_NUMBER%, %PAGE_COUNT% and %PAGE_NAME% (SetPagePlaceholders). */
void setPagePlaceholders(PlaceholderExpander &expander, const PagePlaceholderValues &values);

/**
 * The name of the chapter that holds page @p pageIndex: the display name of
 * the nearest page at or before it that starts a chapter (the back cover
 * belongs to the last page's chapter). Empty for an empty page list.
 */
QString findChapterName(const PageList &pages, int pageIndex);

/** Sets the author, album name and date placeholders from the album record, dates in the expander's locale (SetAlbumPlaceholders). */
void setAlbumPlaceholders(PlaceholderExpander &expander, const AlbumRecord &album);

/** The short date form of the locale (as a date placeholder shows it); empty for an invalid date (PlaceholderDate). */
QString placeholderDate(const QLocale &locale, const QDateTime &when);
/** The short date followed by the time with seconds; empty for an invalid date (PlaceholderDateTime). */
QString placeholderDateTime(const QLocale &locale, const QDateTime &when);
/** "hh:mm AM/PM", e.g. "02:05 PM"; empty for an invalid time (PlaceholderTime). */
QString placeholderTime(const QDateTime &when);

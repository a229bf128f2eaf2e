// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/placeholders.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

#include "storage/albumrecord.h"
#include "storage/pagelist.h"

namespace {

// Indexed by the Placeholder value, so the entries must stay in the enum's order; the replacement
// order of the expander follows this array.
constexpr std::array<const char *, static_cast<size_t>(Placeholder::Count)> Tokens = {
    "%AUTHOR%",
    "%AUTHOR_EMAIL%",
    "%AUTHOR_WEB%",
    "%PAGE_NUMBER%",
    "%PAGE_COUNT%",
    "%PAGE_NAME%",
    "%ALBUM_NAME%",
    "%CREATE_DATE%",
    "%EDIT_DATE%",
    "%CREATE_DATETIME%",
    "%EDIT_DATETIME%",
    "%CHAPTER_NAME%",
    "%IPTC_DESCRIPTION_FIELD%",
    "%DIGITAL_CAMERA_FIELDS%",
    "%FILEDATE%",
    "%FILETIME%",
    "%FILENAME%",
    "%FILENAME_EXT%",
    "%FILENAME_ABOVE%",
    "%FILENAME_EXT_ABOVE%",
    "%FILENAME_BELOW%",
    "%FILENAME_EXT_BELOW%",
};

// Entries before this index are page-level and handled by expandPageLevel; this one and all after
// it need an object and go through expandImageLevel.
constexpr size_t FirstImageLevel = static_cast<size_t>(Placeholder::IptcDescription);

// Far enough to lose against any candidate on the wanted side.
constexpr int WrongSide = 99999;

// The file types whose EXIF camera fields are shown.
constexpr std::array<const char *, 17> CameraFileTypes = {"TIF", "TIFF", "JPE", "JPG", "JPEG", "CRW",
                                                           "CR2", "NEF",  "RAW", "PEF", "RAF",  "X3F",
                                                           "BAY", "ORF",  "MRW", "SRF", "DCR"};

size_t indexOf(Placeholder p)
{
    return static_cast<size_t>(p);
}

QString tokenAt(size_t i)
{
    return QString::fromLatin1(Tokens[i]);
}

// Album files may still hold Windows paths; either separator ends the folder part.
QString filePart(const QString &path)
{
    // lastIndexOf gives -1 when neither separator occurs, so cut + 1 is 0 and the whole string is
    // kept. "C:\a\b.jpg" gives "b.jpg".
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

QString withoutExtension(const QString &name)
{
    // Cuts at the last dot: "x.tar.gz" gives "x.tar", a name without a dot stays unchanged and
    // ".hidden" becomes empty.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString extensionOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// 0 inside the range; outside it, the distance to the nearer edge. For the range 20 … 40, centre
// 10 and centre 50 both give 10, and a centre on an edge gives 0.
int axisDistance(int centre, int low, int high)
{
    if (low < centre && centre < high)
        return 0;
    return centre <= low ? low - centre : centre - high;
}

int candidateDistance(const QRect &object, const QRect &candidate, ReferenceDirection direction)
{
    // The centre uses integer division: left 10 and width 5 give 12.
    const int cx = (object.left() + object.left() + object.width()) / 2;
    const int cy = (object.top() + object.top() + object.height()) / 2;
    const int top = candidate.top();
    const int bottom = candidate.top() + candidate.height();
    const int dx = axisDistance(cx, candidate.left(), candidate.left() + candidate.width());
    // For Above, a candidate whose top lies below the centre gets the penalty; for Below, one
    // whose bottom is at or above the centre does. dx is still added, so a wrong-side candidate
    // can win when no candidate lies on the wanted side.
    int dy = axisDistance(cy, top, bottom);
    if (direction == ReferenceDirection::Above && cy < top)
        dy = WrongSide;
    else if (direction == ReferenceDirection::Below && cy >= bottom)
        dy = WrongSide;
    return dx + dy;
}

// Only the four above/below file-name placeholders look in a direction. All fact placeholders use
// Nearest and so refer to the same file.
ReferenceDirection directionOf(Placeholder p)
{
    switch (p) {
    case Placeholder::FileNameAbove:
    case Placeholder::FileNameExtAbove:
        return ReferenceDirection::Above;
    case Placeholder::FileNameBelow:
    case Placeholder::FileNameExtBelow:
        return ReferenceDirection::Below;
    default:
        return ReferenceDirection::Nearest;
    }
}

QString exposureText(double seconds)
{
    // Longer exposures are given in seconds, as in "2.5 Seconds". Otherwise the reciprocal is
    // rounded, so 0.004 gives "1/250 Second" and exactly 1 gives "1/1 Second". Only called for
    // positive times.
    if (seconds > 1)
        return QString::number(seconds, 'g', 4) + QStringLiteral(" Seconds");
    return QStringLiteral("1/") + QString::number(std::lround(1.0 / seconds)) + QStringLiteral(" Second");
}

// Evaluates the reference-image placeholders of one text; facts are read once per text.
class ImageFieldEvaluator
{
public:
    // Holds references, so it must not outlive the expandImageLevel call that creates it.
    ImageFieldEvaluator(const PlaceholderObject &object, const ImageFactsProvider &provider, const QLocale &locale)
        : m_object(object), m_provider(provider), m_locale(locale)
    {
    }

    // nullopt when the look-up failed and the text is to stay as it is.
    std::optional<QString> value(Placeholder p)
    {
        const QString file = getClosestFilename(m_object, directionOf(p));
        if (file.isEmpty())
            return QStringLiteral("???");
        switch (p) {
        case Placeholder::FileName:
        case Placeholder::FileNameAbove:
        case Placeholder::FileNameBelow:
            return withoutExtension(filePart(file));
        case Placeholder::FileNameExt:
        case Placeholder::FileNameExtAbove:
        case Placeholder::FileNameExtBelow:
            return filePart(file);
        default:
            return factField(p, file);
        }
    }

private:
    std::optional<QString> factField(Placeholder p, const QString &file)
    {
        // The provider is asked at most once per evaluator, for the file of the first fact
        // placeholder met. Without a provider the result stays Unavailable, so the fact fields
        // become empty.
        if (!m_looked) {
            m_looked = true;
            if (m_provider)
                m_result = m_provider(file);
        }
        // A failed look-up makes the caller stop, leaving this token and all later ones as
        // written.
        if (m_result.status == ImageFactsResult::Status::Failed)
            return std::nullopt;
        if (m_result.status != ImageFactsResult::Status::Found)
            return QString();
        const ImageFacts &facts = m_result.facts;
        // When the picture's capture time is unknown, the file date is shown instead.
        const QDateTime when = facts.taken.isValid() ? facts.taken : facts.fileDate;
        switch (p) {
        case Placeholder::IptcDescription:
            return facts.iptcCaption;
        case Placeholder::DigitalCameraFields:
            return digitalCameraFields(file, facts);
        case Placeholder::FileDate:
            return placeholderDate(m_locale, when);
        case Placeholder::FileTime:
            return placeholderTime(when);
        default:
            return QString();
        }
    }

    const PlaceholderObject &m_object;
    const ImageFactsProvider &m_provider;
    const QLocale &m_locale;
    bool m_looked = false;
    ImageFactsResult m_result;
};

// The "%FILE" prefix covers every file date, time and name token at once. The two other image
// tokens are checked one by one.
bool needsImageFields(const QString &text)
{
    return text.contains(QStringLiteral("%FILE"), Qt::CaseInsensitive)
        || text.contains(tokenAt(indexOf(Placeholder::IptcDescription)), Qt::CaseInsensitive)
        || text.contains(tokenAt(indexOf(Placeholder::DigitalCameraFields)), Qt::CaseInsensitive);
}

} // namespace

QString placeholderToken(Placeholder placeholder)
{
    const size_t i = indexOf(placeholder);
    // Count and any other out-of-range value give an empty string.
    return i < Tokens.size() ? tokenAt(i) : QString();
}

QString getClosestFilename(const PlaceholderObject &object, ReferenceDirection direction)
{
    // A picture always refers to its own file, whatever the direction.
    if (object.isPicture)
        return object.ownFileName;
    const ReferenceCandidate *best = nullptr;
    int bestDistance = 0;
    for (const ReferenceCandidate &candidate : object.candidates) {
        const int d = candidateDistance(object.rect, candidate.rect, direction);
        // The strict comparison keeps the first of equally near candidates, in stacking order. No
        // candidates gives an empty string.
        if (!best || d < bestDistance) {
            best = &candidate;
            bestDistance = d;
        }
    }
    return best ? best->fileName : QString();
}

QString digitalCameraFields(const QString &fileName, const ImageFacts &facts)
{
    // The extension is compared upper-cased: "photo.jpeg" matches JPEG, while "photo.png" gives no
    // camera text at all.
    const QString type = extensionOf(filePart(fileName)).toUpper();
    const bool known = std::any_of(CameraFileTypes.begin(), CameraFileTypes.end(),
                                   [&type](const char *t) { return type == QLatin1String(t); });
    if (!known)
        return QString();
    const QString &make = facts.cameraMake;
    const QString &model = facts.cameraModel;
    // The model alone is used when the make holds a space or the model already names the make.
    // "Canon" with "Canon EOS 10D" gives "Canon EOS 10D", and "NIKON CORPORATION" with "D70" gives
    // "D70".
    const bool modelSays = make.contains(u' ') || (!make.isEmpty() && model.contains(make, Qt::CaseInsensitive));
    const QString camera = modelSays ? model.trimmed() : (make + u' ' + model).trimmed();
    const QString exposure = facts.exposureTime > 0 ? exposureText(facts.exposureTime) : QString();
    // When only one part is present it stands alone, without the comma.
    if (camera.isEmpty() || exposure.isEmpty())
        return camera + exposure;
    return camera + QStringLiteral(", ") + exposure;
}

void PlaceholderExpander::setValue(Placeholder placeholder, const QString &value)
{
    // The lambda keeps its own copy of the value, so later changes to the caller's string do not
    // reach it.
    setProvider(placeholder, [value] { return value; });
}

void PlaceholderExpander::setProvider(Placeholder placeholder, Provider provider)
{
    const size_t i = indexOf(placeholder);
    // Out-of-range placeholders are ignored.
    if (i < m_providers.size())
        m_providers[i] = std::move(provider);
}

void PlaceholderExpander::clear(Placeholder placeholder)
{
    // An empty provider leaves the placeholder as written, because expandPageLevel skips unset
    // entries.
    setProvider(placeholder, Provider());
}

QString PlaceholderExpander::expand(const QString &text) const
{
    return expandPageLevel(text);
}

QString PlaceholderExpander::expand(const QString &text, const PlaceholderObject &object) const
{
    const QString out = expandPageLevel(text);
    // The evaluator, and with it the facts look-up, is only built when a "%" remains and an image
    // token is present.
    if (!out.contains(u'%') || !needsImageFields(out))
        return out;
    return expandImageLevel(out, object);
}

QString PlaceholderExpander::expandPageLevel(const QString &text) const
{
    QString out = text;
    for (size_t i = 0; i < FirstImageLevel; ++i) {
        // A value can bring in a token of a later placeholder, which then gets expanded as well;
        // earlier ones are not revisited. An author set to "%PAGE_NUMBER%" ends up showing the
        // page number.
        if (!out.contains(u'%'))
            break;
        const QString token = tokenAt(i);
        if (!m_providers[i] || !out.contains(token, Qt::CaseInsensitive))
            continue;
        // The provider is called once per text, and its value replaces every occurrence.
        out.replace(token, m_providers[i](), Qt::CaseInsensitive);
    }
    return out;
}

QString PlaceholderExpander::expandImageLevel(const QString &text, const PlaceholderObject &object) const
{
    QString out = text;
    ImageFieldEvaluator evaluator(object, m_imageFacts, m_locale);
    for (size_t i = FirstImageLevel; i < Tokens.size(); ++i) {
        if (!out.contains(u'%'))
            break;
        const QString token = tokenAt(i);
        if (!out.contains(token, Qt::CaseInsensitive))
            continue;
        // While a page loads the tokens are removed without asking the evaluator, so no file is
        // looked up.
        if (m_pageLoading) {
            out.replace(token, QString(), Qt::CaseInsensitive);
            continue;
        }
        const std::optional<QString> value = evaluator.value(static_cast<Placeholder>(i));
        // On a failed look-up the loop stops, so this token and all later ones stay in the text.
        if (!value)
            break;
        out.replace(token, *value, Qt::CaseInsensitive);
    }
    return out;
}

QString labelDisplayText(const PlaceholderExpander &expander, const PlaceholderObject *object,
                                const QString &text)
{
    // Without an object only the page-level placeholders are expanded.
    return object ? expander.expand(text, *object) : expander.expand(text);
}

void setPagePlaceholders(PlaceholderExpander &expander, const PagePlaceholderValues &values)
{
    expander.setValue(Placeholder::PageNumber, QString::number(values.pageNumber));
    expander.setValue(Placeholder::PageCount, QString::number(values.pageCount));
    expander.setValue(Placeholder::PageName, values.pageName);
}

void setAlbumPlaceholders(PlaceholderExpander &expander, const AlbumRecord &album)
{
    const QLocale &locale = expander.locale();
    expander.setValue(Placeholder::Author, album.author);
    expander.setValue(Placeholder::AuthorEmail, album.authorEmail);
    expander.setValue(Placeholder::AuthorWeb, album.authorWeb);
    expander.setValue(Placeholder::AlbumName, album.name);
    // The dates are formatted now with the expander's current locale; a later setLocale does not
    // change these stored values.
    expander.setValue(Placeholder::CreateDate, placeholderDate(locale, album.createDate));
    expander.setValue(Placeholder::EditDate, placeholderDate(locale, album.lastEditDate));
    expander.setValue(Placeholder::CreateDateTime, placeholderDateTime(locale, album.createDate));
    expander.setValue(Placeholder::EditDateTime, placeholderDateTime(locale, album.lastEditDate));
}

QString findChapterName(const PageList &pages, int pageIndex)
{
    // An index past the last line, such as the back cover's, clamps to the last line.
    if (pages.isEmpty())
        return QString();
    // The cover always starts a chapter, so the walk ends at 0 at the latest.
    int start = std::clamp(pageIndex, 0, pages.lineCount() - 1);
    while (start > 0 && !pages.startsChapter(start))
        --start;
    return pages.displayName(start, false, false);
}

QString placeholderDate(const QLocale &locale, const QDateTime &when)
{
    if (!when.isValid())
        return QString();
    // Short dates on the album's platform carry four-digit years.
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // "dd/MM/yy" becomes "dd/MM/yyyy". A format that already has "yyyy" is left untouched.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return locale.toString(when.date(), format);
}

QString placeholderDateTime(const QLocale &locale, const QDateTime &when)
{
    if (!when.isValid())
        return QString();
    const QString date = placeholderDate(locale, when);
    // A date at midnight shows no time, as the album's platform writes it.
    if (when.time() == QTime(0, 0))
        return date;
    // Removes the time-zone letters, any parentheses around them and the space before them from
    // the long time format: "HH:mm:ss t" leaves "HH:mm:ss".
    const QRegularExpression zone(QStringLiteral("\\s*\\(?\\bt+\\b\\)?"));
    const QString timeFormat = locale.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
    return date + u' ' + locale.toString(when.time(), timeFormat);
}

QString placeholderTime(const QDateTime &when)
{
    if (!when.isValid())
        return QString();
    // The C locale keeps the AM/PM markers in English whatever the expander's locale; 14:05 gives
    // "02:05 PM".
    return QLocale::c().toString(when.time(), QStringLiteral("hh:mm AP"));
}

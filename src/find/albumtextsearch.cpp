// SPDX-License-Identifier: GPL-3.0-or-later
#include "find/albumtextsearch.h"

#include "base/albumtextcodec.h"
#include "base/boundedfile.h"
#include "page/objects/rtf/richtextloader.h"
#include "page/objects/rtf/rtfreader.h"
#include "storage/albumdocument.h"
#include "storage/inifile.h"
#include "storage/objectkind.h"
#include "storage/pagereader.h"

namespace {

const QString PageInfoSection = QStringLiteral("PageInfo");
const QString ItemTypeKey = QStringLiteral("ItemType");
const QString MissingValue = QStringLiteral("ERR");

bool cancelled(const std::atomic_bool *cancel)
{
    return cancel && cancel->load(std::memory_order_relaxed);
}

// Whether "text" occurs in any letter case. Only the ASCII letters fold or
// upper-case to t, e and x, so comparing those is enough.
bool containsWordText(const QString &haystack)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(haystack.constData());
    const qsizetype n = haystack.size();
    for (qsizetype i = 0; i + 3 < n; ++i) {
        if ((p[i] | 0x20) == u't' && (p[i + 1] | 0x20) == u'e' && (p[i + 2] | 0x20) == u'x'
            && (p[i + 3] | 0x20) == u't')
            return true;
    }
    return false;
}

// Each UTF-16 unit case-folded on its own, as the case-insensitive comparison
// of Qt folds them outside surrogate pairs; the length stays the same.
QString foldedUnits(const QString &text)
{
    QString folded(text.size(), Qt::Uninitialized);
    const QChar *in = text.constData();
    QChar *out = folded.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = in[i].unicode();
        out[i] = c < 0x80 ? QChar(c >= u'A' && c <= u'Z' ? c + 0x20 : c) : in[i].toCaseFolded();
    }
    return folded;
}

bool hasSurrogates(const QString &text)
{
    for (const QChar c : text) {
        if (c.isSurrogate())
            return true;
    }
    return false;
}

// False only when @p needle cannot occur in @p haystack, nor therefore in
// any piece of it; a quicker test than the comparison itself on long texts.
bool mayContain(const QString &haystack, const QString &needle, Qt::CaseSensitivity cs)
{
    if (cs == Qt::CaseSensitive)
        return haystack.contains(needle);
    if (hasSurrogates(haystack) || hasSurrogates(needle))
        return true; // letters beyond the first plane fold as pairs: leave them to the real comparison
    return foldedUnits(haystack).contains(foldedUnits(needle));
}

} // namespace

AlbumTextSearch::AlbumTextSearch(const PageList &pages, const FileResolver &resolver, const QString &projectFolder)
    : m_pages(pages)
    , m_resolver(resolver)
    , m_projectFolder(projectFolder)
{
}

AlbumTextSearch AlbumTextSearch::forDocument(const AlbumDocument &document)
{
    if (!document.isOpen())
        return {};
    return AlbumTextSearch(document.pages(), document.resolver(), document.record().projectFolder);
}

std::optional<qsizetype> AlbumTextSearch::findIn(const QString &value, const QString &text, Qt::CaseSensitivity cs)
{
    if (value.isEmpty() || text.isEmpty() || value.compare(MissingValue, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    const qsizetype at = value.indexOf(text, 0, cs);
    if (at < 0)
        return std::nullopt;
    return at;
}

QString AlbumTextSearch::snippet(const QString &value, qsizetype position, qsizetype textLength)
{
    if (value.size() < 50)
        return value;
    QString result = value;
    // Positions of the hit counted from 1, as the list has always shown them.
    const qsizetype hit = position + 1;
    if (hit > 25)
        result = QLatin1String("..") + result.mid(hit - 25).trimmed();
    if (result.size() > textLength + 50)
        result = result.left(textLength + 50).trimmed() + QLatin1String("..");
    return result;
}

bool AlbumTextSearch::readRichText(const QString &path, QString *text)
{
    const BoundedFile file = BoundedFile::read(path, RichTextLoader::MaxFileSize);
    if (!file.isRead())
        return false;
    if (!RtfReader::isRtf(file.data())) {
        *text = AlbumText::decode(file.data());
        return true;
    }
    return RtfReader().readPlainText(file.data(), text);
}

AlbumTextSearch::PageOutcome AlbumTextSearch::searchPage(int index, const QString &text, Qt::CaseSensitivity cs,
                                                         const HitSink &sink, const std::atomic_bool *cancel) const
{
    if (cancelled(cancel))
        return PageOutcome::Cancelled;
    const QString path = m_pages.albumPageFileName(index, true, m_projectFolder);
    // The read tells a missing file from an unreadable one: no look at the
    // file before it (a long album has a thousand of them).
    const BoundedFile file = BoundedFile::read(path, BoundedFile::AlbumTextLimit);
    if (file.status() == BoundedFile::Status::Missing)
        return PageOutcome::Missing;
    if (!file.isRead())
        return PageOutcome::Unreadable;
    const QString pageText = AlbumText::decode(file.data());
    // Every value is a piece of the page's text, and every spelling of the
    // rich-text kind has "text" in it: a page with neither can only match
    // by its title, and most pages of a long album need no parsing at all.
    const bool mayHit = containsWordText(pageText) || mayContain(pageText, text, cs);

    FindHit hit;
    hit.pageIndex = index;
    const auto report = [&](FindHit::Field field, const QString &value, qsizetype at) {
        hit.field = field;
        if (hit.pageName.isEmpty())
            hit.pageName = m_pages.displayName(index, false, false);
        hit.context = snippet(value, at, text.size());
        if (field == FindHit::Field::RichText) {
            hit.context.replace(u'\n', u' ');
            hit.context.remove(u'\r');
            hit.context.remove(QChar::ObjectReplacementCharacter); // where a picture stands in the text
            hit.context = hit.context.trimmed();
        }
        sink(hit);
    };

    const QString title = m_pages.pageName(index);
    if (const auto at = findIn(title, text, cs))
        report(FindHit::Field::PageTitle, title, *at);

    if (!mayHit)
        return PageOutcome::Searched;
    IniFile ini;
    ini.parseText(pageText);
    const int items = ini.readInteger(PageInfoSection, QStringLiteral("Items"), 200);
    int tag = 0;
    // Only the sections that exist: a missing one has no text, and a huge
    // item count stays cheap.
    for (const int item : PageReader::itemNumbers(ini, items)) {
        if (cancelled(cancel))
            return PageOutcome::Cancelled;
        const QString section = PageReader::sectionTitle(item);
        const ObjectKind kind = itemTypeToKind(ini.readString(section, ItemTypeKey, MissingValue), true);
        const bool known = isKnownKind(kind);
        if (known)
            ++tag;
        hit.kind = kind;
        hit.tag = known ? tag : 0;
        hit.item = item;
        switch (kind) {
        case ObjectKind::RichText: {
            const QString name = ini.readString(section, QStringLiteral("FileName"));
            if (name.isEmpty() || name.compare(MissingValue, Qt::CaseInsensitive) == 0)
                break;
            QString plain;
            if (!readRichText(m_resolver.checkedPathFileName(ReferenceKind::Media, name), &plain))
                break; // a rich-text file that cannot be read is passed over
            if (const auto at = findIn(plain, text, cs))
                report(FindHit::Field::RichText, plain, *at);
            break;
        }
        case ObjectKind::ClipArt:
        case ObjectKind::Label:
        case ObjectKind::Link: {
            const QString caption = ini.readString(section, QStringLiteral("Caption"));
            if (const auto at = findIn(caption, text, cs))
                report(FindHit::Field::Caption, caption, *at);
            break;
        }
        default: {
            const QString name = FileResolver::filePart(ini.readString(section, QStringLiteral("Filename")));
            if (const auto at = findIn(name, text, cs))
                report(FindHit::Field::FileName, name, *at);
            break;
        }
        }
    }
    return PageOutcome::Searched;
}

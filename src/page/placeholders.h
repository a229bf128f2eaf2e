// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>
#include <functional>

/**
 * The placeholders a text may contain, in the order they are replaced
 * (which matters when a value contains another placeholder).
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
    Count_
};

/** The text of a placeholder, e.g. "%PAGE_NUMBER%". */
QString placeholderToken(Placeholder placeholder);

/**
 * Replaces placeholders in display texts. Each placeholder gets a value or a
 * provider that is asked only when the text contains it; placeholders without
 * either stay as written. Replacement is case-insensitive, covers every
 * occurrence, runs in the order of Placeholder and stops once no "%" is left.
 */
class PlaceholderExpander
{
public:
    using Provider = std::function<QString()>;

    void setValue(Placeholder placeholder, const QString &value);
    void setProvider(Placeholder placeholder, Provider provider);
    void clear(Placeholder placeholder);

    QString expand(const QString &text) const;

private:
    std::array<Provider, static_cast<size_t>(Placeholder::Count_)> m_providers;
};

/** The page-level values: what the page number and texts without an object of their own can show. */
struct PagePlaceholderValues {
    int pageNumber = 0;   ///< current page; the cover is 0
    int pageCount = 0;    ///< pages after the cover in the page list
    QString pageName;     ///< the current page's name
};

/** Sets %PAGE_NUMBER%, %PAGE_COUNT% and %PAGE_NAME%. */
void SetPagePlaceholders(PlaceholderExpander &expander, const PagePlaceholderValues &values);

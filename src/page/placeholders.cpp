// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/placeholders.h"

namespace {

constexpr std::array<const char *, static_cast<size_t>(Placeholder::Count_)> kTokens = {
    "%AUTHOR%",      "%AUTHOR_EMAIL%", "%AUTHOR_WEB%",      "%PAGE_NUMBER%",   "%PAGE_COUNT%",
    "%PAGE_NAME%",   "%ALBUM_NAME%",   "%CREATE_DATE%",     "%EDIT_DATE%",     "%CREATE_DATETIME%",
    "%EDIT_DATETIME%", "%CHAPTER_NAME%",
};

size_t indexOf(Placeholder p)
{
    return static_cast<size_t>(p);
}

} // namespace

QString placeholderToken(Placeholder placeholder)
{
    const size_t i = indexOf(placeholder);
    return i < kTokens.size() ? QString::fromLatin1(kTokens[i]) : QString();
}

void PlaceholderExpander::setValue(Placeholder placeholder, const QString &value)
{
    setProvider(placeholder, [value] { return value; });
}

void PlaceholderExpander::setProvider(Placeholder placeholder, Provider provider)
{
    const size_t i = indexOf(placeholder);
    if (i < m_providers.size())
        m_providers[i] = std::move(provider);
}

void PlaceholderExpander::clear(Placeholder placeholder)
{
    setProvider(placeholder, Provider());
}

QString PlaceholderExpander::expand(const QString &text) const
{
    QString out = text;
    for (size_t i = 0; i < m_providers.size(); ++i) {
        if (!out.contains(u'%'))
            break;
        const QString token = QString::fromLatin1(kTokens[i]);
        if (!m_providers[i] || !out.contains(token, Qt::CaseInsensitive))
            continue;
        out.replace(token, m_providers[i](), Qt::CaseInsensitive);
    }
    return out;
}

void SetPagePlaceholders(PlaceholderExpander &expander, const PagePlaceholderValues &values)
{
    expander.setValue(Placeholder::PageNumber, QString::number(values.pageNumber));
    expander.setValue(Placeholder::PageCount, QString::number(values.pageCount));
    expander.setValue(Placeholder::PageName, values.pageName);
}

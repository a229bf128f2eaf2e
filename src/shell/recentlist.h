// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

/** Recently opened albums, oldest first, newest last, without duplicates (letter case ignored). */
class RecentList
{
public:
    static constexpr int MenuEntries = 4;

    /** Ignores an empty path; otherwise moves or appends it as the newest entry. */
    void addtorecentlist(const QString &path);
    void removefromrecentlist(const QString &path);
    /** The n-th newest entry (1 = newest), or an empty string. */
    QString getRecentListrecord(int n) const;

    const QStringList &entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

    friend bool operator==(const RecentList &, const RecentList &) = default;

private:
    QStringList m_entries;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/recentlist.h"

void RecentList::addtorecentlist(const QString &path)
{
    if (path.isEmpty())
        return;
    // Removing the path first keeps entries unique regardless of letter case, so re-adding "A.alb"
    // after "a.alb" moves it to the end with the new spelling.
    removefromrecentlist(path);
    m_entries.append(path);
}

void RecentList::removefromrecentlist(const QString &path)
{
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
        if (m_entries.at(i).compare(path, Qt::CaseInsensitive) == 0)
            m_entries.removeAt(i);
    }
}

QString RecentList::getRecentListrecord(int n) const
{
    if (n < 1 || n > m_entries.size())
        return {};
    // With entries {x, y, z}, n = 1 gives z and n = 3 gives x.
    return m_entries.at(m_entries.size() - n);
}

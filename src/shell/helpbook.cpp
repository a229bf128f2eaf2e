// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/helpbook.h"

#include <QDir>
#include <QFileInfo>

#include "base/messageservice.h"
#include "navigation/launcher.h"
#include "platform/folders.h"

namespace {

// Finds the help's first page beside the program or in the installed data folder, and maps dialog
// topics onto its pages and sections as file URLs for the launcher. topicUrl builds on indexFile,
// and open builds on topicUrl, falling back to expectedIndexFile for the warning when no address
// comes back.
const QString HelpFolder = QStringLiteral("help");
const QString IndexPage = QStringLiteral("index.html");

struct TopicPage
{
    const char *topic;
    const char *page;
    const char *section;
};

// The dialogs name their topics as the album editor's help did.
const TopicPage Topics[] = {
    {"index4.htm", "keys.html", nullptr},
    {"index42.htm", "options.html", "viewing"},
    {"index43.htm", "options.html", "other"},
    {"index30.htm", "index.html", "find"},
};

// Gives folder/help/index.html only when that file exists; an empty folder gives empty rather than
// a path under the current directory.
QString pageIn(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    const QString path = QDir(folder).filePath(HelpFolder + u'/' + IndexPage);
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

HelpBook::HelpBook(const QString &applicationFolder) : m_applicationFolder(applicationFolder) {}

QString HelpBook::indexFile() const
{
    const QString beside = pageIn(m_applicationFolder);
    // The folder beside the program wins; the installed data folder is tried only when it has no
    // first page.
    return beside.isEmpty() ? pageIn(AppFolders::installedDataFolder(m_applicationFolder)) : beside;
}

QString HelpBook::expectedIndexFile() const
{
    const QString installed = AppFolders::installedDataFolder(m_applicationFolder);
    // Only the installed folder's existence is checked, not its page, so the message names the
    // installed place whenever there is one.
    const QString folder = QFileInfo(installed).isDir() ? installed : m_applicationFolder;
    return QDir::cleanPath(QDir(folder).filePath(HelpFolder + u'/' + IndexPage));
}

QUrl HelpBook::topicUrl(const QString &topic) const
{
    if (topic.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        return QUrl(topic);
    const QString index = indexFile();
    if (index.isEmpty())
        return {};
    const QDir folder = QFileInfo(index).dir();
    // Topics match without regard to case, e.g. "INDEX42.HTM" gives options.html with the fragment
    // viewing.
    for (const TopicPage &known : Topics) {
        if (topic.compare(QLatin1String(known.topic), Qt::CaseInsensitive) != 0)
            continue;
        const QString page = folder.filePath(QLatin1String(known.page));
        // A known topic whose page is missing leaves the loop and gets the first page instead.
        if (!QFileInfo(page).isFile())
            break;
        QUrl url = QUrl::fromLocalFile(page);
        if (known.section)
            url.setFragment(QLatin1String(known.section));
        return url;
    }
    return QUrl::fromLocalFile(index);
}

bool HelpBook::open(const QString &topic, Launcher &launcher, MessageService &messages,
                    const QString &applicationTitle) const
{
    const QUrl url = topicUrl(topic);
    if (url.isEmpty()) {
        messages.warning(missingText(expectedIndexFile(), applicationTitle));
        return false;
    }
    return launcher.openUrl(url);
}

QString HelpBook::missingText(const QString &path, const QString &applicationTitle)
{
    return QStringLiteral("The help file, ") + path + QStringLiteral(", cannot be found.  Please reinstall ")
           + applicationTitle + u'.';
}

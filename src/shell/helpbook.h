// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

class Launcher;
class MessageService;

/**
 * The viewer's help: HTML pages in the folder "help" beside the program or
 * in its installed data folder, opened in the desktop's browser. Topics of
 * the dialogs ("index42.htm" and the like) lead to the page and section
 * that describe them; "index4.htm" is the keys page, which the build writes
 * from the command table.
 */
class HelpBook
{
public:
    /** The keys page's topic. */
    static QString keysTopic() { return QStringLiteral("index4.htm"); }

    explicit HelpBook(const QString &applicationFolder);

    /** The help's first page, or empty when the help is not installed. */
    QString indexFile() const;
    /** Where the first page should be, for the message when it is missing. */
    QString expectedIndexFile() const;

    /**
     * The address of @p topic: a topic beginning with "http://" is that web
     * address; a known topic its page and section; any other the first page.
     * Empty when the help is missing (and the topic is no web address).
     */
    QUrl topicUrl(const QString &topic = {}) const;

    /**
     * Opens @p topic in the browser; when the help is missing says "The help
     * file, PATH, cannot be found.  Please reinstall TITLE." and returns false.
     */
    bool open(const QString &topic, Launcher &launcher, MessageService &messages,
              const QString &applicationTitle) const;

    static QString missingText(const QString &path, const QString &applicationTitle);

private:
    QString m_applicationFolder;
};

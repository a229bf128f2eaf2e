// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>

#include "output/webexportfolder.h"

class AlbumDocument;
class MessageService;
class PageObject;
class PageScene;
class QRect;
class QTextStream;
class RichTextObject;

/**
 * "--export-web": writes a static web edition of an album into a folder:
 * one HTML page per album page at the page's design size, scaled to the
 * browser window by a script in the page itself; pictures and other drawn
 * objects as PNG files at twice their size on the page (at their size when
 * the album does not allow object export), clip-art metafiles as SVG where
 * the vector drawing matches and the album allows object export; labels and rich text (with its pictures) as HTML
 * text (not selectable when the album does not allow copying text); sounds
 * and videos as HTML5 media where browsers play the format, else a download
 * link; page links, keys and swipes that turn pages, the contents on every
 * page and the background music as an optional player. Nothing is loaded
 * from elsewhere. Refused when the album does not allow its pages to be
 * exported. Writes only into the folder (see WebExportFolder).
 */
class WebExportCommand
{
public:
    explicit WebExportCommand(QTextStream &err) : m_err(err) {}

    /** 0 done, 1 refused or failed (the message is on the error stream). */
    int run(const QString &albumPath, const QString &folder);

    /** The file of page @p index: "index.html" for the cover, else "page-NNN.html". */
    static QString pageFileName(int index);
    /** Whether browsers play a media file of this name (by its extension). */
    static bool isBrowserMedia(const QString &fileName);

private:
    bool exportPage(const AlbumDocument &album, PageScene &scene, int index, MessageService &messages);
    QString objectHtml(const AlbumDocument &album, const PageObject &object, int index, int number);
    QString pictureOf(const PageObject &object, int index, int number);
    QString richTextHtml(const RichTextObject &text, const QRect &rect, int index, int number);
    QString copyMedia(const QString &path);
    QString linkTarget(const AlbumDocument &album, const PageObject &object, int index, bool *external) const;
    QString contentsHtml(const AlbumDocument &album, int current) const;
    QString musicHtml(const AlbumDocument &album);
    bool writeText(const QString &relativePath, const QString &text);
    bool writeFile(const QString &relativePath, const QByteArray &data);

    QTextStream &m_err;
    WebExportFolder m_folder;
    QHash<QString, QString> m_copiedMedia; ///< source path -> relative path in the export
    QString m_music;                        ///< the music player's HTML, made once
    bool m_musicMade = false;
    int m_scale = 2;
    bool m_vectorPictures = true;
    bool m_selectableText = true;
    bool m_failed = false;
};

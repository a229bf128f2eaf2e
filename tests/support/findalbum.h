// SPDX-License-Identifier: GPL-3.0-or-later
// A small album written by the tests that search text: every kind of field
// the search reads, texts in several scripts and code pages, and pages that
// are missing, corrupt or unreadable in the middle of the album.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace FindAlbum {

inline bool writeBytes(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

inline QByteArray section(int item, const QByteArray &itemType, const QByteArray &keys)
{
    return "[Item_" + QByteArray::number(item) + "]\r\nItemType=" + itemType + "\r\n" + keys + "\r\n";
}

inline QByteArray pageInfo(int items)
{
    return "[PageInfo]\r\nAlbumVersion=50\r\nItems=" + QByteArray::number(items) + "\r\n";
}

/** A text of @p length characters with "rose" at character @p at (from 1). */
inline QByteArray longText(int length, int at)
{
    QByteArray text;
    for (int i = 0; text.size() < length; ++i)
        text += "abcdefghij"[i % 10];
    text.replace(at - 1, 4, "rose");
    return text.left(length);
}

/**
 * Writes the album into @p folder and returns its album file. The page
 * index names the page files by Windows paths of the author's machine.
 *
 *  0 "Garden Album": label "a rose, a rose, a rose" (1), picture C:\Photos\rose-bush.jpg (2),
 *                    picture in a folder called rose (3), label "Deseret 𐐀𐐁" (4)
 *  1 ">ROSE Walk":   link "Roses everywhere" (1), clip art "rose clip" (2), shape (3),
 *                    rich text story.rtf (4, "rose" at character 100 of 300), sound rosebud.wav (5),
 *                    label "rose beyond the item count" in Item_7 while Items=5
 *  2 [Album Page]:   a corrupt page file (binary bytes)
 *  3 "Unreadable":   the page "file" is a folder
 *  4 "Summer":       Windows-1252 page: label "ÉTÉ à Paris", section without ItemType
 *  5 "Scripts":      label "ΡΌΔΟΣ", label "РОЗА", rich text cyrillic.rtf (code page 1251, "роза"),
 *                    rich text notes.txt (UTF-8 plain text, "Straße")
 *  6 "Missing":      no page file at all
 *  7 "After":        rich text broken.rtf (garbage), rich text naming a folder, label "rose after the bad text"
 */
inline QString write(const QString &folder)
{
    const QDir dir(folder);
    const QByteArray albumPath = "C:\\Users\\Author\\Albums\\Garden\\";
    auto page = [&](int n) { return dir.filePath(QStringLiteral("Garden%1.pag").arg(n, 4, 10, QLatin1Char('0'))); };
    bool ok = writeBytes(dir.filePath(QStringLiteral("Garden.alp")),
                         "[General]\r\nAlbumVersion=50\r\nAlbumName=Garden\r\nAlbumIndexFile=Gardenpidx.dat\r\n"
                         "AlbumHasBackCover=True\r\n");
    const QList<QByteArray> titles = {"Garden Album", ">ROSE Walk", "[Album Page]", "Unreadable",
                                      "Summer", "Scripts", "Missing", "After"};
    QByteArray index;
    for (int i = 0; i < titles.size(); ++i)
        index += titles.at(i) + "                    {" + albumPath + "Garden"
                 + QByteArray::number(i).rightJustified(4, '0') + ".pag}\r\n";
    ok = ok && writeBytes(dir.filePath(QStringLiteral("Gardenpidx.dat")), index);

    ok = ok && writeBytes(page(0), section(1, "Label", "Caption=a rose, a rose, a rose")
                                       + section(2, "Image", "FileName=C:\\Photos\\rose-bush.jpg")
                                       + section(3, "Image", "FileName=C:\\rose\\tulip.jpg")
                                       + section(4, "Label", "Caption=Deseret \xF0\x90\x90\x80\xF0\x90\x90\x81")
                                       + pageInfo(4));
    ok = ok && writeBytes(page(1), section(1, "Link", "Caption=Roses everywhere")
                                       + section(2, "Clip Art", "Caption=rose clip\r\nFileName=vase.wmf")
                                       + section(3, "Shape", "FontSize=2")
                                       + section(4, "Rich Text", "FileName=C:\\Docs\\Story.rtf")
                                       + section(5, "Sound Button", "FileName=D:\\Music\\rosebud.wav")
                                       + section(7, "Label", "Caption=rose beyond the item count") + pageInfo(5));
    ok = ok && writeBytes(dir.filePath(QStringLiteral("story.rtf")),
                          "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0 " + longText(300, 100) + "\\par}");
    QByteArray corrupt;
    for (int i = 0; i < 4096; ++i)
        corrupt += char((i * 131 + 7) % 256);
    ok = ok && writeBytes(page(2), corrupt);
    ok = ok && dir.mkdir(QStringLiteral("Garden0003.pag"));
    ok = ok && writeBytes(page(4), section(1, "Label", "Caption=\xC9T\xC9 \xE0 Paris")
                                       + "[Item_2]\r\nFilename=\xE9t\xE9.jpg\r\n" + pageInfo(2));
    ok = ok && writeBytes(page(5), section(1, "Label", "Caption=\xCE\xA1\xCE\x8C\xCE\x94\xCE\x9F\xCE\xA3") // ΡΌΔΟΣ
                                       + section(2, "Label", "Caption=\xD0\xA0\xD0\x9E\xD0\x97\xD0\x90")   // РОЗА
                                       + section(3, "Rich Text", "FileName=cyrillic.rtf")
                                       + section(4, "Rich Text", "FileName=notes.txt") + pageInfo(4));
    ok = ok && writeBytes(dir.filePath(QStringLiteral("cyrillic.rtf")),
                          "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 "
                          "\\'ea\\'f0\\'e0\\'f1\\'ed\\'e0\\'ff \\'f0\\'ee\\'e7\\'e0\\par}"); // красная роза
    ok = ok && writeBytes(dir.filePath(QStringLiteral("notes.txt")), "Die Stra\xC3\x9F" "e der Rosen\r\n");
    ok = ok && writeBytes(page(7), section(1, "Rich Text", "FileName=broken.rtf")
                                       + section(2, "Rich Text", "FileName=afolder.rtf")
                                       + section(3, "Label", "Caption=rose after the bad text") + pageInfo(3));
    ok = ok && writeBytes(dir.filePath(QStringLiteral("broken.rtf")), "{\\rtf1\\ansi{\\fonttbl" + corrupt.left(500));
    ok = ok && dir.mkdir(QStringLiteral("afolder.rtf"));
    return ok ? dir.filePath(QStringLiteral("Garden.alp")) : QString();
}

} // namespace FindAlbum

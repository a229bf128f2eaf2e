// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/albumfonts.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>

#include "base/albumtextcodec.h"
#include "storage/filereference.h"

namespace {

// Used only when no folders were set: the user's font locations from QStandardPaths plus the two
// usual system font folders.
QStringList defaultFontFolders()
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    folders << QStringLiteral("/usr/share/fonts") << QStringLiteral("/usr/local/share/fonts");
    return folders;
}

} // namespace

// Walks every file below each folder, comparing only the file name and ignoring case, so
// "Arial.TTF" matches ".../truetype/arial.ttf"; the walk is repeated on every call.
bool AlbumFonts::isInstalled(const QString &fileName) const
{
    const QStringList folders = m_systemFolders.isEmpty() ? defaultFontFolders() : m_systemFolders;
    for (const QString &folder : folders) {
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            if (it.fileName().compare(fileName, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

// Returns 0 when the list is missing or unreadable; lines that are skipped or rejected do not
// count.
int AlbumFonts::load(const QString &projectFolder)
{
    const QString list = FileResolver::findInFolder(projectFolder, QStringLiteral("Fonts.dat"));
    QStringList lines;
    if (list.isEmpty() || !AlbumText::readLines(list, &lines))
        return 0;
    int added = 0;
    for (const QString &line : lines) {
        // Only the file part of each line is used, and it is then looked up inside the album
        // folder.
        const QString name = FileResolver::filePart(line.trimmed());
        if (name.isEmpty() || isInstalled(name))
            continue;
        const QString path = FileResolver::findInFolder(projectFolder, name);
        if (path.isEmpty())
            continue;
        // A negative id means Qt could not use the file; that font is skipped and not recorded.
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0)
            continue;
        m_ids.append(id);
        m_files.append(path);
        ++added;
    }
    return added;
}

// Fonts are removed by the ids kept from load; the destructor also calls this, so registered fonts
// last only as long as the object.
void AlbumFonts::clearFontsLoaded()
{
    for (const int id : std::as_const(m_ids))
        QFontDatabase::removeApplicationFont(id);
    m_ids.clear();
    m_files.clear();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/filereference.h"

#include "storage/foldernameindex.h"

#include <QFileInfo>
#include <QRegularExpression>

void FileResolver::setProjectFolder(const QString &folder)
{
    // An empty folder stays empty, which the lookups below treat as having no project folder.
    m_projectFolder = folder.isEmpty() ? QString() : fixpath(folder, true);
}

QString FileResolver::fixpath(const QString &path, bool trailing)
{
    QString p = path.trimmed();
    if (p.isEmpty())
        return p;
    // At most one separator is added or removed: "a//" with trailing false becomes "a/".
    const bool endsWithSeparator = p.endsWith(u'\\') || p.endsWith(u'/');
    if (trailing) {
        if (!endsWithSeparator)
            p += u'/';
    } else if (endsWithSeparator) {
        p.chop(1);
    }
    return p;
}

QString FileResolver::filePart(const QString &storedName)
{
    // lastIndexOf gives -1 when a character is absent, so cut is -1 only when none occur; the
    // colon counts, so "C:pic.jpg" yields "pic.jpg".
    const qsizetype cut = std::max({storedName.lastIndexOf(u'\\'), storedName.lastIndexOf(u'/'),
                                    storedName.lastIndexOf(u':')});
    return cut < 0 ? storedName : storedName.mid(cut + 1);
}

bool FileResolver::isWebAddress(const QString &name)
{
    static const QRegularExpression WebPrefix(QStringLiteral("(https?|ftp)://"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The pattern is unanchored, so an occurrence anywhere in the name matches.
    return WebPrefix.match(name).hasMatch();
}

QString FileResolver::findInFolder(const QString &folder, const QString &fileName)
{
    // "." and ".." would name the folder itself or its parent, not a file in it.
    if (folder.isEmpty() || fileName.isEmpty() || fileName == u"." || fileName == u"..")
        return {};
    const QString dir = fixpath(folder, true);
    const QString exact = dir + fileName;
    // The exact name is tried first, so a stored name whose case already matches needs no folder
    // listing.
    if (QFileInfo::exists(exact))
        return exact;
    const QString found = FolderNameIndex::find(dir, fileName);
    // FolderNameIndex returns the name as it is on disk, joined to the normalised folder.
    return found.isEmpty() ? QString() : dir + found;
}

QString FileResolver::findInProjectFolder(const QString &fileName) const
{
    return findInFolder(m_projectFolder, fileName);
}

QString FileResolver::checkedPathFileName(ReferenceKind kind, const QString &name) const
{
    if (name.isEmpty() || name == u"ERR" || kind == ReferenceKind::NotAFile)
        return name;
    if (kind == ReferenceKind::HtmlAddress && isWebAddress(name))
        return name;
    const QString part = filePart(name);
    // A name ending in a separator has an empty file part and comes back unchanged.
    if (part.isEmpty() || m_projectFolder.isEmpty())
        return name;
    const QString found = findInProjectFolder(part);
    if (!found.isEmpty())
        return found;
    // Only names that already are paths of this system can exist as written.
    if (QFileInfo(name).isAbsolute() && QFileInfo::exists(name))
        return name;
    // The candidate may not exist: "C:\Old\pic.jpg" with project folder "/home/a/" becomes
    // "/home/a/pic.jpg".
    return m_projectFolder + part;
}

bool FileResolver::fileInProjectDir(const QString &path) const
{
    if (m_projectFolder.isEmpty() || path.isEmpty())
        return false;
    const QString folder = fixpath(QFileInfo(path).absolutePath(), true);
    // Both sides end in one separator and letter case is ignored; "/p/x.jpg" gives "/p/", which
    // matches a project folder "/P/".
    return folder.compare(m_projectFolder, Qt::CaseInsensitive) == 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/mailattachmentfolder.h"

#include <QFile>

#include <QDir>
#include <QFileInfo>

namespace {

// Highest "_N" number freeFileNameIn tries before it gives up and returns an empty name.
constexpr int LastNumber = 20000000;

} // namespace

// An empty parent falls back to the system temporary folder; nothing is created on disk until
// freeFileName is first called.
MailAttachmentFolder::MailAttachmentFolder(const QString &parentFolder)
    : m_parentFolder(parentFolder.isEmpty() ? QDir::tempPath() : parentFolder)
{
}

MailAttachmentFolder::~MailAttachmentFolder() = default;

// Empty before the first freeFileName call, and also when creating the temporary folder failed.
QString MailAttachmentFolder::path() const
{
    return m_folder && m_folder->isValid() ? m_folder->path() : QString();
}

QString MailAttachmentFolder::freeFileName(const QString &baseName, const QString &suffix)
{
    // The folder is made lazily from the XXXXXX template; QTemporaryDir removes it with everything
    // in it when destroyed, so the files live as long as this object.
    if (!m_folder)
        m_folder = std::make_unique<QTemporaryDir>(QDir(m_parentFolder).filePath(QStringLiteral("mavo-mail-XXXXXX")));
    // A failed creation is kept, so every later call also returns empty instead of trying again.
    if (!m_folder->isValid())
        return {};
    return freeFileNameIn(m_folder->path() + u'/', baseName, suffix);
}

QString MailAttachmentFolder::freeFileNameIn(const QString &folder, const QString &baseName, const QString &suffix)
{
    // A page name never holds a separator, but a name that did must not lead out of the folder.
    QString base = baseName;
    base.replace(u'/', u'_');
    // "." and ".." would name the folder or its parent, and an empty base would leave only the
    // extension.
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        base = QStringLiteral("Page");
    // An empty suffix gives a name with no trailing dot.
    const QString extension = suffix.isEmpty() ? QString() : u'.' + suffix;
    QString name = folder + base + extension;
    // The first numbered try is "_2": with "Page 3.png" taken, "Page 3_2.png" is tried, then "Page
    // 3_3.png", and so on.
    for (int number = 2; QFileInfo::exists(name); ++number) {
        if (number > LastNumber)
            return {};
        name = folder + base + u'_' + QString::number(number) + extension;
    }
    return name;
}

bool MailAttachmentFolder::isPlainPath(const QString &path)
{
    for (const QChar c : path) {
        // Only ASCII letters and digits count, because of the check c.unicode() < 0x80; an
        // accented letter is not plain.
        const bool plain = (c.isLetterOrNumber() && c.unicode() < 0x80) || c == u' ' || c == u'.' || c == u'_'
            || c == u'-' || c == u'/' || c == u'+';
        if (!plain)
            return false;
    }
    // An empty path is not plain, even though no character failed.
    return !path.isEmpty();
}

QString MailAttachmentFolder::plainName(const QString &name)
{
    QString plain;
    plain.reserve(name.size());
    for (const QChar c : name)
        plain += (c != u'/' && isPlainPath(QString(c))) ? c : u'_';
    return plain;
}

QString MailAttachmentFolder::mailableFile(const QString &file)
{
    const QFileInfo info(file);
    // The whole absolute path is checked, so every folder along the way must be plain too.
    if (isPlainPath(info.absoluteFilePath()))
        return info.absoluteFilePath();
    // Base and suffix are cleaned separately so the dot between them survives; completeBaseName
    // keeps everything before the last dot.
    const QString copy = freeFileName(plainName(info.completeBaseName()), plainName(info.suffix()));
    // Empty when no free name exists or the copy fails.
    if (copy.isEmpty() || !QFile::copy(file, copy))
        return QString();
    return copy;
}

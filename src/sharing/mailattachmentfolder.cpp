// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/mailattachmentfolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int LastNumber = 20000000;

} // namespace

MailAttachmentFolder::MailAttachmentFolder(const QString &parentFolder)
    : m_parentFolder(parentFolder.isEmpty() ? QDir::tempPath() : parentFolder)
{
}

MailAttachmentFolder::~MailAttachmentFolder() = default;

QString MailAttachmentFolder::path() const
{
    return m_folder && m_folder->isValid() ? m_folder->path() : QString();
}

QString MailAttachmentFolder::freeFileName(const QString &baseName, const QString &suffix)
{
    if (!m_folder)
        m_folder = std::make_unique<QTemporaryDir>(QDir(m_parentFolder).filePath(QStringLiteral("mavo-mail-XXXXXX")));
    if (!m_folder->isValid())
        return {};
    return freeFileNameIn(m_folder->path() + u'/', baseName, suffix);
}

QString MailAttachmentFolder::freeFileNameIn(const QString &folder, const QString &baseName, const QString &suffix)
{
    // A page name never holds a separator, but a name that did must not lead out of the folder.
    QString base = baseName;
    base.replace(u'/', u'_');
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        base = QStringLiteral("Page");
    const QString extension = suffix.isEmpty() ? QString() : u'.' + suffix;
    QString name = folder + base + extension;
    for (int number = 2; QFileInfo::exists(name); ++number) {
        if (number > LastNumber)
            return {};
        name = folder + base + u'_' + QString::number(number) + extension;
    }
    return name;
}

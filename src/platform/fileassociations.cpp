// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fileassociations.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

struct AlbumType {
    const char *extension;
    const char *typeName;
    const char *description;
    const char *mimeType;
};

constexpr AlbumType kTypes[] = {
    {"alb", "MavoAlbumFile", "Mavo Album File", "application/x-mavo-album"},
    {"alp", "MavoAlbumWorkFile", "Mavo Album Project File", "application/x-mavo-album-project"},
    {"mvt", "MavoAlbumTemplate", "Mavo Album Template", "application/x-mavo-album-template"},
};

bool writeFile(const QString &path, const QByteArray &contents)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(contents);
    return file.commit();
}

void runIfPresent(const QString &program, const QStringList &arguments)
{
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty())
        return;
    QProcess process;
    process.start(exe, arguments);
    process.waitForFinished(10000);
}

} // namespace

FileAssociations::FileAssociations(const QString &dataHome)
    : m_dataHome(dataHome.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) : dataHome)
{
}

QString FileAssociations::desktopEntryPath() const
{
    return m_dataHome + QStringLiteral("/applications/mavoview.desktop");
}

QString FileAssociations::mimePackagePath() const
{
    return m_dataHome + QStringLiteral("/mime/packages/mavo-album.xml");
}

QString FileAssociations::execLine(const QString &executablePath)
{
    QString quoted = executablePath;
    for (const QChar c : {u'\\', u'"', u'`', u'$'})
        quoted.replace(c, QStringLiteral("\\") + c);
    // A literal percent sign must be doubled in an Exec value.
    quoted.replace(u'%', QStringLiteral("%%"));
    return u'"' + quoted + QStringLiteral("\" %f");
}

bool FileAssociations::registerTypes(const QString &executablePath) const
{
    QByteArray mime = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    QStringList mimeTypes;
    for (const AlbumType &t : kTypes) {
        mime += QByteArray("  <mime-type type=\"") + t.mimeType + "\">\n    <comment>" + t.description
                + "</comment>\n    <glob pattern=\"*." + t.extension + "\"/>\n  </mime-type>\n";
        mimeTypes.append(QLatin1String(t.mimeType));
    }
    mime += "</mime-info>\n";
    if (!writeFile(mimePackagePath(), mime))
        return false;

    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=Mavo Album Viewer\n"
                                         "Comment=View multimedia photo albums\nExec=%1\nTerminal=false\n"
                                         "Categories=Graphics;Viewer;\nMimeType=%2;\n")
                              .arg(execLine(executablePath), mimeTypes.join(u';'));
    if (!writeFile(desktopEntryPath(), entry.toUtf8()))
        return false;

    runIfPresent(QStringLiteral("update-mime-database"), {m_dataHome + QStringLiteral("/mime")});
    runIfPresent(QStringLiteral("update-desktop-database"), {m_dataHome + QStringLiteral("/applications")});
    return true;
}

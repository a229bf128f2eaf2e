// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fileassociations.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace {

// One row per album file type; each field is a string literal pasted into the MIME package, the
// desktop entry's MimeType line and mimeapps.list, and the row order sets the order of mimeTypes()
// and of the package's entries.
struct AlbumType {
    const char *extension;
    const char *typeName;
    const char *description;
    const char *mimeType;
};

constexpr AlbumType Types[] = {
    {"alb", "MavoAlbumFile", "Mavo Album File", "application/x-mavo-album"},
    {"alp", "MavoAlbumWorkFile", "Mavo Album Project File", "application/x-mavo-album-project"},
    {"mvt", "MavoAlbumTemplate", "Mavo Album Template", "application/x-mavo-album-template"},
};

// Creates the parent folders first; QSaveFile writes to a temporary file and replaces @p path only
// when commit succeeds, so a failed write leaves any earlier file as it was.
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

// A missing tool is skipped silently, and the exit status is not read, so a cache refresh that
// fails or outlasts the 10-second wait never makes registration fail.
void runIfPresent(const QString &program, const QStringList &arguments)
{
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty())
        return;
    QProcess process;
    process.start(exe, arguments);
    process.waitForFinished(10000);
}

const QString DesktopFileName = QStringLiteral("mavoview.desktop");
const QString IconName = QStringLiteral("mavoview");

} // namespace

// Empty arguments fall back to the user's XDG data and config locations.
FileAssociations::FileAssociations(const QString &dataHome, const QString &configHome)
    : m_dataHome(dataHome.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) : dataHome),
      m_configHome(configHome.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                        : configHome)
{
    // The user's data folder and the chosen data folder are left out, so the files registerTypes
    // itself writes are never taken for an installation's.
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        if (folder != userData && folder != m_dataHome)
            m_systemDataFolders.append(folder);
    }
}

// A folder counts only when it holds both the MIME package and a desktop entry whose MimeType line
// names every album type; an entry listing only ".alb" and ".alp" types makes that folder not
// count.
bool FileAssociations::providedByInstallation() const
{
    const QStringList types = mimeTypes();
    for (const QString &folder : m_systemDataFolders) {
        const QDir dir(folder);
        if (!QFileInfo(dir.filePath(QStringLiteral("mime/packages/mavo-album.xml"))).isFile())
            continue;
        QFile entry(dir.filePath(QStringLiteral("applications/") + DesktopFileName));
        if (!entry.open(QIODevice::ReadOnly))
            continue;
        QStringList listed;
        for (const QByteArray &line : entry.readAll().split('\n')) {
            // mid(9) skips the nine characters of "MimeType="; when the entry has several such
            // lines, the last one wins.
            if (line.startsWith("MimeType="))
                listed = QString::fromUtf8(line.mid(9)).trimmed().split(u';', Qt::SkipEmptyParts);
        }
        if (std::all_of(types.cbegin(), types.cend(), [&listed](const QString &t) { return listed.contains(t); }))
            return true;
    }
    return false;
}

QStringList FileAssociations::mimeTypes()
{
    QStringList types;
    for (const AlbumType &t : Types)
        types.append(QLatin1String(t.mimeType));
    return types;
}

QByteArray FileAssociations::mimePackage()
{
    // Globs only: ".alb" packages are zip files, and matching zip content
    // would claim every zip, document and Java archive on the system.
    QByteArray mime = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    // One mime-type element per row of Types, each matched by its "*.extension" glob alone.
    for (const AlbumType &t : Types) {
        mime += QByteArray("  <mime-type type=\"") + t.mimeType + "\">\n    <comment>" + t.description
                + "</comment>\n    <glob pattern=\"*." + t.extension + "\"/>\n  </mime-type>\n";
    }
    mime += "</mime-info>\n";
    return mime;
}

const QList<int> &FileAssociations::iconSizes()
{
    static const QList<int> Sizes{16, 22, 24, 32, 48, 64, 128, 256};
    return Sizes;
}

QString FileAssociations::iconResource()
{
    return QStringLiteral(":/icons/mavoview.svg");
}

QString FileAssociations::mimeAppsPath() const
{
    return m_configHome + QStringLiteral("/mimeapps.list");
}

QString FileAssociations::iconPath(const QString &size) const
{
    // "48" gives ".../icons/hicolor/48x48/apps/mavoview.png", and "scalable" gives
    // ".../icons/hicolor/scalable/apps/mavoview.svg".
    const QString folder = size == u"scalable" ? size : size + u'x' + size;
    return m_dataHome + QStringLiteral("/icons/hicolor/") + folder + QStringLiteral("/apps/") + IconName
        + (size == u"scalable" ? QStringLiteral(".svg") : QStringLiteral(".png"));
}

// The SVG is copied before any PNG is rendered, so a failure while rendering still leaves the
// scalable icon in place.
bool FileAssociations::writeIcons() const
{
    QFile svg(iconResource());
    if (!svg.open(QIODevice::ReadOnly) || !writeFile(iconPath(QStringLiteral("scalable")), svg.readAll()))
        return false;
    for (const int size : iconSizes()) {
        // A fresh reader on each pass, since a reader gives its image only once; the scaled size
        // makes the SVG render at each PNG size.
        QImageReader reader(iconResource());
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        if (image.isNull())
            return false; // no SVG reader: the scalable icon still serves
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG") || !writeFile(iconPath(QString::number(size)), png))
            return false;
    }
    return true;
}

QByteArray FileAssociations::mergedMimeApps(const QByteArray &mimeApps, const QString &desktopFile,
                                            const QStringList &mimeTypes)
{
    // A line-based merge: the file belongs to the user and other programs,
    // so comments, order and unknown groups stay as they are.
    QStringList lines = QString::fromUtf8(mimeApps).split(u'\n');
    // Text ending in a newline splits into a final empty element; dropping it lets the closing
    // join add back exactly one newline.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Finds the group's header line, appending the header after a blank separator line when it is
    // missing. The range ends at the next "[" header or at the end of the text.
    const auto groupRange = [&lines](const QString &group, qsizetype *begin, qsizetype *end) {
        *begin = lines.indexOf(u'[' + group + u']');
        if (*begin < 0) {
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines.append(QString());
            lines.append(u'[' + group + u']');
            *begin = lines.size() - 1;
        }
        *end = *begin + 1;
        while (*end < lines.size() && !lines.at(*end).startsWith(u'['))
            ++*end;
        // Keep new keys before the blank lines that end the group.
        while (*end > *begin + 1 && lines.at(*end - 1).trimmed().isEmpty())
            --*end;
    };
    // Returns the index of the first line in the group whose text before "=" is @p key once
    // trimmed, or -1 when no line matches.
    const auto keyLine = [&lines](qsizetype begin, qsizetype end, const QString &key) -> qsizetype {
        for (qsizetype i = begin + 1; i < end; ++i) {
            if (lines.at(i).section(u'=', 0, 0).trimmed() == key)
                return i;
        }
        return -1;
    };
    // Both group ranges are looked up again for every type, because each inserted line shifts the
    // indices of the lines after it.
    for (const QString &type : mimeTypes) {
        qsizetype begin = 0, end = 0;
        groupRange(QStringLiteral("Added Associations"), &begin, &end);
        const qsizetype added = keyLine(begin, end, type);
        if (added < 0) {
            lines.insert(end, type + u'=' + desktopFile + u';');
        } else {
            // "application/x-mavo-album=other.desktop;" becomes
            // "application/x-mavo-album=other.desktop;mavoview.desktop;"; an entry already in the
            // list is not added twice.
            QStringList apps = lines.at(added).section(u'=', 1).split(u';', Qt::SkipEmptyParts);
            if (!apps.contains(desktopFile)) {
                apps.append(desktopFile);
                lines[added] = type + u'=' + apps.join(u';') + u';';
            }
        }
        groupRange(QStringLiteral("Default Applications"), &begin, &end);
        if (keyLine(begin, end, type) < 0) // the user's own choice stays
            lines.insert(end, type + u'=' + desktopFile);
    }
    return (lines.join(u'\n') + u'\n').toUtf8();
}

QString FileAssociations::desktopEntryPath() const
{
    return m_dataHome + QStringLiteral("/applications/") + DesktopFileName;
}

QString FileAssociations::mimePackagePath() const
{
    return m_dataHome + QStringLiteral("/mime/packages/mavo-album.xml");
}

// Backslashes are escaped first, so the backslashes added for quotes, backquotes and dollar signs
// are not escaped again; "/opt/a$b%" becomes "\"/opt/a\\$b%%\" %f".
QString FileAssociations::execLine(const QString &executablePath)
{
    QString quoted = executablePath;
    for (const QChar c : {u'\\', u'"', u'`', u'$'})
        quoted.replace(c, QStringLiteral("\\") + c);
    // A literal percent sign must be doubled in an Exec value.
    quoted.replace(u'%', QStringLiteral("%%"));
    // "%f" asks the desktop to pass one local file path.
    return u'"' + quoted + QStringLiteral("\" %f");
}

// Writes in a fixed order (MIME package, desktop entry, icons, mimeapps.list, then cache refresh)
// and stops at the first failure, leaving the files already written in place.
bool FileAssociations::registerTypes(const QString &executablePath) const
{
    if (providedByInstallation())
        return true;
    const QStringList mimeTypes = FileAssociations::mimeTypes();
    if (!writeFile(mimePackagePath(), mimePackage()))
        return false;

    // The arguments fill %1, %2 and %3 by number, so IconName goes to the Icon line although it is
    // passed last.
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=Mavo Album Viewer\n"
                                         "Comment=View multimedia photo albums\nExec=%1\nIcon=%3\nTerminal=false\n"
                                         "Categories=Graphics;Viewer;\nMimeType=%2;\n")
                              .arg(execLine(executablePath), mimeTypes.join(u';'), IconName);
    if (!writeFile(desktopEntryPath(), entry.toUtf8()))
        return false;
    if (!writeIcons())
        return false;
    // File managers that do not read the desktop entries' MimeType lines
    // themselves take the default from here.
    QByteArray mimeApps;
    // With no existing file the merge starts from empty text and creates both groups.
    QFile existing(mimeAppsPath());
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return false;
        mimeApps = existing.readAll();
        existing.close();
    }
    if (!writeFile(mimeAppsPath(), mergedMimeApps(mimeApps, DesktopFileName, mimeTypes)))
        return false;

    // The caches are rebuilt only under the user's data folder, where the files above were
    // written.
    runIfPresent(QStringLiteral("update-mime-database"), {m_dataHome + QStringLiteral("/mime")});
    runIfPresent(QStringLiteral("update-desktop-database"), {m_dataHome + QStringLiteral("/applications")});
    return true;
}

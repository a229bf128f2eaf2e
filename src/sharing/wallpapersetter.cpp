// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/wallpapersetter.h"

#include "imaging/imagesaver.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QUrl>

namespace {

// nextFileName builds file names from these two parts, and removeEarlierFiles matches files by the
// same parts. Changing either part changes which files are cleaned up.
const QString BaseName = QStringLiteral("MavoWP");
const QString Suffix = QStringLiteral(".bmp");

/** A text as a GVariant string literal, so that gsettings never reads it as another type. */
QString gvariantString(const QString &text)
{
    // Backslashes are doubled before quotes are escaped, so it's becomes 'it\'s'. In the reverse
    // order the backslash added before the quote would itself be doubled, giving it\\'s.
    QString quoted = text;
    quoted.replace(u'\\', QLatin1String("\\\\"));
    quoted.replace(u'\'', QLatin1String("\\'"));
    return u'\'' + quoted + u'\'';
}

ToolCommand gsettings(const QString &schema, const QString &key, const QString &value)
{
    // The value goes in as a single argument to "gsettings set schema key value".
    return {QStringLiteral("gsettings"), {QStringLiteral("set"), schema, key, value}};
}

/** The picture-options names of the GNOME family (GNOME, Cinnamon, Budgie and MATE share them). */
QString gnomeOption(WallpaperStyle style)
{
    switch (style) {
    case WallpaperStyle::Tiled:
        return QStringLiteral("wallpaper");
    case WallpaperStyle::Centered:
        return QStringLiteral("centered");
    case WallpaperStyle::Stretched:
        return QStringLiteral("stretched");
    }
    // This return covers a value outside the enum, for example one cast from an unknown tag, and
    // treats it as centred.
    return QStringLiteral("centered");
}

/** Plasma's fill modes. */
QString kdeFillMode(WallpaperStyle style)
{
    switch (style) {
    case WallpaperStyle::Tiled:
        return QStringLiteral("tile");
    case WallpaperStyle::Centered:
        // Plasma's "pad" is the centred mode.
        return QStringLiteral("pad");
    case WallpaperStyle::Stretched:
        return QStringLiteral("stretch");
    }
    return QStringLiteral("pad");
}

/** Xfce's image-style numbers: 1 centred, 2 tiled, 3 stretched. */
QString xfceStyle(WallpaperStyle style)
{
    switch (style) {
    case WallpaperStyle::Tiled:
        return QStringLiteral("2");
    case WallpaperStyle::Centered:
        return QStringLiteral("1");
    case WallpaperStyle::Stretched:
        return QStringLiteral("3");
    }
    return QStringLiteral("1");
}

ToolCommand xfconfSet(const QString &property, const QString &type, const QString &value)
{
    // --create makes the property when it is missing, and xfconf-query then needs the --type given
    // here.
    return {QStringLiteral("xfconf-query"),
            {QStringLiteral("--channel"), QStringLiteral("xfce4-desktop"), QStringLiteral("--property"), property,
             QStringLiteral("--create"), QStringLiteral("--type"), type, QStringLiteral("--set"), value}};
}

bool usableDataFolder(const QString &folder)
{
    // Empty and relative paths are refused, and so is any path that cleans to the root. For
    // example, "/x/.." becomes "/", so the wallpaper folder is never made directly under the root.
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return false;
    return QDir::cleanPath(folder) != QLatin1String("/");
}

} // namespace

WallpaperSetter::WallpaperSetter(CommandRunner &runner, const QString &dataFolder)
    : m_runner(runner)
{
    if (usableDataFolder(dataFolder))
        m_folder = QDir::cleanPath(dataFolder) + QStringLiteral("/Wallpaper/");
}

WallpaperDesktop WallpaperSetter::detectDesktop(const QString &currentDesktop, const QString &desktopSession)
{
    // The text is lowercased and split on colons, so "ubuntu:GNOME" gives ["ubuntu", "gnome"].
    // Empty pieces from "::" are dropped.
    const QStringList names = currentDesktop.toLower().split(u':', Qt::SkipEmptyParts);
    // Some desktops name the one they derive from as well ("Budgie:GNOME"), so the specific ones come first.
    const auto has = [&names](QLatin1String name) { return names.contains(name); };
    if (has(QLatin1String("budgie")))
        return WallpaperDesktop::Budgie;
    if (has(QLatin1String("x-cinnamon")) || has(QLatin1String("cinnamon")))
        return WallpaperDesktop::Cinnamon;
    if (has(QLatin1String("mate")))
        return WallpaperDesktop::Mate;
    if (has(QLatin1String("xfce")))
        return WallpaperDesktop::Xfce;
    if (has(QLatin1String("kde")))
        return WallpaperDesktop::Kde;
    if (has(QLatin1String("gnome")) || has(QLatin1String("unity")) || has(QLatin1String("gnome-classic")))
        return WallpaperDesktop::Gnome;
    // A non-empty list that names none of these desktops gives Unknown. DESKTOP_SESSION is read
    // only when XDG_CURRENT_DESKTOP is empty.
    if (!names.isEmpty())
        return WallpaperDesktop::Unknown;
    const QString session = desktopSession.toLower();
    if (session.isEmpty())
        return WallpaperDesktop::Unknown;
    // Session names are matched as substrings in the same order as above, so "plasmawayland" gives
    // Kde.
    if (session.contains(QLatin1String("budgie")))
        return WallpaperDesktop::Budgie;
    if (session.contains(QLatin1String("cinnamon")))
        return WallpaperDesktop::Cinnamon;
    if (session.contains(QLatin1String("mate")))
        return WallpaperDesktop::Mate;
    if (session.contains(QLatin1String("xfce")))
        return WallpaperDesktop::Xfce;
    if (session.contains(QLatin1String("plasma")) || session.contains(QLatin1String("kde")))
        return WallpaperDesktop::Kde;
    // Only the exact name "ubuntu" counts here, so "ubuntu-wayland" gives Unknown.
    if (session.contains(QLatin1String("gnome")) || session == QLatin1String("ubuntu"))
        return WallpaperDesktop::Gnome;
    return WallpaperDesktop::Unknown;
}

WallpaperDesktop WallpaperSetter::runningDesktop()
{
    return detectDesktop(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), qEnvironmentVariable("DESKTOP_SESSION"));
}

ToolCommand WallpaperSetter::xfcePropertyListCommand()
{
    return {QStringLiteral("xfconf-query"), {QStringLiteral("--channel"), QStringLiteral("xfce4-desktop"),
                                             QStringLiteral("--list")}};
}

QList<ToolCommand> WallpaperSetter::commands(WallpaperDesktop desktop, const QString &file, WallpaperStyle style,
                                             const QStringList &xfceProperties)
{
    const QString uri = gvariantString(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
    const QString option = gvariantString(gnomeOption(style));
    switch (desktop) {
    case WallpaperDesktop::Gnome:
    case WallpaperDesktop::Budgie: {
        const QString schema = QStringLiteral("org.gnome.desktop.background");
        return {gsettings(schema, QStringLiteral("picture-options"), option),
                gsettings(schema, QStringLiteral("picture-uri"), uri),
                gsettings(schema, QStringLiteral("picture-uri-dark"), uri)};
    }
    case WallpaperDesktop::Cinnamon: {
        const QString schema = QStringLiteral("org.cinnamon.desktop.background");
        return {gsettings(schema, QStringLiteral("picture-options"), option),
                gsettings(schema, QStringLiteral("picture-uri"), uri)};
    }
    case WallpaperDesktop::Mate: {
        const QString schema = QStringLiteral("org.mate.background");
        return {gsettings(schema, QStringLiteral("picture-options"), option),
                gsettings(schema, QStringLiteral("picture-filename"), gvariantString(file))};
    }
    case WallpaperDesktop::Kde:
        // The path is a separate argument here with no GVariant quoting, since this is not
        // gsettings.
        return {{QStringLiteral("plasma-apply-wallpaperimage"),
                 {QStringLiteral("--fill-mode"), kdeFillMode(style), file}}};
    case WallpaperDesktop::Xfce: {
        QList<ToolCommand> list;
        // Each listed backdrop gets its own style and image. With no listed property the list
        // stays empty, and apply reports that as a failure.
        for (const QString &property : xfceProperties) {
            const QString trimmed = property.trimmed();
            // Only entries like "/backdrop/screen0/monitor0/workspace0/last-image" pass this test.
            // Sibling properties such as ".../image-style" are skipped.
            if (!trimmed.startsWith(QLatin1String("/backdrop/")) || !trimmed.endsWith(QLatin1String("/last-image")))
                continue;
            QString styleProperty = trimmed;
            // The trailing "last-image" is replaced, so ".../workspace0/last-image" becomes
            // ".../workspace0/image-style". The style is then set before the image.
            styleProperty.replace(styleProperty.size() - int(qstrlen("last-image")), int(qstrlen("last-image")),
                                  QStringLiteral("image-style"));
            list << xfconfSet(styleProperty, QStringLiteral("int"), xfceStyle(style))
                 << xfconfSet(trimmed, QStringLiteral("string"), file);
        }
        return list;
    }
    case WallpaperDesktop::Unknown:
        break;
    }
    // Unknown desktops get an empty list.
    return {};
}

QString WallpaperSetter::nextFileName() const
{
    if (m_folder.isEmpty())
        return {};
    QString name = m_folder + BaseName + Suffix;
    // Numbering always restarts at 2 and the first absent name wins. If MavoWP.bmp is in use, the
    // next file is MavoWP_2.bmp. Once that succeeds MavoWP.bmp is removed, so the call after that
    // returns MavoWP.bmp again.
    for (int number = 2; QFileInfo::exists(name); ++number)
        name = m_folder + BaseName + u'_' + QString::number(number) + Suffix;
    return name;
}

bool WallpaperSetter::setWallpaper(const QImage &image, WallpaperStyle style, WallpaperDesktop desktop,
                                   QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // An unknown desktop fails before any file is written.
    if (desktop == WallpaperDesktop::Unknown)
        return fail(QStringLiteral("The desktop's wallpaper cannot be set from here."));
    // mkpath succeeds as well when the folder already exists.
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
        return fail(QStringLiteral("No folder to keep the wallpaper in."));
    const QString file = nextFileName();
    ImageSaver saver;
    if (!saver.save(image, file, ImageSaveOptions{}))
        return fail(saver.errorString());
    // On failure only the new file is removed. The file the desktop still shows is kept.
    if (!apply(desktop, file, style, error)) {
        QFile::remove(file);
        return false;
    }
    // Other files are removed only after every command succeeded, so the current picture stays
    // until the desktop has taken the new one.
    removeEarlierFiles(file);
    return true;
}

bool WallpaperSetter::apply(WallpaperDesktop desktop, const QString &file, WallpaperStyle style, QString *error)
{
    QStringList xfceProperties;
    if (desktop == WallpaperDesktop::Xfce) {
        // If the listing fails, the property list stays empty, commands returns nothing and the
        // error below is reported.
        const ToolResult listed = m_runner.run(xfcePropertyListCommand());
        if (listed.succeeded())
            xfceProperties = listed.output.split(u'\n', Qt::SkipEmptyParts);
    }
    const QList<ToolCommand> list = commands(desktop, file, style, xfceProperties);
    if (list.isEmpty()) {
        if (error)
            *error = QStringLiteral("The desktop named no screen to set the wallpaper on.");
        return false;
    }
    for (const ToolCommand &command : list) {
        // The commands run in order and the first failure stops the loop. Commands that already
        // ran are not undone.
        ToolResult result = m_runner.run(command);
        // Plasma before 6.1 has no fill modes: the picture is set with the style the reader chose there.
        if (!result.succeeded() && desktop == WallpaperDesktop::Kde)
            result = m_runner.run({command.program, {file}});
        // Older GNOME has no dark-style wallpaper key: the light one alone is enough there.
        if (!result.succeeded() && command.arguments.contains(QLatin1String("picture-uri-dark")))
            continue;
        if (!result.succeeded()) {
            if (error)
                *error = result.started ? QStringLiteral("%1 ended with code %2.").arg(command.program).arg(result.exitCode)
                                        : command.program + QStringLiteral(" could not be run.");
            return false;
        }
    }
    return true;
}

void WallpaperSetter::removeEarlierFiles(const QString &keep) const
{
    const QDir folder(m_folder);
    // Every file whose name starts with the base name and ends in .bmp is matched, including names
    // nextFileName never makes, such as "MavoWP_old.bmp".
    const QStringList names = folder.entryList({BaseName + QStringLiteral("*") + Suffix}, QDir::Files);
    for (const QString &name : names) {
        const QString path = folder.filePath(name);
        // The comparison is between file entries rather than strings, so the kept file is
        // recognised however its path is spelled.
        if (QFileInfo(path) != QFileInfo(keep))
            QFile::remove(path);
    }
}

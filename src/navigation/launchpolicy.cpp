// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/launchpolicy.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QtEndian>

namespace LaunchPolicy {

namespace {

QString upperSuffix(const QString &path)
{
    return QFileInfo(path).suffix().toUpper();
}

constexpr qint64 HeadBytes = 512;

// The caller has made sure that the path is a regular file, so reading cannot block.
QByteArray readHead(QFile &file)
{
    return file.read(HeadBytes);
}

// "MZ" alone is two common bytes; a Windows program also has the "PE" signature where its header says.
bool isPeProgram(QFile &file, const QByteArray &head)
{
    if (!head.startsWith("MZ") || head.size() < 0x40)
        return false;
    const quint32 offset = qFromLittleEndian<quint32>(head.constData() + 0x3c);
    if (offset < 0x40 || offset > quint32(file.size()) - 4 || !file.seek(offset))
        return false;
    return file.read(4) == QByteArray("PE\0\0", 4);
}

// A desktop entry is one whatever its name: the desktop runs the program it names.
bool isDesktopEntry(const QByteArray &head)
{
    for (const QByteArray &rawLine : head.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        return line.startsWith("[Desktop Entry]") || line.startsWith("[KDE Desktop Entry]");
    }
    return false;
}

bool hasExecuteBit(const QFileInfo &info)
{
    return info.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

bool inheritsAny(const QMimeType &mime, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (mime.inherits(QLatin1String(name)))
            return true;
    }
    return false;
}

// Types whose default handler on a desktop may run them: programs, scripts, launchers, installers.
bool isLauncherType(const QMimeType &mime)
{
    return inheritsAny(mime, {"application/x-desktop", "application/x-executable", "application/x-sharedlib",
                              "application/x-pie-executable", "application/x-shellscript", "text/x-shellscript",
                              "application/x-csh", "application/x-perl", "text/x-python", "text/x-python3",
                              "application/x-ruby", "text/x-tcl", "application/x-php", "application/x-appimage",
                              "application/vnd.appimage", "application/vnd.flatpak", "application/vnd.flatpak.ref",
                              "application/vnd.flatpak.repo", "application/vnd.debian.binary-package",
                              "application/x-rpm", "application/x-deb"});
}

bool isWindowsType(const QMimeType &mime)
{
    return inheritsAny(mime, {"application/x-ms-dos-executable", "application/x-msdownload", "application/x-msi",
                              "application/x-ms-shortcut", "application/x-java-archive", "application/java-archive",
                              "application/x-bat", "application/hta", "application/x-wine-extension-msp"});
}

} // namespace

bool isWindowsProgramName(const QString &path)
{
    static const QStringList Suffixes{
        QStringLiteral("EXE"), QStringLiteral("BAT"), QStringLiteral("COM"), QStringLiteral("PIF"),
        QStringLiteral("SCR"), QStringLiteral("VBS"), QStringLiteral("VBE"), QStringLiteral("CMD"),
        QStringLiteral("MSI"), QStringLiteral("LNK"), QStringLiteral("HTA"), QStringLiteral("JS"),
        QStringLiteral("JSE"), QStringLiteral("WSF"), QStringLiteral("WSH"), QStringLiteral("JAR"),
        QStringLiteral("CPL"), QStringLiteral("MSP")};
    return Suffixes.contains(upperSuffix(path));
}

LaunchKind classify(const QString &path)
{
    if (isWindowsProgramName(path))
        return LaunchKind::WindowsProgram;
    const QFileInfo info(path);
    // Only regular files are looked into: opening a FIFO or a device could block or have effects.
    if (!info.isFile())
        return upperSuffix(path) == QLatin1String("DESKTOP") ? LaunchKind::Runnable : LaunchKind::Document;
    QFile file(path);
    QByteArray head;
    if (file.open(QIODevice::ReadOnly))
        head = readHead(file);
    if (isPeProgram(file, head))
        return LaunchKind::WindowsProgram;
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info);
    if (isWindowsType(mime))
        return LaunchKind::WindowsProgram;
    const bool machineCode = head.startsWith("\x7f" "ELF");
    const bool script = head.startsWith("#!");
    if ((machineCode || script) && info.isExecutable())
        return LaunchKind::Program;
    // An execute bit says little on its own (memory sticks mark every file so), but the
    // desktop may honour it, so such a file is run only with consent, and then by the desktop.
    if (machineCode || script || hasExecuteBit(info) || upperSuffix(path) == QLatin1String("DESKTOP")
        || isDesktopEntry(head) || isLauncherType(mime))
        return LaunchKind::Runnable;
    return LaunchKind::Document;
}

bool needsApplicationQuestion(LaunchKind kind)
{
    return kind == LaunchKind::Program || kind == LaunchKind::Runnable;
}

bool needsDamageQuestion(const QString &path)
{
    const QString upper = path.toUpper();
    return upper.indexOf(QLatin1String("DELETE"), 1) > 0 || upper.indexOf(QLatin1String("FORMAT"), 1) > 0
        || upperSuffix(path) == QLatin1String("REG");
}

QString applicationQuestion(const QString &path, const QString &album, LaunchTrigger trigger)
{
    const QString opening = trigger == LaunchTrigger::PageOpened
        ? QStringLiteral("As this page opens, the album \"%1\" wants to start the program:")
        : QStringLiteral("The album \"%1\" wants to start the program:");
    return opening.arg(album) + QStringLiteral("\r\n\r\n") + path
        + QStringLiteral("\r\n\r\nThis file is an application, so there is a risk it may contain viruses or perform "
                         "malicious functions.  Are you sure you want to open it?");
}

QString damageQuestion(const QString &path)
{
    return QStringLiteral("WARNING: This will run the file:\r\n\r\n") + path
        + QStringLiteral("\r\n\r\nThis file may make changes or cause damage to your computer.  Are you sure you "
                         "want to continue?");
}

QString windowsProgramMessage(const QString &path)
{
    return QStringLiteral("The file, ") + QFileInfo(path).fileName()
        + QStringLiteral(", is a Windows program and cannot be run on this system.");
}

} // namespace LaunchPolicy

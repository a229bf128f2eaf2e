// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/launchpolicy.h"

#include <QFile>
#include <QFileInfo>

namespace LaunchPolicy {

namespace {

QString upperSuffix(const QString &path)
{
    return QFileInfo(path).suffix().toUpper();
}

// An executable bit alone says little: on FAT and CD file systems every file has it.
bool startsLikeProgram(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head.startsWith("\x7f" "ELF") || head.startsWith("#!");
}

} // namespace

bool isWindowsProgramName(const QString &path)
{
    static const QStringList kSuffixes{QStringLiteral("EXE"), QStringLiteral("BAT"), QStringLiteral("COM"),
                                       QStringLiteral("PIF"), QStringLiteral("SCR"), QStringLiteral("VBS"),
                                       QStringLiteral("CMD"), QStringLiteral("MSI")};
    return kSuffixes.contains(upperSuffix(path));
}

LaunchKind classify(const QString &path)
{
    if (isWindowsProgramName(path))
        return LaunchKind::WindowsProgram;
    if (upperSuffix(path) == QLatin1String("DESKTOP"))
        return LaunchKind::DesktopEntry;
    const QFileInfo info(path);
    if (info.isFile() && info.isExecutable() && startsLikeProgram(path))
        return LaunchKind::Program;
    return LaunchKind::Document;
}

bool needsApplicationQuestion(LaunchKind kind)
{
    return kind == LaunchKind::Program || kind == LaunchKind::DesktopEntry;
}

bool needsDamageQuestion(const QString &path)
{
    const QString upper = path.toUpper();
    return upper.indexOf(QLatin1String("DELETE"), 1) > 0 || upper.indexOf(QLatin1String("FORMAT"), 1) > 0
        || upperSuffix(path) == QLatin1String("REG");
}

QString applicationQuestion()
{
    return QStringLiteral("This file is an application, so there is a risk it may contain viruses or perform "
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/branding.h"

#include "platform/folders.h"
#include "storage/inifile.h"

// When no program file is found, every field keeps its default. Missing keys read as empty, except
// applicationExeName, which keeps its default, and the two flags, which read false.
Branding Branding::read(const QString &applicationFolder)
{
    Branding b;
    const QString path = AppFolders::findProgramFile(applicationFolder, QStringLiteral("custom.dat"));
    if (path.isEmpty())
        return b;
    const IniFile ini(path);
    const QString s = QStringLiteral("Customization");
    b.applicationName = ini.readString(s, QStringLiteral("ApplicationName"));
    b.applicationExeName = ini.readString(s, QStringLiteral("ApplicationExeName"), b.applicationExeName);
    b.companyName = ini.readString(s, QStringLiteral("CompanyName"));
    b.companyUrl = ini.readString(s, QStringLiteral("CompanyURL"));
    b.companyEmail = ini.readString(s, QStringLiteral("CompanyEmail"));
    b.disableOptions = ini.readBool(s, QStringLiteral("DisableOptions"), false);
    b.disableExtraMenu = ini.readBool(s, QStringLiteral("DisableExtraMenu"), false);
    return b;
}

QString Branding::captionPrefix() const
{
    // An empty application name falls back to the built-in name; a name "X" gives "X - ".
    return (applicationName.isEmpty() ? QStringLiteral("Mavo Album") : applicationName) + QStringLiteral(" - ");
}

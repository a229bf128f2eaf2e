// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>
#include <QString>

/**
 * Turns off the quick help that a window shows after its album opens, in
 * the settings file @p settingsFile, so that a test's window starts without
 * a modal dialog waiting for the reader.
 */
inline void turnOffStartUpHelp(const QString &settingsFile)
{
    QSettings ini(settingsFile, QSettings::IniFormat);
    ini.setValue(QStringLiteral("ShowViewingHelp"), QStringLiteral("False"));
}

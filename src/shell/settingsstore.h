// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include "shell/settings.h"
#include "shell/settingscodec.h"

class MessageService;
class QSize;

/**
 * Reads the user settings once at start-up and writes them once at exit, as
 * text values in an INI file. The file is replaced in one step when written, so
 * that a crash while writing leaves the previous settings intact. Values the
 * store does not know (such as the toolbar layout) are kept. Value names are
 * found in any letter case and written in their own spelling.
 */
class SettingsStore
{
public:
    /**
     * @p settingsFile holds the settings and the "Warning" group, @p commonFile the
     * values shared with the product's other programs; "sfxlist.dat" is looked
     * for in @p applicationFolder.
     */
    SettingsStore(const QString &settingsFile, const QString &commonFile, const QString &applicationFolder);

    /** The user's settings file under the XDG config folder ("Branot/Mavo Album.ini"). */
    static QString defaultSettingsFile();
    /** The shared file ("Branot/Common.ini"). */
    static QString defaultCommonFile();

    const QString &settingsFile() const { return m_settingsFile; }
    const QString &commonFile() const { return m_commonFile; }

    /** Read on its own before the window is built; true when missing or unreadable. */
    bool readLargeToolbarImages() const;

    /**
     * All settings with their checks, the main window's placement validated
     * against @p environment's screen. When the file cannot be opened, shows
     * "Error encountered opening your registry file" and returns the defaults.
     */
    Settings read(MessageService &messages, const SettingsEnvironment &environment) const;
    Settings read(MessageService &messages, const QSize &screen) const;

    /**
     * Writes every setting and the warning flags, and the application folder to
     * the common file when "sfxlist.dat" is present. Failures are shown as the
     * warnings "Registry Update Failed, using defaults" (settings file cannot be
     * opened) and "Error encountered writing your settings to the registry!"
     * (writing failed); returns false then.
     */
    bool write(const Settings &settings, const SettingsExitState &exit, MessageService &messages) const;

    /** The toolbar layout the window saved, in its own format; empty when none. */
    QByteArray readToolbarState() const;
    bool writeToolbarState(const QByteArray &state) const;

private:
    bool writeCommonFile() const;
    bool writeSettingsFile(const Settings &settings, const SettingsExitState &exit, MessageService &messages) const;

    QString m_settingsFile;
    QString m_commonFile;
    QString m_applicationFolder;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/settingsstore.h"

#include <exception>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QSize>

#include "base/messageservice.h"
#include "base/profilevalue.h"
#include "shell/windowplacement.h"

namespace {

const QString WarningGroup = QStringLiteral("Warning");
const QString ToolbarStateKey = QStringLiteral("ToolbarState");

QString openFailedText()
{
    return QStringLiteral("Error encountered opening your registry file");
}

QString updateFailedText()
{
    return QStringLiteral("Registry Update Failed, using defaults");
}

QString writeFailedText()
{
    return QStringLiteral("Error encountered writing your settings to the registry!");
}

/** An existing settings file must be a readable file; a missing one needs a folder to be made in. */
bool canOpenForReading(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.isFile() && info.isReadable();
    return QDir().mkpath(info.absolutePath());
}

/** Full key (group/name) by its lower-case form: value names compare without regard to letter case. */
QHash<QString, QString> keysByLowerCase(const QSettings &ini)
{
    QHash<QString, QString> keys;
    const QStringList all = ini.allKeys();
    for (const QString &key : all)
        keys.insert(key.toLower(), key);
    return keys;
}

SettingsCodec::ValueLookup lookupIn(const QSettings &ini, const QString &group)
{
    return [&ini, group, keys = keysByLowerCase(ini)](const QString &name) -> std::optional<QString> {
        const QString wanted = group.isEmpty() ? name : group + u'/' + name;
        const QString key = ini.contains(wanted) ? wanted : keys.value(wanted.toLower());
        if (key.isEmpty())
            return std::nullopt;
        const QVariant value = ini.value(key);
        if (!value.isValid())
            return std::nullopt;
        // A hand-edited value with unquoted commas comes back as a list.
        if (value.metaType().id() == QMetaType::QStringList)
            return value.toStringList().join(QLatin1String(", "));
        return value.toString();
    };
}

/** Writes a value under its own spelling, dropping a hand-edited spelling in another letter case. */
SettingsCodec::ValueSink sinkInto(QSettings &ini, const QString &group)
{
    return [&ini, group, keys = keysByLowerCase(ini)](const QString &name, const QString &value) {
        const QString key = group.isEmpty() ? name : group + u'/' + name;
        const QString old = keys.value(key.toLower());
        if (!old.isEmpty() && old != key)
            ini.remove(old);
        ini.setValue(key, value);
    };
}

/**
 * Writes the pending values. QSettings replaces the file through QSaveFile (a new
 * file renamed over the old one), so a failed or interrupted write keeps the old file.
 */
bool syncSucceeded(QSettings &ini)
{
    const QSettings::Status before = ini.status();
    const QFileInfo old(ini.fileName());
    const QDateTime oldTime = old.exists() ? old.lastModified() : QDateTime();
    const qint64 oldSize = old.exists() ? old.size() : -1;
    ini.setAtomicSyncRequired(true);
    ini.sync();
    if (ini.status() == QSettings::NoError)
        return true;
    if (before != QSettings::FormatError || ini.status() != QSettings::FormatError)
        return false;
    // QSettings keeps reporting the first error it met, here a partly unreadable
    // old file; the write went through when a new file took its place.
    const QFileInfo now(ini.fileName());
    return now.isFile() && (now.lastModified() != oldTime || now.size() != oldSize);
}

QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

SettingsStore::SettingsStore(const QString &settingsFile, const QString &commonFile, const QString &applicationFolder)
    : m_settingsFile(settingsFile), m_commonFile(commonFile), m_applicationFolder(applicationFolder)
{
}

QString SettingsStore::defaultSettingsFile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Branot"), QStringLiteral("Mavo Album"))
        .fileName();
}

QString SettingsStore::defaultCommonFile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Branot"), QStringLiteral("Common"))
        .fileName();
}

bool SettingsStore::readLargeToolbarImages() const
{
    const bool fallback = Settings().largeToolbarImages;
    if (!canOpenForReading(m_settingsFile))
        return fallback;
    const QSettings ini(m_settingsFile, QSettings::IniFormat);
    return ProfileValue::toBool(lookupIn(ini, QString())(QStringLiteral("LargeToolbarImages")).value_or(QString()),
                                fallback);
}

Settings SettingsStore::read(MessageService &messages, const SettingsEnvironment &environment) const
{
    Settings settings;
    settings.mainWindow.bounds = WindowPlacementRule::defaultBounds(environment.screen);
    if (!canOpenForReading(m_settingsFile)) {
        messages.warning(openFailedText());
        return settings;
    }
    const QSettings ini(m_settingsFile, QSettings::IniFormat);
    if (ini.status() == QSettings::AccessError) {
        messages.warning(openFailedText());
        return settings;
    }
    // A partly malformed file (FormatError) still gives every value it holds.
    SettingsCodec::readValues(lookupIn(ini, QString()), environment, settings);
    SettingsCodec::readWarnings(lookupIn(ini, WarningGroup), settings);
    return settings;
}

Settings SettingsStore::read(MessageService &messages, const QSize &screen) const
{
    SettingsEnvironment environment;
    environment.screen = screen;
    return read(messages, environment);
}

bool SettingsStore::write(const Settings &settings, const SettingsExitState &exit, MessageService &messages) const
{
    try {
        const bool wantsCommon = QFileInfo(QDir(m_applicationFolder).filePath(QStringLiteral("sfxlist.dat"))).isFile();
        if (wantsCommon && !writeCommonFile()) {
            messages.warning(writeFailedText());
            return false;
        }
        return writeSettingsFile(settings, exit, messages);
    } catch (const std::exception &) {
        // Leaving the viewer must go on whatever happened here.
        messages.warning(writeFailedText());
        return false;
    }
}

bool SettingsStore::writeCommonFile() const
{
    QSettings common(m_commonFile, QSettings::IniFormat);
    if (common.status() == QSettings::AccessError || !common.isWritable())
        return false;
    common.setValue(QStringLiteral("MavoViewPath"), withTrailingSlash(m_applicationFolder));
    return syncSucceeded(common);
}

bool SettingsStore::writeSettingsFile(const Settings &settings, const SettingsExitState &exit,
                                      MessageService &messages) const
{
    QSettings ini(m_settingsFile, QSettings::IniFormat);
    const bool opened = ini.status() != QSettings::AccessError && ini.isWritable();
    if (opened)
        SettingsCodec::writeValues(settings, exit, sinkInto(ini, QString()));
    else
        messages.warning(updateFailedText());
    // The warning flags are tried even when the main values could not be.
    SettingsCodec::writeWarnings(settings, sinkInto(ini, WarningGroup));
    if (!syncSucceeded(ini)) {
        messages.warning(writeFailedText());
        return false;
    }
    return opened;
}

QByteArray SettingsStore::readToolbarState() const
{
    if (!canOpenForReading(m_settingsFile))
        return {};
    const QSettings ini(m_settingsFile, QSettings::IniFormat);
    const std::optional<QString> text = lookupIn(ini, QString())(ToolbarStateKey);
    return text ? QByteArray::fromBase64(text->toLatin1()) : QByteArray();
}

bool SettingsStore::writeToolbarState(const QByteArray &state) const
{
    QSettings ini(m_settingsFile, QSettings::IniFormat);
    if (ini.status() == QSettings::AccessError || !ini.isWritable())
        return false;
    sinkInto(ini, QString())(ToolbarStateKey, QString::fromLatin1(state.toBase64()));
    return syncSucceeded(ini);
}

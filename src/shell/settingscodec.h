// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

#include <QSize>
#include <QString>
#include <QStringList>

#include "shell/settings.h"

/** What reading the settings needs to know about the machine it runs on. */
struct SettingsEnvironment
{
    /** The available screen area; window and image-window placements are checked against it. */
    QSize screen;
    /** Whether a file exists; unset means a real file-system check. */
    std::function<bool(const QString &)> fileExists;
    /** Whether the corner file of a photo-corner style exists; unset accepts every name. */
    std::function<bool(const QString &)> cornerExists;
    bool executableOnRemovableMedia = false;
    /** A CD shelf is in use, so the remembered shelf is not offered. */
    bool cdShelfExists = false;
    /** File extensions the media player can play, used when the extended-format flag is unreadable. */
    QStringList mediaExtensions;
};

/** The main window as it closes, and what only the running program knows. */
struct SettingsExitState
{
    /** Bounds are stored only when the window is neither maximised nor full screen. */
    WindowPlacement window;
    bool fullScreen = false;
    /** The project folder of the album open at exit, if any. */
    QString projectDir;
    /** The full path of the running executable. */
    QString executablePath;
    /** The product version of the running executable, "?.?" when unknown. */
    QString productVersion;
};

/**
 * Turns settings into stored strings and back, applying every check on
 * reading. Works on plain name lookups so that the rules do not depend on
 * where the values are kept.
 */
namespace SettingsCodec {

/** The stored text of a value, or nullopt when the value is missing. */
using ValueLookup = std::function<std::optional<QString>(const QString &name)>;
using ValueSink = std::function<void(const QString &name, const QString &value)>;

/** "Mavo Album " + version: the `Version` value a given program writes. */
QString versionText(const QString &productVersion);

/** Reads every value of the main key into @p settings, which holds the defaults on entry. */
void readValues(const ValueLookup &lookup, const SettingsEnvironment &environment, Settings &settings);
/** Reads the "Warning_n_Visible" flags. */
void readWarnings(const ValueLookup &lookup, Settings &settings);

/** Writes every value of the main key; the window bounds as @p exit allows. */
void writeValues(const Settings &settings, const SettingsExitState &exit, const ValueSink &sink);
void writeWarnings(const Settings &settings, const ValueSink &sink);

QString warningName(int index);

} // namespace SettingsCodec

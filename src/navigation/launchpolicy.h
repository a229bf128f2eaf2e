// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/** How a file that a click launches is handed to the desktop. */
enum class LaunchKind {
    Document,       ///< opened with the application the desktop associates with it
    Program,        ///< an executable of this system, started directly
    DesktopEntry,   ///< a ".desktop" file: opened by the desktop, which may run what it names
    WindowsProgram, ///< a Windows program or script, which cannot run here
};

/**
 * The checks made before an album file is launched: what kind of file it
 * is and which of the two warning questions it needs. Albums come from
 * anywhere, so running something from them is never silent while the
 * reader asked to be warned.
 */
namespace LaunchPolicy {

/** Looks at the file itself: Windows program extensions, ELF or "#!" executables, desktop entries. */
LaunchKind classify(const QString &path);

/** True for the extensions of Windows programs and scripts (".EXE", ".BAT", ".COM", ".PIF", ".SCR", ".VBS", ".CMD", ".MSI"). */
bool isWindowsProgramName(const QString &path);

/** The "application" question is due: a program or a desktop entry. */
bool needsApplicationQuestion(LaunchKind kind);

/** The "may cause damage" question is due: "DELETE" or "FORMAT" in the path after its first character, or a ".REG" file. */
bool needsDamageQuestion(const QString &path);

QString applicationQuestion();
QString damageQuestion(const QString &path);
QString windowsProgramMessage(const QString &path);

} // namespace LaunchPolicy

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/** How a file that a click launches is handed to the desktop. */
enum class LaunchKind {
    Document,       ///< opened with the application the desktop associates with it
    Program,        ///< an executable of this system, started directly
    Runnable,       ///< a launcher (desktop entry, script, executable-marked file): opened by the desktop, which may run it
    WindowsProgram, ///< a Windows program, script or shortcut, which cannot run here
};

/** What started a launch: the reader's click, or the opening of a page with an automatic file button. */
enum class LaunchTrigger {
    Click = 0,
    PageOpened = 1,
};

/**
 * The checks made before an album file is launched: what kind of file it
 * is and which warning questions it needs. Albums arrive as attachments
 * and downloads, so nothing that can run is ever started from one without
 * the reader's consent, whatever the album or the settings say.
 */
namespace LaunchPolicy {

/**
 * Looks at the file itself: Windows program names and PE headers are
 * Windows programs; an ELF or "#!" file with an execute bit is a program
 * started directly; any other file with an execute bit, a "#!" line, an ELF
 * header, a desktop entry or another launcher or script type counts as a
 * launcher; everything else is a document.
 */
LaunchKind classify(const QString &path);

/** True for the extensions of Windows programs, scripts and shortcuts (".EXE", ".BAT", ".LNK", ".JS", ".JAR", …). */
bool isWindowsProgramName(const QString &path);

/** The consent question is due: anything that can run, every time, whatever the warning settings. */
bool needsApplicationQuestion(LaunchKind kind);

/** The "may cause damage" question is due: "DELETE" or "FORMAT" in the path after its first character, or a ".REG" file. */
bool needsDamageQuestion(const QString &path);

/** The consent question, naming the program and the album that wants to start it. */
QString applicationQuestion(const QString &path, const QString &album, LaunchTrigger trigger);
QString damageQuestion(const QString &path);
QString windowsProgramMessage(const QString &path);

} // namespace LaunchPolicy

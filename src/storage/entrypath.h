// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/**
 * Turns the stored name of a package entry into a path below the unpack
 * folder. Backslashes separate folders as slashes do (packages come from
 * Windows). A name that could reach outside the folder is refused.
 */
namespace EntryPath {

/**
 * The relative path with "/" separators and no "." or empty parts; empty
 * when the name is absolute, starts with a drive ("C:"), has a ".." part,
 * contains a NUL character or names nothing.
 */
QString safeRelativePath(const QString &storedName);

/** True when the stored name ends in a separator, which marks a folder. */
bool namesFolder(const QString &storedName);

} // namespace EntryPath

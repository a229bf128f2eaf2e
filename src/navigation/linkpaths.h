// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class FileResolver;

/**
 * Where the files named by links are. Links were written on Windows: they
 * use backslashes, ignore letter case and may start with "%" for the drive
 * the viewer runs from (albums on a CD or a memory stick).
 */
namespace LinkPaths {

/**
 * The album an "Open the Album file" link names: a leading "%" (and a ":"
 * after it) stands for the root of the volume that holds @p programPath;
 * any other path is taken relative to @p albumFolder. Never empty for a
 * non-empty @p stored; the result may not exist.
 */
QString albumLinkPath(const QString &stored, const QString &albumFolder, const QString &programPath);

/**
 * The file a "Launch file or program" link names: the path itself when it
 * has a folder and exists; else a path relative to the project folder;
 * else the project-folder resolution of its file name. The result may not exist.
 */
QString launchPath(const QString &stored, const FileResolver &resolver);

/**
 * @p relative below @p folder, each part matched exactly or else without
 * regard to letter case, "." and ".." honoured. When a part is missing the
 * plain joined path is returned.
 */
QString resolveBelow(const QString &folder, const QString &relative);

} // namespace LinkPaths

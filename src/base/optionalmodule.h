// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFunctionPointer>
#include <QString>

/**
 * A part of the viewer built as its own library because it pulls in a large
 * framework (the web engine, the fallback picture decoder, the widgets of
 * the window) that many runs never need: loading it only when first used
 * keeps start-up short.
 *
 * The library is looked for beside the program (also before the application
 * object exists), then in the installed viewer's module folder (lib/mavoview
 * under the installation prefix), then in the build's output folder. Once
 * loaded it stays loaded.
 */
class OptionalModule
{
public:
    /**
     * The function @p symbol of module @p name (a library base name such as
     * "mavo-webengine"); null when the module or the function cannot be
     * loaded, with the reason in @p error when given.
     */
    static QFunctionPointer resolve(const QString &name, const char *symbol, QString *error = nullptr);
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/librarywarnings.h"

#include <QLoggingCategory>
#include <QString>

#include <cstdarg>

#ifdef MAVO_HAVE_LIBTIFF
#include <tiffio.h>
#endif

namespace {

Q_LOGGING_CATEGORY(lcLibrary, "mavo.imaging.library")

#ifdef MAVO_HAVE_LIBTIFF
// libtiff keeps one handler for the whole process, shared with Qt's TIFF plugin,
// which loads the same library.
void logTiffMessage(const char *module, const char *format, va_list args)
{
    const QString text = QString::vasprintf(format, args);
    qCWarning(lcLibrary, "libtiff: %s%s%s", module ? module : "", module ? ": " : "", qUtf8Printable(text));
}
#endif

} // namespace

void routeLibraryWarnings()
{
#ifdef MAVO_HAVE_LIBTIFF
    TIFFSetWarningHandler(logTiffMessage);
    TIFFSetErrorHandler(logTiffMessage);
#endif
}

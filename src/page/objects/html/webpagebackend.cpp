// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/html/webpagebackend.h"

#include <QFileInfo>
#include <QLibraryInfo>

#include <optional>

namespace {

// The override set by setWebPageBackendOverride; while it holds a value, chooseWebPageBackend does
// not read MAVO_WEB_BROWSER at all.
std::optional<WebPageBackend> g_override;

QString helperProcessPath()
{
    // A non-empty QTWEBENGINEPROCESS_PATH wins; otherwise the helper is looked for in Qt's library
    // executables directory.
    const QString configured = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (!configured.isEmpty())
        return configured;
    return QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
}

} // namespace

bool isWebEngineBuilt()
{
#ifdef MAVO_HAVE_WEBENGINE
    return true;
#else
    return false;
#endif
}

QString webEngineUnavailableReason()
{
    if (!isWebEngineBuilt())
        return QStringLiteral("this build has no web engine");
    // Only checks that the file exists and is executable; whether the helper actually starts is
    // not tested here.
    if (!QFileInfo(helperProcessPath()).isExecutable())
        return QStringLiteral("the web engine's helper process is missing");
    return QString();
}

WebPageBackend chooseWebPageBackend()
{
    WebPageBackend wanted = WebPageBackend::WebEngine;
    if (g_override) {
        wanted = *g_override;
    } else {
        // Trimmed and lowercased, so " Text " also picks the text browser; any other value,
        // "engine" included, leaves the web engine wanted.
        const QString setting = qEnvironmentVariable("MAVO_WEB_BROWSER").trimmed().toLower();
        if (setting == u"text")
            wanted = WebPageBackend::TextBrowser;
    }
    // Applies to an override too: a forced web engine that cannot start still yields the text
    // browser.
    if (wanted == WebPageBackend::WebEngine && !webEngineUnavailableReason().isEmpty())
        return WebPageBackend::TextBrowser;
    return wanted;
}

void setWebPageBackendOverride(WebPageBackend backend)
{
    g_override = backend;
}

void clearWebPageBackendOverride()
{
    g_override.reset();
}

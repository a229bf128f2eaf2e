// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/html/webpagebackend.h"

#include <QFileInfo>
#include <QLibraryInfo>

#include <optional>

namespace {

std::optional<WebPageBackend> g_override;

QString helperProcessPath()
{
    const QString configured = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (!configured.isEmpty())
        return configured;
    return QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
}

} // namespace

bool WebEngineBuilt()
{
#ifdef MAVO_HAVE_WEBENGINE
    return true;
#else
    return false;
#endif
}

QString WebEngineUnavailableReason()
{
    if (!WebEngineBuilt())
        return QStringLiteral("this build has no web engine");
    if (!QFileInfo(helperProcessPath()).isExecutable())
        return QStringLiteral("the web engine's helper process is missing");
    return QString();
}

WebPageBackend ChosenWebPageBackend()
{
    WebPageBackend wanted = WebPageBackend::WebEngine;
    if (g_override) {
        wanted = *g_override;
    } else {
        const QString setting = qEnvironmentVariable("MAVO_WEB_BROWSER").trimmed().toLower();
        if (setting == u"text")
            wanted = WebPageBackend::TextBrowser;
    }
    if (wanted == WebPageBackend::WebEngine && !WebEngineUnavailableReason().isEmpty())
        return WebPageBackend::TextBrowser;
    return wanted;
}

void SetWebPageBackendOverride(WebPageBackend backend)
{
    g_override = backend;
}

void ClearWebPageBackendOverride()
{
    g_override.reset();
}

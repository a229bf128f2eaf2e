// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/** What shows the page of a web page object in the window. */
enum class WebPageBackend {
    TextBrowser = 0, ///< Qt's rich-text browser: local pages only, no scripts
    WebEngine = 1,   ///< the Chromium-based web engine: real pages, live ones included
};

/** Whether this build has the web engine. */
bool isWebEngineBuilt();

/**
 * Why the web engine cannot start here; empty when it can: it needs this
 * build to have it and its helper process to be installed. (Whether the
 * helper then runs shows only later; the browser control falls back to the
 * text browser when it does not.)
 */
QString webEngineUnavailableReason();

/**
 * The backend web page objects use: the web engine when it can start, the
 * text browser otherwise. The environment variable MAVO_WEB_BROWSER picks
 * one ("text" or "engine"; an engine that cannot start still gives the text
 * browser), and so does setWebPageBackendOverride.
 */
WebPageBackend chooseWebPageBackend();

/** Makes chooseWebPageBackend give @p backend (when possible) until clearWebPageBackendOverride. */
void setWebPageBackendOverride(WebPageBackend backend);
void clearWebPageBackendOverride();

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QObject;
class QUrl;
class QWidget;

/**
 * The entry of the web engine module ("mavo-webengine"), loaded when the
 * first web page object is shown: makes the web engine browser of a web page
 * object (see makeWebPageView) and calls @p onLink, in @p receiver's thread
 * and while it lives, for every link the page reports instead of following it,
 * and @p onFailed when the engine's page process cannot run or ends.
 */
using MakeWebEngineBrowser = QWidget *(*)(const QUrl &url, bool hasBorder, QWidget *parent, QObject *receiver,
                                           const std::function<void(const QUrl &)> &onLink,
                                           const std::function<void()> &onFailed);

inline constexpr char WebEngineModuleName[] = "mavo-webengine";
inline constexpr char MakeWebEngineBrowserSymbol[] = "mavoMakeWebEngineBrowser";

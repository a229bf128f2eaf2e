// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

class PageScene;
class QSize;

/**
 * The page surface of @p size as the window shows it: background, binding
 * strip, page number and the page's objects, painted from the scene's models
 * (no widget is grabbed). Null for an empty size.
 */
QImage renderPageSnapshot(const PageScene &scene, const QSize &size);

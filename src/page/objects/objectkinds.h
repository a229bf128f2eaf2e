// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "storage/objectkind.h"

/**
 * Whether a file of @p fileName's type can be shown by an object of @p kind,
 * by its extension only: pictures take what the image service reads, rich
 * text ".TXT" and ".RTF", sound and video buttons their media types, HTML
 * objects web pages. Other kinds take no file (SupportedFormat).
 */
bool supportedFormat(ObjectKind kind, const QString &fileName);

/** The object list's picture of a kind (an index into the window's small image list); -1 for none (MavoTypeToGlyph). */
int glyphForKind(ObjectKind kind);

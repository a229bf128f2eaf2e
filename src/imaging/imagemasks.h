// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/**
 * File-kind tests by extension only, never by content.
 *
 * A mask list is a text such as "*.JPG;*.PNG;". The extension of the file,
 * upper-cased, is looked up followed by ";" so that "JPG" does not match an
 * entry for "XJPG"; a file without extension counts as ".NOTHING"; the list
 * "*.*" matches everything.
 */
bool MatchesMaskList(const QString &fileName, const QString &maskList);

/** ".jpg", ".jpeg", ".jpe"; with withExtra also ".xjpg", ".xjpeg", ".xjp". */
bool IsJPEGFile(const QString &fileName, bool withExtra = false);
bool IsGIFFile(const QString &fileName);
/** Windows metafiles (".emf", ".wmf"). */
bool IsMetafile(const QString &fileName);
/** Camera raw files handled by the raw decoder. */
bool IsRawFile(const QString &fileName);
bool IsVideoFile(const QString &fileName);

/** The mask list of camera raw files. */
QString RawFileMasks();

/**
 * The picture files the viewer offers to open. withIcons adds "*.ICO;";
 * withExtended adds the formats of the optional fallback decoder, when this
 * build has one.
 */
QString SupportedImageMasks(bool withIcons, bool withExtended);

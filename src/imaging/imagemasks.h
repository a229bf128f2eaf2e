// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/**
 * File-kind tests by extension only, never by content.
 *
 * A mask list is a text such as "*.JPG;*.PNG;". The extension of the file,
 * upper-cased, is looked up followed by ";" so that "JPG" does not match an
 * entry for "XJPG"; a file without extension counts as ".NOTHING"; the list
 * "*.*" matches everything (MatchesMaskList).
 */
bool matchesMaskList(const QString &fileName, const QString &maskList);

/** ".jpg", ".jpeg", ".jpe"; with withExtra also ".xjpg", ".xjpeg", ".xjp" (IsJPEGFile). */
bool isJpegFile(const QString &fileName, bool withExtra = false);
bool isGifFile(const QString &fileName);
/** Windows metafiles (".emf", ".wmf") (IsMetafile). */
bool isMetafileName(const QString &fileName);
/** Camera raw files handled by the raw decoder (IsRawFile). */
bool isRawFile(const QString &fileName);
bool isVideoFile(const QString &fileName);

/** The mask list of camera raw files (RawFileMasks). */
QString rawFileMasks();

/**
 * The picture files the viewer offers to open. withIcons adds "*.ICO;";
 * withExtended adds the formats of the optional fallback decoder, when this
 * build has one (SupportedImageMasks).
 */
QString supportedImageMasks(bool withIcons, bool withExtended);

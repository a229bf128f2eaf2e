// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <functional>

class QTextDocument;

/**
 * Saves one picture of a rich text for a web page and returns its path
 * relative to the page; an empty path leaves the picture out.
 * @p displaySize is the picture's size in the text, in pixels.
 */
using WebPictureWriter = std::function<QString(const QImage &picture, const QSizeF &displaySize)>;

/**
 * The inner HTML of a rich text's body for a web page, as
 * `<div style="...">…</div>` carrying the text's default font, without the
 * document's margin (the caller keeps that around it). Pictures in
 * the text are handed to @p writePicture and shown from the files it names,
 * at their size in the text. Links keep their address only when it is a web
 * or e-mail address or a place in the text itself; web and e-mail links open
 * in a new browser tab, so the album stays open. Everything else the text
 * says is written as text.
 */
QString webRichTextHtml(const QTextDocument &document, const WebPictureWriter &writePicture);

/** Whether a link inside a rich text may stay a link in the web edition. */
bool isWebRichTextLink(const QString &href);

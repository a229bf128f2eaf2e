// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>

struct PictureDecoration;

/**
 * A soft shadow of @p layer's shape: its alpha blurred by @p radius pixels,
 * in @p colour, moved @p offset pixels right and down, with the layer on top.
 * The result grows to hold the blurred, moved shadow (WithSoftShadow).
 */
QImage withSoftShadow(const QImage &layer, int radius, int offset, const QColor &colour);

/**
 * The layer placed on the page for a processed picture: turned clockwise by
 * the decoration's angle (no antialiasing at low quality), then with its soft
 * shadow when the decoration has one. Always has an alpha channel (ComposePictureLayer).
 */
QImage composePictureLayer(const QImage &processed, const PictureDecoration &decoration);

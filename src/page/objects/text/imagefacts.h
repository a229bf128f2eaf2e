// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/placeholders.h"

class ImageService;

/**
 * The facts a text's placeholders show about its reference image, read by
 * the image service: the EXIF date (else the file's date), the camera and
 * exposure, the IPTC caption and keywords. A missing file gives no facts.
 * @p images must outlive the provider (MakeImageFactsProvider).
 */
ImageFactsProvider makeImageFactsProvider(const ImageService &images);

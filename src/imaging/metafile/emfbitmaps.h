// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/metafile/metafileobjects.h"

#include <QtGlobal>

class MetafilePainter;
class RecordReader;

/** EMF records that carry device-independent bitmaps. */
namespace EmfBitmaps {

/** Plays BitBlt, StretchBlt, MaskBlt, StretchDIBits, SetDIBitsToDevice, AlphaBlend and TransparentBlt. */
bool play(quint32 type, RecordReader &r, MetafilePainter *paint);

/** Reads the rest of a CreateDIBPatternBrushPt or CreateMonoBrush record after its handle. */
MetafileBrush patternBrush(RecordReader &r);

} // namespace EmfBitmaps

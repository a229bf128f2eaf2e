// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/clipart/clipartlayout.h"

#include "imaging/fitrect.h"
#include "imaging/imagemasks.h"

namespace {

// Fits the picture to a height (the picture is relatively taller than the box).
QRect heightRules(const ClipArtLayoutInput &in, const QSize &target)
{
    const QRect &box = in.box;
    const double pw = in.picture.width();
    const double ph = in.picture.height();
    // With horizontal lock 4 and a known page height, the picture takes the box's full width and
    // is centred on both axes; it shrinks in proportion only when it would be taller than the
    // page. Example: a 100×200 picture in a 300-wide box gives a height of 600, and on a page 400
    // high it becomes 200×400.
    if (in.horizontalLock == 4 && in.page.height > 0) {
        int width = box.width();
        int height = roundHalfEven(ph / pw * width);
        if (height > in.page.height) {
            height = in.page.height;
            width = roundHalfEven(pw / ph * height);
        }
        return QRect(box.left() + (box.width() - width) / 2, box.top() + (box.height() - height) / 2, width,
                     height);
    }
    // Otherwise the target height decides: the box's own, or the natural height capped by the
    // page. The picture is centred across the box from its top edge, so a picture wider than the
    // box starts left of it.
    const int height = target.height();
    const int width = roundHalfEven(pw / ph * height);
    return QRect(box.left() + (box.width() - width) / 2, box.top(), width, height);
}

// Fits the picture to a width (the picture is relatively wider than the box).
QRect widthRules(const ClipArtLayoutInput &in, const QSize &target)
{
    const QRect &box = in.box;
    const double pw = in.picture.width();
    const double ph = in.picture.height();
    // With vertical lock 4 and a known page width, the box's full height is kept and the width is
    // capped at the page width. The result is centred on both axes.
    if (in.verticalLock == 4 && in.page.width > 0) {
        int height = box.height();
        int width = roundHalfEven(pw / ph * height);
        if (width > in.page.width) {
            width = in.page.width;
            height = roundHalfEven(ph / pw * width);
        }
        return QRect(box.left() + (box.width() - width) / 2, box.top() + (box.height() - height) / 2, width,
                     height);
    }
    // The target width decides, and the height follows in proportion. The picture is centred
    // vertically from the box's left edge.
    const int width = target.width();
    const int height = roundHalfEven(ph / pw * width);
    return QRect(box.left(), box.top() + (box.height() - height) / 2, width, height);
}

QRect sized(const ClipArtLayoutInput &in)
{
    const QRect &box = in.box;
    // Stretch, and any case with nothing to measure, keep the box unchanged. The empty checks also
    // guarantee non-zero sides for the divisions below.
    if (in.picture.isEmpty() || box.isEmpty() || in.method == ClipArtDisplayMethod::Stretch)
        return box;
    QSize target = box.size();
    // Natural size starts from the picture's own size, with each side capped by a known page side.
    // Fit keeps the box size as its target.
    if (in.method == ClipArtDisplayMethod::NaturalSize) {
        target = in.picture;
        if (in.page.width > 0)
            target.setWidth(qMin(target.width(), in.page.width));
        if (in.page.height > 0)
            target.setHeight(qMin(target.height(), in.page.height));
    }
    // The two ratios compare the scale each side needs. A 200×100 picture in a 100×100 box gives
    // 1.0 against 2.0, so it counts as wider and is fitted by width.
    const bool taller = double(in.picture.height()) / box.height() > double(in.picture.width()) / box.width();
    return taller ? heightRules(in, target) : widthRules(in, target);
}

// Moves one axis inside [start, start + length) and then to its lock.
int placed(int position, int size, int start, int length, int lock)
{
    // An unknown page side leaves this axis where sizing put it.
    if (length <= 0)
        return position;
    // The far edge is clamped first and the near edge second, so an object longer than the page
    // ends up at start.
    if (position + size > start + length)
        position = start + length - size;
    if (position < start)
        position = start;
    // Locks 1 to 3 replace the clamped position with the page's near edge, centre or far edge; any
    // other lock keeps it. Example: with size 100, start 20, length 300 and lock 2, the result is
    // 120.
    switch (lock) {
    case 1: return start;
    case 2: return start + (length - size) / 2;
    case 3: return start + length - size;
    default: return position;
    }
}

} // namespace

QRect clipArtLayoutRect(const ClipArtLayoutInput &input)
{
    QRect rect = sized(input);
    // Without auto-resize the sized rectangle stays where sizing left it, whether on the page or
    // not.
    if (!input.autoResize)
        return rect;
    const ClipArtPage &page = input.page;
    rect.moveLeft(placed(rect.left(), rect.width(), page.leftBorder, page.width, input.horizontalLock));
    rect.moveTop(placed(rect.top(), rect.height(), page.topBorder, page.height, input.verticalLock));
    return rect;
}

QRect clipArtCaptionRect(const QSize &control, int horizontalMargin, int verticalMargin)
{
    // Margins 10 and 20 on a 200×100 control give an inset of 20 and a top of 20, so the caption
    // box is 160×80 at (20,20).
    const int inset = roundHalfEven(horizontalMargin / 100.0 * control.width());
    const int top = roundHalfEven(verticalMargin / 100.0 * control.height());
    return QRect(inset, top, control.width() - 2 * inset, control.height() - top);
}

int clipArtHorizontalMargin(int stored)
{
    // Out-of-range stored values, negative ones included, fall back to 0 instead of being clamped,
    // so 60 gives no inset at all.
    return stored >= 0 && stored < 50 ? stored : 0;
}

int clipArtVerticalMargin(int stored)
{
    return stored >= 0 && stored < 100 ? stored : 0;
}

ResampleQuality clipArtEffectiveQuality(const QString &fileName, bool transparent, ResampleQuality displayQuality)
{
    // Metafiles and transparent pictures never take the box-sized decode that medium quality
    // selects.
    return isMetafileName(fileName) || transparent ? ResampleQuality::Low : displayQuality;
}
